/*
 * Looks up fields by name and reads values from rows held in memory.
 */
#include "platform/report/RowSource.h"

namespace report {

int RowSource::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

MemoryRowSource::MemoryRowSource(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

QVariant MemoryRowSource::value(int field) const
{
    // Rows may be shorter than the field list; a missing cell reads as null, as does reading past
    // the end.
    if (eof() || field < 0 || field >= m_rows[m_current].size())
        return {};
    return m_rows[m_current][field];
}

} // namespace report
