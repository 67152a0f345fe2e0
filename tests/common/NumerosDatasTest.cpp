/*
 * Checks the rounding, sign and parity helpers, the calendar arithmetic and the conversion of
 * displayed amounts to dot-decimal text. The cases sit on the edges where simple arithmetic goes
 * wrong: halves that binary cannot hold, negative odd numbers, 29 February and amounts too long
 * for a double.
 */
#include "common/Datas.h"
#include "common/Numeros.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

TEST(Arredondar, HalfAwayFromZeroOnTheDecimalValue)
{
    struct Caso { int decimais; double valor; double esperado; };
    // 1.005 is stored as a double slightly below that value, so rounding the binary number would
    // give 1.00. The expected 1.01 needs the half to be judged on the decimal digits.
    const Caso casos[] = {
        {2, 2.345, 2.35}, {2, -2.345, -2.35}, {2, 1.005, 1.01}, {2, 2.344999, 2.34}, {0, 2.5, 3}, {0, -2.5, -3},
        {6, 1.0000005, 1.000001}, {6, -0.1234565, -0.123457}, {6, 0.1234564, 0.123456}, {4, 83.33335, 83.3334},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(Arredondar(c.decimais, c.valor), c.esperado) << c.valor << " @" << c.decimais;
}

TEST(Numeros, SignsAndParity)
{
    EXPECT_EQ(ValorNegativo(5.5), -5.5);
    EXPECT_EQ(ValorNegativo(-5.5), -5.5);
    EXPECT_EQ(ValorPositivo(-5.5), 5.5);
    EXPECT_TRUE(NumeroPar(-2));
    // In C++ -3 % 2 is -1, so a parity test that compares the remainder with 1 would get this
    // wrong.
    EXPECT_FALSE(NumeroPar(-3));
    EXPECT_TRUE(NumeroPar(0));
}

TEST(Datas, LeapYears)
{
    EXPECT_FALSE(AnoBissexto(1900));
    EXPECT_TRUE(AnoBissexto(2000));
    EXPECT_TRUE(AnoBissexto(2024));
    EXPECT_FALSE(AnoBissexto(2023));
}

TEST(Datas, YearsAreAnAgeThatGrowsOnTheBirthday)
{
    struct Caso { QDate posterior; QDate anterior; int anos; };
    // On 20 February the day is past the 15th but the month is not reached, so the age is still
    // 39. Someone born on 29 February turns one on 1 March in a common year.
    const Caso casos[] = {
        {QDate(2020, 3, 14), QDate(1980, 3, 15), 39},
        {QDate(2020, 3, 15), QDate(1980, 3, 15), 40},
        {QDate(2020, 2, 20), QDate(1980, 3, 15), 39},
        {QDate(2001, 2, 28), QDate(2000, 2, 29), 0},
        {QDate(2001, 3, 1), QDate(2000, 2, 29), 1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AnosEntreDatas(c.posterior, c.anterior), c.anos) << c.posterior.toString(Qt::ISODate).toStdString();
}

TEST(Datas, MonthsIgnoreTheDays)
{
    struct Caso { QDate posterior; QDate anterior; int meses; };
    // Twelve per year plus the difference in months: February 2024 against November 2023 is 12 + 2
    // - 11 = 3. Swapped dates give the same count negative.
    const Caso casos[] = {
        {QDate(2024, 2, 1), QDate(2024, 1, 31), 1},
        {QDate(2024, 1, 31), QDate(2024, 1, 1), 0},
        {QDate(2024, 2, 15), QDate(2023, 11, 15), 3},
        {QDate(2023, 11, 15), QDate(2024, 2, 15), -3},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MesesEntreDatas(c.posterior, c.anterior), c.meses) << c.posterior.toString(Qt::ISODate).toStdString();
}

TEST(Datas, PartsAndWeekdayNames)
{
    // This date is a Sunday, so adding 0 to 6 days goes through the names in order.
    const QDate data(2024, 6, 2);
    EXPECT_EQ(DataDiaObter(data), 2);
    EXPECT_EQ(DataMesObter(data), 6);
    EXPECT_EQ(DataAnoObter(data), 2024);
    const char *const nomes[] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DiaSemanaNome(data.addDays(i)), QLatin1String(nomes[i]));
}

TEST(ValorFormatoPonto, DisplayedAmountsBecomeDotDecimal)
{
    // A double holds only about 16 significant digits, so the longest amounts would lose their
    // cents on the way through one. Rounding can carry into the integer part, as 99,995 does, and
    // a result of zero drops its minus sign.
    const std::pair<const char *, const char *> casos[] = {
        {"1.234,56", "1234.56"}, {"0,05", "0.05"}, {"-1.234,5", "-1234.50"}, {"120", "120.00"}, {"1.234.567,89", "1234567.89"},
        // Exact at every size: 15 to 18 digits keep their cents.
        {"1.234.567.890.123,45", "1234567890123.45"}, {"12.345.678.901.234,57", "12345678901234.57"},
        {"9.999.999.999.999.999,99", "9999999999999999.99"}, {"123456789012345678", "123456789012345678.00"},
        {"99,995", "100.00"}, {"-0,004", "0.00"}, {"0,125", "0.13"},
    };
    for (const auto &[exibido, esperado] : casos)
        EXPECT_EQ(ValorFormatoPonto(QString::fromUtf8(exibido)), QString::fromUtf8(esperado)) << exibido;
    // Dots must separate groups of exactly three digits, and a comma needs digits after it. The
    // whole text has to be a number, or an error is raised.
    for (const char *ruim : {"", "abc", "1.5", "1,2,3", "10; DROP", "12.34.567", "1,"})
        EXPECT_THROW(ValorFormatoPonto(QString::fromUtf8(ruim)), AppError) << ruim;
}
