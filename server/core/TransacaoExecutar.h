#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// Runs the work inside a transaction of the connection and commits it; on an error rolls back and
// raises the error on. Inside a transaction already open on the connection (the client's
// TTransacao) the work joins it: nothing is begun, committed or rolled back here, and the error goes
// on to the one who opened it.
void TransacaoExecutarPropagar(Connection &conexao, const std::function<void()> &trabalho);

// The same, but a failure ends the caller with a silent abort: the message reaches no one. The
// failure is logged. Use TransacaoExecutarPropagar where the client must see the message.
void TransacaoExecutar(Connection &conexao, const std::function<void()> &trabalho);

// The expressions joined into one text column named alias: "a || b AS x" in Firebird,
// "CONCAT(a, b) AS x" in MySQL; without alias the expression alone.
QString ConcatenacaoSql(DatabaseKind tipo, const QStringList &expressoes, const QString &alias);
