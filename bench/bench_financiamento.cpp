// Sale financing: 360-month PRICE and SAC schedules through the schedule classes (exact to the cent,
// rows kept by number), beside a direct loop of the same arithmetic in doubles into a vector.
#include "client/sales/financiamento/TabelaPRICE.h"
#include "client/sales/financiamento/TabelaSAC.h"

#include "bench/support/SummaryReporter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// simular drives either schedule class through the same three steps, while BM_SacLaco and
// BM_PriceLaco compute the same kind of schedule by hand. SAC keeps the amortization constant and
// lets the payment fall; PRICE keeps the payment constant and lets the amortization grow. Both
// loops round to cents at each step and give the last row whatever balance is left, so the debt
// ends at zero. printSummary pairs each class with its loop.
constexpr int Parcelas = 360;
constexpr double Principal = 100000.0;
constexpr double Taxa = 1.0;

double r2(double x)
{
    return std::round(x * 100.0) / 100.0;
}

template <class Tabela>
void simular(benchmark::State &state)
{
    Tabela tabela;
    // fromDouble gives an optional, dereferenced unchecked: Principal must be a value Currency can
    // hold.
    tabela.ValorFinanciado = *Currency::fromDouble(Principal);
    tabela.ParcelaQuantidade = Parcelas;
    tabela.TaxaJuros = Taxa;
    for (auto _ : state) {
        // The table is reused, so the rows of the previous iteration are cleared before simulating
        // again.
        tabela.LimparParcelas();
        tabela.Simular();
        benchmark::DoNotOptimize(tabela.ValorTotal());
    }
}

void BM_SacClasse(benchmark::State &state)
{
    simular<TTabelaSAC>(state);
}

void BM_PriceClasse(benchmark::State &state)
{
    simular<TTabelaPRICE>(state);
}

struct Linha {
    double valor, amortizacao, juros;
};

void BM_SacLaco(benchmark::State &state)
{
    std::vector<Linha> linhas;
    for (auto _ : state) {
        // clear() keeps the capacity, so only the first iteration pays for growing the vector.
        linhas.clear();
        const double a = r2(Principal / Parcelas);
        double saldo = Principal;
        for (int k = 1; k <= Parcelas; ++k) {
            // 100 000 / 360 rounds to 277.78, and 359 of those repay 99 723.02. The last row takes
            // the remaining 276.98.
            const double amortizacao = k == Parcelas ? saldo : a;
            const double juros = r2(saldo * Taxa / 100.0);
            linhas.push_back({r2(amortizacao + juros), amortizacao, juros});
            // Rounding the balance each month keeps binary fractions from adding up over 360
            // subtractions.
            saldo = r2(saldo - amortizacao);
        }
        benchmark::DoNotOptimize(linhas.data());
    }
}

void BM_PriceLaco(benchmark::State &state)
{
    std::vector<Linha> linhas;
    for (auto _ : state) {
        linhas.clear();
        const double i = Taxa / 100.0;
        // This is (1 + i) to the power of 360, about 35.95, which makes the payment 1 028.61. The
        // first row splits it into 1 000.00 of interest and 28.61 of amortization. Taxa must not
        // be zero: the factor would be 1 and the division below would be by zero.
        const double fator = std::exp(Parcelas * std::log(1 + i));
        const double parcela = r2(fator / (fator - 1) * (Principal * i));
        double saldo = Principal;
        for (int k = 1; k <= Parcelas; ++k) {
            const double juros = r2(saldo * i);
            const double amortizacao = k == Parcelas ? saldo : parcela - juros;
            linhas.push_back({r2(amortizacao + juros), amortizacao, juros});
            saldo = r2(saldo - amortizacao);
        }
        benchmark::DoNotOptimize(linhas.data());
    }
}

// No iteration count is fixed here, so the reported names end in just "/real_time", as
// printSummary expects.
BENCHMARK(BM_SacClasse)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SacLaco)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PriceClasse)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PriceLaco)->Unit(benchmark::kMicrosecond)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const auto linha = [&r](const char *nome, const char *classe, const char *laco) {
        const double c = r.ms(std::string(classe) + "/real_time");
        const double l = r.ms(std::string(laco) + "/real_time");
        std::printf("%s of %d months: classes %.1f us, direct loop %.1f us, ratio %.2fx (aim within 2x)\n", nome, Parcelas, c, l,
                    l > 0 ? c / l : 0.0);
    };
    linha("SAC", "BM_SacClasse", "BM_SacLaco");
    linha("PRICE", "BM_PriceClasse", "BM_PriceLaco");
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
