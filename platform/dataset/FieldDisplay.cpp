/*
 * Turns a cell into the text shown to the user. A null leaves at once; otherwise the display
 * format is reduced to a number of decimals and a thousands flag, and the field's type picks the
 * formatter. Only the numeric types look at the format; dates, times and Booleans have one fixed
 * form.
 */
#include "platform/dataset/FieldDisplay.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/dataset/CellValues.h"

#include <QLocale>

namespace {

struct NumberFormat {
    int decimals;
    bool thousands;
};

// "#,##0.00" and the like: the decimals are the characters after the point.
std::optional<NumberFormat> numberFormat(const QString &format)
{
    if (format.isEmpty())
        return std::nullopt;
    // In "#,##0.00" the point is at index 5 of 8 characters, so 8 - 5 - 1 = 2 decimals; "#,##0"
    // has no point and gives 0.
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return NumberFormat{point < 0 ? 0 : int(format.size() - point - 1), format.contains(QLatin1Char(','))};
}

QString decimalText(const QString &invariant)
{
    QString text = invariant;
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

QString fieldDisplayText(const ClientField &field, const QVariant &value)
{
    if (isNullCell(value))
        return {};
    const std::optional<NumberFormat> format = numberFormat(field.displayFormat);
    switch (field.def.type) {
    case FieldType::Currency: {
        const Currency amount = value.value<Currency>();
        // Capped at four decimals, as many as Currency holds.
        return format ? amount.toBrText(std::min(format->decimals, 4), format->thousands) : amount.toBrText(2);
    }
    case FieldType::Bcd: {
        if (!format)
            return decimalText(value.toString());
        // Goes through Currency to stay exact. A text Currency cannot read, or a format with more
        // than four decimals, falls back to double.
        const std::optional<Currency> amount = Currency::fromInvariantText(value.toString());
        if (amount && format->decimals <= 4)
            return amount->toBrText(format->decimals, format->thousands);
        return BrFormat::number(value.toString().toDouble(), format->decimals, format->thousands);
    }
    case FieldType::Float:
        // Without a format, the fewest digits that read back as the same double are shown: 0.1
        // gives "0,1".
        return format ? BrFormat::number(value.toDouble(), format->decimals, format->thousands)
                      : decimalText(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
        // The thousands flag alone matters here; decimals in the format are ignored.
        return format ? BrFormat::integer(value.toLongLong(), format->thousands) : QString::number(value.toLongLong());
    case FieldType::Date:
        return BrFormat::date(value.toDate());
    case FieldType::Time:
        return BrFormat::time(value.toTime());
    case FieldType::DateTime:
        return BrFormat::dateTime(value.toDateTime());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Blob:
        return {};
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
        return value.toString();
    }
    return value.toString();
}
