// What a provider asks of the server's safeguards and of the session binding before it reads or
// writes: the client's command text, the protected columns of its packets and changes, and the
// session's own parameter and column.

#include "platform/core/Errors.h"
#include "platform/data/CommandTextCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "platform/data/ProviderSafeguards.h"

void Provider::setSafeguards(std::shared_ptr<const ProviderSafeguards> safeguards)
{
    m_safeguards = std::move(safeguards);
    m_persistent.reset(); // the protected columns are learned with the fields
    m_layouts.clear();
}

void Provider::checkCommandText(const QString &commandText, bool fromClient) const
{
    const DatabaseKind kind = db().kind();
    CommandTextCheck::requireOneSelect(m_def.name, commandText, kind,
                                       m_safeguards ? m_safeguards->refusedRoutines : QStringList());
    if (!m_safeguards)
        return;
    const SqlWords words = SqlWords::of(commandText, kind);
    m_safeguards->checkCommandText(m_def.name, words);
    if (fromClient && m_session) // a remote session's own text
        m_safeguards->checkSessionTables(m_def.name, words);
}

bool Provider::maySeeRestricted(const SqlWords &statement) const
{
    if (!m_safeguards || !m_safeguards->callerMaySeeRestricted)
        return false;
    QString table = m_safeguards->restrictedTableOf(statement);
    for (auto it = m_protectedColumns.begin(); it != m_protectedColumns.end() && table.isEmpty(); ++it)
        if (*it == Protection::Restricted)
            table = m_def.table;
    return !table.isEmpty() && m_safeguards->callerMaySeeRestricted(table);
}

bool Provider::isProtectedColumn(const QString &fieldName)
{
    persistentFields();
    return m_protectedColumns.contains(fieldName.toLower());
}

Delta Provider::guardedChanges(const Delta &delta)
{
    persistentFields();
    if (m_protectedColumns.isEmpty() || !m_safeguards)
        return delta;
    Delta guarded = delta;
    for (int field = 0; field < guarded.fields.size(); ++field) {
        const auto protection = m_protectedColumns.constFind(guarded.fields[field].name.toLower());
        if (protection == m_protectedColumns.constEnd())
            continue;
        for (DeltaRecord &record : guarded.records) {
            if (record.unchanged.size() < guarded.fields.size())
                record.unchanged.resize(guarded.fields.size(), true);
            // What came back holds the secrets hidden: they are taken from what is stored.
            if (*protection == Protection::Secrets && record.kind == DeltaKind::Modify && !record.isUnchanged(field))
                record.oldValues[field] = storedValues(recordKey(guarded, record), {guarded.fields[field].name}).value(0);
            m_safeguards->guardChange(*protection, record, field);
        }
    }
    return guarded;
}

void Provider::bindSessionParameter(QVariantMap &parameters) const
{
    if (m_def.sessionParameter.isEmpty() || !m_session)
        return;
    for (auto it = parameters.begin(); it != parameters.end();) {
        if (it.key().compare(m_def.sessionParameter, Qt::CaseInsensitive) == 0)
            it = parameters.erase(it);
        else
            ++it;
    }
    parameters.insert(m_def.sessionParameter, *m_session);
}

bool Provider::sessionBoundColumn() const
{
    return !m_def.sessionColumn.isEmpty() && m_session.has_value();
}

bool Provider::isSessionColumn(const QString &fieldName) const
{
    return sessionBoundColumn() && fieldName.compare(m_def.sessionColumn, Qt::CaseInsensitive) == 0;
}
