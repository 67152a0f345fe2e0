/*
 * Does money arithmetic and text conversion on a raw count of ten-thousandths, where 1,00 is
 * 10000. Products and quotients are computed in 128 bits and brought back to 64 by one shared
 * rounding step, which throws when the result does not fit. Both text formats end in one digit
 * reader, which refuses excess decimals instead of rounding them. Printing rounds first and only
 * then splits sign, whole part and fraction.
 */
#include "platform/core/Currency.h"

#include "platform/core/BrFormat.h"
#include "platform/core/DecimalRounding.h"

#include <cmath>
#include <stdexcept>

namespace {

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// value / divisor rounded in the given mode; divisor > 0.
qint64 divideRounded(__int128 value, __int128 divisor, Currency::Rounding mode)
{
    // Working on the magnitude makes each mode treat -x as the mirror of x.
    const bool negative = value < 0;
    const __int128 magnitude = negative ? -value : value;
    __int128 quotient = magnitude / divisor;
    const __int128 remainder = magnitude % divisor;
    switch (mode) {
    case Currency::Rounding::HalfAwayFromZero:
        // Doubling the remainder tests for a half in whole numbers: 2,345 to cents is 23450 / 100,
        // quotient 234 and remainder 50, so it becomes 235. HalfEven leaves 234, which is already
        // even.
        if (remainder * 2 >= divisor)
            ++quotient;
        break;
    case Currency::Rounding::HalfEven:
        if (remainder * 2 > divisor || (remainder * 2 == divisor && (quotient % 2) != 0))
            ++quotient;
        break;
    case Currency::Rounding::TowardZero:
        break;
    }
    // Checked before narrowing, which would otherwise change the amount silently.
    if (quotient > std::numeric_limits<qint64>::max())
        throw std::overflow_error("Valor monetário fora do limite");
    return qint64(negative ? -quotient : quotient);
}

// Whole and fraction digits (at most four) as ten-thousandths, refused past the 64-bit range: the
// bound is checked at every digit, the fraction's included.
std::optional<Currency> fromDigits(bool negative, QStringView whole, QStringView fraction)
{
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > 4)
        return std::nullopt; // nothing, or more precision than money holds
    // The negative side of a 64-bit integer reaches one further than the positive.
    const __int128 limit = __int128(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    __int128 raw = 0;
    const auto add = [&](QChar c, __int128 weight) {
        if (c < u'0' || c > u'9')
            return false;
        raw += (c.unicode() - u'0') * weight;
        return raw <= limit;
    };
    for (const QChar c : whole) {
        // The check after each digit keeps raw close to the 64-bit range, so the 128-bit value
        // cannot overflow however long the text is.
        raw *= 10;
        if (!add(c, Currency::Scale) || raw > limit)
            return std::nullopt;
    }
    // Divided before each use: the first decimal weighs 1000, the fourth 1.
    __int128 weight = Currency::Scale;
    for (const QChar c : fraction)
        if (!add(c, weight /= 10))
            return std::nullopt;
    return Currency::fromRaw(qint64(negative ? -raw : raw));
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    // Below 2^37 a double's spacing is finer than half a ten-thousandth, so when the nearest
    // ten-thousandths give back the same double they are its shortest text rounded: no text needed.
    if (std::fabs(value) < 137438953472.0) {
        // 0.1 gives 1000, and 1000 / 10000 is 0.1 again, so it is taken. 2.34567 gives 23457,
        // which does not divide back, and goes on to the text route.
        const qint64 nearest = std::llround(value * double(Scale));
        if (double(nearest) / double(Scale) == value)
            return Currency(nearest);
    }
    // NaN and infinities also arrive here, since the comparison above is false for them, and are
    // refused.
    qint64 scaled = 0;
    if (!roundToScaled(value, 4, scaled))
        return std::nullopt;
    return Currency(scaled);
}

std::optional<Currency> Currency::fromInvariantText(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    // "12." is refused, while ".5" passes with an empty whole part.
    if (point >= 0 && point == text.size() - 1)
        return std::nullopt;
    return fromDigits(negative, point < 0 ? text : text.left(point), point < 0 ? QStringView() : text.mid(point + 1));
}

std::optional<Currency> Currency::fromBrText(QStringView text)
{
    text = text.trimmed();
    // The sign is looked for after the symbol, so "R$ -5,00", the form toBrMoney() writes, is read
    // and "-R$ 5,00" is refused.
    if (text.startsWith(QLatin1String("R$")))
        text = text.mid(2);
    const std::optional<BrFormat::NumberDigits> digits = BrFormat::splitNumber(text);
    if (!digits)
        return std::nullopt;
    return fromDigits(digits->negative, digits->whole, digits->fraction);
}

Currency Currency::roundedToCents(Rounding mode) const
{
    return roundedTo(2, mode);
}

Currency Currency::roundedTo(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    const qint64 step = pow10(4 - qMax(decimals, 0));
    return Currency(divideRounded(m_raw, step, mode) * step);
}

Currency Currency::operator*(Currency o) const
{
    // Both operands carry the scale, so one is divided out: 1,5 times 2,5 is 15000 * 25000 / 10000
    // = 37500, or 3,75.
    return Currency(divideRounded(__int128(m_raw) * o.m_raw, Scale, Rounding::HalfAwayFromZero));
}

Currency Currency::operator*(double factor) const
{
    // The factor is taken as its shortest decimal text with up to 10 decimals, so 1.1 is exactly 1.1.
    qint64 scaledFactor = 0;
    // Ten decimals leave eight whole digits of the 18 that roundToScaled() allows, so a factor of
    // 100 million or more throws.
    if (!roundToScaled(factor, 10, scaledFactor))
        throw std::overflow_error("Fator fora do limite");
    return Currency(divideRounded(__int128(m_raw) * scaledFactor, __int128(pow10(10)), Rounding::HalfAwayFromZero));
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        throw std::domain_error("Divisão por zero");
    // Scaling up first keeps the decimals: 10 / 4 is 100000 * 10000 / 40000 = 25000, or 2,5.
    __int128 num = __int128(m_raw) * Scale;
    __int128 den = o.m_raw;
    // divideRounded() needs a positive divisor, so the sign moves to the numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(divideRounded(num, den, Rounding::HalfAwayFromZero));
}

Currency Currency::operator/(qint64 n) const
{
    if (n == 0)
        throw std::domain_error("Divisão por zero");
    // A plain count has no scale to cancel. 10,00 / 3 gives 3,3333, and three such parts add up to
    // 9,9999, so a caller splitting an amount must place the rest.
    __int128 num = m_raw;
    __int128 den = n;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(divideRounded(num, den, Rounding::HalfAwayFromZero));
}

Currency Currency::operator/(double divisor) const
{
    if (divisor == 0)
        throw std::domain_error("Divisão por zero");
    qint64 scaledDivisor = 0;
    // A divisor closer to zero than 0.00000000005 becomes 0 at ten decimals and is refused before
    // it can divide.
    if (!roundToScaled(divisor, 10, scaledDivisor) || scaledDivisor == 0)
        throw std::overflow_error("Divisor fora do limite");
    __int128 num = __int128(m_raw) * pow10(10);
    __int128 den = scaledDivisor;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(divideRounded(num, den, Rounding::HalfAwayFromZero));
}

QString Currency::toBrText(int decimals, bool thousands) const
{
    decimals = qBound(0, decimals, 4);
    const qint64 rounded = roundedTo(decimals).m_raw;
    // Taken after rounding, so -0,004 prints "0,00", and kept apart from the whole part, which for
    // -0,50 is 0 and would lose the minus.
    const bool negative = rounded < 0;
    const quint64 magnitude = negative ? quint64(-rounded) : quint64(rounded);
    const quint64 whole = magnitude / Scale;
    const quint64 fraction = (magnitude % Scale) / quint64(pow10(4 - decimals));

    const QString wholeText = BrFormat::integer(qint64(whole), thousands);
    QString text = negative ? QStringLiteral("-") + wholeText : wholeText;
    if (decimals > 0)
        text += u',' + QString::number(fraction).rightJustified(decimals, u'0');
    return text;
}

QString Currency::toBrMoney() const
{
    return QStringLiteral("R$ ") + toBrText(2, true);
}

// Four decimals give the exact amount, which fromInvariantText() reads back; fewer round it.
QString Currency::toInvariantText(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    const qint64 rounded = roundedTo(decimals).m_raw;
    const bool negative = rounded < 0;
    const quint64 magnitude = negative ? quint64(-rounded) : quint64(rounded);
    QString text = (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / Scale);
    if (decimals > 0)
        text += u'.' + QString::number((magnitude % Scale) / quint64(pow10(4 - decimals))).rightJustified(decimals, u'0');
    return text;
}
