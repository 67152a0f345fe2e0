/*
 * Converts dates to and from a day count and moves them by whole months, turning invalid dates
 * into zero or a null date.
 */
#include "platform/core/Dates.h"

namespace Dates {

namespace {
const QDate dayZero(1899, 12, 30);
}

qint64 toDayCount(const QDate &date)
{
    return date.isValid() ? dayZero.daysTo(date) : 0;
}

QDate fromDayCount(qint64 days)
{
    return days == 0 ? QDate() : dayZero.addDays(days);
}

// Clamping is not undone: 31/01/2023 moved twice by one month ends on 28/03, moved once by two on
// 31/03.
QDate addMonths(const QDate &date, int months)
{
    if (!date.isValid())
        return {};
    // November 2025 plus 3 is 2025 * 12 + 10 + 3 = 24313, which is year 2026 and remainder 1,
    // February.
    const int monthIndex = date.year() * 12 + (date.month() - 1) + months;
    const int year = monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    const QDate first(year, month, 1);
    return QDate(year, month, qMin(date.day(), first.daysInMonth()));
}

QDate firstDayOfMonth(const QDate &date)
{
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

QDate lastDayOfMonth(const QDate &date)
{
    return date.isValid() ? QDate(date.year(), date.month(), date.daysInMonth()) : QDate();
}

} // namespace Dates
