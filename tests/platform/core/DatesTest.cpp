/*
 * Checks the conversion between dates and a day count that starts at 30 December 1899, and the
 * month arithmetic built on calendar dates. Zero stands for no date in both directions, so the
 * starting day itself cannot be read back from its count. Null dates stay null in the month
 * functions.
 */
#include "platform/core/Dates.h"

#include <gtest/gtest.h>

TEST(Dates, DayCountSince30December1899)
{
    struct Case { QDate date; qint64 days; };
    // 1 March 1900 is day 61: January starts at 2, February at 33, and February has 28 days that
    // year.
    const Case cases[] = {
        {QDate(1899, 12, 31), 1}, {QDate(1900, 1, 1), 2}, {QDate(1900, 3, 1), 61},
        {QDate(2000, 1, 1), 36526}, {QDate(2024, 2, 29), 45351}, {QDate(1899, 12, 29), -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Dates::toDayCount(c.date), c.days) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(Dates::fromDayCount(c.days), c.date) << c.days;
    }
    EXPECT_EQ(Dates::toDayCount(QDate()), 0);
    EXPECT_TRUE(Dates::fromDayCount(0).isNull());
}

TEST(Dates, MonthArithmeticClampsTheDay)
{
    struct Case { QDate from; int months; QDate expected; };
    // The day is cut to the length of the target month. Going back 13 months from January 2024
    // crosses two year ends and lands in December 2022.
    const Case cases[] = {
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)}, {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
        {QDate(2023, 3, 31), -1, QDate(2023, 2, 28)}, {QDate(2024, 1, 31), 3, QDate(2024, 4, 30)},
        {QDate(2024, 11, 30), 2, QDate(2025, 1, 30)}, {QDate(2024, 1, 15), -13, QDate(2022, 12, 15)},
        {QDate(2024, 2, 29), 12, QDate(2025, 2, 28)}, {QDate(2024, 5, 10), 0, QDate(2024, 5, 10)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dates::addMonths(c.from, c.months), c.expected) << c.from.toString(Qt::ISODate).toStdString() << " + " << c.months;
    EXPECT_TRUE(Dates::addMonths(QDate(), 1).isNull());
}

TEST(Dates, FirstAndLastDayOfMonth)
{
    EXPECT_EQ(Dates::firstDayOfMonth(QDate(2024, 2, 17)), QDate(2024, 2, 1));
    EXPECT_EQ(Dates::lastDayOfMonth(QDate(2024, 2, 17)), QDate(2024, 2, 29));
    // 2100 is divisible by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(Dates::lastDayOfMonth(QDate(2100, 2, 1)), QDate(2100, 2, 28));
    EXPECT_EQ(Dates::lastDayOfMonth(QDate(2024, 12, 1)), QDate(2024, 12, 31));
    EXPECT_TRUE(Dates::lastDayOfMonth(QDate()).isNull());
}
