#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

class Connection;

// What the four document processors share: the log line of a failed job, the period check, a
// setting of the settings row, the clean-up of a result table and the job's own connection.
class TServidorRelatorio {
public:
    // Appends "<session id>[dd/mm/yyyy hh:mm:ss] - <line>" to "<NomeLog>.TempLog" in the server's
    // log folder (0 outside a session: always so on a worker). The text is written as it stands, so
    // a line break in it continues on the next line. False when the file cannot be written.
    static bool GravarLog(const QString &NomeLog, const QString &LogConteudoLinha);
    // Raises the conversion's message when either text is no dd/mm/yyyy date; the order is free.
    static void DataValidar(const QString &DataInicial, const QString &DataFinal);
    static QDate DataConverter(const QString &texto);
    // One column of the settings row (id 1). Only a column of that table is read: anything else
    // raises the database's error, and a text that is no identifier is refused before the query.
    static QString ParametroObterValor(Connection &ConexaoBD, const QString &ParametroNome);
    // Removes the session's earlier rows and every row stored more than 48 hours ago.
    static void DeletarTodos(Connection &conexao, const QString &tabela, const QString &SessaoNome);
    // The same over the wire: only the logged-in caller's own rows, on the session's main connection.
    static void DeletarDaSessao(const QString &tabela, const QString &SessaoNome);

    // Where a job of the calling session works: the account given must be empty or the session's
    // own; the settings are a copy of the session's main connection's (a customer-area session's:
    // its account's database).
    static ConnectionSettings ConexaoContaParametros(const QString &Conta);
    // The caller's session name; a different one is refused.
    static QString SessaoExigir(const QString &SessaoNome);
    // The folder of the job logs (the server's log folder; the working folder outside a server).
    static QString PastaLogs();
};

// The job parameters: one JSON object whose values are read as text (numbers and dates included);
// the later of two equal keys wins. Anything else raises "Erro ao ler os parâmetros".
class ParametrosJob {
public:
    explicit ParametrosJob(const QString &json);
    QString Texto(const QString &chave) const { return m_valores.value(chave); }
    // An integer value; absent is `padrao`; a text that is no integer raises the reading error.
    qint64 Inteiro(const QString &chave, qint64 padrao = 0) const;

private:
    QHash<QString, QString> m_valores;
};
