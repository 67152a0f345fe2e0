#pragma once

#include "platform/core/Currency.h"
#include "platform/packet/DatabaseKind.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <optional>

// The rows of a SELECT, read forward once. Columns are found by name without regard to case
// (Firebird reports unquoted names in upper case). Decimals arrive as exact text, never as doubles;
// currency() reads one as money. A Reader belongs to its Connection: finish with it before the
// connection commits, rolls back or goes away. A reader of a statement the connection keeps
// prepared holds it until the reader goes away.
class Reader {
public:
    Reader(std::shared_ptr<QSqlQuery> query, DatabaseKind kind);

    DatabaseKind kind() const { return m_kind; }

    // Moves to the next row; false after the last one. Throws DatabaseError when fetching fails.
    bool next();

    int fieldCount() const;
    QString fieldName(int index) const;
    // The columns' names and types as the driver describes them.
    QSqlRecord record() const;

    QVariant value(int index) const;
    // Throws DatabaseError for a column the statement does not return.
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const;
    // The column as money; null reads as zero (use isNull to tell them apart).
    Currency currency(const QString &name) const;

private:
    int indexOf(const QString &name) const;
    // The columns as described once: the Firebird driver queries the system tables on every describe.
    const QSqlRecord &fields() const;
    // The first column of each name, by the name in lower case, when every name is ASCII (null
    // otherwise): QSqlRecord compares each name in turn without regard to case, which reading a wide
    // row by name would pay for every value.
    const QHash<QString, int> *lowerCaseNames() const;

    std::shared_ptr<QSqlQuery> m_query;
    DatabaseKind m_kind;
    mutable std::optional<QSqlRecord> m_fields;
    mutable bool m_namesIndexed = false;
    mutable std::optional<QHash<QString, int>> m_lowerCaseNames;
};
