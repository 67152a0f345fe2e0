/*
 * Stores what the caller hands a run and finds it again by name whatever its case: data sets and
 * variables under upper-cased keys, functions by a case-insensitive search.
 */
#include "platform/report/ReportData.h"

namespace report {

void ReportData::addDataSet(const QString &name, std::shared_ptr<RowSource> rows)
{
    m_dataSets.insert(name.toUpper(), std::move(rows));
}

std::shared_ptr<RowSource> ReportData::dataSet(const QString &name) const
{
    // Null when the name is unknown.
    return m_dataSets.value(name.toUpper());
}

void ReportData::setVariable(const QString &name, const QVariant &value)
{
    m_variables.insert(name.toUpper(), value);
}

std::optional<QVariant> ReportData::variable(const QString &name) const
{
    const auto it = m_variables.constFind(name.toUpper());
    if (it == m_variables.constEnd())
        return std::nullopt;
    return *it;
}

void ReportData::addFunction(ReportFunction function)
{
    // A function of the same name is replaced in place, so it keeps its position in the list.
    for (auto &f : m_functions)
        if (f.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            f = std::move(function);
            return;
        }
    m_functions.append(std::move(function));
}

const ReportFunction *ReportData::function(const QString &name) const
{
    for (const auto &f : m_functions)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace report
