/*
 * Turns dates, times and numbers into pt_BR text and reads such text back. The date and time
 * formatters check validity first and build on one another: the combined form joins the date and
 * the time, and the form with seconds extends the one without. The parsers cut the text at its
 * separators, accept only ASCII digits in each piece and leave the calendar check to QDate and
 * QTime. They report a refusal as an empty optional, so bad input is not mistaken for zero. The
 * one outside state is the current year, asked of Clock when a year has two digits.
 */
#include "platform/core/BrFormat.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/DecimalRounding.h"

#include <array>
#include <charconv>
#include <cmath>

namespace BrFormat {

namespace {

const std::array<QString, 12> monthNames = {
    QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"), QStringLiteral("abril"),
    QStringLiteral("maio"), QStringLiteral("junho"), QStringLiteral("julho"), QStringLiteral("agosto"),
    QStringLiteral("setembro"), QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro"),
};
const std::array<QString, 12> shortMonthNames = {
    QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
    QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
    QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez"),
};
// Monday comes first because QDate numbers it 1 and the lookup subtracts one.
const std::array<QString, 7> weekdayNames = {
    QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"),
    QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"), QStringLiteral("sábado"), QStringLiteral("domingo"),
};
const std::array<QString, 7> shortWeekdayNames = {
    QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"), QStringLiteral("qui"),
    QStringLiteral("sex"), QStringLiteral("sáb"), QStringLiteral("dom"),
};

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Digits of a whole number, grouped by points from the right.
QString grouped(QString digits)
{
    // Going from the right keeps the positions still to visit valid: in "1234567" the points go in
    // at 4 and then at 1. Stopping at zero keeps "123" from becoming ".123".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return digits;
}

// A run of 1..maxDigits ASCII digits as a number; -1 when it is not one.
int smallNumber(QStringView text, int maxDigits)
{
    // Bounding the length before reading keeps n from overflowing; callers ask for at most four
    // digits.
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

int fullYear(int twoDigitYear)
{
    const int base = Clock::today().year() - 50;
    // In 2026 the base is 1976 and its century 1900: 76 gives 1976, while 75 gives 1975, falls
    // before the base and moves to 2075.
    int year = base / 100 * 100 + twoDigitYear;
    if (year < base)
        year += 100;
    return year;
}

// Walks the text by code point, so a letter stored as a surrogate pair is mapped whole; an
// unpaired surrogate goes through as a single unit.
template <typename CaseMapping>
QString mapLetters(QStringView text, CaseMapping mapping)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        const char32_t mapped = mapping(c);
        // The capital of the micro sign is a Greek letter, so the scripts differ and the original
        // character is kept.
        const bool sameScript = QChar::script(mapped) == QChar::script(c);
        const char32_t kept = sameScript ? mapped : c;
        if (QChar::requiresSurrogates(kept)) {
            result += QChar(QChar::highSurrogate(kept));
            result += QChar(QChar::lowSurrogate(kept));
        } else {
            result += QChar(char16_t(kept));
        }
    }
    return result;
}

} // namespace

QString date(const QDate &value)
{
    if (!value.isValid())
        return {};
    return twoDigits(value.day()) + u'/' + twoDigits(value.month()) + u'/'
        + QString::number(value.year()).rightJustified(4, u'0');
}

QString time(const QTime &value)
{
    if (!value.isValid())
        return {};
    return shortTime(value) + u':' + twoDigits(value.second());
}

QString shortTime(const QTime &value)
{
    if (!value.isValid())
        return {};
    return twoDigits(value.hour()) + u':' + twoDigits(value.minute());
}

QString dateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return date(value.date()) + u' ' + time(value.time());
}

QString generalNumber(double value)
{
    // Fifteen digits hide the binary noise of a sum: 0.1 + 0.2, held as 0.30000000000000004, comes
    // out as "0,3".
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

QString number(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return {};
    // The upper bound also keeps the fallback below inside its buffer: at most 309 whole digits, a
    // point and 15 decimals.
    decimals = qBound(0, decimals, 15);
    QString digits;
    bool negative = false;
    qint64 scaled = 0;
    if (roundToScaled(value, decimals, scaled)) {
        // The sign comes from the rounded value, so -0,001 with two decimals prints "0,00" without
        // a minus.
        negative = scaled < 0;
        // Padding to decimals + 1 leaves at least one whole digit: 0,05 with two decimals is
        // scaled to 5, padded to "005" and cut into "0" and "05".
        digits = QString::number(negative ? -quint64(scaled) : quint64(scaled)).rightJustified(decimals + 1, u'0');
    } else {
        // Beyond 18 significant digits the binary value is all there is to print.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
        // Without the point the digits have the same layout as in the scaled branch, the last
        // `decimals` of them being the fraction, so the code below serves both.
        digits = QString::fromLatin1(buffer, result.ptr - buffer).remove(u'.');
        negative = value < 0;
    }
    const QString whole = digits.left(digits.size() - decimals);
    QString text = thousands ? grouped(whole) : whole;
    if (decimals > 0)
        text += u',' + digits.right(decimals);
    return negative ? u'-' + text : text;
}

QString integer(qint64 value, bool thousands)
{
    // Negating as unsigned is defined even for the lowest qint64, whose magnitude does not fit in
    // a signed one.
    const QString digits = QString::number(value < 0 ? -quint64(value) : quint64(value));
    const QString text = thousands ? grouped(digits) : digits;
    return value < 0 ? u'-' + text : text;
}

std::optional<QDate> parseDate(QStringView text)
{
    const QList<QStringView> parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const int day = smallNumber(parts[0], 2);
    const int month = smallNumber(parts[1], 2);
    const int yearDigits = smallNumber(parts[2], 4);
    // A three-digit year passes smallNumber(), so its length is checked here.
    if (day < 0 || month < 0 || yearDigits < 0 || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    const int year = parts[2].size() == 2 ? fullYear(yearDigits) : yearDigits;
    // Day and month are only known to be digits so far; QDate refuses 31/02 or a month 13.
    const QDate result(year, month, day);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<QTime> parseTime(QStringView text)
{
    text = text.trimmed();
    int milliseconds = 0;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        const QStringView fraction = text.mid(point + 1);
        milliseconds = smallNumber(fraction, 3);
        if (milliseconds < 0)
            return std::nullopt;
        // Missing digits count as zeros on the right: ".5" is read as 5 and becomes 500 ms, ".25"
        // becomes 250.
        for (qsizetype i = fraction.size(); i < 3; ++i)
            milliseconds *= 10;
        text = text.left(point);
    }
    const QList<QStringView> parts = text.split(u':');
    // A fraction needs seconds to belong to, so "10:30.5" is refused.
    if (parts.size() < 2 || parts.size() > 3 || (point >= 0 && parts.size() != 3))
        return std::nullopt;
    const int hour = smallNumber(parts[0], 2);
    // Only the hour may have a single digit: "9:05" is read, "9:5" is not.
    const int minute = parts[1].size() == 2 ? smallNumber(parts[1], 2) : -1;
    const int second = parts.size() == 3 ? (parts[2].size() == 2 ? smallNumber(parts[2], 2) : -1) : 0;
    if (hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QTime result(hour, minute, second, milliseconds);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    text = text.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    // The text is already trimmed, so the first blank ends the date; parseTime() trims further
    // blanks before the time.
    const auto day = parseDate(blank < 0 ? text : text.left(blank));
    if (!day)
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*day, QTime(0, 0));
    const auto moment = parseTime(text.mid(blank + 1));
    if (!moment)
        return std::nullopt;
    return QDateTime(*day, *moment);
}

std::optional<NumberDigits> splitNumber(QStringView text)
{
    text = text.trimmed();
    NumberDigits digits;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        digits.negative = text.startsWith(u'-');
        text = text.mid(1);
    }
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? text : text.left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : text.mid(comma + 1);
    // Refuses an empty text, a lone sign or comma, and a comma with nothing after it, as in "5,".
    if ((whole.isEmpty() && fraction.isEmpty()) || (comma >= 0 && fraction.isEmpty()))
        return std::nullopt;
    const auto allDigits = [](QStringView part) {
        // An empty part passes, which ",5" and numbers without a fraction rely on.
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const QList<QStringView> groups = whole.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView group = groups[i];
        // Without points, one group of any length will do. With points, the first has one to three
        // digits and no leading zero and the others exactly three: "1.234" passes, "0.123" and
        // "1234.567" do not.
        const bool sizeOk = groups.size() == 1
            || (i == 0 ? group.size() >= 1 && group.size() <= 3 && group[0] != u'0' : group.size() == 3);
        if (!sizeOk || !allDigits(group))
            return std::nullopt;
        digits.whole += group;
    }
    if (!allDigits(fraction))
        return std::nullopt;
    digits.fraction = fraction.toString();
    return digits;
}

std::optional<double> parseNumber(QStringView text)
{
    const std::optional<NumberDigits> digits = splitNumber(text);
    if (!digits)
        return std::nullopt;
    // from_chars ignores the C locale but takes no leading plus, so the text is rebuilt with at
    // most a minus, and ",5" becomes "0.5".
    std::string invariant = digits->negative ? "-" : "";
    invariant += digits->whole.isEmpty() ? std::string("0") : digits->whole.toStdString();
    if (!digits->fraction.isEmpty())
        invariant += '.' + digits->fraction.toStdString();
    double value = 0;
    const auto result = std::from_chars(invariant.data(), invariant.data() + invariant.size(), value);
    // A number too large for a double sets the error code and is refused here.
    if (result.ec != std::errc() || result.ptr != invariant.data() + invariant.size())
        return std::nullopt;
    return value;
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? monthNames[month - 1] : QString();
}

QString shortMonthName(int month)
{
    return month >= 1 && month <= 12 ? shortMonthNames[month - 1] : QString();
}

QString weekdayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? weekdayNames[dayOfWeek - 1] : QString();
}

QString shortWeekdayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? shortWeekdayNames[dayOfWeek - 1] : QString();
}

QString toUpper(QStringView text)
{
    return mapLetters(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString toLower(QStringView text)
{
    return mapLetters(text, [](char32_t c) { return QChar::toLower(c); });
}

} // namespace BrFormat
