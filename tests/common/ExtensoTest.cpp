/*
 * Checks how TExtenso writes decimal-comma amounts and dates in Portuguese words. A number, a
 * currency name, a city or a date goes in through a setter, and the text read back must already
 * reflect it, with no separate call to convert. Table-driven tests reuse one object for all their
 * rows, so each row also runs on whatever state the row before it left.
 */
#include "common/Extenso.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *numero;
    const char *extenso;
};

// The caller sets the currency flag and names first, and they hold for the whole table. EXPECT_EQ
// lets later rows run after a mismatch, so the input is streamed to tell which row failed.
void Verificar(TExtenso &extenso, std::initializer_list<Caso> casos)
{
    for (const Caso &c : casos) {
        extenso.setNumero(QString::fromUtf8(c.numero));
        EXPECT_EQ(extenso.ExtensoValor(), QString::fromUtf8(c.extenso)) << c.numero;
    }
}

} // namespace

TEST(TExtenso, AmountsWithCurrencyNames)
{
    TExtenso extenso;
    extenso.setExibirMoeda(true);
    // One decimal digit counts as tenths, so 215,1 ends in dez centavos, and a third digit is
    // rounded, so 83,335 is read as 83,34. The thousands take "e" before a remainder under one
    // hundred (1050) but not before 100 or more (1100, 1.234).
    Verificar(extenso, {
        {"83,33", "oitenta e três reais e trinta e três centavos"},
        {"155", "cento e cinqüenta e cinco reais"},
        {"9", "nove reais"},
        {"1", "um real"},
        {"1,01", "um real e um centavo"},
        {"0,01", "um centavo"},
        {"0,50", "cinqüenta centavos"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"110", "cento e dez reais"},
        {"215,1", "duzentos e quinze reais e dez centavos"},
        {"1050", "um mil e cinqüenta reais"},
        {"1100", "um mil cem reais"},
        {"12000", "doze mil reais"},
        {"999999,99", "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {"1000000", "um milhão reais"},
        {"2500000", "dois milhões quinhentos mil reais"},
        {"123456789", "cento e vinte e três milhões quatrocentos e cinqüenta e seis mil setecentos e oitenta e nove reais"},
        {"83,335", "oitenta e três reais e trinta e quatro centavos"},
        {"1.234,56", "um mil duzentos e trinta e quatro reais e cinqüenta e seis centavos"},
    });
}

TEST(TExtenso, NumberIsRewrittenRoundedWithTwoDecimals)
{
    TExtenso extenso;
    // Row order matters: 0,004999 rounds to zero, which leaves the number untouched, so 2,50 is
    // expected from the row before it.
    const std::pair<const char *, const char *> casos[] = {
        {"83,335", "83,34"}, {"7", "7,00"}, {"2,5", "2,50"}, {"0,004999", "2,50"}, {"1234567890", "1234567890,00"},
    };
    for (const auto &[numero, esperado] : casos) {
        extenso.setNumero(QString::fromUtf8(numero));
        EXPECT_EQ(extenso.Numero(), QString::fromUtf8(esperado)) << numero;
    }
}

TEST(TExtenso, ZeroEmptiesTheWordsAndBadTextChangesNothing)
{
    TExtenso extenso;
    extenso.setExibirMoeda(true);
    extenso.setNumero(QStringLiteral("12"));
    extenso.setNumero(QStringLiteral("0"));
    EXPECT_EQ(extenso.ExtensoValor(), QString());
    // Zero clears the words only; the number still shows the last amount that was not zero.
    EXPECT_EQ(extenso.Numero(), u"12,00");

    // The words must be filled again here, or the loop could not show that bad input leaves them
    // alone.
    extenso.setNumero(QStringLiteral("12"));
    // A dot is accepted only as a thousands separator, so 1.5 is refused while 1.234,56 is read. A
    // sign or trailing text also refuses the whole input.
    for (const char *ruim : {"abc", "", "1.5", "-5", "12,3x"}) {
        extenso.setNumero(QString::fromUtf8(ruim));
        EXPECT_EQ(extenso.ExtensoValor(), u"doze reais") << ruim;
        EXPECT_EQ(extenso.Numero(), u"12,00") << ruim;
    }
}

TEST(TExtenso, TenDigitsOrMoreAreWrittenInFigures)
{
    TExtenso extenso;
    extenso.setExibirMoeda(true);
    extenso.setNumero(QStringLiteral("1234567890,5"));
    // Nine integer digits are still spelled out; with ten the text is the rounded number itself,
    // without a currency name even though the flag is on.
    EXPECT_EQ(extenso.ExtensoValor(), u"1234567890,50");
}

TEST(TExtenso, WithoutCurrencyNames)
{
    TExtenso extenso;
    // The flag is left at its default here. Amounts under one keep centavos, since a bare
    // "cinqüenta" would read as fifty units.
    Verificar(extenso, {
        {"30", "trinta"},
        {"2,50", "dois e cinqüenta"},
        {"1,01", "um e um"},
        {"0,50", "cinqüenta centavos"},
        {"0,01", "um centavo"},
    });
}

TEST(TExtenso, PercentageNamesKeepTheBlankNotAfterAnS)
{
    TExtenso extenso;
    extenso.setFracao(QStringLiteral("centésima"));
    extenso.setPluralFracao(QStringLiteral("centésimas"));
    // The comparison is exact, so the blank at the end of "doze " is part of the expected text.
    Verificar(extenso, {
        {"2", "dois"},
        {"12", "doze "},
        {"0,5", "cinqüenta centésimas"},
    });
}

TEST(TExtenso, ChangingANameWritesTheNumberAgain)
{
    TExtenso extenso;
    extenso.setExibirMoeda(true);
    extenso.setNumero(QStringLiteral("2,10"));
    extenso.setPluralMoeda(QStringLiteral("dólares"));
    EXPECT_EQ(extenso.ExtensoValor(), u"dois dólares e dez centavos");
    extenso.setPluralFracao(QStringLiteral("cents"));
    EXPECT_EQ(extenso.ExtensoValor(), u"dois dólares e dez cents");
}

TEST(TExtenso, DatesInWords)
{
    TExtenso extenso;
    extenso.setExibirDiaExtensoData(true);
    extenso.setData(QDate(2007, 6, 1));
    extenso.setCidade(QStringLiteral("São Paulo"));
    EXPECT_EQ(extenso.ExtensoData(), u"São Paulo, 01 de Junho de 2007");
    // A city made only of blanks counts as none, and its comma goes too.
    extenso.setCidade(QStringLiteral("  "));
    EXPECT_EQ(extenso.ExtensoData(), u"01 de Junho de 2007");
    extenso.setData(QDate(2008, 3, 9));
    EXPECT_EQ(extenso.ExtensoData(), u"09 de Março de 2008");

    extenso.setExibirDiaExtensoData(false);
    // With the flag off both the day and the city are left out, although a city is passed.
    EXPECT_EQ(extenso.DataExtenso(QStringLiteral("São Paulo"), QDate(2007, 6, 1)), u"Junho de 2007");
    EXPECT_EQ(extenso.DataExtenso(QStringLiteral("São Paulo"), QDate()), QString());
}

TEST(TExtenso, SettingTheSameDateKeepsAWrittenText)
{
    TExtenso extenso;
    extenso.setData(QDate(2007, 6, 1));
    extenso.setExtensoData(QStringLiteral("texto próprio"));
    // An equal date is no change, so the text is not generated again over the one set by hand.
    extenso.setData(QDate(2007, 6, 1));
    EXPECT_EQ(extenso.ExtensoData(), u"texto próprio");
}
