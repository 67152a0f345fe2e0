// The server's rights checks. A remote call's declared right (Direito), asked before the method
// runs, beside the same call declaring nothing: in process through the dispatcher, where only the
// call's own work hides the check, and over TCP on loopback; the user's right is on the last of the
// eight screens the method names (the longest look a declaration makes).
// On reads: 100 000 owners opened through their lookup provider with the
// check of a user who sees the non-confidential owners (the table read through the derived table of
// his rows) beside the same provider without the check; and a client's command text through dspSQL
// with the check of that user and of an administrator (the check alone: nothing to narrow) beside
// the same provider without it, the same SELECT with the user's filter written by hand, and the
// same SELECT read straight from the connection. In process,
// on an embedded agency database: only the check differs.

#include "bench/support/ServerBenchMain.h"
#include "common/TelasSistema.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderDeclaration.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/DMD.h"
#include "server/core/DMDO.h"
#include "server/core/DireitosLeitura.h"
#include "server/core/Direito.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TelasBanco.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/support/TestServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Measures what the rights checks add by running each operation with and without them on the same
// data. Calls go through one registry in which the same method has two names, one declaring a
// right and one declaring nothing, first through a dispatcher in process and then over TCP. Reads
// go through providers that differ only in their read guard, all on the one connection held by
// banco. main fills the owners and the user's right first, because both kinds of benchmark depend
// on them, and printSummary pairs the medians by name.
constexpr int Donos = 100000;
const QString Texto = QStringLiteral("SELECT id, nomerazao, cpfcnpj, telefone1, cidade FROM proprietarios");

struct Banco {
    // Declared before the connection, whose initialiser uses it. Destruction runs the other way,
    // so the connection goes before its database.
    AgencyTestDatabase agencia{DatabaseKind::Firebird};
    std::unique_ptr<Connection> conexao = agencia.connect();
};

// Inserts the owners once, on the first call, in a single transaction. All are non-confidential
// and belong to user 3, so the check of user 2 lets all 100 000 through and both sides of a
// comparison return the same number of rows.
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

// JOSE (2), who works with the last screen of the method's rights.
class TChamada {
public:
    // Gives the current session its own connection to the agency database and marks the user as
    // logged in, without a password check. It has to be called once per session before
    // EcoConferido, whose right is judged for that user.
    void Preparar()
    {
        auto conexao = std::make_shared<Connection>(banco().agencia.settings());
        conexao->open();
        SessaoServidor::ConexaoPrincipalDefinir(std::move(conexao));
        SessaoServidor::LogadoDefinir(QStringLiteral("JOSE"), 2);
    }
    qint32 Eco(qint32 valor) { return valor; }
};

// The order matters: usuarioPreparar grants only the last entry, EventosLocacao, so the seven
// before it are looked up without success.
const QList<QString> TelasDoMetodo{TelasSistema::ContasReceber, TelasSistema::ContasReceberAberto, TelasSistema::ContasPagar,
                                   TelasSistema::ContasPagarAberto, TelasSistema::Contas, TelasSistema::AdministracaoLocacao,
                                   TelasSistema::AdministracaoVenda, TelasSistema::EventosLocacao};

const ServerClassRegistry &registroChamadas()
{
    static const ServerClassRegistry r = [] {
        // Starts with the first screen and adds the other seven as alternatives, so one granted
        // screen is enough for the call to pass.
        Direito direito(TelasDoMetodo.first(), Direito::Acao::Consulta);
        for (const QString &tela : TelasDoMetodo.mid(1))
            direito = direito.Ou(tela, Direito::Acao::Consulta);
        ServerClassRegistry reg;
        // Eco is registered under two names, so the checked and unchecked calls run the same body
        // and differ only in the declared right. Preparar requires nothing because it runs before
        // the session has a user.
        reg.registerClass<TChamada>(QStringLiteral("TChamada"))
            .method(QStringLiteral("Preparar"), &TChamada::Preparar, NothingRequired{})
            .method(QStringLiteral("Eco"), &TChamada::Eco, NothingRequired{})
            .method(QStringLiteral("EcoConferido"), &TChamada::Eco, direito);
        return reg;
    }();
    return r;
}

// The UPDATE can only change permission rows that already exist, so it follows Completar, and
// Completar follows the user's INSERT. Without the grant, EcoConferido would be refused.
void usuarioPreparar()
{
    Connection &c = *banco().conexao;
    c.execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, nome, administrador, inativo) VALUES (2, 'JOSE', 'x', 'José', 'Não', 'Não')"));
    TelasBanco::Completar(c);
    c.execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = 'Sim' WHERE usuario_id = 2 AND usuario_tela_id = "
                             "(SELECT id FROM usuario_telas WHERE nome = :tela)"),
              {{QStringLiteral("tela"), TelasDoMetodo.last()}});
}

struct EmProcesso {
    // The order of the members is the order of construction: the dispatcher takes the access and
    // the table, the session is opened from the table, and the constructor's call needs them all.
    TestAccess acesso;
    SessionTable tabela;
    CallDispatcher despachante{registroChamadas(), acesso, tabela};
    std::shared_ptr<Session> sessao = tabela.open(Session::Transport::Tcp, UserName::parse(QStringLiteral("acme|jose|PRINCIPAL")));
    EmProcesso() { despachante.call(*sessao, QStringLiteral("TChamada.Preparar"), {}); }
};

void BM_ChamadaEmProcesso(benchmark::State &state, const char *metodo)
{
    // Static, so the checked and unchecked runs and all their repetitions share one session, and
    // Preparar runs once, outside the timing.
    static EmProcesso processo;
    const QString nome = QString::fromLatin1(metodo);
    const QCborArray entradas{7};
    for (auto _ : state) {
        const QCborArray saida = processo.despachante.call(*processo.sessao, nome, entradas);
        // Ends the request inside the timed loop, so both variants carry this cost equally.
        processo.despachante.finishRequest(*processo.sessao);
        benchmark::DoNotOptimize(saida.size());
    }
}
BENCHMARK_CAPTURE(BM_ChamadaEmProcesso, checked, "TChamada.EcoConferido")->Repetitions(9)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChamadaEmProcesso, unchecked, "TChamada.Eco")->Repetitions(9)->UseRealTime();

void BM_ChamadaTcp(benchmark::State &state, const char *metodo)
{
    // Server and client live across all runs, with the server declared first so that the client is
    // destroyed before it. The connection is opened and prepared once, which leaves only the round
    // trip and the call in the loop.
    static TestServer servidor(registroChamadas());
    static RemoteConnection cliente;
    static const bool aberto = [] {
        cliente.open(clientOptions(servidor.tcpPort(), QStringLiteral("acme|jose|PRINCIPAL"), TestAccess::Password));
        cliente.callWith(QStringLiteral("TChamada.Preparar"));
        return true;
    }();
    (void)aberto;
    const QString nome = QString::fromLatin1(metodo);
    for (auto _ : state) {
        const QCborArray saida = cliente.callWith(nome, qint32(7));
        benchmark::DoNotOptimize(saida.size());
    }
}
BENCHMARK_CAPTURE(BM_ChamadaTcp, checked, "TChamada.EcoConferido")->Repetitions(9)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChamadaTcp, unchecked, "TChamada.Eco")->Repetitions(9)->UseRealTime();

enum class Verificacao { Nenhuma, Usuario, Administrador };

// A user with CONSULTA on the owners' screen, an administrator or not.
const DireitosUsuario &direitos(bool administrador)
{
    // Both users get the same id and the same screen; only the administrator flag differs, so that
    // flag alone separates the two checked runs of BM_Texto.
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

// Looks the declaration up by name and builds a fresh provider on the shared connection. It
// returns null for an unknown name, and the callers dereference the result, so the name has to be
// in the catalogue passed in.
std::unique_ptr<Provider> provider(const CatalogoProviders &catalogo, const char *nome, Verificacao verificacao)
{
    for (const ProviderDeclaration &d : catalogo)
        if (d.definition.name == QLatin1String(nome)) {
            std::unique_ptr<Provider> p = d.create();
            p->bind(banco().conexao.get());
            // Set for every variant, the unchecked one included, so the safeguards do not count as
            // part of the check's cost.
            p->setSafeguards(ColunasProtegidas::Salvaguardas());
            // The guard receives the SQL and the database kind and returns what DireitosLeitura
            // makes of them for the chosen user. With Nenhuma no guard is installed at all.
            if (verificacao != Verificacao::Nenhuma)
                p->setReadGuard([adm = verificacao == Verificacao::Administrador](const QString &sql, DatabaseKind tipo) {
                    return DireitosLeitura::Consulta(sql, tipo, direitos(adm));
                });
            return p;
        }
    return nullptr;
}

// Times the whole open, up to the encoded answer; the provider was built before the loop. Three
// iterations count as 300 000 owners.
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
    // Every owner has confidencial = 'Não', so this keeps all 100 000 rows. The run shows the cost
    // of evaluating the condition, not the gain of a smaller result.
    abrir(state, *p, Texto + QStringLiteral(" WHERE (confidencial = 'Não' OR usuario_id = 2)"));
}
BENCHMARK(BM_TextoFiltrado)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();

void BM_TextoDireto(benchmark::State &state)
{
    for (auto _ : state) {
        Reader r = banco().conexao->query(Texto);
        qint64 n = 0;
        // Converts the four text columns of every row and adds up their lengths, so each value is
        // really fetched. Column 0, the id, is left out.
        while (r.next())
            n += r.value(1).toString().size() + r.value(2).toString().size() + r.value(3).toString().size() + r.value(4).toString().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * Donos);
}
BENCHMARK(BM_TextoDireto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    // The call benchmarks set no unit, so their medians are in nanoseconds and are divided by
    // 1000: 12 000 becomes 12.000 us. Their names carry no iterations part because the library
    // chooses the count.
    const auto chamada = [&](const char *titulo, const char *com, const char *sem) {
        const double c = r.median(com), s = r.median(sem);
        std::printf("%s, median: with the check %.3f us, without %.3f us, ratio %.3f (aim within 1.1)\n", titulo, c / 1000, s / 1000,
                    s > 0 ? c / s : 0.0);
    };
    chamada("A call declaring a right on eight screens, in process", "BM_ChamadaEmProcesso/checked/real_time",
            "BM_ChamadaEmProcesso/unchecked/real_time");
    chamada("The same call over TCP on loopback", "BM_ChamadaTcp/checked/real_time", "BM_ChamadaTcp/unchecked/real_time");
    // These medians are already in milliseconds, the unit set at registration. The names contain
    // iterations:3 and must follow any change to that number.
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
    runWithServer(
        argc, argv,
        [] {
            // Fills the owners here, so that the first benchmark to call banco does not pay for
            // 100 000 inserts. The user's right is added to the same database, before any session
            // asks for it.
            banco();
            usuarioPreparar();
        },
        printSummary);
}
