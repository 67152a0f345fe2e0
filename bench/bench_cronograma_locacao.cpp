// The financial schedule of a 30-month two-owner rental (deposit, insurance, bonus, beneficiary)
// decided on the client, without server: the generation's own share of a wizard save.

#include "client/rentals/CronogramaLocacao.h"
#include "client/rentals/LocacaoTextos.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one rental contract with its owners, beneficiary and insurance in memory and times only
// the call to Gerar on it, since the CronogramaLocacao is made once before the loop.
void GerarCronograma30Meses(benchmark::State &estado)
{
    LocacaoDados c;
    c.Id = 15;
    c.ContratoNumero = QStringLiteral("2016015");
    c.DataVigorar = QDate(2016, 1, 10);
    c.Vencto1Aluguel = QDate(2016, 1, 20);
    // Thirty months from 10 January 2016 end the day before 10 July 2018, so this date has to move
    // together with Vigencia.
    c.DataContratoFinal = QDate(2018, 7, 9);
    c.ValorLocacao = Currency::fromUnits(1000);
    c.Vigencia = 30;
    c.TipoLocacao = LocacaoTextos::TipoNormalMes;
    c.ModoRepasseLocacao = LocacaoTextos::ModoAdministrada;
    c.TipoGarantia = LocacaoTextos::GarantiaDeposito;
    c.DestinoDeposito = LocacaoTextos::DepositoReterHonorarios;
    c.ValorDeposito = Currency::fromUnits(3000);
    c.ParcelamentoDeposito = 3;
    c.Desconto = Currency::fromUnits(10);
    c.DescontoValidade = 30;
    c.DescontoValor = Currency::fromUnits(100);
    c.RepassarBonificacao = LocacaoTextos::Nao;
    c.Repasse = 5;
    c.IrrfCalcularManual = LocacaoTextos::Nao;
    // The shares add up to 100, and the amounts agree with the rent of 1000: 10% of 600 is 60 and
    // 8% of 400 is 32.
    const QList<LocacaoProprietarioDados> donos{{5, 60, 10, Currency::fromUnits(60), 0, {}, QStringLiteral("Ana")},
                                                {6, 40, 8, Currency::fromUnits(32), 0, {}, QStringLiteral("Bruno")}};
    const QList<LocacaoSeguroDados> seguros{{9, QStringLiteral("Incêndio"), QStringLiteral("AP-1"), c.DataVigorar, Currency::fromUnits(600), 1, 12}};
    const CronogramaLocacao cronograma(c, donos, {{7, 25, QStringLiteral("Carla")}}, seguros);
    // A fixed date instead of today's keeps the input the same from run to run, and DoNotOptimize
    // keeps the unused result from being dropped.
    for (auto _ : estado)
        benchmark::DoNotOptimize(cronograma.Gerar({}, QDate(2016, 6, 1)));
}
BENCHMARK(GerarCronograma30Meses)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
