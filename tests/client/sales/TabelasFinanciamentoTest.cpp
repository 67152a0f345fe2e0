// The loan schedules and the built-in financing formulas, to the cent, against the amounts worked out
// here with whole cents.
#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/TabelaPRICE.h"
#include "client/sales/financiamento/TabelaSAC.h"
#include "platform/core/Errors.h"
#include "tests/client/sales/VendaTesteDados.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ModosVenda;

// Whole cents times a rate in percent with up to four decimals, rounded half away from zero, exactly.
qint64 jurosCentavos(qint64 saldo, double taxa)
{
    // Rounding to a whole number removes the binary error of the double, so the rest is integer
    // arithmetic.
    const qint64 taxa10k = std::llround(taxa * 10000); // percent × 10000
    // The 128-bit type keeps the product from overflowing with large balances.
    const __int128 produto = __int128(saldo) * taxa10k; // cents × 1e-6
    const __int128 q = produto / 1000000, r = produto % 1000000;
    // 66667 cents at 1 % give 666 with a remainder of 670000; twice that passes 1000000, so the
    // interest is 667.
    return qint64(r * 2 >= 1000000 ? q + 1 : q);
}

// One expected row in cents, where valor is amortizacao plus juros. The tests fill it by position,
// as in {34333, 33333, 1000}.
struct Linha {
    qint64 valor, amortizacao, juros;
};

// The schedule worked out in whole cents: the interest on what is owed, the amortisation given,
// the last row the rest.
QList<Linha> calcular(qint64 principal, int n, double taxa, const std::function<qint64(qint64 juros)> &amortizacao)
{
    QList<Linha> linhas;
    qint64 saldo = principal;
    for (int k = 1; k <= n; ++k) {
        const qint64 j = jurosCentavos(saldo, taxa);
        // The callback receives the interest because the PRICE amortisation is what the instalment
        // leaves after it; SAC ignores it. For 100000 cents in 3, two rows of 33333 leave 33334
        // for the last.
        const qint64 a = k == n ? saldo : amortizacao(j);
        linhas.append({a + j, a, j});
        saldo -= a;
    }
    return linhas;
}

void comparar(const TTabelaFinanciamento &tabela, const QList<Linha> &esperadas)
{
    // Checked first, since GetParcela raises an error for a row that does not exist. A failed
    // ASSERT leaves this helper but not the calling test.
    ASSERT_EQ(tabela.CountParcelas(), esperadas.size());
    qint64 total = 0, amortizado = 0;
    for (int k = 1; k <= esperadas.size(); ++k) {
        // The table counts its rows from 1, the expected list from 0.
        const TParcelaFinanciamento &p = tabela.GetParcela(k);
        EXPECT_EQ(p.Numero, k);
        EXPECT_EQ(p.Valor, Currency::fromCents(esperadas[k - 1].valor)) << "row " << k;
        EXPECT_EQ(p.Amortizacao, Currency::fromCents(esperadas[k - 1].amortizacao)) << "row " << k;
        EXPECT_EQ(p.Juros, Currency::fromCents(esperadas[k - 1].juros)) << "row " << k;
        total += esperadas[k - 1].valor;
        amortizado += p.Amortizacao.toCents();
    }
    EXPECT_EQ(tabela.ValorTotal(), Currency::fromCents(total));
    // Summed from the table's own rows, so it holds the schedule to its principal independently of
    // the expected list.
    EXPECT_EQ(amortizado, tabela.ValorFinanciado.toCents()) << "the amortisations repay the principal";
}

// Serves both tables, which share these fields and methods. The inputs must be set before Simular,
// which builds the rows from them.
template <class Tabela>
Tabela simular(const char *valor, int n, double taxa)
{
    Tabela t;
    t.ValorFinanciado = Reais(valor);
    t.ParcelaQuantidade = n;
    t.TaxaJuros = taxa;
    t.LimparParcelas();
    t.Simular();
    return t;
}

TEST(TabelaSAC, SmallAndLongSchedulesRepayThePrincipalToTheCent)
{
    const TTabelaSAC curta = simular<TTabelaSAC>("1.000,00", 3, 1);
    comparar(curta, {{34333, 33333, 1000}, {34000, 33333, 667}, {33667, 33334, 333}});
    EXPECT_EQ(curta.ValorTotal(), Reais("1.020,00"));
    EXPECT_EQ(curta.GetValorPrimeiraParcela(), Reais("343,33"));
    EXPECT_EQ(curta.GetValorUltimaParcela(), Reais("336,67"));

    const TTabelaSAC longa = simular<TTabelaSAC>("100.000,00", 360, 1);
    // 100.000,00 / 360 rounds up to 277,78, so 359 rows leave 276,98 for the last; with 2,77 of
    // interest that makes the 279,75 below.
    comparar(longa, calcular(10000000, 360, 1, [](qint64) { return 27778; }));
    EXPECT_EQ(longa.GetValorPrimeiraParcela(), Reais("1.277,78"));
    EXPECT_EQ(longa.GetValorUltimaParcela(), Reais("279,75"));
    EXPECT_EQ(longa.ValorTotal(), Reais("280.498,60"));
}

TEST(TabelaPRICE, EqualInstalmentsWithTheLastRepayingWhatIsLeft)
{
    const TTabelaPRICE curta = simular<TTabelaPRICE>("1.000,00", 3, 1);
    // The second row owes 669,98, whose interest of 6,70 leaves 333,32 of the 340,02. The last
    // repays 336,66 plus 3,37, one cent more than the others.
    comparar(curta, {{34002, 33002, 1000}, {34002, 33332, 670}, {34003, 33666, 337}});
    EXPECT_EQ(curta.ValorTotal(), Reais("1.020,07"));

    const TTabelaPRICE longa = simular<TTabelaPRICE>("100.000,00", 360, 1);
    // The annuity formula, principal × i × (1+i)^n / ((1+i)^n − 1), with the final 100 turning it
    // into cents.
    const qint64 parcela = std::llround(100000.0 * 0.01 * std::pow(1.01, 360) / (std::pow(1.01, 360) - 1) * 100);
    comparar(longa, calcular(10000000, 360, 1, [parcela](qint64 juros) { return parcela - juros; }));
    EXPECT_EQ(longa.GetParcela(1).Valor, Reais("1.028,61"));
    // The fraction of a cent dropped from each instalment gathers interest over the schedule and
    // falls on the last row, hence 8,17 more than the first.
    EXPECT_EQ(longa.GetParcela(360).Valor, Reais("1.036,78"));
    EXPECT_EQ(longa.ValorTotal(), Reais("370.307,77"));
}

TEST(TabelasFinanciamento, EdgeInputsGiveAPlainOrEmptySchedule)
{
    // One instalment: the principal with one month's interest.
    EXPECT_EQ(simular<TTabelaSAC>("1.000,00", 1, 1).GetParcela(1).Valor, Reais("1.010,00"));
    EXPECT_EQ(simular<TTabelaPRICE>("1.000,00", 1, 1).GetParcela(1).Valor, Reais("1.010,00"));
    // No interest: the principal divided, the remainder last.
    for (const auto &t : {simular<TTabelaPRICE>("1.000,00", 3, 0), simular<TTabelaPRICE>("1.000,00", 3, -1)})
        comparar(t, {{33333, 33333, 0}, {33333, 33333, 0}, {33334, 33334, 0}});
    comparar(simular<TTabelaSAC>("1.000,00", 3, 0), {{33333, 33333, 0}, {33333, 33333, 0}, {33334, 33334, 0}});
    // No count or no principal: nothing to schedule, never a failure.
    for (const TTabelaSAC &t : {simular<TTabelaSAC>("1.000,00", 0, 1), simular<TTabelaSAC>("0,00", 3, 1), simular<TTabelaSAC>("-5,00", 3, 1)}) {
        // On an empty schedule these getters answer zero, unlike GetParcela, which raises an error
        // for a missing row.
        EXPECT_EQ(t.CountParcelas(), 0);
        EXPECT_EQ(t.ValorTotal(), Currency());
        EXPECT_EQ(t.GetValorPrimeiraParcela(), Currency());
        EXPECT_EQ(t.GetValorUltimaParcela(), Currency());
    }
    EXPECT_EQ(simular<TTabelaPRICE>("1.000,00", 0, 1).CountParcelas(), 0);

    TTabelaSAC t = simular<TTabelaSAC>("1.000,00", 3, 1);
    // Caught by hand so that the message can be compared too; reaching FAIL means that nothing was
    // raised.
    try {
        t.GetParcela(4);
        FAIL() << "row 4 does not exist";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "Parcela não existe");
    }
    // Simulated again, with or without clearing, the same rows.
    t.Simular();
    // Still three rows, not six: Simular does not append to an earlier schedule.
    comparar(t, {{34333, 33333, 1000}, {34000, 33333, 667}, {33667, 33334, 333}});
    t.LimparParcelas();
    EXPECT_EQ(t.CountParcelas(), 0);
    EXPECT_EQ(t.ValorTotal(), Currency());
    // Clearing drops the rows but keeps the inputs, so nothing has to be set again.
    t.Simular();
    EXPECT_EQ(t.ValorTotal(), Reais("1.020,00"));
}

TEST(FinanciamentoCalcular, TheBuiltInModes)
{
    struct Caso {
        int modo;
        const char *saldo;
        int n;
        double taxa;
        const char *valor;
        const char *total;
    };
    // Torvanell adds interest on the whole balance to each part: 1.000,00 + 1.000,00 = 2.000,00.
    // JurosCompostos divides 100.000,00 × 1,01^100 by 100. The total is the rounded instalment
    // times the count, so 3 × 333,33 gives 999,99. JurosAcumulativos differs: its value is the
    // plain part, and the total sums instalments that grow each month.
    const Caso casos[] = {
        {Torvanell, "100.000,00", 100, 1, "2.000,00", "200.000,00"},
        {JurosCompostos, "100.000,00", 100, 1, "2.704,81", "270.481,00"},
        {SeriePostecipada, "100.000,00", 100, 1, "1.586,57", "158.657,00"},
        {JurosAcumulativos, "100.000,00", 100, 1, "1.000,00", "150.500,00"},
        {SeriePostecipada, "1.000,00", 3, 0, "333,33", "999,99"},
        {Torvanell, "1.000,00", 3, 0, "333,33", "999,99"},
        {JurosAcumulativos, "3.000,00", 3, 2, "1.000,00", "3.120,00"}, // 1.020,00 + 1.040,00 + 1.060,00
        {JurosAcumulativos, "10.000,00", 10, 0.5, "1.000,00", "10.275,00"},
    };
    for (const Caso &c : casos) {
        const auto p = FinanciamentoCalcular(c.modo, Reais(c.saldo), c.n, c.taxa);
        // Stops here when there is no result, because the next lines dereference it.
        ASSERT_TRUE(p) << c.modo;
        EXPECT_EQ(p->valor, Reais(c.valor)) << c.modo << " " << c.saldo;
        EXPECT_EQ(p->total, Reais(c.total)) << c.modo << " " << c.saldo;
    }
    EXPECT_EQ(ParcelaJurosAcumulativos(Reais("1.000,00"), 1, 2), Reais("1.020,00"));
    // The interest grows with the instalment's number: the third carries 3 × 2 %, so 1.000,00
    // becomes 1.060,00.
    EXPECT_EQ(ParcelaJurosAcumulativos(Reais("1.000,00"), 3, 2), Reais("1.060,00"));
    EXPECT_EQ(ParcelaJurosAcumulativos(Reais("1.000,00"), 2, 0.5), Reais("1.010,00"));
    // No count, no formula: the stored values stay.
    EXPECT_FALSE(FinanciamentoCalcular(Torvanell, Reais("1.000,00"), 0, 1));
    EXPECT_FALSE(FinanciamentoCalcular(Nenhum, Reais("1.000,00"), 3, 1));
    EXPECT_FALSE(FinanciamentoCalcular(Personalizada, Reais("1.000,00"), 3, 1));
}

TEST(PriceParcela, AnnuityOrPlainDivision)
{
    EXPECT_EQ(PriceParcela(Reais("80.000,00"), 40, 1), Reais("2.436,45"));
    EXPECT_EQ(PriceParcela(Reais("1.000,00"), 3, 0), Reais("333,33"));
    // A count of zero gives a zero amount here, whereas FinanciamentoCalcular returns no result at
    // all.
    EXPECT_EQ(PriceParcela(Reais("1.000,00"), 0, 1), Currency());
}

} // namespace
