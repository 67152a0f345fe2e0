// The server's rights check on an apply: 10 000 new departments through the departments' register
// provider (a provider of a screen: the user's rights on "Departamentos" are checked) beside the
// same rows through the shared departments lookup, which writes the same table and is not checked.
// A user who is not an administrator, granted the screen's rights; an embedded agency database.

#include "bench/support/ServerBenchMain.h"
#include "platform/packet/ProviderMessages.h"
#include "server/core/TelasBanco.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Sends the same 10 000 inserts through two providers and compares the times. The fixture creates
// one ordinary user with full rights on first use; each benchmark run logs in as that user, opens
// the provider to learn its fields, encodes one request and applies it repeatedly, emptying the
// table between rounds. The summary divides the two medians.
constexpr int Linhas = 10000;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    // Runs once, and its order matters: an UPDATE adds no rows, so the rights rows of user 2 have
    // to be there before it can set them to 'Sim'.
    static const bool usuario = [] {
        UsuarioTesteCriar(s.banco(), 2, QStringLiteral("JOSE"), QStringLiteral("certa-123"));
        TelasBanco::Completar(s.banco());
        s.banco().execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = 'Sim', inclusao = 'Sim', alteracao = 'Sim',"
                                         " exclusao = 'Sim' WHERE usuario_id = 2"));
        return true;
    }();
    (void)usuario;
    return s;
}

// The module and provider names alone decide which path is measured. Login, opening and building
// the request are all outside the timed loop.
void BM_Aplicar(benchmark::State &state, const char *modulo, const char *provider)
{
    ServidorAgenciaTeste::Desktop jose = servidor().logar(QStringLiteral("JOSE"), QStringLiteral("certa-123"));
    RemoteConnection &c = *jose.conexao;
    const OpenAnswer campos = OpenAnswer::fromCbor(
        c.providerRequest(QString::fromLatin1(modulo), QString::fromLatin1(provider), ProviderOp::Open, OpenRequest{}.toCbor()));
    Delta delta;
    delta.fields = campos.packet.fields;
    // Positions are looked up by name in the fields the provider returned, so both providers can
    // be used even if their column orders differ.
    const int id = delta.fieldIndex(QStringLiteral("id"));
    const int descricao = delta.fieldIndex(QStringLiteral("descricao"));
    for (int i = 1; i <= Linhas; ++i) {
        QVariantList valores(delta.fields.size());
        // Every field starts out flagged as unchanged, and only the id and the description are
        // then cleared, so each inserted row carries just those two values. The ids run from 101
        // to 10 100.
        QList<bool> inalterados(delta.fields.size(), true);
        valores[id] = 100 + i;
        valores[descricao] = QStringLiteral("Departamento %1").arg(i);
        inalterados[id] = inalterados[descricao] = false;
        delta.addInsert(valores, inalterados);
    }
    const QCborMap pedido = ApplyRequest{delta, 0}.toCbor();
    for (auto _ : state) {
        const ApplyAnswer resposta = ApplyAnswer::fromCbor(
            c.providerRequest(QString::fromLatin1(modulo), QString::fromLatin1(provider), ProviderOp::Apply, pedido));
        // A partly applied request would look faster than it is, so any count other than 10 000
        // fails the run.
        if (resposta.applied != Linhas)
            state.SkipWithError("the rows were not all written");
        state.PauseTiming();
        // The same request, with the same ids, is sent again in the next round, so the table is
        // emptied first, with the timer paused.
        servidor().banco().execute(QStringLiteral("DELETE FROM departamentos"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Linhas);
}
BENCHMARK_CAPTURE(BM_Aplicar, checked, "TDMC", "dspDepartamento")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_Aplicar, unchecked, "TDM", "dspLookupDepartamento")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double com = r.median("BM_Aplicar/checked/iterations:3/real_time");
    const double sem = r.median("BM_Aplicar/unchecked/iterations:3/real_time");
    std::printf("10 000 rows applied, median: with the rights check %.1f ms, without %.1f ms, ratio %.3f\n", com, sem,
                sem > 0 ? com / sem : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServer(argc, argv, [] { servidor(); }, printSummary);
}
