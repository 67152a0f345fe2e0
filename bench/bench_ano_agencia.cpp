// A new agency's year through the desktop client's windows (the acceptance run's own stages, local
// mode: the client starting its embedded-Firebird server for each session), timed stage by stage.
// Beside each stage's wall time: the CPU the client spent (this process) and the CPU its servers
// spent (each session's TavrelServidor, counted when it ends), so the client's cost over its server
// is visible stage by stage. One run: the year is one scenario, not a loop.

#include "tests/acceptance/Agencias.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double cpuMs(int quem)
{
    rusage uso{};
    getrusage(quem, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000.0 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000.0;
}

struct Etapa {
    QString nome;
    double parede, cliente, servidor;
};

void BM_AnoDaAgencia(benchmark::State &state)
{
    std::vector<Etapa> etapas;
    for (auto _ : state) {
        AgenciaLocal agencia;
        Calendario calendario(agencia.pasta());
        AnoAgencia ano(agencia, calendario);
        QElapsedTimer relogio;
        double parede = 0, cliente = cpuMs(RUSAGE_SELF), servidor = cpuMs(RUSAGE_CHILDREN);
        relogio.start();
        ano.etapasObservar([&](const QString &nome) {
            const double agora = relogio.nsecsElapsed() / 1e6, c = cpuMs(RUSAGE_SELF), s = cpuMs(RUSAGE_CHILDREN);
            etapas.push_back({nome, agora - parede, c - cliente, s - servidor});
            parede = agora, cliente = c, servidor = s;
        });
        ano.ano();
        state.SetIterationTime(relogio.nsecsElapsed() / 1e9);
    }
    std::printf("\n%-12s %12s %12s %12s %14s\n", "etapa", "parede ms", "cliente ms", "servidor ms", "cliente/serv.");
    for (const Etapa &e : etapas)
        std::printf("%-12s %12.0f %12.0f %12.0f %14.2f\n", e.nome.toUtf8().constData(), e.parede, e.cliente, e.servidor,
                    e.servidor > 0 ? e.cliente / e.servidor : 0.0);
}
BENCHMARK(BM_AnoDaAgencia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ClienteAplicacao();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}
