/*
 * Walks a query's result row by row and hands out values by position or by name. Reads by name go
 * through indexOf, which turns the name into a position or throws. The column description and the
 * name index are built on first use and kept in mutable members, so the const accessors can fill
 * them. Call next before reading a row's values.
 */
#include "platform/data/Reader.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DriverValues.h"

#include <QSqlError>
#include <algorithm>

Reader::Reader(std::shared_ptr<QSqlQuery> query, DatabaseKind kind) : m_query(std::move(query)), m_kind(kind)
{
}

bool Reader::next()
{
    if (m_query->next())
        return true;
    // QSqlQuery::next returns false both at the end and on a failed fetch; the last error tells
    // them apart.
    if (m_query->lastError().isValid())
        throw DatabaseError::fromSqlError(m_query->lastError(), m_kind);
    return false;
}

int Reader::fieldCount() const
{
    return fields().count();
}

QString Reader::fieldName(int index) const
{
    return fields().fieldName(index);
}

QSqlRecord Reader::record() const
{
    return fields();
}

QVariant Reader::value(int index) const
{
    return m_query->value(index);
}

QVariant Reader::value(const QString &name) const
{
    return m_query->value(indexOf(name));
}

bool Reader::isNull(const QString &name) const
{
    return m_query->isNull(indexOf(name));
}

Currency Reader::currency(const QString &name) const
{
    return DriverValues::toCurrency(value(name), m_kind, name);
}

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

const QHash<QString, int> *Reader::lowerCaseNames() const
{
    if (!m_namesIndexed) {
        // Set before the names are read, so a result with a non-ASCII name is found out once:
        // later calls skip the loop and return null.
        m_namesIndexed = true;
        QHash<QString, int> names;
        for (int i = 0; i < fields().count(); ++i) {
            const QString name = fields().fieldName(i);
            if (!isAscii(name))
                return nullptr;
            // The first column of a name wins, as in QSqlRecord::indexOf: ID, NAME, ID gives id 0
            // and name 1.
            const QString key = name.toLower();
            if (!names.contains(key))
                names.insert(key, i);
        }
        m_lowerCaseNames = std::move(names);
    }
    return m_lowerCaseNames ? &*m_lowerCaseNames : nullptr;
}

int Reader::indexOf(const QString &name) const
{
    // ASCII names compare without regard to case as their lower case does; a "table.column" name may
    // also match a column of that table, which QSqlRecord knows.
    const QHash<QString, int> *names = lowerCaseNames();
    int index = -1;
    if (names && isAscii(name) && !name.contains(u'.'))
        index = names->value(name.toLower(), -1);
    else
        index = fields().indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("A consulta não tem o campo %1.").arg(name));
    return index;
}

const QSqlRecord &Reader::fields() const
{
    if (!m_fields)
        m_fields = m_query->record();
    return *m_fields;
}
