#pragma once

class ServerClassRegistry;

#include <QString>

// Utility questions of the desktop client on its session's main connection. Before login only
// ServidorVersao, BancoDadosVersao, ServidorBancoDados, ServidorConectado, ServidorDesconectar,
// ServidorHora, SessaoNome and SessaoId answer; the others need a logged-in session.
class TServidorUtils {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    QString ServidorVersao();
    QString BancoDadosVersao();
    // Only a table identifier (letters, digits, "_") is accepted.
    qint64 ObterId(QString TabelaNome);
    // Ids of several tables at once for a save that makes many records: {"contapagars":20,...} gives
    // {"contapagars":[ids...],...}; up to 10 000 of a table.
    QString ObterIds(QString Quantidades);
    void ExecutarQuery(QString Query);
    // The text's statements (";" ends one; SET TERM / DELIMITER for routine bodies), one after the
    // other in the session's transaction (its own when none is open): the first failure names its
    // statement and undoes the others on Firebird.
    void ScriptExecutar(QString SQL);
    // The kind of the session's own connection: "Firebird" or "MySQL".
    QString ServidorBancoDados();
    bool ServidorConectado();
    void ServidorDesconectar();
    // The database server's time under Firebird, this computer's under MySQL, as "dd/MM/yyyy hh:mm:ss".
    QString ServidorHora();
    // Name=value lines of the main connection, without user name or password.
    QString ServidorParametros();
    QString SessaoNome();
    // Records the session's account and answers the session name; a logged-in session keeps its own.
    QString SessaoId(QString Conta);

    // The database tools of a local installation (see FerramentasBanco), for an administrator or a
    // session an administrator authorised ("Administrador"); refused to cloud sessions. Each starts a
    // job (one at a time in the server) and returns at once; FerramentaSituacao tells how it goes.
    void BackupIniciar(QString Arquivo);
    void RestauracaoIniciar(QString Arquivo);
    void ReparoIniciar();
    // "" while the session's job runs, "Concluido", or "Erro: " + message; Log: the lines it wrote
    // since the last ask, one a line.
    QString FerramentaSituacao(QString &Log);
};
