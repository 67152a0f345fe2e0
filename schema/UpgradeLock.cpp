#include "schema/UpgradeLock.h"

#include "platform/data/SqlScript.h"
#include "schema/SchemaScripts.h"

#include <QThread>

namespace {

// Another upgrader got there first: its transaction holds the row (MySQL gave up waiting after its
// lock wait time-out; Firebird waited for the holder and then reports the row changed under it), or
// it inserted the missing row at the same moment.
bool contention(const DatabaseError &error, DatabaseKind kind)
{
    const qint64 code = error.nativeCode();
    if (kind == DatabaseKind::Firebird)
        return code == -913 || code == -901 || code == -803;
    return code == 1205 || code == 1213 || code == 1062;
}

} // namespace

UpgradeLock::UpgradeLock(const ConnectionSettings &settings) : m_connection(settings)
{
    m_connection.open();
    if (!tableExists())
        createTable();
    while (!tryHold())
        QThread::msleep(100);
}

UpgradeLock::~UpgradeLock()
{
    try {
        m_connection.rollback();
        m_connection.close();
    } catch (const std::exception &) {
        // A connection already gone has released the row with it.
    }
}

bool UpgradeLock::tableExists()
{
    const QString sql = m_connection.kind() == DatabaseKind::Firebird
                            ? QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ATUALIZACAO_TRAVAS'")
                            : QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'atualizacao_travas'");
    Reader count = m_connection.query(sql);
    return count.next() && count.value(0).toInt() > 0;
}

void UpgradeLock::createTable()
{
    m_connection.begin();
    try {
        SqlScript::run(m_connection, SchemaScripts::text(SchemaScripts::folder(m_connection.kind()) + QStringLiteral("upgrade/lock.sql")));
        m_connection.commit();
    } catch (const DatabaseError &) {
        m_connection.rollback();
        if (!tableExists()) // else another upgrader made it at the same moment
            throw;
    }
}

bool UpgradeLock::tryHold()
{
    m_connection.begin();
    try {
        if (m_connection.execute(QStringLiteral("UPDATE atualizacao_travas SET id = id WHERE id = 1")) == 0)
            m_connection.execute(QStringLiteral("INSERT INTO atualizacao_travas (id) VALUES (1)"));
        return true;
    } catch (const DatabaseError &error) {
        m_connection.rollback();
        if (!contention(error, m_connection.kind()))
            throw;
        return false;
    }
}
