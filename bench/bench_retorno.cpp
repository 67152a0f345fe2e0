// A bank return file of 10 000 paid titles against 10 000 open instalments, run through the return
// panel of the open receivables (read, match, check, tick and settle in one transaction) beside the
// same 10 000 rows ticked by hand and settled by the window alone (the finance library's settlement).
// Then a month's file of 2 000 titles, a quarter of them paid late with the bank's charges (the rows
// never had any), imported through the panel beside the same file only read.
// An embedded agency database whose index statistics are measured; an administrator's session.

#include "bench/support/ClientBenchMain.h"
#include "bench/support/ClienteBench.h"
#include "bench/support/ListaEmAberto.h"
#include "bench/support/SummaryReporter.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/finance/retorno/FormulariosRetorno.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "schema/UpdateTrigger.h"
#include "slips/cbCobranca.h"
#include "server/core/EstatisticasIndices.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/RetornoCnab400.h"
#include "ui_RecebimentoAberto.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

constexpr int Titulos = 10000;
constexpr int TitulosDoMes = 2000; // every fourth one paid late
const QDate Vencimento = QDate::currentDate().addDays(-5);
const QDate Pagamento = QDate::currentDate().addDays(-3); // credited the day after

// Tenant 1's receivables 1 .. Titulos, one instalment each, slip "n-1", 100,00 due five days ago;
// account 1 is the file's assignor account.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool linhas = [] {
        Connection &banco = s.banco();
        UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza' WHERE id = 1"));
        banco.begin();
        linhaInserir(banco, QStringLiteral("inquilinocompradors"), {{"id", 1}, {"nomerazao", QStringLiteral("Diego Inquilino")}, {"codigo", 1}});
        contaCorrenteCriar(banco, 1, {{"conta", "98765-4"}, {"saldo", 0}});
        for (int i = 1; i <= Titulos; ++i) {
            documentoCriar(banco, QStringLiteral("contarecebers"), i, {{"inquilinocomprador_id", 1}, {"tiporeceita", ""}});
            parcelaCriar(banco, QStringLiteral("contareceber_parcelas"), i, i,
                         {{"valorparcela", 100}, {"vencimento", Vencimento}, {"documentoparcela", QStringLiteral("%1-1").arg(i)}});
        }
        banco.commit();
        EstatisticasIndices::Atualizar(banco);
        return true;
    }();
    (void)linhas;
    return s;
}

ClienteBench &cliente()
{
    static ClienteBench c(servidor(), QStringLiteral("certa-123"));
    static const bool formularios = [] {
        FormulariosRetornoRegistrar([]() -> TSM & { return cliente().sm; }, []() -> ModulosCliente & { return cliente().modulos; });
        return true;
    }();
    (void)formularios;
    return c;
}

QString arquivoGravar(const QString &nome, const QList<TituloRetorno> &titulos)
{
    static QTemporaryDir pasta;
    const QString c = pasta.filePath(nome);
    QFile f(c);
    f.open(QIODevice::WriteOnly);
    f.write(RetornoCnab400Bradesco(QStringLiteral("IMOBILIARIA HORIZONTE LTDA"), Pagamento.addDays(1), titulos));
    return c;
}

// The bank's file: every title paid in full.
const QString &arquivo()
{
    static const QString caminho = [] {
        QList<TituloRetorno> titulos;
        for (int i = 1; i <= Titulos; ++i)
            titulos.append({QString::number(i), QStringLiteral("06"), Pagamento, 10000});
        return arquivoGravar(QStringLiteral("CB010101.RET"), titulos);
    }();
    return caminho;
}

// A month's file: 2 000 titles, every fourth paid with a fine of 2,00 and two days of interest.
const QString &arquivoDoMes()
{
    static const QString caminho = [] {
        QList<TituloRetorno> titulos;
        for (int i = 1; i <= TitulosDoMes; ++i)
            titulos.append({QString::number(i), QStringLiteral("06"), Pagamento, 10000, 0, i % 4 == 0 ? 207 : 0});
        return arquivoGravar(QStringLiteral("CB020101.RET"), titulos);
    }();
    return caminho;
}

int quitadas()
{
    Reader linhas = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'"));
    return linhas.next() ? linhas.value(0).toInt() : 0;
}

// Every instalment open again with its slip's number (the window's settlement writes "Recibo" there),
// its entry gone.
void baixasDesfazer()
{
    Connection &banco = servidor().banco();
    const UpdateTriggerOff reabrir(banco, QStringLiteral("contareceber_parcelas"));
    banco.begin();
    banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Não', contacorrente_lancamento_id = NULL, contacorrente_id = NULL,"
                                 " datarecto = NULL, multa = NULL, juros = NULL, atualizacaomonetaria = NULL,"
                                 " documentoparcela = CAST(id AS VARCHAR(20)) || '-1'"));
    banco.execute(QStringLiteral("UPDATE contarecebers SET status = 'Pendente'"));
    banco.execute(QStringLiteral("DELETE FROM contacorrente_lancamentos"));
    banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = 0"));
    banco.commit();
}

// The return panel of a fresh open-receivables window, or null (the benchmark then fails).
TfrmArquivoRetorno *painelAbrir(TfrmRecebimentoAberto &tela)
{
    tela.show();
    QApplication::processEvents();
    tela.btnArquivoRetornoClick();
    QApplication::processEvents();
    return tela.findChild<TfrmArquivoRetorno *>();
}

// Each repetition: every instalment open again, a fresh window, the file imported through its return
// panel and settled (what is timed); `conferir` then says what went wrong, or nothing.
void painelImportar(benchmark::State &state, const QString &caminho, int titulos, const std::function<QString()> &conferir)
{
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    for (auto _ : state) {
        state.PauseTiming();
        baixasDesfazer();
        TfrmRecebimentoAberto tela(cliente().sm, cliente().modulos);
        auto *painel = painelAbrir(tela);
        if (!painel) {
            state.SkipWithError("no return panel");
            break;
        }
        // The list as the window shows it when activated (it is shared with the window of the
        // benchmark before, which left it settled).
        tela.Filtrar();
        respostas->enqueue(PromptButton::Yes);
        state.ResumeTiming();
        painel->ArquivoAbrir(caminho);
        painel->Processar();
        state.PauseTiming();
        if (const QString erro = conferir(); !erro.isEmpty()) {
            std::fprintf(stderr, "%s; %s\n", qPrintable(erro), qPrintable(respostas->texts().join(QStringLiteral(" | "))));
            state.SkipWithError("the file was not settled as the bank paid it");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * titulos);
}

// "n refused (the first one's reason)" of the last run.
QString recusas()
{
    ClientDataSet &recusados = cliente().modulos.DMR().dataSet(QStringLiteral("qryArqRetornoRecusadoMemoria"));
    return QStringLiteral("%1 refused (%2)")
        .arg(recusados.recordCount())
        .arg(recusados.isEmpty() ? QString() : recusados.value(QStringLiteral("OCORRENCIA")).toString());
}

void BM_ArquivoRetorno(benchmark::State &state)
{
    painelImportar(state, arquivo(), Titulos, [] {
        const int n = quitadas();
        return n == Titulos ? QString() : QStringLiteral("%1 settled, ").arg(n) + recusas();
    });
}
BENCHMARK(BM_ArquivoRetorno)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same rows ticked as the panel ticks them and settled by the window.
void BM_BaixaBiblioteca(benchmark::State &state)
{
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    TfrmRecebimentoAberto tela(cliente().sm, cliente().modulos);
    ClientDataSet &lista = cliente().modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAberto"));
    DataSetReabrir(cliente().modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    for (auto _ : state) {
        state.PauseTiming();
        baixasDesfazer();
        ListaEmAbertoPreparar(tela, lista, Vencimento, QStringLiteral("DATARECTO"), Pagamento.addDays(1), true);
        respostas->enqueue(PromptButton::Yes);
        state.ResumeTiming();
        tela.Gravar();
        state.PauseTiming();
        if (const int n = quitadas(); n != Titulos) {
            std::fprintf(stderr, "%d settled; %s\n", n, qPrintable(respostas->texts().join(QStringLiteral(" | "))));
            state.SkipWithError("not every instalment was settled");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_BaixaBiblioteca)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// A month's file through the panel: read, every title matched and checked, the late quarter's
// charges booked, all 2 000 settled in one transaction.
void BM_RetornoDoMes(benchmark::State &state)
{
    painelImportar(state, arquivoDoMes(), TitulosDoMes, [] {
        Reader multas = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim' AND multa = 2.07"));
        const int comMulta = multas.next() ? multas.value(0).toInt() : 0;
        if (const int n = quitadas(); n != TitulosDoMes || comMulta != TitulosDoMes / 4)
            return QStringLiteral("%1 settled, %2 with the bank's charges, ").arg(n).arg(comMulta) + recusas();
        return QString();
    });
}
BENCHMARK(BM_RetornoDoMes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same file only read by the slip engine, as the panel's browse reads it.
void BM_RetornoDoMesLeitura(benchmark::State &state)
{
    const QString &caminho = arquivoDoMes();
    for (auto _ : state) {
        TcbCobranca cobranca;
        cobranca.NomeArquivo = caminho;
        cobranca.LerRetorno();
        if (cobranca.Titulos.Count() != TitulosDoMes) {
            state.SkipWithError("the file was not read whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * TitulosDoMes);
}
BENCHMARK(BM_RetornoDoMesLeitura)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const double retorno = r.median("BM_ArquivoRetorno/iterations:1/real_time");
    const double biblioteca = r.median("BM_BaixaBiblioteca/iterations:1/real_time");
    std::printf("10 000 paid titles, median: the return file %.1f ms, the same rows settled by the window %.1f ms, ratio %.2f (aim 1.5)\n",
                retorno, biblioteca, biblioteca > 0 ? retorno / biblioteca : 0.0);
    const double mes = r.median("BM_RetornoDoMes/iterations:1/real_time");
    const double leitura = r.median("BM_RetornoDoMesLeitura/real_time");
    std::printf("2 000 titles, a quarter late, median: imported through the panel %.1f ms, the file only read %.2f ms, ratio %.0f\n", mes,
                leitura, leitura > 0 ? mes / leitura : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithClient(argc, argv, [] { servidor(); cliente(); }, printSummary);
}
