// The monthly receipt job as the desktop runs it over TCP: 10 000 rental instalments (one rent
// each), prepared, processed and polled until "Concluido", beside raw INSERTs of the same 10 000
// rows of "recibos" in one transaction on the same database; then the same month once every
// rental's receivable holds its whole schedule, as in an agency's database. The summary prints the
// times and the ratios (aim: within 1.5x). Agency database on embedded Firebird, then on MariaDB
// when scripts/test-services runs one.

#include "bench/support/DocumentoJob.h"
#include "bench/support/LocacoesMensais.h"
#include "bench/support/ServerBenchMain.h"
#include "common/TextoCriptografar.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Parcelas = 10000;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(benchDatabase());
    static const bool pronto = [] {
        UsuarioTesteCriar(s.banco(), 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        // An administrator: the rights rows the server makes on connecting give her the receipts' screen.
        s.banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 5"));
        s.banco().execute(QStringLiteral("UPDATE parametrizacaos SET empresanomerazao = 'Imobiliária Vila Nova Ltda', empresacreci = '12345-J', "
                                         "empresaendereco = 'Rua Barão de Jaguara', empresanumero = '900', empresabairro = 'Centro', "
                                         "empresacidade = 'Campinas', empresauf = 'SP', exibeproprietariorecibo = 'Sim' WHERE id = 1"));
        LocacoesMensaisCriar(s.banco(), Parcelas);
        return true;
    }();
    (void)pronto;
    return s;
}

// The receipts of the run before are deleted, and their old versions collected as well: on
// Firebird the next statement to go through the table would collect them, which the job's delete
// does and the raw INSERTs never do.
void limpar()
{
    Connection &c = servidor().banco();
    c.execute(QStringLiteral("DELETE FROM recibos"));
    c.query(QStringLiteral("SELECT COUNT(*) FROM recibos")).next();
}

void conferir(benchmark::State &state)
{
    Reader r = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM recibos"));
    if (!r.next() || r.value(0).toInt() != Parcelas)
        state.SkipWithError("the receipts were not all written");
}

void BM_RecibosTcp(benchmark::State &state)
{
    auto desktop = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    RemoteConnection &c = *desktop.conexao;
    const QString sessao = c.callWith(QStringLiteral("TServidorUtils.SessaoNome")).last().toString();
    const QJsonObject parametros{{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}, {"TipoData", "vencimento"}};
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        const QString status = DocumentoJobExecutar(c, QStringLiteral("TServidorRelatorioRecibo"), parametros, sessao);
        if (status != QLatin1String("Concluido"))
            state.SkipWithError(status.toStdString().c_str());
    }
    conferir(state);
}
BENCHMARK(BM_RecibosTcp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same rows as INSERTs of their values in one transaction.
void BM_RecibosInsertsDiretos(benchmark::State &state)
{
    Connection conexao(servidor().bancoConfiguracao());
    conexao.open();
    const QString sql = QStringLiteral(
        "INSERT INTO recibos (id, sessao, autenticacao, contareceber_parcela_id, vencimento, proprietario_id, proprietarionome, "
        "proprietariocpfcnpj, assinatura, empresaenderecocompleto, resumo, descricao, descricaovalor, valor, documento, nomerazao, cpfcnpj, "
        "ruanumerocomplemento, cepbairrocidadeestado, valorextenso, recebimentodata) VALUES (:id, 'sessao', :autenticacao, :parcela, "
        "'2026-03-10', 1, 'Ana Proprietária', '111.444.777-35', :assinatura, 'Rua Barão de Jaguara, 900 - Centro - Campinas - SP', :resumo, "
        ":descricao, 'R$ 1.500,00\r\n', 1500, 'ALUG', 'Carla Inquilina', '529.982.247-25', 'Avenida Brasil, 1500', "
        "'01430-000 - Jardim América - São Paulo - SP', '(um mil quinhentos reais)', :data)");
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        conexao.begin();
        for (int i = 1; i <= Parcelas; ++i)
            conexao.execute(sql, {{"id", i},
                                  {"autenticacao", TextoCriptografar(QString::number(i), true)},
                                  {"parcela", i},
                                  {"assinatura", QStringLiteral("Ana Proprietária\r\n")},
                                  {"resumo", QStringLiteral("Ref. ao imóvel sito. na Rua das Flores, 10\r\n")},
                                  {"descricao", QStringLiteral("Aluguel ref.: 10/02/2026 à 09/03/2026\r\n")},
                                  {"data", QStringLiteral("Campinas, 14 de Dezembro de 2026")}});
        conexao.commit();
    }
    conferir(state);
}
BENCHMARK(BM_RecibosInsertsDiretos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same month once every rental's receivable holds its whole schedule of 24 instalments (the
// month's among 240 000): registered last, as the rows it adds stay.
void BM_RecibosTcpEntreCronogramas(benchmark::State &state)
{
    LocacoesCronogramasCompletos(servidor().banco(), Parcelas);
    BM_RecibosTcp(state);
}
BENCHMARK(BM_RecibosTcpEntreCronogramas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    DocumentoJobResumir(r, "BM_RecibosTcp/iterations:1/real_time", "BM_RecibosInsertsDiretos/iterations:1/real_time",
                        "The monthly receipt job for " + std::to_string(Parcelas) + " rental instalments", 1.5);
    DocumentoJobResumir(r, "BM_RecibosTcpEntreCronogramas/iterations:1/real_time", "BM_RecibosInsertsDiretos/iterations:1/real_time",
                        "The same month among the rentals' whole schedules (24 instalments each)", 1.5);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServerOnEachDatabase(argc, argv, [] { servidor(); }, printSummary);
}
