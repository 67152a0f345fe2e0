// The property form over TCP, on Firebird and MariaDB, with 1 000 properties of two owners and two
// brokers each, one of them with 40 photos of about 250 KB: opening that one through the form beside
// one without photos (no picture travels before the media page shows) and beside a bare read of its
// row, shares and brokers; "Próximo" through the 1 000 records beside a bare read of the same rows.
// Firebird first (/0/), then MariaDB (/1/, under test-services), one server at a time.

#include "bench/support/BenchDatabaseKinds.h"
#include "bench/support/RequisicoesContadas.h"
#include "bench/support/SummaryReporter.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/core/TscServerContainer.h"
#include "server/shared/TLogin.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Sets the property form against bare SQL on the same rows and prints a line of ratios per
// database kind. main registers five benchmarks for each kind, and each one calls ambiente, which
// builds the server, its data and the logged-in form once per kind. The form works through the
// remote connection, while lerDireto reads through the server object's own connection in this
// process. printSummary finds the medians by benchmark name, so registration and summary have to
// change together.
constexpr int Imoveis = 1000;
constexpr int Fotos = 40;
const QString Senha = QStringLiteral("bench-2024");

// One server and one logged-in desktop per database kind, with the form open.
struct Ambiente {
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmImovel> form;
};

// Writes every id by hand, so the tables must not hold these ids yet. The benchmarks rely on them:
// property 1 gets the photos, while 2, 3 and 4 have none.
void preparar(ServidorAgenciaTeste &s)
{
    Connection &b = s.banco();
    UsuarioTesteCriar(b, 2, QStringLiteral("MARIA"), Senha);
    b.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 2"));
    b.execute(QStringLiteral("INSERT INTO imovel_subtipos (id, tipo, subtipo) VALUES (1, 'Apartamento', 'Padrão')"));
    for (int p = 1; p <= 2; ++p)
        b.execute(QStringLiteral("INSERT INTO proprietarios (id, codigo, nomerazao, confidencial) VALUES (:i, :i, :n, 'Não')"),
                  {{QStringLiteral("i"), p}, {QStringLiteral("n"), QStringLiteral("Proprietário %1").arg(p)}});
    for (int c = 1; c <= 2; ++c)
        b.execute(QStringLiteral("INSERT INTO corretors (id, nomerazao) VALUES (:i, :n)"),
                  {{QStringLiteral("i"), c}, {QStringLiteral("n"), QStringLiteral("Corretor %1").arg(c)}});
    b.begin();
    for (int i = 1; i <= Imoveis; ++i) {
        b.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, pais,"
                                 " tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, valorvenda, status, inativo)"
                                 " VALUES (:i, :i, 1, 'Rua', :e, :n, 'Centro', 'São Paulo', 'SP', 'Brasil', 'Apartamento', 0, 0, 0, 350000,"
                                 " 'Disponível', 'Não')"),
                  {{QStringLiteral("i"), i}, {QStringLiteral("e"), QStringLiteral("Rua %1").arg(i, 4, 10, QLatin1Char('0'))},
                   {QStringLiteral("n"), QString::number(i)}});
        for (int p = 1; p <= 2; ++p) {
            // i * 2 + p gives each property its own pair of ids: 3 and 4 for property 1, 5 and 6
            // for property 2, up to 2001 and 2002 for property 1000. The brokers' rows use the
            // same numbers in their own table.
            b.execute(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (:id, :i, :p, 50)"),
                      {{QStringLiteral("id"), i * 2 + p}, {QStringLiteral("i"), i}, {QStringLiteral("p"), p}});
            b.execute(QStringLiteral("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (:id, :i, :c, 'Captador')"),
                      {{QStringLiteral("id"), i * 2 + p}, {QStringLiteral("i"), i}, {QStringLiteral("c"), p}});
        }
    }
    // 256 000 bytes of noise, drawn anew for each photo, so compression cannot shrink them. They
    // are not a decodable picture, which is enough here because no benchmark below switches to the
    // media page.
    QByteArray foto(250 * 1024, Qt::Uninitialized);
    for (int i = 1; i <= Fotos; ++i) {
        for (qsizetype j = 0; j < foto.size(); ++j)
            foto[j] = char(QRandomGenerator::global()->bounded(256));
        b.execute(QStringLiteral("INSERT INTO imovel_multimidias (id, imovel_id, categoria, posicao, descricao, multimidia)"
                                 " VALUES (:id, 1, 'Fotos', :id, 'Foto', :m)"),
                  {{QStringLiteral("id"), i}, {QStringLiteral("m"), foto}});
    }
    b.commit();
}

// Rebuilds only when the kind changes or nothing is built yet. The benchmarks call it before their
// timing loops, so the server's start, the inserts and the login stay out of the figures.
Ambiente &ambiente(DatabaseKind tipo)
{
    // One server at a time: the benchmarks of one kind run before those of the other.
    static Ambiente a;
    static DatabaseKind atual = DatabaseKind::Firebird;
    // The form is built last, so its presence means the whole environment is complete. A build
    // that throws leaves it null, and the next call starts over.
    if (a.form && atual == tipo)
        return a;
    // Taken down in the reverse of the building order: the form was built on the session and the
    // modules, and the session is connected to the server. The old server is gone before the next
    // one starts.
    a.form.reset();
    a.modulos.reset();
    a.sm.reset();
    a.servidor.reset();
    atual = tipo;
    a.servidor = std::make_unique<ServidorAgenciaTeste>(tipo);
    preparar(*a.servidor);
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    TSM::Parametros p;
    p.conexao = clientOptions(a.servidor->container().portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"),
                              QString::fromLatin1(TransportPassword::Default));
    a.sm = std::make_unique<TSM>(p);
    a.sm->Conectar();
    // The order of a login: the session is given its database, the password is checked for the
    // user that preparar created, and Concluir receives the access that check returned. The form
    // is built only after that.
    a.sm->Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), a.servidor->destino());
    const TLogin::Acesso acesso = TLogin::VerificarSenha(a.sm->Conexao(), QStringLiteral("MARIA"), Senha, 0);
    a.modulos = std::make_unique<ModulosCliente>(a.sm->Conexao());
    LoginPassos::Concluir(*a.sm, *a.modulos, acesso, QStringLiteral("MARIA"), false, 0);
    a.form = std::make_unique<TfrmImovel>(*a.sm, *a.modulos);
    a.form->show();
    QApplication::processEvents();
    return a;
}

// Opens and bare reads timed per repetition: a read takes a fraction of a millisecond, and twenty of
// them swung the bare read's median by half between runs.
constexpr int Aberturas = 200;

DatabaseKind tipoDe(const benchmark::State &state)
{
    return state.range(0) == 0 ? DatabaseKind::Firebird : DatabaseKind::MySQL;
}

void BM_AbrirImovel(benchmark::State &state, qint32 imovel)
{
    Ambiente &a = ambiente(tipoDe(state));
    for (auto _ : state) {
        a.form->AbrirImovel(imovel);
        // Another property in between, so each open shows the property anew.
        state.PauseTiming();
        // Property 1 alternates with 3 and property 2 with 4. Neither 3 nor 4 has photos, so both
        // cases leave an equally plain record.
        a.form->AbrirImovel(imovel == 1 ? 3 : 4);
        state.ResumeTiming();
    }
    // The round trips of one open, counted apart from the timing.
    const RequisicoesContadas contadas(a.sm->Conexao());
    // The loop ended on property 3 or 4, so this open changes the record too.
    a.form->AbrirImovel(imovel);
    state.counters["requisicoes"] = contadas.requisicoes();
}

// The property's row, its shares with their owners and its brokers, read straight from the database.
void lerDireto(Connection &b, qint32 imovel)
{
    const QVariantMap p{{QStringLiteral("i"), imovel}};
    for (const char *sql : {"SELECT * FROM imovels WHERE id = :i",
                            "SELECT imovel_partilhas.*, proprietarios.nomerazao, proprietarios.codigo FROM imovel_partilhas"
                            " INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id WHERE imovel_id = :i",
                            "SELECT imovel_comissaos.*, corretors.nomerazao FROM imovel_comissaos"
                            " LEFT JOIN corretors ON corretors.id = imovel_comissaos.corretor_id WHERE imovel_id = :i"}) {
        // Walks each result to its end: one property row, two shares and two brokers.
        // DoNotOptimize keeps the compiler from dropping the values read.
        Reader r = b.query(QString::fromLatin1(sql), p);
        while (r.next())
            benchmark::DoNotOptimize(r.value(0));
    }
}

void BM_LeituraDireta(benchmark::State &state)
{
    Ambiente &a = ambiente(tipoDe(state));
    for (auto _ : state)
        lerDireto(a.servidor->banco(), 1);
}

// One iteration is a whole walk from property 1 to 1000, which takes 999 steps. Going back to the
// first record is not timed.
void BM_Proximo(benchmark::State &state)
{
    Ambiente &a = ambiente(tipoDe(state));
    for (auto _ : state) {
        state.PauseTiming();
        a.form->AbrirImovel(1);
        state.ResumeTiming();
        for (int i = 1; i < Imoveis; ++i)
            a.form->Navegar(QStringLiteral("Próximo"));
    }
    state.SetItemsProcessed(state.iterations() * (Imoveis - 1));
    // The walk ended on the last record, so the form returns to the first and the counted step
    // goes from 1 to 2.
    a.form->AbrirImovel(1);
    const RequisicoesContadas contadas(a.sm->Conexao());
    a.form->Navegar(QStringLiteral("Próximo"));
    state.counters["requisicoes"] = contadas.requisicoes();
}

// Starts at 2 because the form's walk lands on records 2 to 1000, the same 999 reads.
void BM_ProximoDireto(benchmark::State &state)
{
    Ambiente &a = ambiente(tipoDe(state));
    for (auto _ : state)
        for (int i = 2; i <= Imoveis; ++i)
            lerDireto(a.servidor->banco(), i);
    state.SetItemsProcessed(state.iterations() * (Imoveis - 1));
}

void printSummary(const SummaryReporter &r)
{
    for (const auto &[arg, nome] : {std::pair{"0", "Firebird"}, std::pair{"1", "MariaDB"}}) {
        // Builds the name the library gives a run, such as
        // BM_AbrirImovel/com_fotos/0/iterations:200/real_time. Changing Arg, Iterations or
        // UseRealTime in main changes that name, and the lookup no longer matches.
        const auto m = [&](const char *bench, const char *iteracoes) {
            return r.median(QStringLiteral("%1/%2/iterations:%3/real_time").arg(QLatin1String(bench), QLatin1String(arg), QLatin1String(iteracoes)).toStdString());
        };
        const QByteArray aberturas = QByteArray::number(Aberturas);
        const double com = m("BM_AbrirImovel/com_fotos", aberturas.constData()), sem = m("BM_AbrirImovel/sem_fotos", aberturas.constData()),
                     direto = m("BM_LeituraDireta", aberturas.constData());
        // The median is for a whole walk, so it is divided by the 999 steps: 1 998 ms would be 2
        // ms per record.
        const double proximo = m("BM_Proximo", "1") / (Imoveis - 1), proximoDireto = m("BM_ProximoDireto", "1") / (Imoveis - 1);
        if (com <= 0 && proximo <= 0)
            continue;
        std::printf("%s: AbrirImovel with 40 photos %.2f ms, without %.2f ms (ratio %.2f, aim 1.2); bare read %.2f ms (ratio %.2f, aim 3); "
                    "\"Próximo\" %.2f ms per record beside %.2f ms bare (ratio %.2f, aim 4)\n",
                    nome, com, sem, sem > 0 ? com / sem : 0.0, direto, direto > 0 ? com / direto : 0.0, proximo, proximoDireto,
                    proximoDireto > 0 ? proximo / proximoDireto : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication is constructed, which picks its platform then. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ImovelNavegador::SemMotor = true;
    Prompts::setCurrent(std::make_shared<ScriptedPrompts>());
    // The five benchmarks of a kind are registered together, so in the default run order ambiente
    // builds each kind's server once.
    for (const DatabaseKind kind : benchDatabaseKinds()) {
        const int tipo = benchDatabaseArg(kind);
        // The kind's number becomes the benchmark's argument, which tipoDe reads back. Fixed
        // iterations keep the names predictable for printSummary.
        const auto registrar = [tipo](const char *nome, auto funcao, int iteracoes) {
            benchmark::RegisterBenchmark(nome, funcao)->Arg(tipo)->Unit(benchmark::kMillisecond)->Iterations(iteracoes)->Repetitions(3)->UseRealTime();
        };
        registrar("BM_AbrirImovel/com_fotos", [](benchmark::State &s) { BM_AbrirImovel(s, 1); }, Aberturas);
        registrar("BM_AbrirImovel/sem_fotos", [](benchmark::State &s) { BM_AbrirImovel(s, 2); }, Aberturas);
        registrar("BM_LeituraDireta", BM_LeituraDireta, Aberturas);
        registrar("BM_Proximo", BM_Proximo, 1);
        registrar("BM_ProximoDireto", BM_ProximoDireto, 1);
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    // Ends without running destructors; otherwise the static environment in ambiente, form
    // included, would be destroyed after QApplication. _Exit is not bound to flush stdio, hence
    // the fflush before it.
    std::_Exit(0);
}
