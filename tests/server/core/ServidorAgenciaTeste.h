#pragma once

#include "platform/rpc/client/RemoteConnection.h"
#include "schema/AgencySchema.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"
#include "server/shared/TLogin.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/support/HttpTestClient.h"

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

// A real server core with every server class, on loopback (TCP and HTTP), whose sessions reach one
// agency database the way a deployment points them: profile 1 of the server's INI file (Firebird,
// a local service) or the account "acme" of a central directory on the test MariaDB (MySQL, the
// cloud), with a database user of its own. Its listeners run on a thread of their own, so the
// test's thread can block in client calls. Make it after TAVREL_REQUIRE_MYSQL for MySQL.
class ServidorAgenciaTeste {
public:
    static inline const QString Conta = QStringLiteral("acme");

    // `configuracao`: the server's settings (its defaults unless given); the transport password is the test's.
    // `versao`: an older schema version gives a database as that version built it, holding the small
    // agency of tests/fixtures/schema/6/agencia.sql (see AgencyTestDatabase), for the server to upgrade.
    explicit ServidorAgenciaTeste(DatabaseKind kind, ConfiguracaoServidor configuracao = ConfiguracaoServidor(), int versao = AgencySchema::version);
    ~ServidorAgenciaTeste();

    DatabaseKind kind() const { return m_kind; }
    // A connection of the test's own to the agency database, for fixtures and checks.
    Connection &banco() { return *m_banco; }
    const ConnectionSettings &bancoConfiguracao() const { return m_agencia->settings(); }
    // What a desktop gives ConectarBancoDados: "1" or "acme".
    const QString &destino() const { return m_destino; }
    TscServerContainer &container() { return *m_container; }
    // The central directory (MySQL only): its redes and rede_parceiros are the tests' to fill.
    std::unique_ptr<Connection> diretorio() const;
    // Another account of the directory (MySQL only), on that database with a user of its own.
    void contaRegistrar(const QString &conta, ConnectionSettings banco);
    // The folder of the server's logs.
    QString pastaLogs() const { return m_pasta.path(); }

    void noServidor(const std::function<void()> &trabalho);

    // The certificate clients trust when the server runs TLS (its settings' own); empty without TLS.
    QList<QSslCertificate> confiaveis() const;
    // A session of that transport user name ("acme|maria|PRINCIPAL", "acme|maria" ...), nothing more.
    std::unique_ptr<RemoteConnection> sessao(const QString &usuario);
    // A desktop session of "acme|<login>|PRINCIPAL" pointed at the database, not logged in yet.
    std::unique_ptr<RemoteConnection> conectar(const QString &login);
    struct Desktop {
        std::unique_ptr<RemoteConnection> conexao;
        TLogin::Acesso acesso;
        QString login;
    };
    // The same, logged in with the password.
    Desktop logar(const QString &login, const QString &senha);
    // A poller's REST session opened with the desktop login's REST token, as the desktop opens it.
    HttpTestClient rest(const Desktop &desktop);
    // POST of a poller: "/datasnap/rest/<Classe>/<Metodo>" with {"_parameters": parametros}.
    static HttpTestClient::Reply postar(HttpTestClient &cliente, const QString &classeMetodo, const QByteArray &parametros);

    // Waits up to ten seconds for what other threads do (sessions end on their own threads a moment
    // after their connection closes), running this thread's events meanwhile (a window's queued updates).
    template <class Condicao>
    static bool aguardar(Condicao condicao)
    {
        for (int i = 0; i < 1000 && !condicao(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
        return condicao();
    }

private:
    void prepararDiretorio();

    DatabaseKind m_kind;
    TlsConfig m_tls;
    QTemporaryDir m_pasta;
    std::unique_ptr<AgencyTestDatabase> m_agencia;
    std::unique_ptr<TestDatabase> m_diretorio;
    QStringList m_usuariosMySql;
    std::unique_ptr<Connection> m_banco;
    QString m_destino;
    QThread m_thread;
    QObject m_receptor;
    std::unique_ptr<TscServerContainer> m_container;
    std::unique_ptr<SessaoConexoes> m_conexoes;
};
