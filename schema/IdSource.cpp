#include "schema/IdSource.h"

#include "platform/data/Connection.h"
#include "platform/data/Reader.h"
#include "platform/data/DatabaseError.h"

#include <QRegularExpression>

#include <algorithm>

namespace IdSource {

QString name(const QString &table, DatabaseKind kind)
{
    const QString stem = table.contains(QLatin1String("CHV")) ? table : table.chopped(1);
    if (kind == DatabaseKind::Firebird)
        return stem.toUpper() + QLatin1String("_ID");
    return stem.toLower() + QLatin1String("_id");
}

qint64 next(Connection &connection, const QString &table)
{
    return connection.nextId(name(table, connection.kind()));
}

QList<qint64> nextBlock(Connection &connection, const QString &table, int count)
{
    QList<qint64> ids;
    if (count <= 0)
        return ids;
    // The generator's name goes into the text: only an identifier is accepted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!identifier.match(table).hasMatch())
        throw DatabaseError(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(table));
    if (connection.kind() != DatabaseKind::Firebird) {
        // A statement draws up to a run's worth, one row per id, instead of a round trip per id;
        // from the table's sequence itself, which ObterId would pick by name for each row (that
        // choice cost ten times the drawing: a sixth of a second for ten thousand ids).
        constexpr int PorInstrucao = 1000;
        const QString sql = QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :quantidade) "
                                           "SELECT NEXTVAL(%1) FROM n")
                                .arg(name(table, connection.kind()));
        for (int restantes = count; restantes > 0; restantes -= PorInstrucao) {
            Reader reader = connection.query(sql, {{QStringLiteral("quantidade"), std::min(restantes, PorInstrucao)}});
            while (reader.next())
                ids.append(reader.value(0).toLongLong());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The generator moves by the whole block at once: its last value ends the block.
    Reader reader = connection.query(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(name(table, DatabaseKind::Firebird)).arg(count));
    const qint64 ultimo = reader.next() ? reader.value(0).toLongLong() : 0;
    for (qint64 id = ultimo - count + 1; id <= ultimo; ++id)
        ids.append(id);
    return ids;
}

} // namespace IdSource
