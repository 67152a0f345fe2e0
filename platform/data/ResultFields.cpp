/*
 * Translates the driver's description of each result column into a packet field, in column order,
 * so a field's position is also its column's position in the reader. The type the driver reports
 * picks the field type first; where that is ambiguous, the native type code and the precision
 * settle whether the column is a decimal, a long text or something else.
 */
#include "platform/data/ResultFields.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {

// Native type codes the drivers report (QSqlField::typeID).
namespace MySqlType {
constexpr int Decimal = 0, NewDecimal = 246, TinyBlob = 249, MediumBlob = 250, LongBlob = 251, Blob = 252;
}
namespace FirebirdType {
constexpr int Blob = 520;
}

// Both databases hold text in a four-byte character set and report its length in bytes.
constexpr int BytesPerCharacter = 4;

// A text blob: MySQL reports its long text as text of a blob type, Firebird its text blob as bytes
// with the character set where a number keeps its scale.
bool isLongText(const QSqlField &column, DatabaseKind kind)
{
    const int native = column.typeID();
    if (kind == DatabaseKind::MySQL)
        return column.metaType().id() == QMetaType::QString
               && (native == MySqlType::TinyBlob || native == MySqlType::MediumBlob || native == MySqlType::LongBlob
                   || native == MySqlType::Blob);
    // The low bit of a Firebird type code says whether the column may be null, so it is cleared:
    // 520 and 521 both count as a blob.
    return (native & ~1) == FirebirdType::Blob && column.precision() > 0;
}

bool isExactDecimal(const QSqlField &column, DatabaseKind kind)
{
    // A MySQL decimal is known by its type code, so one with no decimal places counts too.
    // Firebird needs a positive precision, and blobs are left out because theirs holds the
    // character set.
    if (kind == DatabaseKind::MySQL)
        return column.typeID() == MySqlType::NewDecimal || column.typeID() == MySqlType::Decimal;
    return column.precision() > 0 && (column.typeID() & ~1) != FirebirdType::Blob;
}

FieldDef fieldOf(const QSqlField &column, DatabaseKind kind)
{
    FieldDef f;
    f.name = column.name().toLower();
    f.required = column.requiredStatus() == QSqlField::Required;
    switch (column.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        f.type = FieldType::Integer;
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        f.type = isExactDecimal(column, kind) ? FieldType::Currency : FieldType::LargeInt;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        f.type = isExactDecimal(column, kind) ? FieldType::Currency : FieldType::Float;
        break;
    case QMetaType::QDate:
        f.type = FieldType::Date;
        break;
    case QMetaType::QTime:
        f.type = FieldType::Time;
        break;
    case QMetaType::QDateTime:
        f.type = FieldType::DateTime;
        break;
    case QMetaType::QByteArray:
        f.type = isLongText(column, kind) ? FieldType::Memo : FieldType::Blob;
        break;
    case QMetaType::Bool:
        f.type = FieldType::Boolean;
        break;
    default:
        // Decimals may also arrive described as text, so this test comes before the text ones.
        if (isExactDecimal(column, kind))
            f.type = FieldType::Currency;
        else if (isLongText(column, kind))
            f.type = FieldType::Memo;
        else {
            f.type = FieldType::String;
            // A reported length of 120 bytes gives a size of 30 characters; an unknown length
            // gives 0.
            f.size = column.length() > 0 ? int(column.length() / BytesPerCharacter) : 0;
        }
        break;
    }
    // The driver's precision is the number of decimal places here. Currency counts in
    // ten-thousandths, so a scale of 2 stays Currency, while a scale of 6 becomes Bcd and keeps
    // its scale.
    if (f.type == FieldType::Currency) {
        f.scale = column.precision() > 0 ? column.precision() : 0;
        f.precision = ResultFields::CurrencyPrecision;
        if (f.scale > 4)
            f.type = FieldType::Bcd;
    }
    return f;
}

} // namespace

namespace ResultFields {

QList<FieldDef> of(const QSqlRecord &record, DatabaseKind kind)
{
    QList<FieldDef> fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        fields.append(fieldOf(record.field(i), kind));
    return fields;
}

} // namespace ResultFields
