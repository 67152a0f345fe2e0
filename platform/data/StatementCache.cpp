/*
 * Keeps prepared statements in a hash by text, beside a list of the same texts in order of use.
 * Each entry holds its place in that list, so find moves a text to the front without a search and
 * keep drops from the back.
 */
#include "platform/data/StatementCache.h"

std::shared_ptr<StatementCache::Statement> StatementCache::find(const QString &sql)
{
    const auto kept = m_statements.find(sql);
    if (kept == m_statements.end() || kept->statement->leased)
        return nullptr;
    // splice moves the node itself, so the iterator in place stays valid.
    m_recent.splice(m_recent.begin(), m_recent, kept->place);
    return kept->statement;
}

void StatementCache::keep(const QString &sql, std::shared_ptr<Statement> statement)
{
    if (m_capacity <= 0 || m_statements.contains(sql))
        return;
    m_recent.push_front(sql);
    m_statements.insert(sql, {std::move(statement), m_recent.begin()});
    while (int(m_statements.size()) > m_capacity) {
        m_statements.remove(m_recent.back());
        m_recent.pop_back();
    }
}

StatementCache::Lease StatementCache::lease(const std::shared_ptr<Statement> &statement)
{
    statement->leased = true;
    // The deleter holds the statement, so one dropped from the cache lives on until its reader
    // lets go.
    return Lease(&statement->query, [statement](QSqlQuery *query) {
        query->finish();
        statement->leased = false;
    });
}

void StatementCache::clear()
{
    m_statements.clear();
    m_recent.clear();
}
