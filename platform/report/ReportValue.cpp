/*
 * Does the arithmetic, ordering and display of values in report expressions, each held in a
 * QVariant whose type decides the rule. Arithmetic tries text joining, nulls, dates, amounts,
 * whole numbers and plain doubles in that order, so an earlier kind takes precedence. Default text
 * is built in one place and reused for joining, for comparing unlike types, for error messages and
 * as the fallback of a display format. The functions share no changing state; a combination with
 * no meaning ends in an AppError with a Portuguese message.
 */
#include "platform/report/ReportValue.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace report::value {

namespace {

// Bool counts as neither whole nor real, so true + 1 is refused by arithmetic() instead of giving
// 2.
bool isWhole(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isReal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isText(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// Expects a value that passed isNumeric(). Whole numbers do not pass through double; a double that
// Currency cannot hold throws.
Currency toCurrency(const QVariant &v)
{
    if (isCurrency(v))
        return v.value<Currency>();
    if (isWhole(v))
        return Currency::fromUnits(v.toLongLong());
    if (auto c = Currency::fromDouble(v.toDouble()))
        return *c;
    throw AppError(QStringLiteral("Valor fora do alcance de um valor monetário."));
}

// Gives up the exactness of an amount, so it serves factors, divisors, ratios and mixed
// comparisons, not sums of amounts.
double toDouble(const QVariant &v)
{
    return isCurrency(v) ? v.value<Currency>().toDouble() : v.toDouble();
}

[[noreturn]] void refuse(const QString &what, const QVariant &a, const QVariant &b)
{
    throw AppError(QStringLiteral("Operação inválida na expressão: %1 entre \"%2\" e \"%3\".")
                       .arg(what, text(a), text(b)));
}

QString opName(Op op)
{
    switch (op) {
    case Op::Add: return QStringLiteral("soma");
    case Op::Subtract: return QStringLiteral("subtração");
    case Op::Multiply: return QStringLiteral("multiplicação");
    case Op::Divide: return QStringLiteral("divisão");
    }
    return {};
}

// Fewest decimals (up to six) that show the number as it is.
QString plainNumber(double d)
{
    // Takes the first scale at which the number is whole within 1e-6, a margin that absorbs binary
    // rounding. For 1234.5, zero decimals leaves a gap of 0.5 and one decimal gives 12345 with no
    // gap, so one is printed. 1/3 fits none and gets six.
    for (int decimals = 0; decimals < 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        if (std::abs(std::round(d * scale) - d * scale) < 1e-6)
            return BrFormat::number(d, decimals, false);
    }
    return BrFormat::number(d, 6, false);
}

} // namespace

bool isNumeric(const QVariant &v) { return isWhole(v) || isReal(v) || isCurrency(v); }
bool isCurrency(const QVariant &v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// Text counts by length alone: "0" and "Não" are both true. Kinds without a case here, such as
// dates, are true once they are not null.
bool truth(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumeric(v))
        return toDouble(v) != 0;
    if (isText(v))
        return !v.toString().isEmpty();
    return true;
}

QVariant arithmetic(Op op, const QVariant &a, const QVariant &b)
{
    // Comes before the null check, so a null joined to text counts as empty: null + "abc" gives
    // "abc", while null + 1 gives null.
    if (op == Op::Add && (isText(a) || isText(b)))
        return QVariant(text(a) + text(b));
    if (a.isNull() || b.isNull())
        return {};
    // The date must stand on the left. The day count is rounded, halves away from zero: date + 1.5
    // moves two days ahead.
    if (a.typeId() == QMetaType::QDate && (isWhole(b) || isReal(b)) && (op == Op::Add || op == Op::Subtract))
        return a.toDate().addDays((op == Op::Add ? 1 : -1) * qint64(std::llround(b.toDouble())));
    // daysTo() counts from its own date to the argument, hence the swapped operands: 10 March
    // minus 1 March gives 9.
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate && op == Op::Subtract)
        return QVariant(qlonglong(b.toDate().daysTo(a.toDate())));
    if (!isNumeric(a) || !isNumeric(b))
        refuse(opName(op), a, b);

    // Must return before the branches below, whose last arm takes whatever operator remains as a
    // difference or a product.
    if (op == Op::Divide) {
        if (toDouble(b) == 0)
            throw AppError(QStringLiteral("Divisão por zero na expressão."));
        // An amount divided by a number stays an amount. Other pairs give a double: an amount over
        // an amount is a ratio, and 7 / 2 is 3.5, not 3.
        if (isCurrency(a) && !isCurrency(b))
            return QVariant::fromValue(toCurrency(a) / toDouble(b));
        return QVariant(toDouble(a) / toDouble(b));
    }
    if (isCurrency(a) || isCurrency(b)) {
        if (op == Op::Multiply) {
            if (isCurrency(a) && isCurrency(b))
                return QVariant::fromValue(toCurrency(a) * toCurrency(b));
            return QVariant::fromValue(isCurrency(a) ? toCurrency(a) * toDouble(b) : toCurrency(b) * toDouble(a));
        }
        // Both sides become Currency before the sum, so no amount passes through double; a real
        // number out of Currency's range throws here.
        const Currency x = toCurrency(a), y = toCurrency(b);
        return QVariant::fromValue(op == Op::Add ? x + y : x - y);
    }
    // Two whole numbers stay whole (7 * 2 gives the integer 14); one real operand is enough to
    // make the result a double.
    if (isWhole(a) && isWhole(b)) {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return QVariant(op == Op::Add ? x + y : op == Op::Subtract ? x - y : x * y);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return QVariant(op == Op::Add ? x + y : op == Op::Subtract ? x - y : x * y);
}

// Null stays null. Text is refused even when it reads as a number, and so are dates and Booleans.
QVariant negate(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (isCurrency(v))
        return QVariant::fromValue(-v.value<Currency>());
    if (isWhole(v))
        return QVariant(-v.toLongLong());
    if (isReal(v))
        return QVariant(-v.toDouble());
    throw AppError(QStringLiteral("Operação inválida na expressão: sinal negativo em \"%1\".").arg(text(v)));
}

std::optional<int> compare(const QVariant &a, const QVariant &b)
{
    const bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
    // Two nulls are equal; a null against a value has no order, which a caller must tell apart
    // from 0.
    if (aNull || bNull)
        return aNull && bNull ? std::optional<int>(0) : std::nullopt;
    // Amounts are compared exactly with each other; the next branch goes through double, which
    // lets unlike numeric types meet, such as 10 and 10.0.
    if (isCurrency(a) && isCurrency(b)) {
        const auto x = a.value<Currency>(), y = b.value<Currency>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (isNumeric(a) && isNumeric(b)) {
        const double x = toDouble(a), y = toDouble(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // A plain date stands for the start of its day, so 5 March sorts before 5 March 08:00.
    const auto dateTimeOf = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
    };
    const auto isMoment = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    };
    if (isMoment(a) && isMoment(b)) {
        const QDateTime x = dateTimeOf(a), y = dateTimeOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime)
        return a.toTime() < b.toTime() ? -1 : a.toTime() > b.toTime() ? 1 : 0;
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    // Text pairs and the remaining mixed types end here, compared by default text and with regard
    // to case: the number 10 against the text "9" gives -1, since "1" sorts before "9".
    const int c = text(a).compare(text(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString text(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (isCurrency(v))
        return v.value<Currency>().toBrText(2);
    if (isWhole(v))
        return QString::number(v.toLongLong());
    if (isReal(v))
        return plainNumber(v.toDouble());
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::QDate: return BrFormat::date(v.toDate());
    case QMetaType::QTime: return BrFormat::time(v.toTime());
    case QMetaType::QDateTime: return BrFormat::dateTime(v.toDateTime());
    case QMetaType::QStringList: return v.toStringList().join(QStringLiteral(", "));
    // Binary content prints as nothing rather than as raw bytes.
    case QMetaType::QByteArray: return {};
    default: return v.toString();
    }
}

bool isKnownFormat(const QString &format)
{
    static const QStringList plain = {"", "currency", "integer", "date", "time", "shortTime", "dateTime", "upper"};
    if (plain.contains(format))
        return true;
    if (format.startsWith(QLatin1String("number:"))) {
        bool ok = false;
        // Seven is the length of "number:". "number:2" passes; "number:" and "number:x" fail on
        // ok, "number:7" on the range.
        const int decimals = format.mid(7).toInt(&ok);
        return ok && decimals >= 0 && decimals <= 6;
    }
    return false;
}

QString formatted(const QVariant &v, const QString &format)
{
    if (format.isEmpty() || !v.isValid() || v.isNull())
        return text(v);
    if (!isKnownFormat(format))
        throw AppError(QStringLiteral("Formato de exibição desconhecido: \"%1\".").arg(format));
    // Text that parses as a number is formatted like one; when nothing comes back, the caller
    // prints the default text instead.
    auto numberOf = [&](const QVariant &x) -> std::optional<double> {
        if (isNumeric(x))
            return toDouble(x);
        if (isText(x))
            return BrFormat::parseNumber(x.toString());
        return std::nullopt;
    };
    if (format.startsWith(QLatin1String("number:"))) {
        const int decimals = format.mid(7).toInt();
        // Amounts are formatted from their own type, not through double, and show four decimals at
        // most, so "number:6" prints four.
        if (isCurrency(v))
            return v.value<Currency>().toBrText(qMin(decimals, 4));
        const auto n = numberOf(v);
        return n ? BrFormat::number(*n, decimals) : text(v);
    }
    if (format == QLatin1String("currency")) {
        // Text is not parsed here, unlike in the number and integer formats: it prints as it is.
        if (isNumeric(v))
            return toCurrency(v).toBrMoney();
        return text(v);
    }
    if (format == QLatin1String("integer")) {
        const auto n = numberOf(v);
        return n ? BrFormat::integer(std::llround(*n)) : text(v);
    }
    if (format == QLatin1String("upper"))
        return BrFormat::toUpper(text(v));
    // A plain date under a time format takes the start of its day; a plain time is read directly
    // by the two time formats below.
    const QDateTime moment = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
    if (format == QLatin1String("date"))
        return v.typeId() == QMetaType::QDate ? BrFormat::date(v.toDate()) : BrFormat::date(moment.date());
    if (format == QLatin1String("time"))
        return BrFormat::time(v.typeId() == QMetaType::QTime ? v.toTime() : moment.time());
    if (format == QLatin1String("shortTime"))
        return BrFormat::shortTime(v.typeId() == QMetaType::QTime ? v.toTime() : moment.time());
    // Only "dateTime" is left here: unlisted names were refused above and the other listed ones
    // have returned.
    return BrFormat::dateTime(moment);
}

} // namespace report::value
