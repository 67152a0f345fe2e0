/*
 * Turns loosely typed values into the one type that cells of a field type are held as, and
 * compares cells held that way. cellAsFieldType is the way in: a value already in its held form
 * passes, others go through a conversion that gives a fitting value or ends in doesNotFit.
 * compareCells and cellsEqual rely on both cells having been converted for the same field type,
 * and part ways on texts.
 */
#include "platform/dataset/CellValues.h"

#include "platform/core/Currency.h"
#include "platform/core/Errors.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <limits>

namespace {

// Ends a failed conversion with an error that quotes the value, the field and its type. Being
// noreturn, it lets the code after a check go on with a value known to fit.
[[noreturn]] void doesNotFit(const FieldDef &field, const QVariant &value)
{
    throw AppError(QStringLiteral("O valor \"%1\" não é válido para o campo \"%2\" (%3).")
                       .arg(value.toString(), field.name, fieldTypeName(field.type)));
}

// A bool is not among these types, so integer, Currency and Bcd fields refuse one instead of
// reading it as 0 or 1.
bool isIntegral(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isCurrency(const QVariant &v) { return v.metaType() == QMetaType::fromType<Currency>(); }

qlonglong wholeNumber(const QVariant &value, const FieldDef &field)
{
    bool ok = false;
    qlonglong n = 0;
    // A type that none of the branches takes leaves ok false and is refused below.
    if (isIntegral(value))
        n = value.toLongLong(&ok);
    else if (value.metaType().id() == QMetaType::QString)
        n = value.toString().trimmed().toLongLong(&ok);
    else if (value.metaType().id() == QMetaType::Double) {
        const double d = value.toDouble();
        // The trip through an integer and back shows whether there is a fraction: 3.0 comes back
        // equal, while 3.5 comes back as 3 and is refused.
        ok = d == double(qlonglong(d));
        n = qlonglong(d);
    }
    if (!ok)
        doesNotFit(field, value);
    return n;
}

// Takes an optional minus, digits, and optionally a point followed by more digits. "-12.50"
// passes; "+1", ".5", "1e3" and "1,5" do not.
bool isDecimalText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return pattern.match(text).hasMatch();
}

// Writes the fewest digits that read back as the same double, so 0.1 gives "0.1". The 'f' format
// matters, because isDecimalText refuses an exponent.
QString shortestText(double d) { return QString::number(d, 'f', QLocale::FloatingPointShortest); }

// Picks the conversion by the type of the source, so integers and texts do not become a double on
// the way. If c is still empty at the end, because the type is not listed or the conversion gave
// nothing, the value is refused.
QVariant asCurrency(const QVariant &value, const FieldDef &field)
{
    if (isCurrency(value))
        return value;
    std::optional<Currency> c;
    if (isIntegral(value))
        c = Currency::fromUnits(value.toLongLong());
    else if (value.metaType().id() == QMetaType::Double)
        c = Currency::fromDouble(value.toDouble());
    else if (value.metaType().id() == QMetaType::QString)
        c = Currency::fromInvariantText(value.toString().trimmed());
    if (!c)
        doesNotFit(field, value);
    return QVariant::fromValue(*c);
}

// The result stays a text, which can hold more digits than a double. Each source is first written
// out, then one check at the end covers them all; it also stops a double that is infinite or not a
// number, since those are written as letters.
QVariant asDecimalText(const QVariant &value, const FieldDef &field)
{
    QString text;
    if (isCurrency(value)) {
        text = value.value<Currency>().toInvariantText(4);
    } else if (isIntegral(value)) {
        text = QString::number(value.toLongLong());
    } else if (value.metaType().id() == QMetaType::Double) {
        text = shortestText(value.toDouble());
    } else {
        text = value.toString().trimmed();
    }
    if (!isDecimalText(text))
        doesNotFit(field, value);
    return text;
}

// Compares two decimal texts ("-12.50", "3") without going through a double.
int compareDecimalTexts(const QString &a, const QString &b)
{
    // The signs decide first, then the whole parts, then the fractions. Both texts must have the
    // form isDecimalText accepts.
    const bool negA = a.startsWith(QLatin1Char('-')), negB = b.startsWith(QLatin1Char('-'));
    auto parts = [](const QString &t) {
        QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
        const qsizetype point = digits.indexOf(QLatin1Char('.'));
        QString whole = point < 0 ? digits : digits.left(point);
        QString fraction = point < 0 ? QString() : digits.mid(point + 1);
        // Zeros that do not change the number are dropped, so "007.50" and "7.5" give the same
        // parts. One digit of the whole part is kept, so that zero remains "0".
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        return std::pair{whole, fraction};
    };
    const auto [wa, fa] = parts(a);
    const auto [wb, fb] = parts(b);
    // Zero gets no sign, which makes "-0.00" equal to "0".
    const bool zeroA = wa == QLatin1String("0") && fa.isEmpty();
    const bool zeroB = wb == QLatin1String("0") && fb.isEmpty();
    const int signA = zeroA ? 0 : (negA ? -1 : 1);
    const int signB = zeroB ? 0 : (negB ? -1 : 1);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    // Without leading zeros the longer whole part is the larger number, so "12" beats "9" by
    // length; at equal length the order of the texts is the order of the numbers.
    int magnitude = wa.size() != wb.size() ? (wa.size() < wb.size() ? -1 : 1) : wa.compare(wb);
    if (magnitude == 0) {
        const qsizetype n = std::max(fa.size(), fb.size());
        // The shorter fraction is filled up with zeros: .5 against .25 is compared as "50" against
        // "25".
        magnitude = fa.leftJustified(n, QLatin1Char('0')).compare(fb.leftJustified(n, QLatin1Char('0')));
    }
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    // Between two negative numbers the larger magnitude comes first: -12.5 is less than -3.
    return signA < 0 ? -magnitude : magnitude;
}

// Each thread builds its two collators at first use and keeps them, so a sort does not set one up
// for each comparison and no two threads work on the same object.
QCollator &collator(bool caseInsensitive)
{
    thread_local QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    thread_local QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseInsensitive ? insensitive : sensitive;
}

// Needs nothing but the less-than operator of the type. Two values of which neither is less than
// the other count as equal.
template <class T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Besides the invalid variant this takes one that has a type but no value, the form in which Qt's
// SQL drivers hand over NULL.
bool isNullCell(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The type a field's cells are held as; Bcd text is checked, so it has none here.
static QMetaType heldType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return QMetaType::fromType<int>();
    case FieldType::LargeInt:
        return QMetaType::fromType<qlonglong>();
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
        return QMetaType::fromType<QString>();
    case FieldType::Currency:
        return QMetaType::fromType<Currency>();
    case FieldType::Float:
        return QMetaType::fromType<double>();
    case FieldType::Date:
        return QMetaType::fromType<QDate>();
    case FieldType::Time:
        return QMetaType::fromType<QTime>();
    case FieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case FieldType::Blob:
        return QMetaType::fromType<QByteArray>();
    case FieldType::Boolean:
        return QMetaType::fromType<bool>();
    // The empty metatype matches no value that is not null, so Bcd cells go on to asDecimalText
    // even when they are texts already.
    case FieldType::Bcd:
        break;
    }
    return {};
}

QVariant cellAsFieldType(const QVariant &value, const FieldDef &field)
{
    if (isNullCell(value))
        return {};
    // The short way out for a value already in its held form. SmallInt is left out because it is
    // held as an int, which is wider: 40000 must still meet the limit below.
    if (value.metaType() == heldType(field.type) && field.type != FieldType::SmallInt)
        return value;
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt: {
        const qlonglong n = wholeNumber(value, field);
        const qlonglong limit = field.type == FieldType::SmallInt ? 32767 : std::numeric_limits<qint32>::max();
        // The lower limit lies one further from zero than the upper one: for SmallInt, -32768
        // passes and 32768 does not.
        if (n > limit || n < -limit - 1)
            doesNotFit(field, value);
        return int(n);
    }
    case FieldType::LargeInt:
        return wholeNumber(value, field);
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
        // toString would decode the bytes as text; they are refused instead.
        if (value.metaType().id() == QMetaType::QByteArray)
            doesNotFit(field, value);
        return value.toString();
    case FieldType::Currency:
        return asCurrency(value, field);
    case FieldType::Bcd:
        return asDecimalText(value, field);
    case FieldType::Float: {
        if (isCurrency(value))
            return value.value<Currency>().toDouble();
        bool ok = false;
        const double d = value.metaType().id() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                    : value.toDouble(&ok);
        if (!ok)
            doesNotFit(field, value);
        return d;
    }
    // A text must be in ISO form, year first. Values of other types go through QVariant's own
    // conversion, so a QDateTime gives its date part.
    case FieldType::Date: {
        const QDate d = value.metaType().id() == QMetaType::QString
                            ? QDate::fromString(value.toString(), Qt::ISODate)
                            : value.toDate();
        if (!d.isValid())
            doesNotFit(field, value);
        return d;
    }
    case FieldType::Time: {
        const QTime t = value.metaType().id() == QMetaType::QString
                            ? QTime::fromString(value.toString(), Qt::ISODateWithMs)
                            : value.toTime();
        if (!t.isValid())
            doesNotFit(field, value);
        return t;
    }
    case FieldType::DateTime: {
        const QDateTime t = value.metaType().id() == QMetaType::QString
                                ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs)
                                : value.toDateTime();
        if (!t.isValid())
            doesNotFit(field, value);
        return t;
    }
    // Neither Blob nor Boolean converts from another type: a text is not taken for bytes, nor 0 or
    // 1 for a bool.
    case FieldType::Blob:
        if (value.metaType().id() != QMetaType::QByteArray)
            doesNotFit(field, value);
        return value;
    case FieldType::Boolean:
        if (value.metaType().id() != QMetaType::Bool)
            doesNotFit(field, value);
        return value;
    }
    doesNotFit(field, value);
}

// Settles nulls before looking at the type, then reads both cells as the type they are held as.
// The result is exactly -1, 0 or 1, and caseInsensitive matters for texts alone.
int compareCells(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    const bool nullA = isNullCell(a), nullB = isNullCell(b);
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
        // Compared as 64 bits, so that cells held as int and as qlonglong share one case.
        return threeWay(a.toLongLong(), b.toLongLong());
    case FieldType::Currency:
        return threeWay(a.value<Currency>(), b.value<Currency>());
    case FieldType::Bcd:
        return compareDecimalTexts(a.toString(), b.toString());
    case FieldType::Float:
        return threeWay(a.toDouble(), b.toDouble());
    case FieldType::Date:
        return threeWay(a.toDate(), b.toDate());
    case FieldType::Time:
        return threeWay(a.toTime(), b.toTime());
    case FieldType::DateTime:
        return threeWay(a.toDateTime(), b.toDateTime());
    case FieldType::Blob:
        return threeWay(a.toByteArray(), b.toByteArray());
    case FieldType::Boolean:
        return threeWay(a.toBool(), b.toBool());
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo: {
        // Only the sign of the collator's result has a meaning, so it is brought to -1, 0 or 1.
        const int c = collator(caseInsensitive).compare(a.toString(), b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
    return 0;
}

// Texts are compared character by character, because a collator may call two different texts equal
// and a change between them would then go unnoticed. Other types share compareCells, so the Bcd
// texts "1.50" and "1.5" are the same value.
bool cellsEqual(const QVariant &a, const QVariant &b, FieldType type)
{
    const bool nullA = isNullCell(a), nullB = isNullCell(b);
    if (nullA || nullB)
        return nullA == nullB;
    switch (type) {
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
        return a.toString() == b.toString();
    default:
        return compareCells(a, b, type) == 0;
    }
}
