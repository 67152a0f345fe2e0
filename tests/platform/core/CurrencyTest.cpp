/*
 * Checks decimal rounding of doubles and the Currency type, whose raw value counts ten-thousandths
 * in a signed 64-bit integer. Most expectations compare that raw value, so 1.234,56 appears as
 * 12345600 and no printing or floating point blurs the result. Text that is malformed, too precise
 * or out of range gives an empty optional, while dividing by zero throws.
 */
#include "platform/core/Currency.h"
#include "platform/core/DecimalRounding.h"

#include <gtest/gtest.h>

TEST(DecimalRounding, HalfAwayFromZeroOnTheShortestDecimalText)
{
    struct Case { double value; int decimals; double expected; };
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. Working from the shortest decimal text, "1.005", gives 1.01.
    const Case cases[] = {
        {2.345, 2, 2.35}, {-2.345, 2, -2.35}, {1.005, 2, 1.01}, {0.125, 2, 0.13},
        {2.5, 0, 3}, {-2.5, 0, -3}, {1.0000005, 6, 1.000001}, {0.1234565, 6, 0.123457},
        {123456.785, 2, 123456.79}, {2.344999, 2, 2.34}, {0, 2, 0}, {1e-9, 2, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.expected) << c.value << " @" << c.decimals;
}

TEST(Currency, ParsesAndPrintsBothForms)
{
    EXPECT_EQ(Currency::fromBrText(u"1.234,56")->raw(), 12345600);
    // The currency sign may come first, with the minus after it.
    EXPECT_EQ(Currency::fromBrText(u"R$ -1.234,5")->raw(), -12345000);
    EXPECT_EQ(Currency::fromInvariantText(u"1234.5678")->raw(), 12345678);
    EXPECT_FALSE(Currency::fromInvariantText(u"1,5").has_value());
    // Five decimals are one more than the raw value can hold; the text is refused, not rounded.
    EXPECT_FALSE(Currency::fromBrText(u"1,23456").has_value());
    EXPECT_FALSE(Currency::fromBrText(u"abc").has_value());
    EXPECT_EQ(Currency::fromRaw(12345678900).toBrText(), u"1.234.567,89");
    // Raw -50 is -0.0050, exactly half a cent, and rounds away from zero to -0,01. Raw -49 rounds
    // to zero and prints without a sign.
    EXPECT_EQ(Currency::fromRaw(-50).toBrText(), u"-0,01");
    EXPECT_EQ(Currency::fromRaw(-49).toBrText(), u"0,00");
    EXPECT_EQ(Currency::fromCents(123456).toBrMoney(), u"R$ 1.234,56");
    EXPECT_EQ(Currency::fromCents(-5).toInvariantText(), u"-0.05");
    EXPECT_EQ(Currency::fromCents(100000).toBrText(2, false), u"1000,00");
}

// Texts at the edges of the 64-bit range and with points out of place: exact or refused, never
// wrapped or read another way.
TEST(Currency, TextIsExactToTheRangeAndPointsOnlyGroupThousands)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // The largest raw value reads as 922337203685477,5807. The negative side reaches one step
    // further, to ,5808, so a parser that builds the positive amount first and then negates it
    // would wrongly refuse the minimum.
    const std::pair<const char16_t *, std::optional<qint64>> br[] = {
        {u"922.337.203.685.477,5807", max},
        {u"922337203685477,5807", max},
        {u"922337203685477,5808", std::nullopt}, // the last fraction digit passes the range
        {u"922337203685477,9999", std::nullopt},
        {u"922337203685478", std::nullopt},
        {u"9223372036854775807", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"-922337203685477,5808", min},
        {u"-922337203685477,5809", std::nullopt},
        {u"1.234.567,89", 12345678900},
        {u",5", 5000},
        {u"1.5", std::nullopt},
        {u"12.34.567", std::nullopt},
        {u"1.2345,00", std::nullopt},
        {u"0.123,00", std::nullopt},
        {u".123", std::nullopt},
        {u"1,", std::nullopt},
    };
    for (const auto &[text, raw] : br) {
        const auto value = Currency::fromBrText(text);
        // Comparing optionals lets one check cover both an exact value and a refusal.
        EXPECT_EQ(value ? std::optional<qint64>(value->raw()) : std::nullopt, raw) << QString::fromUtf16(text).toStdString();
    }
    // In this form the point is the decimal mark, so "1.5" is 15000 here although the Brazilian
    // form refuses it.
    const std::pair<const char16_t *, std::optional<qint64>> invariant[] = {
        {u"922337203685477.5807", max},
        {u"922337203685477.5808", std::nullopt},
        {u"922337203685477.9999", std::nullopt},
        {u"-922337203685477.5808", min},
        {u"-922337203685477.5809", std::nullopt},
        {u"1.5", 15000},
        {u"1.2.3", std::nullopt},
        {u"1.", std::nullopt},
    };
    for (const auto &[text, raw] : invariant) {
        const auto value = Currency::fromInvariantText(text);
        EXPECT_EQ(value ? std::optional<qint64>(value->raw()) : std::nullopt, raw) << QString::fromUtf16(text).toStdString();
    }
}

TEST(Currency, RoundsToCentsInTheNamedMode)
{
    // Raw 23450 is an exact tie between 2.34 and 2.35. Half-even picks 2.34 because 4 is even, and
    // turns 2.355 into 2.36 because 5 is odd.
    const Currency v = *Currency::fromInvariantText(u"2.345");
    EXPECT_EQ(v.roundedToCents().raw(), 23500);
    EXPECT_EQ((-v).roundedToCents().raw(), -23500);
    EXPECT_EQ(v.roundedToCents(Currency::Rounding::HalfEven).raw(), 23400);
    EXPECT_EQ(Currency::fromInvariantText(u"2.355")->roundedToCents(Currency::Rounding::HalfEven).raw(), 23600);
    EXPECT_EQ(v.roundedToCents(Currency::Rounding::TowardZero).raw(), 23400);
}

TEST(Currency, ArithmeticIsExactOrRoundedToTenThousandths)
{
    // Each operand is rounded to ten-thousandths first, so 1000 + 2000 is exactly 3000.
    EXPECT_EQ((*Currency::fromDouble(0.1) + *Currency::fromDouble(0.2)).raw(), 3000);
    EXPECT_EQ(Currency::fromDouble(2.345)->raw(), 23450);
    EXPECT_EQ((Currency::fromCents(1000) * 1.1).raw(), 110000);
    // 10000 / 3 is 3333.33 and rounds down, while 20000 / 3 is 6666.67 and rounds up to 6667, with
    // the same size for the negative amount.
    EXPECT_EQ((Currency::fromCents(100) / qint64(3)).raw(), 3333);
    EXPECT_EQ((Currency::fromCents(200) / qint64(3)).raw(), 6667);
    EXPECT_EQ((Currency::fromCents(-200) / qint64(3)).raw(), -6667);
    // The product of two raw values carries the scale twice: 15000 * 15000 / 10000 = 22500, which
    // is 2.25.
    EXPECT_EQ((Currency::fromCents(150) * Currency::fromCents(150)).raw(), 22500);
    EXPECT_EQ((Currency::fromUnits(10) / Currency::fromUnits(4)).raw(), 25000);
    EXPECT_THROW(Currency::fromUnits(1) / qint64(0), std::domain_error);
    // A double beyond the range is refused, not clamped to the largest amount.
    EXPECT_FALSE(Currency::fromDouble(1e300).has_value());
}
