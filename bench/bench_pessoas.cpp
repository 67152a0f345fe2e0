// The person registers and the broker queue on a server in this process (embedded agency database):
// - the tenant register over 20 000 tenants opened to its first screen (the tenants read, a new one
//   started) and activated again (read again), beside the same SELECT read raw on a server connection;
// - a refresh of the three queues with 50 brokers online, beside the three queue readers called alone.
// The summary gives both ratios.

#include "bench/support/SummaryReporter.h"
#include "client/people/GerenciamentoFilaCorretor.h"
#include "client/people/InquilinoComprador.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/ui/ActionGuard.h"
#include "server/core/TelasBanco.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Measures two client screens, each beside the bare work under it. servidor() fills one database
// with tenants, brokers, their duty rows and their online presence, and desktop() logs one
// administrator in to it; both are built once and shared by the benchmarks. The tenant pair
// compares the form with two raw reads, and the queue pair compares the form's refresh with the
// three reader calls. The loops that fill a screen check their row counts against the two
// constants here, so a short read is reported as an error and not as a fast time.
constexpr int Inquilinos = 20000;
constexpr int Corretores = 50;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool preparado = [] {
        Connection &b = s.banco();
        UsuarioTesteCriar(b, 2, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
        b.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 2"));
        TelasBanco::Completar(b);
        b.begin();
        // The number is padded to five digits ("Inquilino 00007"), so the register's ORDER BY
        // nomerazao gives the same order as the ids.
        for (int i = 1; i <= Inquilinos; ++i)
            b.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, cpfcnpj, telefone1, email1, endereco, numero,"
                                     " bairro, cidade, uf, inativo, tfj) VALUES (:id, :id, :nome, '111.444.777-35', '(41) 3333-4444',"
                                     " 'pessoa@exemplo.com.br', 'Rua das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Não', 'F')"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("Inquilino %1").arg(i, 5, 10, QLatin1Char('0'))}});
        // The index i % 3 spreads the 50 brokers as 17 in "Vendas", 17 in "Locação" and 16 in
        // "Vendas e Locação". Each broker has one queue, which is why the three lists must add up
        // to Corretores.
        const QStringList filas{QStringLiteral("Vendas e Locação"), QStringLiteral("Vendas"), QStringLiteral("Locação")};
        for (int i = 1; i <= Corretores; ++i) {
            b.execute(QStringLiteral("INSERT INTO corretors (id, codigo, nomerazao, corretor, inativo, filaacesso) VALUES (:id, :id, :nome,"
                                     " 'Sim', 'Não', :fila)"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("Corretor %1").arg(i)}, {QStringLiteral("fila"), filas[i % 3]}});
            // On duty all seven days, so the result does not depend on the weekday the bench runs
            // on.
            b.execute(QStringLiteral("INSERT INTO corretor_plantaos (id, corretor_id, excecao, domingo, segunda, terca, quarta, quinta, sexta,"
                                     " sabado) VALUES (:id, :id, 'Não', 'Sim', 'Sim', 'Sim', 'Sim', 'Sim', 'Sim', 'Sim')"),
                      {{QStringLiteral("id"), i}});
            // Broker 7 gets user 107 and, below, presence row 1007. The offset of 100 keeps these
            // users clear of MARIA, who is user 2.
            UsuarioTesteCriar(b, 100 + i, QStringLiteral("CORRETOR%1").arg(i), QStringLiteral("x-123456"));
            b.execute(QStringLiteral("UPDATE usuarios SET corretor_id = :c WHERE id = :u"), {{QStringLiteral("c"), i}, {QStringLiteral("u"), 100 + i}});
            // Ids clear of the generator's, which the login's own presence row takes.
            b.execute(QStringLiteral("INSERT INTO usuario_logados (id, usuario_id, datahora, status, fila_ordem) VALUES (:id, :u, :agora, 'ONLINE', :ordem)"),
                      {{QStringLiteral("id"), 1000 + i}, {QStringLiteral("u"), 100 + i}, {QStringLiteral("agora"), QDateTime::currentDateTime()},
                       {QStringLiteral("ordem"), i}});
        }
        b.commit();
        return true;
    }();
    (void)preparado;
    return s;
}

// A desktop session of MARIA: the connection module and the data modules, logged in.
struct Desktop {
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;

    // The order is fixed: the connection opens, the server is told which database to use, the
    // password is checked there, and only then are the data modules built on that connection and
    // the login steps finished with the access it returned.
    Desktop()
    {
        TSM::Parametros p;
        p.conexao = clientOptions(servidor().container().portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"),
                                  QString::fromLatin1(TransportPassword::Default));
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
        sm->Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), servidor().destino());
        const TLogin::Acesso acesso = TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), QStringLiteral("maria-123"), 0);
        modulos = std::make_unique<ModulosCliente>(sm->Conexao());
        LoginPassos::Concluir(*sm, *modulos, acesso, QStringLiteral("MARIA"), false, 0);
    }
};

Desktop &desktop()
{
    // Building it calls servidor(), so the database is complete before the login. Later calls
    // return the same session.
    static Desktop d;
    return d;
}

// Each pass builds a new form, so the opening is paid every time. The time covers showing it,
// handling its events and the second read made by Ativar(); closing it is left out.
void BM_InquilinosRegistro(benchmark::State &state)
{
    Desktop &d = desktop();
    for (auto _ : state) {
        auto *form = new TfrmInquilinoComprador(*d.sm, *d.modulos);
        form->show();
        QApplication::processEvents();
        if (form->dados().recordCount() != Inquilinos)
            state.SkipWithError("the tenants were not all read");
        // Opening the register leaves a new tenant started, which is dropped here before the
        // activation reads the rows again.
        form->dados().cancel();
        if (!ActionGuard::run([&] { form->Ativar(); }))
            state.SkipWithError("the activation failed");
        state.PauseTiming();
        form->close();
        // No event loop runs here, so deferred deletes are dispatched by hand. Otherwise closed
        // forms waiting for deletion would pile up across the passes, each with its 20 000 rows.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InquilinosRegistro)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

// The same rows as the register reads them (its SELECT, twice: the opening and the activation),
// straight from a connection of the server's kind.
void BM_InquilinosSelectBruto(benchmark::State &state)
{
    Connection &b = servidor().banco();
    for (auto _ : state)
        for (int vez = 0; vez < 2; ++vez) {
            // Run twice per pass because the register reads its rows once on opening and once on
            // activation; a single read would double the ratio.
            Reader r = b.query(QStringLiteral("SELECT * FROM inquilinocompradors ORDER BY nomerazao ASC"));
            int linhas = 0;
            while (r.next()) {
                for (int c = 0; c < r.record().count(); ++c)
                    benchmark::DoNotOptimize(r.value(c));
                ++linhas;
            }
            if (linhas != Inquilinos)
                state.SkipWithError("the tenants were not all read");
        }
}
BENCHMARK(BM_InquilinosSelectBruto)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

void BM_FilaAtualizar(benchmark::State &state)
{
    Desktop &d = desktop();
    TfrmGerenciamentoFilaCorretor form(*d.sm, *d.modulos);
    // With the form's timer stopped, only the calls in the loop refresh the lists.
    form.timerAdministracaoCorretores().stop();
    for (auto _ : state) {
        form.FilasAtualizar();
        if (form.VendaLogados.size() + form.LocacaoLogados.size() + form.VendaLocacaoLogados.size() != Corretores)
            state.SkipWithError("the brokers were not all listed");
    }
}
BENCHMARK(BM_FilaAtualizar)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();

// One call per queue, with nothing put on a form. The names must equal the filaacesso values
// written by servidor(), and fromUtf8 is needed for their accented letters.
void BM_FilaLeitores(benchmark::State &state)
{
    Desktop &d = desktop();
    for (auto _ : state)
        for (const char *fila : {"Vendas e Locação", "Vendas", "Locação"})
            benchmark::DoNotOptimize(d.sm->Corretor().CorretoresLogados(QString::fromUtf8(fila)));
}
BENCHMARK(BM_FilaLeitores)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();

// The tenant runs are looked up under iterations:3 and the queue runs under iterations:20, as set
// on their BENCHMARK lines; a count changed there must be changed here.
void printSummary(const SummaryReporter &r)
{
    const double registro = r.median("BM_InquilinosRegistro/iterations:3/real_time");
    const double bruto = r.median("BM_InquilinosSelectBruto/iterations:3/real_time");
    const double fila = r.median("BM_FilaAtualizar/iterations:20/real_time");
    const double leitores = r.median("BM_FilaLeitores/iterations:20/real_time");
    std::printf("20 000 tenants, opened and activated: the register %.1f ms, the raw SELECT twice %.1f ms, ratio %.2f\n", registro, bruto,
                bruto > 0 ? registro / bruto : 0.0);
    std::printf("50 brokers online: the queues' refresh %.2f ms, their three readers alone %.2f ms, ratio %.2f\n", fila, leitores,
                leitores > 0 ? fila / leitores : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Installed before the login and before any form opens, so a prompt is answered by the script
    // and does not wait for a person.
    Prompts::setCurrent(std::make_shared<ScriptedPrompts>());
    GlobaisLimpar();
    Globais().BancoDadosTipo = QStringLiteral("Firebird");
    servidor();
    desktop();
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // _Exit skips destructors and need not flush stdio, so the output is flushed first. The static
    // session and server are left to end with the process.
    std::fflush(stdout);
    std::_Exit(0);
}
