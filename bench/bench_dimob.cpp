// The yearly declaration job as the desktop runs it over TCP: 1 000 rentals of one owner each, with
// ten rents of the year received (10 000 received rents), each with the owner's payout and fee
// line, prepared, processed and polled until "Concluido". The summary prints the job's time and
// the rows it wrote. Embedded Firebird agency database.

#include "bench/support/ServerBenchMain.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Locacoes = 1000;
constexpr int Meses = 10;

ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(DatabaseKind::Firebird);
    static const bool pronto = [] {
        UsuarioTesteCriar(s.banco(), 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        Connection &c = s.banco();
        c.begin();
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, cpfcnpj) VALUES (1, 'Ana Proprietária', '111.444.777-35')"));
        c.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, cpfcnpj) VALUES (1, 501, 'Carla Inquilina', "
                                 "'529.982.247-25')"));
        for (int i = 1; i <= Locacoes; ++i) {
            const QVariantMap id{{QStringLiteral("id"), i}};
            c.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, "
                                     "pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status) VALUES (:id, :id, "
                                     "1, 'Rua', 'das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não', "
                                     "'Disponível')"),
                      id);
            c.execute(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (:id, :id, 1, 100)"), id);
            c.execute(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, valorlocacao, "
                                     "vencto1aluguel, vigencia, tipogarantia, status, garantiameses, modorepasselocacao, repassarbonificacao) "
                                     "VALUES (:id, :id, 1, :id, '2026-01-05', 1500, '2026-02-10', 24, 'Fiador', 'Ativo', 0, 'Depósito', 'Sim')"),
                      id);
            c.execute(QStringLiteral("INSERT INTO contarecebers (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                                     "locacao_id, inquilinocomprador_id, tiporeceita) VALUES (:id, :documento, '2026-01-05', '2026-01-05', 1, "
                                     "15000, 'Pendente', :id, 1, 'LOCACAO')"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("documento"), QStringLiteral("ALUG-%1").arg(i)}});
            for (int p = 1; p <= Meses; ++p) {
                const int parcela = (i - 1) * Meses + p;
                const QDate recebido(2026, p, 5);
                c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok, "
                                         "datarecto, multa) VALUES (:id, :conta, :parcela, 1500, :data, 'Sim', :data, 30)"),
                          {{QStringLiteral("id"), parcela}, {QStringLiteral("conta"), i}, {QStringLiteral("parcela"), p},
                           {QStringLiteral("data"), recebido}});
                for (const auto &[deslocamento, valor, evento] : {std::tuple{0, 1350, 0}, std::tuple{1, -150, 12}}) {
                    const int pagar = parcela * 2 + deslocamento;
                    c.execute(QStringLiteral("INSERT INTO contapagars (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, "
                                             "status, locacao_id, proprietario_id, tipodespesa, locacao_evento_id) VALUES (:id, 'REP', "
                                             "'2026-01-05', '2026-01-05', 1, :valor, 'Pendente', :locacao, 1, :tipo, :evento)"),
                              {{QStringLiteral("id"), pagar}, {QStringLiteral("valor"), valor}, {QStringLiteral("locacao"), i},
                               {QStringLiteral("tipo"), evento ? QStringLiteral("EVENTO") : QStringLiteral("REPASSE")},
                               {QStringLiteral("evento"), evento ? QVariant(evento) : QVariant()}});
                    c.execute(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, ok, "
                                             "datapagto, multa) VALUES (:id, :id, :parcela, :valor, :data, 'Sim', :data, :multa)"),
                              {{QStringLiteral("id"), pagar}, {QStringLiteral("parcela"), p}, {QStringLiteral("valor"), valor},
                               {QStringLiteral("data"), recebido.addDays(3)}, {QStringLiteral("multa"), evento ? 0 : 30}});
                }
            }
        }
        c.commit();
        return true;
    }();
    (void)pronto;
    return s;
}

int linhas = 0;

void BM_DimobAnoTcp(benchmark::State &state)
{
    auto desktop = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    RemoteConnection &c = *desktop.conexao;
    const QString sessao = c.callWith(QStringLiteral("TServidorUtils.SessaoNome")).last().toString();
    const QString json = QString::fromUtf8(QJsonDocument(QJsonObject{{"DataInicial", "01/01/2026"}, {"DataFinal", "31/12/2026"}})
                                               .toJson(QJsonDocument::Compact));
    for (auto _ : state) {
        const int selecionadas = c.callWith(QStringLiteral("TServidorRelatorioDimob.ProcessamentoPreparar"), json).last().toInteger();
        if (selecionadas != Locacoes * Meses)
            state.SkipWithError("the received rents were not all selected");
        c.callWith(QStringLiteral("TServidorRelatorioDimob.Processar"), sessao);
        QString status;
        while ((status = c.callWith(QStringLiteral("TServidorRelatorioDimob.ProcessamentoStatus")).last().toString()).isEmpty())
            QThread::msleep(20);
        if (status != QLatin1String("Concluido"))
            state.SkipWithError(status.toStdString().c_str());
    }
    Reader r = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM dimobs WHERE sessao = :sessao"), {{QStringLiteral("sessao"), sessao}});
    linhas = r.next() ? r.value(0).toInt() : 0;
    if (linhas != Locacoes)
        state.SkipWithError("the declaration rows were not all written");
}
BENCHMARK(BM_DimobAnoTcp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void printSummary(const SummaryReporter &r)
{
    std::printf("The declaration job for a year of %d received rents (%d rentals), median: %.0f ms over TCP, %d rows written\n",
                Locacoes * Meses, Locacoes, r.median("BM_DimobAnoTcp/iterations:1/real_time"), linhas);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServer(argc, argv, [] { servidor(); }, printSummary);
}
