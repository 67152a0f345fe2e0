// The monthly slip job as the desktop runs it over TCP: 10 000 rental instalments (one rent each,
// bank 237, carteira 09), prepared, processed and polled until "Concluido", beside raw INSERTs of
// the same 10 000 rows of "boletos" in one transaction on the same database. The instalments lose
// their our numbers between runs, so every run draws 10 000 new ones as a first issue does; last,
// the same month once every rental's receivable holds its whole schedule, as in an agency's
// database. The summary prints the times and the ratios (aim: within 2x, on MariaDB within 1.2x).
// Agency database on embedded Firebird, then on MariaDB when scripts/test-services runs one.

#include "bench/support/DocumentoJob.h"
#include "bench/support/LocacoesMensais.h"
#include "bench/support/ServerBenchMain.h"
#include "server/core/EstatisticasIndices.h"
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
        Connection &c = s.banco();
        // An administrator: the rights rows the server makes on connecting give her the slips' screen.
        c.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 5"));
        c.execute(QStringLiteral("INSERT INTO boleto_configuracaos (id, nomecedente, numerobanco, carteira, agencia, agenciadigito, "
                                 "contacorrente, contacorrentedigito, codigocedente, cedentecpfcnpj, remessanumero, "
                                 "remessajurosmultavalortipo, contraapresentacao, nossonumero) VALUES (3, 'Imobiliária Vila Nova Ltda', "
                                 "'237', '09', '1234', '5', '98765', '4', '4271593', '11.222.333/0001-81', 37, 'Porcentagem', 'Não', '0')"));
        LocacoesMensaisCriar(c, Parcelas, 3);
        return true;
    }();
    (void)pronto;
    return s;
}

// The slips of the run before go and the instalments lose their numbers; the old versions both
// leave are collected here, as a month's instalments, written long before their first slips, have
// none: on Firebird the job's first statements through the tables would collect them.
void limpar()
{
    Connection &c = servidor().banco();
    c.execute(QStringLiteral("DELETE FROM boletos"));
    c.execute(QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = NULL WHERE documentoparcela IS NOT NULL"));
    c.query(QStringLiteral("SELECT COUNT(*) FROM boletos")).next();
    c.query(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas")).next();
}

void conferir(benchmark::State &state)
{
    Reader r = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM boletos"));
    if (!r.next() || r.value(0).toInt() != Parcelas)
        state.SkipWithError("the slips were not all written");
}

void BoletosTcp(benchmark::State &state)
{
    auto desktop = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    RemoteConnection &c = *desktop.conexao;
    const QString sessao = c.callWith(QStringLiteral("TServidorUtils.SessaoNome")).last().toString();
    const QJsonObject parametros{{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}};
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        const QString status = DocumentoJobExecutar(c, QStringLiteral("TServidorRelatorioBoleto"), parametros, sessao, QString());
        if (status != QLatin1String("Concluido"))
            state.SkipWithError(status.toStdString().c_str());
    }
    conferir(state);
}

void BM_BoletosTcp(benchmark::State &state)
{
    // Firebird keeps each index's selectivity from when it was built: the schema's indexes, built on
    // empty tables, lead the planner to read whole tables until they are measured again.
    if (state.range(0) != 0 && benchDatabase() == DatabaseKind::Firebird)
        EstatisticasIndices::Atualizar(servidor().banco());
    BoletosTcp(state);
}
// 0: the index statistics as the schema built them; 1: taken again over the 10 000 instalments.
BENCHMARK(BM_BoletosTcp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same rows as INSERTs of their values in one transaction: the columns the job writes, with
// texts of the same lengths.
void BM_BoletosInsertsDiretos(benchmark::State &state)
{
    Connection conexao(servidor().bancoConfiguracao());
    conexao.open();
    const QString sql = QStringLiteral(
        "INSERT INTO boletos (id, sessao, ok, contareceber_parcela_id, parcela, codigo, nomesacado, sacadocpfcnpj, sacadoruanumerocomplemento, "
        "sacadocepbairrocidadeestado, descricao, descricaovalor, resumo, instrucaoboleto, instrucaoremessa, datavencimento, datadocumento, "
        "numerodocumento, valordocumento, anotacao_assunto, anotacao_descricao, linhadigitavel, codigobarras, nossonumero, nomebanco, "
        "codigobanco, usobanco, localpagamento, especiedocumento, aceite, dataprocessamento, carteira, especiemoeda, quantidademoeda, "
        "valormoeda, valordescontoabatimento, valormoramulta, valorcobrado, valoroutrosacrescimos, outrasdeducoes, agenciacodigocedente, "
        "nomecedente) VALUES (:id, 'sessao', 'Sim', :id, 2, 501, 'Carla Inquilina', '529.982.247-25', 'Avenida Brasil, 1500', "
        "'01430-000 - Jardim América - São Paulo - SP', :descricao, 'R$ 1.500,00\r\n', :resumo, :instrucao, :remessa, '2026-03-10', "
        "'2026-01-05', 'ALUG', 1500, '', '', :linha, :barras, :nosso, 'BRADESCO', '237-2', '', "
        "'Pagável preferencialmente nas agências Bradesco', 'RC', 'S', '17/12/2026', '09', 'R$', '', '', '', '', '', '', '', '1234-5/0098765-4', "
        "'Imobiliária Vila Nova Ltda')");
    for (auto _ : state) {
        state.PauseTiming();
        limpar();
        state.ResumeTiming();
        conexao.begin();
        for (int i = 1; i <= Parcelas; ++i)
            conexao.execute(sql, {{"id", i},
                                  {"descricao", QStringLiteral("Aluguel ref.: 10/02/2026 à 09/03/2026\r\n")},
                                  {"resumo", QStringLiteral("Contrato de Aluguel de: 05/01/2026 à 04/01/2028\r\nRef. ao imóvel sito. na Rua das Flores, 10\r\n")},
                                  {"instrucao", QStringLiteral("Após 11/03/2026 Multa de: 2,00%\r\nApós 11/03/2026 Juros de: 0,033% ao dia\r\n")},
                                  {"remessa", QStringLiteral("ALUGUEL RS 1.500,00\r\nAPOS 11/03/2026 MULTA DE 2,00%\r\n")},
                                  {"linha", QStringLiteral("23791.23405 90000.%1 00987.654004 1 13780000150000").arg(i, 6, 10, QChar('0'))},
                                  {"barras", QStringLiteral("2379137800001500001234090000%1").arg(i, 16, 10, QChar('0'))},
                                  {"nosso", QStringLiteral("09/%1-P").arg(i, 11, 10, QChar('0'))}});
        conexao.commit();
    }
    conferir(state);
}
BENCHMARK(BM_BoletosInsertsDiretos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same month once every rental's receivable holds its whole schedule of 24 instalments (the
// month's among 240 000): registered last, as the rows it adds stay.
void BM_BoletosTcpEntreCronogramas(benchmark::State &state)
{
    LocacoesCronogramasCompletos(servidor().banco(), Parcelas);
    BoletosTcp(state);
}
BENCHMARK(BM_BoletosTcpEntreCronogramas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    const std::string titulo = "The monthly slip job for " + std::to_string(Parcelas) + " rental instalments (bank 237), index statistics ";
    const double alvo = benchDatabase() == DatabaseKind::MySQL ? 1.2 : 2;
    DocumentoJobResumir(r, "BM_BoletosTcp/0/iterations:1/real_time", "BM_BoletosInsertsDiretos/iterations:1/real_time",
                        titulo + "as built on the empty schema", alvo);
    DocumentoJobResumir(r, "BM_BoletosTcp/1/iterations:1/real_time", "BM_BoletosInsertsDiretos/iterations:1/real_time",
                        titulo + "taken again", alvo);
    DocumentoJobResumir(r, "BM_BoletosTcpEntreCronogramas/iterations:1/real_time", "BM_BoletosInsertsDiretos/iterations:1/real_time",
                        "The same month among the rentals' whole schedules (24 instalments each)", alvo);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServerOnEachDatabase(argc, argv, [] { servidor(); }, printSummary);
}
