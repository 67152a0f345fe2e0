// The account statement and the bank return import, each beside its baseline in one run:
//   - the statement of an account with 50 000 entries as the statement window loads it (the entries
//     and the balance before each, worked out from the server's previous balance) beside the bare
//     provider open of the same rows;
//   - a bank return of 10 000 paid titles against 10 000 open instalments, read, matched, checked,
//     marked and settled by the open-receivables window's import, beside the finance library settling
//     the same rows ticked by hand (the window's own settlement).
// An embedded agency database; an administrator's session over TCP. The summary gives the ratios.

#include "bench/support/SummaryReporter.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/contas/ExtratoConta.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetornoHospede.h"
#include "client/finance/retorno/ArquivoRetornoProcessamento.h"
#include "client/finance/retorno/HospedeRecebimentoAberto.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/TransportPassword.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/RetornoCnab400.h"
#include "tests/support/TestServer.h"
#include "ui_RecebimentoAberto.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// The seed, the benchmarks and their checks all use these two counts, so they can be changed in
// one place, except for the figures 50 000 and 10 000 written into the summary's text.
constexpr int Lancamentos = 50000; // entries of account 2
constexpr int Titulos = 10000;     // open instalments, each paid by one title of the return
// Both accounts open on this date and the statement is read from it. The earliest entries fall on
// the same day, so none lies before the period asked for.
const QDate Abertura(2000, 1, 1);

QDate hoje()
{
    return Clock::today();
}

// Builds the server on the first call and fills its database once; later calls return the same
// object. The second static is there only for its initialiser, which runs after the server exists.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool linhas = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        // One transaction holds the whole seed, so the server's other connections see the rows
        // only after the commit.
        banco.begin();
        contaCorrenteCriar(banco, 1, {{"conta", "98765-4"}, {"dataabertura", Abertura}});
        contaCorrenteCriar(banco, 2, {{"conta", "Caixa"}, {"dataabertura", Abertura}});
        // Ten entries share a day and every seventh is negative: entry 7 is -107 on the opening
        // day, entry 8 is 108, and entry 50 000 falls 5000 days after the opening.
        for (int i = 1; i <= Lancamentos; ++i)
            lancamentoCriar(banco, 1000000 + i, 2, {{"data", Abertura.addDays(i / 10)}, {"valor", (i % 7 == 0 ? -1 : 1) * (100 + i % 900)}});
        for (int p = 1; p <= 50; ++p)
            linhaInserir(banco, QStringLiteral("inquilinocompradors"), {{"id", p}, {"nomerazao", QStringLiteral("Inquilino %1").arg(p)}, {"codigo", p}});
        // Document and instalment share the id i, one instalment to a document. The payer 1 + i %
        // 50 stays within the 50 rows inserted above (i = 49 gives 50, i = 50 gives 1). Due dates
        // run from today back to 299 days ago, so no instalment is due in the future.
        for (int i = 1; i <= Titulos; ++i) {
            documentoCriar(banco, QStringLiteral("contarecebers"), i, {{"inquilinocomprador_id", 1 + i % 50}});
            parcelaCriar(banco, QStringLiteral("contareceber_parcelas"), i, i,
                         {{"parcela", 1}, {"vencimento", hoje().addDays(-(i % 300))}, {"valorparcela", 1000 + i % 900},
                          {"documentoparcela", QStringLiteral("%1-7").arg(50000 + i)}});
        }
        banco.commit();
        return true;
    }();
    (void)linhas;
    return s;
}

// The members' order matters: the modules are built on the connection held by sm, so sm must be
// declared first.
struct Cliente {
    TSM sm;
    ModulosCliente modulos;
    // The comma expression connects before the connection is handed to the modules.
    Cliente(TSM::Parametros p) : sm(std::move(p)), modulos((sm.Conectar(), sm.Conexao())) {}
};

// Connects and logs in once, on the first call. Asking for the server's port calls servidor(), so
// the user and the rows are in place before the login needs them.
Cliente &cliente()
{
    static Cliente c = [] {
        TSM::Parametros p;
        p.conexao = clientOptions(servidor().container().portaTcp(), QStringLiteral("acme|MARIA|PRINCIPAL"),
                                  QString::fromLatin1(TransportPassword::Default));
        return p;
    }();
    static const bool logado = [] {
        // The session is pointed at the agency database before the password is checked, and the
        // login is completed before any data set is opened. The name and password must match the
        // user created in servidor().
        c.sm.Conexao().callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), servidor().destino());
        const TLogin::Acesso acesso = TLogin::VerificarSenha(c.sm.Conexao(), QStringLiteral("MARIA"), QStringLiteral("certa-123"), 0);
        LoginPassos::Concluir(c.sm, c.modulos, acesso, QStringLiteral("MARIA"), false, 0);
        c.modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).open();
        // The accounts the window settles into, as its activation opens them.
        c.modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")).open();
        return true;
    }();
    (void)logado;
    return c;
}

// The data set belongs to the client's shared finance module, while the provider benchmark opens
// one of its own. The record count guards the figure: a partial load would look fast, so it is
// reported as an error instead of a time.
void BM_ExtratoJanela(benchmark::State &state)
{
    ClientDataSet &lancamentos = cliente().modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet"));
    ExtratoConta extrato(cliente().sm, lancamentos);
    for (auto _ : state) {
        benchmark::DoNotOptimize(extrato.Carregar(2, Abertura, ExtratoConta::Ordem::Decrescente));
        if (lancamentos.recordCount() != Lancamentos)
            state.SkipWithError("not every entry came");
    }
    state.SetItemsProcessed(state.iterations() * Lancamentos);
}
// One iteration repeated three times gives the summary three separate samples to take a median
// from.
BENCHMARK(BM_ExtratoJanela)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_ExtratoProvider(benchmark::State &state)
{
    ClientDataSet lancamentos;
    lancamentos.setProvider(&cliente().sm.dpcDMF(), QStringLiteral("dspCtaCorrenteDet"));
    for (auto _ : state) {
        lancamentos.close();
        // Same account and first day as the window's load; the far final date leaves the period
        // open at its end, so both benchmarks read the same 50 000 rows.
        lancamentos.setParam(QStringLiteral("CONTACORRENTE_ID"), 2);
        lancamentos.setParam(QStringLiteral("DATAINICIAL"), Abertura);
        lancamentos.setParam(QStringLiteral("DATAFINAL"), QDate(9999, 12, 31));
        lancamentos.open();
        if (lancamentos.recordCount() != Lancamentos)
            state.SkipWithError("not every entry came");
    }
    state.SetItemsProcessed(state.iterations() * Lancamentos);
}
BENCHMARK(BM_ExtratoProvider)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// Counts on the server's own connection, not in the client's data sets, so the check proves that
// the settlements reached the database.
int quitadas()
{
    Reader linhas = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'"));
    return linhas.next() ? linhas.value(0).toInt() : 0;
}

// Every instalment open again, the entries of account 1 gone, its balance back.
void baixasDesfazer()
{
    Connection &banco = servidor().banco();
    banco.begin();
    // The links to the account's entries are cleared before the entries are deleted, so no
    // instalment is left naming a row that is gone.
    banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Não', contacorrente_lancamento_id = NULL, contacorrente_id = NULL,"
                                 " datarecto = NULL, datarectoefetivo = NULL"));
    banco.execute(QStringLiteral("UPDATE contarecebers SET status = 'Pendente'"));
    // Only account 1 is emptied. The entries of account 2 are the statement's data and must
    // survive every reset.
    banco.execute(QStringLiteral("DELETE FROM contacorrente_lancamentos WHERE contacorrente_id = 1"));
    banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = 0 WHERE id = 1"));
    banco.commit();
}

// Writes the return file into the caller's folder, which must outlive the returned path because
// QTemporaryDir removes its contents when destroyed. The QFile closes on leaving the function, so
// the file is complete before it is read.
QString retornoArquivo(const QTemporaryDir &pasta)
{
    const QString caminho = pasta.filePath(QStringLiteral("CB010101.RET"));
    QList<TituloRetorno> titulos;
    // Number and amount repeat the seed's formulas so that each title has its instalment: i = 1
    // gives title 50001, beside the instalment's 50001-7, and 100100 hundredths for its 1001.00.
    // Changing one formula without the other breaks the match.
    for (int i = 1; i <= Titulos; ++i)
        titulos.append({QString::number(50000 + i), QStringLiteral("06"), hoje().addDays(-1), qint64(1000 + i % 900) * 100});
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(RetornoCnab400Bradesco(QStringLiteral("IMOBILIARIA"), hoje(), titulos));
    return caminho;
}

void BM_RetornoImportar(benchmark::State &state)
{
    QTemporaryDir pasta;
    const QString arquivo = retornoArquivo(pasta);
    TfrmRecebimentoAberto janela(cliente().sm, cliente().modulos);
    std::unique_ptr<ArquivoRetornoHospede> hospede(HospedeRecebimentoAbertoLocalizar(&janela));
    for (auto _ : state) {
        // Reset and filter stay off the clock. The filter has to follow the reset, since the
        // instalments settled by an earlier repetition are open again only then.
        state.PauseTiming();
        baixasDesfazer();
        janela.Filtrar();
        state.ResumeTiming();
        ArquivoRetornoProcessamento processamento(cliente().sm, cliente().modulos, *hospede);
        processamento.Ler(arquivo);
        const auto r = processamento.Processar({false, false, 1});
        // Both the import's own count and the database's must reach the full number. The counting
        // query is inside the measured time here and in the baseline alike.
        if (r.baixados != Titulos || quitadas() != Titulos)
            state.SkipWithError("not every title was settled");
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_RetornoImportar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same rows ticked by hand and settled by the window's controller.
void BM_RetornoBiblioteca(benchmark::State &state)
{
    TfrmRecebimentoAberto janela(cliente().sm, cliente().modulos);
    std::unique_ptr<ArquivoRetornoHospede> hospede(HospedeRecebimentoAbertoLocalizar(&janela));
    ClientDataSet &lista = hospede->Lista();
    for (auto _ : state) {
        state.PauseTiming();
        baixasDesfazer();
        janela.Filtrar();
        // The ticking is done with the clock paused, so the baseline times the settlement alone.
        // Account 1 is the one baixasDesfazer empties, and yesterday is the date the return file
        // gives its titles.
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.setValue(QStringLiteral("OK"), QStringLiteral("Sim"));
            lista.setValue(QStringLiteral("CONTACORRENTE_ID"), 1);
            lista.setValue(QStringLiteral("DATARECTO"), hoje());
            lista.setValue(QStringLiteral("DATARECTOEFETIVO"), hoje().addDays(-1));
            lista.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
            lista.post();
        }
        state.ResumeTiming();
        hospede->Liquidar();
        if (quitadas() != Titulos)
            state.SkipWithError("not every instalment was settled");
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_RetornoBiblioteca)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The names are those the benchmark library composes from Iterations(1) and UseRealTime(); a
// change to a registration must be repeated here. Each ratio is the full path over its baseline,
// so 130 ms beside 100 ms prints 1.30, and a baseline of zero prints 0.
void printSummary(const SummaryReporter &r)
{
    const double janela = r.median("BM_ExtratoJanela/iterations:1/real_time");
    const double provider = r.median("BM_ExtratoProvider/iterations:1/real_time");
    const double importar = r.median("BM_RetornoImportar/iterations:1/real_time");
    const double biblioteca = r.median("BM_RetornoBiblioteca/iterations:1/real_time");
    std::printf("statement of 50 000 entries, median: the window's class %.1f ms, the bare provider %.1f ms, ratio %.2f (aim 1.3)\n", janela,
                provider, provider > 0 ? janela / provider : 0.0);
    std::printf("return of 10 000 titles, median: the import %.1f ms, the library settling them %.1f ms, ratio %.2f (aim 1.5)\n", importar,
                biblioteca, biblioteca > 0 ? importar / biblioteca : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    // Called here so that the seeding and the login are over before the first benchmark, and do
    // not count in its time.
    servidor();
    cliente();
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // _Exit does not flush the standard streams, so without this a redirected summary could be
    // lost. It also skips the destructors of the static server and client, which a normal return
    // would run after the application object is gone.
    std::fflush(stdout);
    std::_Exit(0);
}
