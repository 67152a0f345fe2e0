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
    void ExecutarQuery(QString Query);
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
};
