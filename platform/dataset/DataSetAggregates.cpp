/*
 * Parses aggregate expressions such as "SUM(VALOR)" into a function and a field name, and works
 * one out by a full pass over the data set's records whenever its value is asked for. No result is
 * kept between calls, so the cost grows with the record count each time. The pass skips null cells
 * and feeds the others to a running sum, a running extreme or a count. Parsing may come before the
 * data set has fields; the evaluation looks the field up by name again.
 */
#include "platform/dataset/DataSetAggregates.h"

#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"
#include "platform/dataset/ClientDataSet.h"

#include <QRegularExpression>

namespace {

bool isWhole(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::LargeInt;
}

// Sums in the field's own arithmetic; decimal texts go through Currency, which holds four decimals.
class Summer {
public:
    explicit Summer(const FieldDef &field) : m_field(field) {}

    // Expects a non-null cell, since each call counts towards the average. The type is tested cell
    // by cell, so a SUM over a text field raises the error at its first non-null cell and gives
    // null when there is none.
    void add(const QVariant &cell)
    {
        ++m_count;
        if (isWhole(m_field.type))
            m_whole += cell.toLongLong();
        else if (m_field.type == FieldType::Float)
            m_float += cell.toDouble();
        else if (m_field.type == FieldType::Currency || m_field.type == FieldType::Bcd)
            m_money += cellAsFieldType(cell, FieldDef{m_field.name, FieldType::Currency}).value<Currency>();
        else
            throw AppError(QStringLiteral("O campo \"%1\" não pode ser somado.").arg(m_field.name));
    }

    QVariant sum() const
    {
        if (m_count == 0)
            return {};
        if (isWhole(m_field.type))
            return m_whole;
        if (m_field.type == FieldType::Float)
            return m_float;
        return QVariant::fromValue(m_money);
    }

    QVariant average() const
    {
        if (m_count == 0)
            return {};
        // Whole numbers average as a double, so 1 and 2 give 1.5; money stays Currency, with its
        // four decimals.
        if (isWhole(m_field.type))
            return double(m_whole) / m_count;
        if (m_field.type == FieldType::Float)
            return m_float / m_count;
        return QVariant::fromValue(m_money / qint64(m_count));
    }

private:
    FieldDef m_field;
    qint64 m_count = 0;
    qint64 m_whole = 0;
    double m_float = 0;
    Currency m_money;
};

} // namespace

void DataSetAggregates::add(const ClientDataSet &dataSet, const QString &name, const QString &expression)
{
    // The argument may hold neither blanks nor a closing parenthesis: " sum( VALOR ) " yields
    // "sum" and "VALOR", while "SUM(A + B)" does not match.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(SUM|COUNT|MIN|MAX|AVG)\\s*\\(\\s*([^)\\s]+)\\s*\\)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(expression);
    if (!match.hasMatch())
        throw AppError(QStringLiteral("Expressão de agregado inválida: \"%1\".").arg(expression));
    const QString function = match.captured(1).toUpper();
    Aggregate aggregate{name};
    // Count can be the fallback because the pattern lets through no name but these five.
    aggregate.function = function == QLatin1String("SUM")   ? Function::Sum
                         : function == QLatin1String("MIN") ? Function::Min
                         : function == QLatin1String("MAX") ? Function::Max
                         : function == QLatin1String("AVG") ? Function::Avg
                                                            : Function::Count;
    const QString argument = match.captured(2);
    if (argument == QLatin1String("*")) {
        if (aggregate.function != Function::Count)
            throw AppError(QStringLiteral("Expressão de agregado inválida: \"%1\".").arg(expression));
    } else {
        if (dataSet.fieldCount() > 0) // defined fields: a wrong name is refused now
            dataSet.fieldByName(argument);
        aggregate.field = argument;
    }
    // Adding a name again, in whatever case, replaces the earlier aggregate in its place. Names
    // therefore stay unique and value() finds at most one match.
    for (Aggregate &existing : m_aggregates)
        if (existing.name.compare(name, Qt::CaseInsensitive) == 0) {
            existing = aggregate;
            return;
        }
    m_aggregates.push_back(aggregate);
}

QVariant DataSetAggregates::value(const ClientDataSet &dataSet, const QString &name) const
{
    const Aggregate *aggregate = nullptr;
    for (const Aggregate &a : m_aggregates)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            aggregate = &a;
    if (!aggregate)
        throw AppError(QStringLiteral("Agregado \"%1\" não existe em %2.").arg(name, dataSet.objectName()));
    // Only COUNT(*) has an empty field, as add() refuses "*" for the other functions. It counts
    // records whatever they hold, whereas COUNT of a field goes through the loop and leaves nulls
    // out.
    if (aggregate->field.isEmpty())
        return qlonglong(dataSet.recordCount());

    const int fieldIndex = dataSet.fieldIndex(aggregate->field);
    const FieldDef &field = dataSet.fieldByName(aggregate->field).def;
    Summer summer(field);
    QVariant extreme;
    qlonglong count = 0;
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        const QVariant cell = dataSet.valueAt(row, fieldIndex);
        if (isNullCell(cell))
            continue;
        ++count;
        switch (aggregate->function) {
        case Function::Sum:
        case Function::Avg:
            summer.add(cell);
            break;
        case Function::Min:
        case Function::Max: {
            const int order = compareCells(cell, extreme, field.type);
            // The first non-null cell is taken whatever the order says, because extreme is still
            // null then. On a tie the earlier cell stays.
            if (isNullCell(extreme) || (aggregate->function == Function::Min ? order < 0 : order > 0))
                extreme = cell;
            break;
        }
        case Function::Count:
            break;
        }
    }
    switch (aggregate->function) {
    case Function::Sum:
        return summer.sum();
    case Function::Avg:
        return summer.average();
    case Function::Count:
        return count;
    default:
        return extreme;
    }
}
