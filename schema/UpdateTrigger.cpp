#include "schema/UpdateTrigger.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"

#include <QRegularExpression>

namespace {

// The switch's name goes into the statement's text (Firebird cannot type a parameter there), so
// only plain names are accepted.
QString checkedStem(const QString &table)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{1,62}$"));
    if (!plain.match(table).hasMatch())
        throw DatabaseError(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(table));
    return table.chopped(1);
}

} // namespace

namespace UpdateTrigger {

void setEnabled(Connection &connection, const QString &table, bool enabled)
{
    const QString stem = checkedStem(table);
    if (connection.kind() == DatabaseKind::Firebird) {
        connection.query(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'TRIGGER_%1_UPDATE', %2) "
                                        "FROM RDB$DATABASE")
                             .arg(stem.toUpper(), enabled ? QStringLiteral("NULL") : QStringLiteral("'FALSE'")))
            .next();
        return;
    }
    connection.execute(QStringLiteral("SET @trigger_%1_before_update = %2")
                           .arg(stem.toLower(), enabled ? QStringLiteral("NULL") : QStringLiteral("FALSE")));
}

} // namespace UpdateTrigger

UpdateTriggerOff::UpdateTriggerOff(Connection &connection, QString table)
    : m_connection(connection), m_table(std::move(table))
{
    UpdateTrigger::setEnabled(m_connection, m_table, false);
}

UpdateTriggerOff::~UpdateTriggerOff()
{
    try {
        UpdateTrigger::setEnabled(m_connection, m_table, true);
    } catch (const DatabaseError &) {
        // The connection is gone, and the session's switch with it.
    }
}
