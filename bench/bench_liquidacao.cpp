// Settling and the cash flow through the finance client library over TCP, each beside the same work
// done by plain SQL on the same database:
//   - 10 000 ticked instalments settled into one account (BaixaParcela: one transaction with the
//     entries, the balance and the instalments' links) beside raw INSERT/UPDATE statements in one
//     transaction;
//   - the realised cash flow of 100 000 bank entries grouped by day beside one SQL aggregate (the
//     sums per day) writing the same rows; ungrouped reported too.
// Firebird embedded, and MariaDB under scripts/test-services. The summary gives the ratios.

#include "bench/support/SummaryReporter.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/FluxoCaixa.h"
#include "platform/core/Clock.h"
#include "platform/data/Connection.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"
#include "schema/IdSource.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/rpc/server/Session.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"
#include "server/services/AreasServidor.h"
#include "server/shared/TLogin.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/TestServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Parcelas = 10000;
constexpr int Lancamentos = 100000;
const QString Senha = QStringLiteral("certa-123");

// A server with every area's classes on loopback over one agency database, as the areas' tests
// run it, and a desktop session logged in on it.
struct Ambiente {
    std::unique_ptr<AgencyTestDatabase> agencia;
    std::unique_ptr<Connection> banco;
    std::unique_ptr<QThread> thread;
    std::unique_ptr<TscServerContainer> container;
    std::unique_ptr<SessaoConexoes> conexoes;
    std::unique_ptr<RemoteConnection> conexao;
    int documento = 1;

    void noServidor(const std::function<void()> &trabalho)
    {
        QObject contexto;
        contexto.moveToThread(thread.get());
        QMetaObject::invokeMethod(&contexto, [&] {
            trabalho();
            contexto.moveToThread(nullptr);
        }, Qt::BlockingQueuedConnection);
    }
};

std::map<DatabaseKind, Ambiente> &ambientes()
{
    static std::map<DatabaseKind, Ambiente> a;
    return a;
}

const char *nome(DatabaseKind kind)
{
    return kind == DatabaseKind::Firebird ? "firebird" : "mysql";
}

void preparar(DatabaseKind kind, const QString &logs)
{
    Ambiente &a = ambientes()[kind];
    a.agencia = std::make_unique<AgencyTestDatabase>(kind);
    a.banco = a.agencia->connect();
    Connection &banco = *a.banco;
    UsuarioTesteCriar(banco, 1, QStringLiteral("MARIA"), Senha);
    // Every screen's rights, as the areas' tests log in: the server checks each provider read.
    banco.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    contaCorrenteCriar(banco, 1, {{"saldo", 0}});
    contaCorrenteCriar(banco, 2, {{"saldo", 0}});
    // The bank entries of the cash flow: a year of them in two accounts, the second out of the flow.
    banco.begin();
    for (int i = 1; i <= Lancamentos; ++i)
        lancamentoCriar(banco, qint32(IdSource::next(banco, QStringLiteral("contacorrente_lancamentos"))), i % 10 == 0 ? 2 : 1,
                        {{"data", QDate(2015, 1, 1).addDays(i % 365)}, {"valor", (i % 7 == 0 ? -1 : 1) * (10 + i % 90)},
                         {"historico", QStringLiteral("Lançamento %1").arg(i)}});
    banco.commit();

    a.thread = std::make_unique<QThread>();
    a.thread->start();
    a.noServidor([&] {
        ConfiguracaoServidor c;
        c.senhaTransporte = QString::fromLatin1(TransportPassword::Default);
        a.container = std::make_unique<TscServerContainer>(c, logs);
        registrarClassesServidor(a.container->registro());
        const ConnectionSettings settings = a.agencia->settings();
        a.conexoes = std::make_unique<SessaoConexoes>(a.container->sessoes(), a.container->logs(),
                                                      [settings](const Session &) { return settings; });
        a.container->iniciarTcp(QHostAddress::LocalHost, 0);
    });
    a.conexao = std::make_unique<RemoteConnection>();
    a.conexao->open(clientOptions(a.container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"),
                                  QString::fromLatin1(TransportPassword::Default)));
    TLogin::VerificarSenha(*a.conexao, QStringLiteral("MARIA"), Senha, 0);
}

// A receivable of Parcelas open instalments.
int documentoNovo(Ambiente &a)
{
    Connection &banco = *a.banco;
    const int documento = a.documento++;
    banco.begin();
    documentoCriar(banco, QStringLiteral("contarecebers"), documento, {{"proprietario_id", 7}});
    for (int i = 1; i <= Parcelas; ++i)
        parcelaCriar(banco, QStringLiteral("contareceber_parcelas"), documento * 100000 + i, documento,
                     {{"parcela", i}, {"valorparcela", 10 + i % 90}, {"vencimento", QDate(2016, 1, 1).addDays(i % 300)}});
    banco.commit();
    return documento;
}

void BM_BaixaParcela(benchmark::State &state, DatabaseKind kind)
{
    Ambiente &a = ambientes()[kind];
    RemoteConnection &conexao = *a.conexao;
    RemoteProviderConnection dmf(conexao, QStringLiteral("TDMF"));
    for (auto _ : state) {
        state.PauseTiming();
        const int documento = documentoNovo(a);
        ClientDataSet det, contas, lancamentos;
        det.setProvider(&dmf, QStringLiteral("MdspCtaReceberDet"));
        det.setParam(QStringLiteral("CONTARECEBER_ID"), documento);
        det.open();
        contas.setProvider(&dmf, QStringLiteral("dspContaParaBaixa"));
        contas.open(); // the settlement reads the chosen account's row, as the screen has it open
        lancamentos.setProvider(&dmf, QStringLiteral("dspCtaCorrenteDet"));
        lancamentos.setParam(QStringLiteral("CONTACORRENTE_ID"), 0);
        lancamentos.setParam(QStringLiteral("DATAINICIAL"), QDate(1900, 1, 1));
        lancamentos.setParam(QStringLiteral("DATAFINAL"), QDate(1900, 1, 1));
        for (ClientDataSet *ds : {&det, &contas, &lancamentos})
            ds->onReconcileError = [](ClientDataSet &d, const ReconcileError &e) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(d.providerName()), qPrintable(e.message));
            };
        TContaReceberPagar crp(conexao);
        crp.Tela = QStringLiteral("Contas a Receber");
        crp.TabelaLancamento = QStringLiteral("contarecebers");
        crp.TabelaLancamentoDet = QStringLiteral("contareceber_parcelas");
        crp.FieldsBaixaParcela = {"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "DESPESAOUTRA", "TARIFABANCARIA"};
        crp.DataSetLancamentoDet = &det;
        crp.DataSetContaDet = &lancamentos;
        crp.DataSetContaBaixa = &contas;
        for (det.first(); !det.eof(); det.next()) {
            det.edit();
            det.setValue(QStringLiteral("OK"), QStringLiteral("Sim"));
            det.setValue(QStringLiteral("DATARECTO"), Clock::today());
            det.setValue(QStringLiteral("CONTACORRENTE_ID"), 1);
            det.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
            det.setValue(QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("123"));
            det.post();
        }
        state.ResumeTiming();
        crp.BaixaParcela();
    }
}

// The same rows written by plain statements in one transaction: an entry per instalment, the
// instalment settled and linked to it, and the balance.
void BM_BaixaSql(benchmark::State &state, DatabaseKind kind)
{
    Ambiente &a = ambientes()[kind];
    Connection &banco = *a.banco;
    for (auto _ : state) {
        state.PauseTiming();
        const int documento = documentoNovo(a);
        state.ResumeTiming();
        banco.begin();
        Reader parcelas = banco.query(QStringLiteral("SELECT id, parcela, valorparcela FROM contareceber_parcelas WHERE contareceber_id = :d"),
                                      {{"d", documento}});
        double total = 0;
        while (parcelas.next()) {
            const qint64 id = IdSource::next(banco, QStringLiteral("contacorrente_lancamentos"));
            const double valor = parcelas.value(2).toDouble();
            total += valor;
            banco.execute(QStringLiteral("INSERT INTO contacorrente_lancamentos (id, contacorrente_id, data, valor, historico, documento, operacao)"
                                         " VALUES (:id, 1, :data, :valor, :historico, '123', 'Dinheiro')"),
                          {{"id", id}, {"data", Clock::today()}, {"valor", valor},
                           {"historico", QStringLiteral("Recto. DOC-%1/%2").arg(documento).arg(parcelas.value(1).toInt())}});
            banco.execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim', datarecto = :data, contacorrente_id = 1,"
                                         " operacao = 'Dinheiro', documentoparcela = '123', contacorrente_lancamento_id = :l WHERE id = :id"),
                          {{"data", Clock::today()}, {"l", id}, {"id", parcelas.value(0)}});
        }
        banco.execute(QStringLiteral("UPDATE contacorrentes SET saldo = COALESCE(saldo, 0) + :t WHERE id = 1"), {{"t", total}});
        banco.execute(QStringLiteral("UPDATE contarecebers SET status = 'Quitado' WHERE id = :id"), {{"id", documento}});
        banco.commit();
    }
}

void BM_FluxoRealizado(benchmark::State &state, DatabaseKind kind, bool agrupado)
{
    Ambiente &a = ambientes()[kind];
    RemoteConnection &conexao = *a.conexao;
    RemoteProviderConnection dmf(conexao, QStringLiteral("TDMF"));
    ClientDataSet contas, realizar, realizado, exibe;
    contas.setProvider(&dmf, QStringLiteral("dspContaParaBaixa"));
    realizar.setProvider(&dmf, QStringLiteral("dspFluxoRealizar"));
    realizado.setProvider(&dmf, QStringLiteral("dspFluxoRealizado"));
    exibe.setProvider(&dmf, QStringLiteral("dspExibeFluxoCaixa"));
    TFluxoCaixa fluxo(conexao);
    fluxo.DataSetContaBaixa = &contas;
    fluxo.DataSetFluxoRealizar = &realizar;
    fluxo.DataSetFluxoRealizado = &realizado;
    fluxo.DataSetExibeFluxoCaixa = &exibe;
    fluxo.TipoFluxoCaixa = TFluxoCaixa::Tipo::Realizado;
    fluxo.DataInicial = QDate(2015, 1, 1);
    fluxo.DataFinal = QDate(2015, 12, 31);
    // What the screen does: the flow, then the chart's days (the grid reads its first packet).
    for (auto _ : state) {
        fluxo.ProcessarFluxoCaixa(agrupado);
        benchmark::DoNotOptimize(fluxo.Dias());
    }
    state.counters["linhas"] = exibe.recordCount();
}

// One statement: the day sums of the entries of the accounts in the cash flow into the work table.
void BM_FluxoSql(benchmark::State &state, DatabaseKind kind)
{
    Connection &banco = *ambientes()[kind].banco;
    for (auto _ : state) {
        banco.begin();
        banco.execute(QStringLiteral("DELETE FROM fluxocaixas WHERE sessao = 'sql'"));
        // Each row takes its id from the table's id source, as the server's rows do.
        const QString id = kind == DatabaseKind::Firebird ? QStringLiteral("GEN_ID(FLUXOCAIXA_ID, 1)") : QStringLiteral("NEXTVAL(fluxocaixa_id)");
        banco.execute(QStringLiteral("INSERT INTO fluxocaixas (id, sessao, data, entrada, saida, dia, descricao)"
                                     " SELECT %1, 'sql', data, entrada, saida, dia, 'Recebimentos e pagamentos diversos' FROM ("
                                     "SELECT data, SUM(CASE WHEN valor > 0 THEN valor ELSE 0 END) AS entrada,"
                                     " SUM(CASE WHEN valor < 0 THEN valor ELSE 0 END) AS saida, SUM(valor) AS dia"
                                     " FROM contacorrente_lancamentos INNER JOIN contacorrentes ON contacorrentes.id = contacorrente_lancamentos.contacorrente_id"
                                     " WHERE data BETWEEN :i AND :f AND fluxocaixa = 'Sim' GROUP BY data) dias")
                          .arg(id),
                      {{"i", QDate(2015, 1, 1)}, {"f", QDate(2015, 12, 31)}});
        banco.commit();
    }
}

void registrar()
{
    for (const auto &[kind, ambiente] : ambientes()) {
        const std::string k = nome(kind);
        benchmark::RegisterBenchmark(("BM_BaixaParcela/" + k).c_str(), BM_BaixaParcela, kind)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_BaixaSql/" + k).c_str(), BM_BaixaSql, kind)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FluxoRealizado/" + k + "/agrupado").c_str(), BM_FluxoRealizado, kind, true)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FluxoSql/" + k).c_str(), BM_FluxoSql, kind)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FluxoRealizado/" + k + "/por_lancamento").c_str(), BM_FluxoRealizado, kind, false)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
    }
}

void resumo(const SummaryReporter &r)
{
    const auto t = [&](const std::string &n) { return r.ms(n + "/iterations:1/real_time"); };
    for (const auto &[kind, ambiente] : ambientes()) {
        const std::string k = nome(kind);
        const double baixa = t("BM_BaixaParcela/" + k), sql = t("BM_BaixaSql/" + k);
        std::printf("%s: %d instalments settled: client library %.0f ms, raw SQL %.0f ms, ratio %.2f (aim within 5)\n", k.c_str(),
                    Parcelas, baixa, sql, sql > 0 ? baixa / sql : 0.0);
        const double fluxo = t("BM_FluxoRealizado/" + k + "/agrupado"), agregado = t("BM_FluxoSql/" + k);
        const double porLancamento = t("BM_FluxoRealizado/" + k + "/por_lancamento");
        std::printf("%s: realised cash flow of %d entries by day: client library %.0f ms, one SQL aggregate %.0f ms, ratio %.2f (aim within 2);"
                    " one row per entry %.0f ms, ratio %.2f (aim within 5)\n",
                    k.c_str(), Lancamentos, fluxo, agregado, agregado > 0 ? fluxo / agregado : 0.0, porLancamento,
                    agregado > 0 ? porLancamento / agregado : 0.0);
    }
}

} // namespace

// The server keeps one registry of session connections per process (its sessions are numbered per
// server): each database's server runs in a child process of its own, one after the other.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<DatabaseKind> kinds{DatabaseKind::Firebird};
    if (TestDatabases::mysqlServer())
        kinds.push_back(DatabaseKind::MySQL);
    else
        std::printf("Sem MariaDB de teste (scripts/test-services): só Firebird.\n");
    for (const DatabaseKind kind : kinds) {
        std::fflush(stdout);
        const pid_t filho = ::fork();
        if (filho == 0) {
            QTemporaryDir logs;
            ensureApplication();
            preparar(kind, logs.path());
            registrar();
            SummaryReporter reporter(resumo);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            benchmark::Shutdown();
            std::fflush(stdout);
            std::_Exit(0); // the server's threads end with the process
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
    }
    return 0;
}
