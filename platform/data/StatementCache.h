#pragma once

#include "platform/data/NamedParameters.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <list>
#include <memory>

// A connection's prepared statements, kept by their text and closed least recently used first once
// more than `capacity` are kept. A statement serves one reader at a time: while a reader holds it
// (its lease), the same text gets a statement of its own that is not kept. Only texts whose values
// are all bound belong here: the text is the key, so a value written into it would make a new
// statement of every call.
class StatementCache {
public:
    struct Statement {
        NamedParameters::Positional positional;
        QSqlQuery query;
        bool leased = false;
    };
    // The statement's query for whoever runs it and reads its rows; letting it go finishes the
    // statement (its cursor, and with Firebird outside a transaction, the transaction it read in)
    // and frees it for the next.
    using Lease = std::shared_ptr<QSqlQuery>;

    explicit StatementCache(int capacity = DefaultCapacity) : m_capacity(capacity) {}

    static constexpr int DefaultCapacity = 256;

    // The kept statement of the text, made the most recently used; null when none is kept or it is
    // leased.
    std::shared_ptr<Statement> find(const QString &sql);
    // Keeps a newly prepared statement, closing the least recently used one past the capacity.
    void keep(const QString &sql, std::shared_ptr<Statement> statement);
    static Lease lease(const std::shared_ptr<Statement> &statement);
    // Closes every kept statement (a reader still holding one finishes it when it lets go).
    void clear();
    int size() const { return int(m_statements.size()); }
    int capacity() const { return m_capacity; }

private:
    struct Kept {
        std::shared_ptr<Statement> statement;
        std::list<QString>::iterator place;
    };
    int m_capacity;
    std::list<QString> m_recent; // most recently used first
    QHash<QString, Kept> m_statements;
};
