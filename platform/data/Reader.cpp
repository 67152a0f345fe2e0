#include "platform/data/Reader.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DriverValues.h"

#include <QSqlError>

Reader::Reader(std::shared_ptr<QSqlQuery> query, DatabaseKind kind) : m_query(std::move(query)), m_kind(kind)
{
}

bool Reader::next()
{
    if (m_query->next())
        return true;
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

int Reader::indexOf(const QString &name) const
{
    const int index = fields().indexOf(name);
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
