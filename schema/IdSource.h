#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QList>
#include <QString>

class Connection;

// Where a table's ids come from: the table name less its last letter (the whole name when it
// contains "CHV" in capitals) followed by "_ID" — a generator in Firebird ("IMOVEL_ID" for imovels), the
// ObterId counter of that name in MySQL ("imovel_id").
namespace IdSource {

QString name(const QString &table, DatabaseKind kind);

// The next id of the table on the connection. Drawing never waits on other sessions and is not
// undone by a rollback.
qint64 next(Connection &connection, const QString &table);

// count ids of the table at once, from the same source as next (Firebird draws them in one step, a
// run in order).
QList<qint64> nextBlock(Connection &connection, const QString &table, int count);

} // namespace IdSource
