/*
 * Turns a field's QVariant into the text, number or date that a merge needs, and keeps an
 * in-memory record set with a cursor. A null comes out as empty text, 0 or no date, while a text
 * that cannot be read as a number or date throws an error naming the field. In MemoryRecords,
 * m_row and m_eof form the cursor: append, first, next and locate move it, and value reads the row
 * it stands on.
 */
#include "common/editor/MergeRecords.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"

#include <QDateTime>

namespace {

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

QString MergeRecords::text(const QString &fieldName) const
{
    return mergeValueText(value(fieldName));
}

QString mergeValueText(const QVariant &value)
{
    if (isNull(value))
        return {};
    // Currency is a type registered at run time, so it has no constant to serve as a case label
    // below and is tested first.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return BrFormat::generalNumber(value.value<Currency>().toDouble());
    switch (value.typeId()) {
    case QMetaType::QDate:
        return BrFormat::date(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A moment at exactly midnight counts as a plain date: 31/12/2024 00:00:00 shows as
        // "31/12/2024".
        return moment.time() == QTime(0, 0) ? BrFormat::date(moment.date()) : BrFormat::dateTime(moment);
    }
    case QMetaType::QTime:
        return BrFormat::time(value.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return BrFormat::generalNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

double mergeValueNumber(const QVariant &value, const QString &fieldName)
{
    if (isNull(value))
        return 0;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    if (value.typeId() != QMetaType::QString)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    const std::optional<double> number = BrFormat::parseNumber(text);
    if (!number)
        throw AppError(QStringLiteral("O valor \"%1\" do campo \"%2\" não é um número válido.").arg(text, fieldName));
    return *number;
}

std::optional<QDate> mergeValueDate(const QVariant &value, const QString &fieldName)
{
    if (isNull(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<QDate> date = BrFormat::parseDate(text);
    if (!date)
        throw AppError(QStringLiteral("O valor \"%1\" do campo \"%2\" não é uma data válida.").arg(text, fieldName));
    return date;
}

MemoryRecords::MemoryRecords(const QString &name, const QStringList &fieldNames) : m_name(name), m_fields(fieldNames)
{
}

void MemoryRecords::append(const QVariantList &values)
{
    QVariantList row = values;
    // A short row is filled up with null values and a long one is cut, so an index from fieldIndex
    // is valid in every row.
    row.resize(m_fields.size());
    m_rows.append(row);
    m_row = int(m_rows.size()) - 1;
    m_eof = false;
}

int MemoryRecords::fieldIndex(const QString &fieldName) const
{
    for (int index = 0; index < m_fields.size(); ++index)
        if (m_fields[index].compare(fieldName, Qt::CaseInsensitive) == 0)
            return index;
    throw AppError(QStringLiteral("Campo \"%1\" não encontrado em %2.").arg(fieldName, m_name));
}

QVariant MemoryRecords::value(const QString &fieldName) const
{
    // The field is looked up before the rows are checked, so an unknown name throws even when
    // there are no records.
    const int index = fieldIndex(fieldName);
    return m_rows.isEmpty() ? QVariant() : m_rows[m_row][index];
}

void MemoryRecords::first()
{
    m_row = 0;
    m_eof = m_rows.isEmpty();
}

void MemoryRecords::next()
{
    // On the last row the cursor stays put and only m_eof changes, so value still reads that
    // record after the end.
    if (m_row + 1 < m_rows.size())
        ++m_row;
    else
        m_eof = true;
}

bool MemoryRecords::locate(const QString &fieldName, const QVariant &value)
{
    const int index = fieldIndex(fieldName);
    for (int row = 0; row < m_rows.size(); ++row) {
        // QVariant compares the values: an int 5 equals a 64-bit 5, but not the text "5".
        if (m_rows[row][index] == value) {
            m_row = row;
            m_eof = false;
            return true;
        }
    }
    return false;
}
