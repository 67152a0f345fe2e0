// The time a refused login takes: a login that does not exist against a wrong password of one that
// does. Both must cost the same hash, so the time of a refusal tells no one which logins exist; the
// summary gives the medians side by side and their ratio (within about 10% on a quiet machine).
// Runs on an embedded agency database; each attempt in a session of its own.

#include "bench/support/ServerBenchMain.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

ServidorAgenciaTeste &servidor()
{
    // Counts across sessions out of the way: this measures the check, not the throttling.
    static ServidorAgenciaTeste s(DatabaseKind::Firebird, [] {
        ConfiguracaoServidor c;
        c.login = {1 << 30, std::chrono::milliseconds(1), std::chrono::milliseconds(1), 1 << 30, std::chrono::milliseconds(1)};
        return c;
    }());
    static const bool usuario = [] {
        UsuarioTesteCriar(s.banco(), 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        return true;
    }();
    (void)usuario;
    return s;
}

void BM_RefusedLogin(benchmark::State &state, const char *login)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto c = servidor().conectar(QStringLiteral("MARIA"));
        state.ResumeTiming();
        try {
            TLogin::VerificarSenha(*c, QString::fromLatin1(login), QStringLiteral("errada-123"), 0);
            state.SkipWithError("a wrong login was accepted");
        } catch (const std::exception &) {
        }
    }
}
BENCHMARK_CAPTURE(BM_RefusedLogin, unknown, "NINGUEM")->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_RefusedLogin, wrong_password, "MARIA")->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double unknown = r.median("BM_RefusedLogin/unknown/iterations:20/real_time");
    const double wrong = r.median("BM_RefusedLogin/wrong_password/iterations:20/real_time");
    std::printf("Refused login, median per attempt: unknown login %.1f ms, wrong password %.1f ms, ratio %.2f\n", unknown,
                wrong, wrong > 0 ? unknown / wrong : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServer(argc, argv, [] { servidor(); }, printSummary);
}
