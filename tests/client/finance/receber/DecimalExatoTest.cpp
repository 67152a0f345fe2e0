// Exact decimals: a formula rounds once, at its end, half away from zero.
#include "client/finance/DecimalExato.h"
#include "client/finance/ReajustePlanoVenda.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

// Runs decimal formulas that keep every digit until the end, then the sale-plan calculations that
// work on money and percentages. Amounts enter as Currency through reais, the formulas run on
// DecimalExato, and centavos does the single rounding before the comparison. The plan tests call
// static functions with fixed arguments and share no state, so their order does not matter.
Currency reais(double v)
{
    return *Currency::fromDouble(v);
}

TEST(DecimalExatoTest, FormulasRoundOnceWhereDoublesSlip)
{
    struct Caso {
        const char *nome;
        DecimalExato valor;
        Currency esperado;
    };
    const DecimalExato d = DecimalExato::deCurrency(reais(128.45));
    // Two of the products land on half a cent: 233 × 0,15 × 10 ÷ 100 is 3,495 and must give 3,50,
    // and 2.000,20 × 0,075 − 142,80 is 7,215 and must give 7,22. The negative case works because
    // Currency keeps 0,005 as it is instead of rounding it on entry.
    const Caso casos[] = {
        // 128,45 × 0,1 is 12,8449999... as doubles.
        {"10 % of 128,45", DecimalExato::deDouble(10).porcento() * d, reais(12.85)},
        {"233,00 × 0,15 % × 10 days", (DecimalExato::deCurrency(reais(233)) * DecimalExato::deDouble(0.15) * 10).porcento(), reais(3.50)},
        {"1.000,00 × 0,033 % × 10 days", (DecimalExato::deCurrency(reais(1000)) * DecimalExato::deDouble(0.033) * 10).porcento(), reais(3.30)},
        {"negative half", -DecimalExato::deCurrency(reais(0.005)), reais(-0.01)},
        {"2.000,20 × 7,5 % − 142,80", DecimalExato::deCurrency(reais(2000.20)) * DecimalExato::deDouble(7.5).porcento() - DecimalExato::deCurrency(reais(142.80)),
         reais(7.22)},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.valor.centavos(), c.esperado) << c.nome;
}

TEST(DecimalExatoTest, TextsInBothForms)
{
    EXPECT_EQ(DecimalExato::deTexto(u"0,5")->texto(true), u"0.5");
    // When a comma is present, the points are grouping and are dropped; without one, as in 0.4
    // below, the point is the decimal mark.
    EXPECT_EQ(DecimalExato::deTexto(u"1.234,56")->texto(), u"1234,56");
    EXPECT_EQ(DecimalExato::deTexto(u"0.4")->texto(), u"0,4");
    EXPECT_EQ(DecimalExato::deTexto(u"-3")->texto(), u"-3");
    EXPECT_FALSE(DecimalExato::deTexto(u""));
    EXPECT_FALSE(DecimalExato::deTexto(u"abc"));
    // The double nearest to 1.005 lies slightly below it, so the conversion must recover the short
    // decimal and not the binary expansion.
    EXPECT_EQ(DecimalExato::deDouble(1.005).texto(true), u"1.005");
    EXPECT_EQ(DecimalExato::deDouble(1e-7).texto(true), u"0.0000001");
}

TEST(ReajustePlanoVendaTest, PlanFormulas)
{
    // PRICE: 10.000,00 in 12 instalments at 2 %.
    const Currency prestacao = ReajustePlanoVenda::PrestacaoPrice(reais(10000), 2, 12);
    EXPECT_EQ(prestacao, reais(945.60));
    EXPECT_EQ(prestacao * qint64(12), reais(11347.20));
    // A year of 1 % with index rates of 0,5 and 0,4 %: 1.000 × 1,015 × 1,014.
    EXPECT_EQ(ReajustePlanoVenda::JurosCompostosComIndice(reais(1000), 1, {QStringLiteral("0,5"), QStringLiteral("0,4")}), reais(1029.21));
    EXPECT_THROW(ReajustePlanoVenda::JurosCompostosComIndice(reais(1000), 1, {QStringLiteral("0,5"), QString()}), AppError)
        << "a month without its rate";
}

TEST(ReajustePlanoVendaTest, DocumentNameAndNextDate)
{
    EXPECT_EQ(ReajustePlanoVenda::DocumentoNome(QVariant(QStringLiteral("0042")), QStringLiteral("Saldo")), u"42-Saldo");
    EXPECT_EQ(ReajustePlanoVenda::DocumentoNome(QVariant(123456), QStringLiteral("Financiamento pelo banco do bairro")),
              u"123456-Financiamento pelo ban")
        << "the first 29 characters, as the sale posted them";
    struct Caso {
        QDate priceApos;
        int publicacao;
        QDate primeiraParcela;
        QDate esperado;
    };
    // The third case yields 1 July, the month after the first instalment of 10 June, although the
    // publication rule alone would give March.
    const Caso casos[] = {
        {QDate(2016, 3, 20), 10, QDate(2016, 1, 10), QDate(2016, 3, 1)},  // published by the 10th: March
        {QDate(2016, 3, 5), 10, QDate(2016, 1, 10), QDate(2016, 2, 1)},   // not yet: February
        {QDate(2016, 3, 20), 10, QDate(2016, 6, 10), QDate(2016, 7, 1)},  // never before the first instalment's month
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ReajustePlanoVenda::PriceProximoReajuste(c.priceApos, c.publicacao, c.primeiraParcela), c.esperado)
            << c.priceApos.toString(Qt::ISODate).toStdString();
}

} // namespace
