// The server's rights check on reads: 100 000 owners opened through their lookup provider with the
// check of a user who sees the non-confidential owners (the table read through the derived table of
// his rows) beside the same provider without the check; and a client's command text through dspSQL
// with the check of that user and of an administrator (the check alone: nothing to narrow) beside
// the same provider without it, the same SELECT with the user's filter written by hand, and the
// same SELECT read straight from the connection. In process,
// on an embedded agency database: only the check differs.

#include "bench/support/ServerBenchMain.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderDeclaration.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/DMD.h"
#include "server/core/DMDO.h"
#include "server/core/DireitosLeitura.h"
#include "server/core/DireitosSessao.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Donos = 100000;
const QString Texto = QStringLiteral("SELECT id, nomerazao, cpfcnpj, telefone1, cidade FROM proprietarios");

struct Banco {
    AgencyTestDatabase agencia{DatabaseKind::Firebird};
    std::unique_ptr<Connection> conexao = agencia.connect();
};

Banco &banco()
{
    static Banco b;
    static const bool linhas = [] {
        Connection &c = *b.conexao;
        c.begin();
        for (int i = 1; i <= Donos; ++i)
            c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, cpfcnpj, telefone1, cidade, confidencial, usuario_id) "
                                     "VALUES (:id, :nome, '111.444.777-35', '(41) 3333-0000', 'Curitiba', 'Não', 3)"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("Proprietário %1").arg(i)}});
        c.commit();
        return true;
    }();
    (void)linhas;
    return b;
}

enum class Verificacao { Nenhuma, Usuario, Administrador };

// A user with CONSULTA on the owners' screen, an administrator or not.
const DireitosUsuario &direitos(bool administrador)
{
    static const auto usuario = [](bool adm) {
        DireitosUsuario u;
        u.usuarioId = 2;
        u.administrador = adm;
        u.telas.insert(QStringLiteral("Proprietário"), {{QStringLiteral("CONSULTA"), QStringLiteral("Sim")}});
        return u;
    };
    static const DireitosUsuario jose = usuario(false), ana = usuario(true);
    return administrador ? ana : jose;
}

std::unique_ptr<Provider> provider(const CatalogoProviders &catalogo, const char *nome, Verificacao verificacao)
{
    for (const ProviderDeclaration &d : catalogo)
        if (d.definition.name == QLatin1String(nome)) {
            std::unique_ptr<Provider> p = d.create();
            p->bind(banco().conexao.get());
            p->setSafeguards(ColunasProtegidas::Salvaguardas());
            if (verificacao != Verificacao::Nenhuma)
                p->setReadGuard([adm = verificacao == Verificacao::Administrador](const QString &sql, DatabaseKind tipo) {
                    return DireitosLeitura::Consulta(sql, tipo, direitos(adm));
                });
            return p;
        }
    return nullptr;
}

void abrir(benchmark::State &state, Provider &p, const QString &texto)
{
    OpenRequest pedido;
    pedido.commandText = texto;
    for (auto _ : state) {
        const OpenAnswer resposta = p.open(pedido);
        benchmark::DoNotOptimize(resposta.encoded.size());
    }
    state.SetItemsProcessed(state.iterations() * Donos);
}

void BM_Lookup(benchmark::State &state, Verificacao verificacao)
{
    auto p = provider(CatalogoTDMO(), "dspLookupProprietario", verificacao);
    abrir(state, *p, {});
}
BENCHMARK_CAPTURE(BM_Lookup, checked, Verificacao::Usuario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();
BENCHMARK_CAPTURE(BM_Lookup, unchecked, Verificacao::Nenhuma)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();

void BM_Texto(benchmark::State &state, Verificacao verificacao)
{
    auto p = provider(CatalogoTDM(), "dspSQL", verificacao);
    abrir(state, *p, Texto);
}
BENCHMARK_CAPTURE(BM_Texto, checked, Verificacao::Usuario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();
BENCHMARK_CAPTURE(BM_Texto, administrator, Verificacao::Administrador)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();
BENCHMARK_CAPTURE(BM_Texto, unchecked, Verificacao::Nenhuma)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();

// The user's rows asked for by hand, without the check: what the filter itself costs the database.
void BM_TextoFiltrado(benchmark::State &state)
{
    auto p = provider(CatalogoTDM(), "dspSQL", Verificacao::Nenhuma);
    abrir(state, *p, Texto + QStringLiteral(" WHERE (confidencial = 'Não' OR usuario_id = 2)"));
}
BENCHMARK(BM_TextoFiltrado)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();

void BM_TextoDireto(benchmark::State &state)
{
    for (auto _ : state) {
        Reader r = banco().conexao->query(Texto);
        qint64 n = 0;
        while (r.next())
            n += r.value(1).toString().size() + r.value(2).toString().size() + r.value(3).toString().size() + r.value(4).toString().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * Donos);
}
BENCHMARK(BM_TextoDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const auto linha = [&](const char *titulo, const char *com, const char *sem) {
        const double c = r.median(com), s = r.median(sem);
        std::printf("%s, median: with the check %.1f ms, without %.1f ms, ratio %.3f (aim within 1.1)\n", titulo, c, s, s > 0 ? c / s : 0.0);
    };
    linha("100 000 owners through dspLookupProprietario, a user's check", "BM_Lookup/checked/iterations:3/real_time",
          "BM_Lookup/unchecked/iterations:3/real_time");
    linha("100 000 owners through dspSQL, a user's check", "BM_Texto/checked/iterations:3/real_time",
          "BM_Texto/unchecked/iterations:3/real_time");
    linha("100 000 owners through dspSQL, an administrator's check", "BM_Texto/administrator/iterations:3/real_time",
          "BM_Texto/unchecked/iterations:3/real_time");
    std::printf("the same SELECT with the user's filter written by hand, unchecked, median %.1f ms\n",
                r.median("BM_TextoFiltrado/iterations:3/real_time"));
    std::printf("the same SELECT read straight from the connection, median %.1f ms\n", r.median("BM_TextoDireto/iterations:3/real_time"));
}

} // namespace

int main(int argc, char **argv)
{
    runWithServer(argc, argv, [] { banco(); }, printSummary);
}
