#pragma once

#include "platform/rpc/server/CallDispatcher.h"
#include "platform/rpc/server/RestBridge.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/SessionTable.h"
#include "platform/rpc/server/TcpTransport.h"
#include "server/core/ConfiguracaoServidor.h"
#include "server/core/LogsServidor.h"
#include "server/core/TscAutenticacao.h"

#include <QHostAddress>
#include <QObject>
#include <atomic>
#include <memory>

// The server container: the registry of server classes, the sessions, authentication and
// authorization, both transports and the server's logs. One per process.
// Register every server class before starting the transports: the registry is read-only after.
class TscServerContainer : public QObject {
    Q_OBJECT
public:
    TscServerContainer(const ConfiguracaoServidor &configuracao, const QString &pastaLogs, QObject *parent = nullptr);
    ~TscServerContainer() override;

    // The process's container, for code running inside a call.
    static TscServerContainer &instancia();
    // The same, or none outside a server (a module used in process).
    static TscServerContainer *existente();
    // The deepest nesting of a JSON text a client sends that the server reads ([Servidor]
    // JsonProfundidadeMaxima, also outside a container), whatever the path it comes by.
    static int JsonProfundidadeMaxima();

    ServerClassRegistry &registro() { return m_registro; }
    SessionTable &sessoes() { return m_sessoes; }
    TscAutenticacao &autenticacao() { return m_autenticacao; }
    LogsServidor &logs() { return m_logs; }
    TentativasLogin &tentativasLogin() { return m_tentativasLogin; }
    // Wrong passwords of the bank accounts, per account and per session, under the login's limits.
    TentativasLogin &tentativasSenhaConta() { return m_tentativasSenhaConta; }

    // Both throw AppError when the port cannot be bound.
    void iniciarHttp(const QHostAddress &endereco, quint16 porta);
    void iniciarTcp(const QHostAddress &endereco, quint16 porta);
    quint16 portaHttp() const;
    quint16 portaTcp() const;
    bool tlsLigado() const { return m_configuracao.tls.enabled(); }
    const ConfiguracaoServidor &configuracao() const { return m_configuracao; }
    // Stops the HTTP bridge and ends every session (on their own threads).
    void parar();

    // The server window's log option: the trace log and the temporary log are written only
    // while it is on.
    void setLogHabilitado(bool habilitado)
    {
        m_logHabilitado = habilitado;
        m_sessoes.setTracing(habilitado);
    }
    bool logHabilitado() const { return m_logHabilitado; }

    // The calling thread's session.
    static int SessaoId();
    static QString SessaoNome();
    static QString GetSessaoConta();             // session text "contalogada"
    static void SetSessaoConta(const QString &conta);

    // Writes the temporary log; answers the session identity as text when it wrote, else "".
    QString GravarLogTemp(const QString &linha);

private:
    ConfiguracaoServidor m_configuracao;
    ServerClassRegistry m_registro;
    SessionTable m_sessoes;
    TscAutenticacao m_autenticacao;
    CallDispatcher m_despachante;
    LogsServidor m_logs;
    TentativasLogin m_tentativasLogin;
    TentativasLogin m_tentativasSenhaConta;
    std::atomic<bool> m_logHabilitado{false};
    std::unique_ptr<RestBridge> m_http;
    std::unique_ptr<TcpTransport> m_tcp;
};
