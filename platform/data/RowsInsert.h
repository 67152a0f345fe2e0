#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class Connection;

// Writes many rows of the same columns into a table inside the caller's transaction, every value
// bound. MySQL takes them in statements of up to `RowsPerStatement` rows (one round trip each);
// Firebird one kept statement per row (no round trip to an embedded engine, and its dialect has
// no multi-row VALUES; a block of rows in one EXECUTE BLOCK measured no faster, the engine's own work
// on each row it stores outweighing the calls saved). Table and column names are the caller's own
// identifiers, never input.
namespace RowsInsert {

constexpr int RowsPerStatement = 200;

void insert(Connection &connection, const QString &table, const QStringList &columns, const std::vector<QVariantList> &rows);

} // namespace RowsInsert
