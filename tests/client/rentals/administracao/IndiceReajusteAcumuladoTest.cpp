// The accumulated index of an adjustment and the monetary correction of an overdue amount, over
// year rows given by hand.
#include "client/finance/IndiceReajusteAcumulado.h"

#include <gtest/gtest.h>

namespace {

using Taxas = IndiceReajusteAcumulado::Taxas;

// A year with the same rate in each month, so an expected result is a plain power of one factor.
// Rates are written with a decimal comma.
Taxas todos(const char *taxa)
{
    Taxas t;
    t.fill(DecimalExato::deTexto(QString::fromLatin1(taxa)));
    return t;
}

// Rates from January on. A nullptr, like the months left off the end, stays without a value, which
// means not published and is different from "0,00". The list must not be longer than Taxas, as the
// index is not checked.
Taxas de(std::initializer_list<const char *> meses)
{
    Taxas t;
    int m = 0;
    for (const char *taxa : meses)
        t[m++] = taxa ? DecimalExato::deTexto(QString::fromLatin1(taxa)) : std::nullopt;
    return t;
}

const QDate Reajuste(2024, 3, 10);
const QDate Hoje(2024, 3, 15);

TEST(IndiceReajusteAcumuladoTest, AdjustmentOverThePeriodBeforeTheAdjustmentMonth)
{
    IndiceReajusteAcumulado meio;
    meio.AnoDefinir(2022, todos("0,5"));
    meio.AnoDefinir(2023, todos("0,5"));
    meio.AnoDefinir(2024, todos("0,5"));
    // Twelve months ending before March 2024, compounded: 1.005^12 = 1.061678, so 6.1678 %. With
    // 24 months the period starts in March 2022 and 1.005^24 gives 12.7160, which is why the 2022
    // row is needed.
    EXPECT_DOUBLE_EQ(meio.IndiceReajusteAcumuladoCalcular(Reajuste, 12, Hoje).percentual, 6.1678);
    EXPECT_DOUBLE_EQ(meio.IndiceReajusteAcumuladoCalcular(Reajuste, 12, QDate(2024, 2, 28)).percentual, 0) << "before its month";
    EXPECT_DOUBLE_EQ(meio.IndiceReajusteAcumuladoCalcular(Reajuste, 24, Hoje).percentual, 12.7160);
    EXPECT_TRUE(meio.IndiceReajusteAcumuladoCalcular(Reajuste, 24, Hoje).faltando.isEmpty());

    // Mar/2023 .. Feb/2024 as published, negative months included.
    IndiceReajusteAcumulado variado;
    // The two 9 % months lie before the period and would show at once if counted.
    variado.AnoDefinir(2023, de({"9", "9", "0,50", "-0,20", "1,00", "0,00", "0,30", "0,25", "-0,10", "0,40", "0,60", "0,35"}));
    variado.AnoDefinir(2024, de({"0,45", "0,80"}));
    EXPECT_DOUBLE_EQ(variado.IndiceReajusteAcumuladoCalcular(Reajuste, 12, Hoje).percentual, 4.4307);

    IndiceReajusteAcumulado queda;
    queda.AnoDefinir(2023, todos("-0,5"));
    queda.AnoDefinir(2024, todos("-0,5"));
    EXPECT_DOUBLE_EQ(queda.IndiceReajusteAcumuladoCalcular(Reajuste, 12, Hoje).percentual, -5.8377) << "an adjustment may go down";

    // A contract without REAJUSTEAPOS: the month before the adjustment alone.
    IndiceReajusteAcumulado fevereiro;
    // The 3 % on either side of February reveals a period shifted by a month.
    fevereiro.AnoDefinir(2024, de({"3", "1,00", "3"}));
    EXPECT_DOUBLE_EQ(fevereiro.IndiceReajusteAcumuladoCalcular(Reajuste, std::nullopt, Hoje).percentual, 1.0);
}

TEST(IndiceReajusteAcumuladoTest, MissingYearsAndMonthsAreListed)
{
    IndiceReajusteAcumulado semAno;
    semAno.AnoDefinir(2024, todos("0,5"));
    // Ten months of 2023 are needed, yet a year without a row is reported as one entry.
    EXPECT_EQ(semAno.IndiceReajusteAcumuladoCalcular(Reajuste, 12, Hoje).faltando, QStringList{"'Todos os meses / 2023'"});

    IndiceReajusteAcumulado semJaneiro;
    semJaneiro.AnoDefinir(2023, todos("0,5"));
    semJaneiro.AnoDefinir(2024, de({nullptr, "0,5"}));
    // March to December 2024 have no rate either, but lie outside the period and are not reported.
    EXPECT_EQ(semJaneiro.IndiceReajusteAcumuladoCalcular(Reajuste, 12, Hoje).faltando, QStringList{"'JANEIRO/2024'"});
    EXPECT_EQ(IndiceReajusteAcumulado::Mes(3), QStringLiteral("MARCO"));
}

TEST(IndiceReajusteAcumuladoTest, MonetaryCorrectionUpToTheMonthBeforeToday)
{
    const QDate hoje(2024, 2, 20);
    int perguntas = 0;
    // Answers yes and counts how often it was asked.
    const auto sim = [&perguntas] { return ++perguntas, true; };
    IndiceReajusteAcumulado um;
    um.AnoDefinir(2023, todos("1"));
    um.AnoDefinir(2024, todos("1"));
    // The month it fell due counts and the current one does not: 1.01^3 = 1.030301, so 3.0301 %.
    EXPECT_EQ(um.AtualizacaoMonetariaFatorCalcular(QDate(2023, 11, 5), hoje, sim), 3.0301) << "Nov, Dec, Jan";
    EXPECT_EQ(um.AtualizacaoMonetariaFatorCalcular(QDate(2024, 2, 1), hoje, sim), 0.0) << "due this month";
    EXPECT_EQ(perguntas, 0);

    IndiceReajusteAcumulado negativo;
    negativo.AnoDefinir(2023, todos("-1"));
    negativo.AnoDefinir(2024, todos("-1"));
    // Three months at -1 % would compound below zero; the correction stops at 0, unlike the
    // adjustment above.
    EXPECT_EQ(negativo.AtualizacaoMonetariaFatorCalcular(QDate(2023, 11, 5), hoje, sim), 0.0) << "never negative";

    // December not published: "Sim" counts it as 0 % and goes on with the rest; "Não" stops.
    IndiceReajusteAcumulado semDezembro;
    semDezembro.AnoDefinir(2023, de({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", nullptr}));
    semDezembro.AnoDefinir(2024, todos("1"));
    // November and January remain: 1.01^2 = 1.0201.
    EXPECT_EQ(semDezembro.AtualizacaoMonetariaFatorCalcular(QDate(2023, 11, 5), hoje, sim), 2.01);
    EXPECT_EQ(perguntas, 1);
    // A refusal gives no value at all, not the part calculated so far.
    EXPECT_EQ(semDezembro.AtualizacaoMonetariaFatorCalcular(QDate(2023, 11, 5), hoje, [] { return false; }), std::nullopt);

    // A year without a row asks too, once.
    perguntas = 0;
    IndiceReajusteAcumulado sem2023;
    sem2023.AnoDefinir(2024, todos("1"));
    // November and December 2023 both count as 0 % after a single question, leaving January's 1 %.
    EXPECT_EQ(sem2023.AtualizacaoMonetariaFatorCalcular(QDate(2023, 11, 5), hoje, sim), 1.0);
    EXPECT_EQ(perguntas, 1);
}

} // namespace
