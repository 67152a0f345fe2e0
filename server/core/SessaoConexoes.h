#pragma once

#include "platform/data/Connection.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <functional>
#include <memory>

class LogsServidor;
class Session;
class SessionTable;
struct SessionInfo;

// The database connections of the sessions: the main one and the partner-network one of each
// session, in two locked dictionaries keyed by session identity, and the REST session's own
// connection (the session's object "conexao"). A connection is created on the session's thread at
// its first use, so that thread alone uses it, and released when the session ends.
// One per process, beside the server container.
class SessaoConexoes : public QObject {
    Q_OBJECT
public:
    // Where a session's main database is (the login later points it; until then the server's own
    // settings: profile 1 of the INI file in local mode).
    using ParametrosPrincipal = std::function<ConnectionSettings(const Session &)>;
    // The database of an account (the partner network's, for example); throws AppError when the
    // central directory cannot give it.
    using ParametrosConta = std::function<ConnectionSettings(const QString &conta)>;

    SessaoConexoes(SessionTable &sessoes, LogsServidor &logs, ParametrosPrincipal principal,
                   ParametrosConta conta = {}, QObject *parent = nullptr);
    ~SessaoConexoes() override;

    static SessaoConexoes &instancia();
    static bool existe();

    // The calling session's main connection, opened; none when it cannot be had (logged to
    // "TavrelHash.TempLog").
    Connection *ConexaoPrincipalObter();
    // The calling session's main connection if it has one already; none opened for asking.
    Connection *ConexaoPrincipalExistente();
    // What the session's work uses: the connection its login pointed at its database (where its
    // transaction runs), else the one of the server's settings; none outside a session.
    static Connection *ConexaoPrincipalAtual();
    static Connection *ConexaoRedeAtual();
    // Points the calling session at another main database (the login): the old connection closes.
    // None: the next use opens one to where the session points then.
    void ConexaoPrincipalDefinir(std::shared_ptr<Connection> conexao);
    // The calling session's network connection; none until ConexaoContaAbrir pointed it.
    Connection *ConexaoRedeObter();
    // Points the calling session's network connection at the account's database (empty: the
    // session's main database) and opens it. Errors reach the caller and leave the old one in place.
    Connection &ConexaoContaAbrir(const QString &conta);
    // A new open connection of the caller's own to the account's database (empty: the calling
    // session's main database), leaving the session's connections alone.
    std::unique_ptr<Connection> ConexaoContaCriar(const QString &conta);
    // The calling REST session's own connection, created on first use (profile 1 / the logged
    // account); the session frees it when it ends.
    Connection &GetSessaoConexao();

    // A new open connection to the same database as the source.
    static std::unique_ptr<Connection> ConexaoCopiar(const Connection &origem);

    // Releases both connections of a session; a failure is appended to "TavrelLiberarConexoes.Log" in
    // the server's log folder.
    void ConexaoPrincipalLiberar(int identidade);

    QList<int> identidadesPrincipal() const;
    // Where each session's main connection goes, by session identity (the server window's dump).
    QList<std::pair<int, ConnectionSettings>> parametrosPrincipais() const;
    QList<int> identidadesRede() const;

private:
    struct Lista {
        mutable QMutex mutex;
        QHash<int, std::shared_ptr<Connection>> conexoes;
    };

    static void substituir(Lista &lista, int identidade, std::shared_ptr<Connection> conexao);
    Connection *obter(Lista &lista, bool criar, void (LogsServidor::*logFalha)(int, const QString &));
    void liberar(Lista &lista, int identidade);
    void registrarFalhaLiberacao(const QString &mensagem);

    LogsServidor &m_logs;
    ParametrosPrincipal m_principal;
    ParametrosConta m_conta;
    Lista m_principais;
    Lista m_redes;
};
