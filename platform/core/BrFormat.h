#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// Brazilian Portuguese text forms of dates, times and numbers. Fixed here rather than taken from the
// machine's locale, so a server on an English machine writes and reads the same texts as a client;
// every function is safe to call from any thread.
namespace BrFormat {

// "dd/mm/yyyy"; an invalid date gives an empty text.
QString date(const QDate &value);
// "hh:mm:ss" (24 hours); an invalid time gives an empty text.
QString time(const QTime &value);
// "hh:mm"
QString shortTime(const QTime &value);
// "dd/mm/yyyy hh:mm:ss"; an invalid moment gives an empty text.
QString dateTime(const QDateTime &value);

// "1.234,56": rounded half away from zero on the shortest decimal text of the double (2,345 -> 2,35),
// with or without thousands points. Not-finite values give an empty text.
QString number(double value, int decimals, bool thousands = true);
// "1.234.567"
QString integer(qint64 value, bool thousands = true);
// The general form amounts travel in as text: the shortest of up to 15 significant digits, a comma
// for decimals, no thousands points ("1234,5", "0", "-0,25").
QString generalNumber(double value);

// "d/m/yyyy" or "dd/mm/yy" (a two-digit year is taken between 50 years before and 49 after this
// year); blanks around are ignored.
std::optional<QDate> parseDate(QStringView text);
// "h:mm", "hh:mm:ss" or "hh:mm:ss.zzz"
std::optional<QTime> parseTime(QStringView text);
// A date alone (midnight) or a date, blanks and a time.
std::optional<QDateTime> parseDateTime(QStringView text);
// "1.234,56", "1234,56", "-0,5", "+3"; thousands points are accepted only in groups of three,
// so "1.5" (a point typed as decimal separator) is refused rather than read as 15.
std::optional<double> parseNumber(QStringView text);
// The digits of such a number, checked by the same rules: "-1.234,5" gives {true, "1234", "5"};
// no whole digits (",5") gives an empty whole part.
struct NumberDigits {
    bool negative = false;
    QString whole;
    QString fraction;
};
std::optional<NumberDigits> splitNumber(QStringView text);

// month 1 to 12: "janeiro" .. "dezembro" / "jan" .. "dez"; out of range gives an empty text.
QString monthName(int month);
QString shortMonthName(int month);
// dayOfWeek as QDate numbers it, Monday 1 to Sunday 7: "segunda-feira" .. "domingo" / "seg" .. "dom".
QString weekdayName(int dayOfWeek);
QString shortWeekdayName(int dayOfWeek);

// Upper or lower case letter by letter (á -> Á, ç -> Ç), independent of the machine's locale; the
// length never changes (ß stays ß) and no letter leaves its script (µ stays µ).
QString toUpper(QStringView text);
QString toLower(QStringView text);

} // namespace BrFormat
