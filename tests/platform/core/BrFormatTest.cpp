/*
 * Checks the conversion between values and Brazilian text in both directions: dates, times and
 * numbers, along with month and weekday names and letter case. The fixture makes US English Qt's
 * default locale before each test, so a decimal point, date order or name taken from that default
 * shows up as a wrong text. Values that cannot be written give an empty text, while text that
 * cannot be read gives an empty optional.
 */
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// The machine's locale must not leak into any text: run each case under a foreign default locale.
class BrFormatTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST_F(BrFormatTest, DatesAndTimes)
{
    EXPECT_EQ(BrFormat::date(QDate(2024, 2, 5)), u"05/02/2024");
    // The year is padded to four digits.
    EXPECT_EQ(BrFormat::date(QDate(987, 12, 31)), u"31/12/0987");
    EXPECT_EQ(BrFormat::date(QDate()), u"");
    // Milliseconds are cut off, not rounded: 9.999 seconds stay 09.
    EXPECT_EQ(BrFormat::time(QTime(7, 5, 9, 999)), u"07:05:09");
    EXPECT_EQ(BrFormat::shortTime(QTime(23, 59)), u"23:59");
    EXPECT_EQ(BrFormat::dateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0))), u"31/12/2024 00:00:00");
    EXPECT_EQ(BrFormat::dateTime(QDateTime()), u"");
}

TEST_F(BrFormatTest, Numbers)
{
    struct Case { double value; int decimals; bool thousands; const char16_t *expected; };
    // Halves round away from zero on both sides: 2.345 gives 2,35 and -2.345 gives -2,35. A
    // negative value that rounds to nothing loses its sign, so -0.004 is 0,00. In 999999.995 the
    // carry runs through all the digits and adds a group, 1.000.000,00. The value 1e20 is beyond
    // the 64-bit integer range, so its digits cannot pass through a qint64.
    const Case cases[] = {
        {1234.56, 2, true, u"1.234,56"},
        {1234.56, 2, false, u"1234,56"},
        {2.345, 2, true, u"2,35"},
        {-2.345, 2, true, u"-2,35"},
        {-0.004, 2, true, u"0,00"},
        {0.5, 0, true, u"1"},
        {999999.995, 2, true, u"1.000.000,00"},
        {-1234567.891, 3, true, u"-1.234.567,891"},
        {0.05, 4, true, u"0,0500"},
        {123.0, 0, true, u"123"},
        {1e20, 2, true, u"100.000.000.000.000.000.000,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BrFormat::number(c.value, c.decimals, c.thousands), QString::fromUtf16(c.expected)) << c.value;
    EXPECT_EQ(BrFormat::number(std::nan(""), 2), u"");
    EXPECT_EQ(BrFormat::integer(-1234567), u"-1.234.567");
    // The smallest qint64 has no positive counterpart, so its digits cannot be had by simply
    // negating it.
    EXPECT_EQ(BrFormat::integer(std::numeric_limits<qint64>::min()), u"-9.223.372.036.854.775.808");
    EXPECT_EQ(BrFormat::integer(100, true), u"100");
    EXPECT_EQ(BrFormat::generalNumber(1234.5), u"1234,5");
    EXPECT_EQ(BrFormat::generalNumber(0.0), u"0");
    EXPECT_EQ(BrFormat::generalNumber(-0.25), u"-0,25");
    // The sum is really 0.30000000000000004; fifteen digits hide the binary residue.
    EXPECT_EQ(BrFormat::generalNumber(0.1 + 0.2), u"0,3") << "15 significant digits";
    EXPECT_EQ(BrFormat::generalNumber(123456789012.34), u"123456789012,34");
}

TEST_F(BrFormatTest, ParsesNumbers)
{
    struct Case { const char16_t *text; std::optional<double> expected; };
    // A point may only separate full groups of three digits, so "1.5" is refused instead of being
    // read as 15 or as 1.5. "0.123" fails too, although its group is complete, because the leading
    // group is a lone zero. The whole part may be missing, as in ",5", but a comma needs digits
    // after it. Digits of other scripts are refused.
    const Case cases[] = {
        {u"1.234,56", 1234.56}, {u"1234,56", 1234.56}, {u" -0,5 ", -0.5}, {u"+3", 3.0},
        {u",5", 0.5}, {u"1.234.567", 1234567.0}, {u"0", 0.0},
        {u"1.5", std::nullopt}, {u"0.123", std::nullopt}, {u"1234.56", std::nullopt}, {u"12.34,5", std::nullopt},
        {u"1,2,3", std::nullopt}, {u"1,", std::nullopt}, {u"", std::nullopt}, {u"-", std::nullopt},
        {u"abc", std::nullopt}, {u"1e5", std::nullopt}, {u"R$ 1,00", std::nullopt}, {u"١٢", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BrFormat::parseNumber(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST_F(BrFormatTest, ParsesDatesAndTimes)
{
    // Two-digit years are placed relative to the current year. With the clock at 2026, 75 becomes
    // 2075, 49 years ahead, while 76 falls back to 1976. Without a fixed clock these expectations
    // would shift as the years pass.
    FixedClock fixed(QDate(2026, 6, 1));
    struct DateCase { const char16_t *text; QDate expected; };
    const DateCase dates[] = {
        {u"05/02/2024", QDate(2024, 2, 5)}, {u"5/2/2024", QDate(2024, 2, 5)}, {u" 29/02/2024 ", QDate(2024, 2, 29)},
        {u"01/01/75", QDate(2075, 1, 1)}, {u"01/01/76", QDate(1976, 1, 1)}, {u"31/12/99", QDate(1999, 12, 31)},
        {u"29/02/2023", QDate()}, {u"32/01/2024", QDate()}, {u"01/13/2024", QDate()}, {u"01/01/202", QDate()},
        {u"01/01/0000", QDate()}, {u"2024-02-05", QDate()}, {u"05/02", QDate()}, {u"a5/02/2024", QDate()}, {u"", QDate()},
    };
    // A refused text is turned into a null QDate, so one comparison serves both outcomes.
    for (const auto &c : dates)
        EXPECT_EQ(BrFormat::parseDate(QString::fromUtf16(c.text)).value_or(QDate()), c.expected)
            << QString::fromUtf16(c.text).toStdString();

    EXPECT_EQ(BrFormat::parseTime(u"7:05"), QTime(7, 5));
    // The fraction is decimal: .5 means 500 milliseconds, not 5.
    EXPECT_EQ(BrFormat::parseTime(u"23:59:58.5"), QTime(23, 59, 58, 500));
    EXPECT_FALSE(BrFormat::parseTime(u"24:00").has_value());
    // The hour may have one digit, as in 7:05, but the minutes need two.
    EXPECT_FALSE(BrFormat::parseTime(u"12:5").has_value());
    EXPECT_FALSE(BrFormat::parseTime(u"12:05.5").has_value());
    EXPECT_EQ(BrFormat::parseDateTime(u"31/12/2024 23:59:59"), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(BrFormat::parseDateTime(u"31/12/2024"), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    // A bad time refuses the whole text; only a missing time means midnight.
    EXPECT_FALSE(BrFormat::parseDateTime(u"31/12/2024 25:00").has_value());
    // What date() and dateTime() write reads back.
    const QDateTime moment(QDate(2023, 7, 9), QTime(8, 0, 1));
    EXPECT_EQ(BrFormat::parseDateTime(BrFormat::dateTime(moment)), moment);
}

TEST_F(BrFormatTest, MonthAndWeekdayNames)
{
    EXPECT_EQ(BrFormat::monthName(3), u"março");
    EXPECT_EQ(BrFormat::monthName(12), u"dezembro");
    EXPECT_EQ(BrFormat::shortMonthName(2), u"fev");
    EXPECT_EQ(BrFormat::monthName(13), u"");
    // Qt numbers the days from Monday as 1 to Sunday as 7, so Sunday is 7 and 0 names no day.
    EXPECT_EQ(BrFormat::weekdayName(QDate(2024, 3, 3).dayOfWeek()), u"domingo");
    EXPECT_EQ(BrFormat::weekdayName(QDate(2024, 3, 5).dayOfWeek()), u"terça-feira");
    EXPECT_EQ(BrFormat::shortWeekdayName(6), u"sáb");
    EXPECT_EQ(BrFormat::weekdayName(0), u"");
}

TEST_F(BrFormatTest, CaseOfAccentedLetters)
{
    // The capital of ÿ lies outside Latin-1, unlike the other letters here.
    EXPECT_EQ(BrFormat::toUpper(u"ação é já ñ ü ÿ"), u"AÇÃO É JÁ Ñ Ü Ÿ");
    EXPECT_EQ(BrFormat::toLower(u"AÇÃO É JÁ Ñ Ü"), u"ação é já ñ ü");
    // One letter in, one letter out: fixed-width fields keep their width.
    EXPECT_EQ(BrFormat::toUpper(u"straße"), u"STRAßE");
    EXPECT_EQ(BrFormat::toUpper(u"10 µm"), u"10 µM");
    EXPECT_EQ(BrFormat::toUpper(u"i"), u"I"); // no dotted capital, whatever the machine's language
    EXPECT_EQ(BrFormat::toUpper(u"𐐨"), QString::fromUtf16(u"𐐀")); // letters beyond 16 bits survive
}
