#pragma once

#include <QDate>

// Date helpers shared by both programs.
namespace Dates {

// Days since 30/12/1899, the day count stored and exchanged where a whole-number date is kept.
// A null or invalid date is 0 and 0 reads back as a null date ("no date"), so 30/12/1899 itself
// cannot be told apart from no date. Dates before it give negative counts.
qint64 toDayCount(const QDate &date);
QDate fromDayCount(qint64 days);

// Adds months keeping the day where the target month has it and clamping it otherwise:
// 31/01/2024 + 1 month = 29/02/2024, 31/03/2023 - 1 month = 28/02/2023.
QDate addMonths(const QDate &date, int months);

QDate firstDayOfMonth(const QDate &date);
QDate lastDayOfMonth(const QDate &date);

} // namespace Dates
