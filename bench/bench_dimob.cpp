// The yearly declaration job as the desktop runs it over TCP: 1 000 rentals of one owner each, with
// ten rents of the year received (10 000 received rents), each with the owner's payout and fee
// line, prepared, processed and polled until "Concluido"; beside it, the same rows selected and the
// declaration rows inserted by hand-written SQL. The summary prints the job's time, the rows it
// wrote and the ratio. Agency database on embedded Firebird, then
// on MariaDB when scripts/test-services runs one.

#include "bench/support/DocumentoJob.h"
#include "bench/support/ServerBenchMain.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Measures a yearly declaration run through a logged-in client connection against two hand-written
// SQL versions of the work. All three share one server fixture, built on first use and filled once
// per process. The job is prepared, started and waited for by remote calls, and its rows are then
// counted straight from the database; the SQL versions add up the months in memory, insert one row
// per rental and delete their rows again. The row count reaches the summary through a global, and
// the timings are looked up there by benchmark name.
constexpr int Locacoes = 1000;
// Must stay at 12 or below: each month number p goes into QDate(2026, p, 5), and a thirteenth
// would give an invalid date.
constexpr int Meses = 10;

// Two function statics do the work: the first call constructs the server and then runs the lambda
// that fills its database, and later calls return the same object. The database kind is therefore
// fixed at the first call, and the reference stays valid until the process ends.
ServidorAgenciaTeste &servidor()
{
    static ServidorAgenciaTeste s(benchDatabase());
    static const bool pronto = [] {
        UsuarioTesteCriar(s.banco(), 5, QStringLiteral("MARIA"), QStringLiteral("certa-123"));
        Connection &c = s.banco();
        // An administrator: the rights rows the server makes on connecting give her the declaration's screen.
        c.execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 5"));
        // One transaction holds the whole fill. Each rental takes 4 inserts plus 5 for each of its
        // 10 months, so 1000 rentals make 54 000, besides the owner and the tenant.
        c.begin();
        c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, cpfcnpj) VALUES (1, 'Ana Proprietária', '111.444.777-35')"));
        c.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, cpfcnpj) VALUES (1, 501, 'Carla Inquilina', "
                                 "'529.982.247-25')"));
        // The loop number serves as the id of the property, its share, the rental and the
        // receivable alike, so the rows of one rental join on equal numbers. The single share of
        // 100 matters to the SQL versions below, which expect one owner per property.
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
                // Numbers the instalments without gaps across rentals: rental 1 takes 1 to 10,
                // rental 2 takes 11 to 20, and rental 1000 ends at 10 000.
                const int parcela = (i - 1) * Meses + p;
                const QDate recebido(2026, p, 5);
                c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok, "
                                         "datarecto, multa) VALUES (:id, :conta, :parcela, 1500, :data, 'Sim', :data, 30)"),
                          {{QStringLiteral("id"), parcela}, {QStringLiteral("conta"), i}, {QStringLiteral("parcela"), p},
                           {QStringLiteral("data"), recebido}});
                // Each received rent of 1500 gets two payable entries: the payout of 1350 with no
                // event, and the fee of -150 under event 12. The fee is kept negative, which is
                // why the SQL version subtracts it.
                for (const auto &[deslocamento, valor, evento] : {std::tuple{0, 1350, 0}, std::tuple{1, -150, 12}}) {
                    // Doubling leaves room for both entries of an instalment: instalment 1 gives
                    // ids 2 and 3, instalment 2 gives 4 and 5, so no id repeats.
                    const int pagar = parcela * 2 + deslocamento;
                    // An event of 0 is stored as NULL, not as 0. The SQL version relies on that to
                    // tell payouts from fee lines.
                    c.execute(QStringLiteral("INSERT INTO contapagars (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, "
                                             "status, locacao_id, proprietario_id, tipodespesa, locacao_evento_id) VALUES (:id, 'REP', "
                                             "'2026-01-05', '2026-01-05', 1, :valor, 'Pendente', :locacao, 1, :tipo, :evento)"),
                              {{QStringLiteral("id"), pagar}, {QStringLiteral("valor"), valor}, {QStringLiteral("locacao"), i},
                               {QStringLiteral("tipo"), evento ? QStringLiteral("EVENTO") : QStringLiteral("REPASSE")},
                               {QStringLiteral("evento"), evento ? QVariant(evento) : QVariant()}});
                    // The payable and its only instalment share one id. Payment falls three days
                    // after the rent, on the 8th, so it stays in the same month, and only the
                    // payout carries the charge of 30.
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

// Rows counted by the latest repetition of the job benchmark, kept for the summary because a
// benchmark has no return value.
int linhas = 0;

// Logging in, reading the session name and building the period's JSON happen before the loop and
// are not timed. The timed part is the whole round: prepare, start and wait until the job reports
// its final status.
void BM_DimobAnoTcp(benchmark::State &state)
{
    // Has to live as long as the function does, because c below is only a reference to the
    // connection it holds.
    auto desktop = servidor().logar(QStringLiteral("MARIA"), QStringLiteral("certa-123"));
    RemoteConnection &c = *desktop.conexao;
    const QString sessao = c.callWith(QStringLiteral("TServidorUtils.SessaoNome")).last().toString();
    const QString json = QString::fromUtf8(QJsonDocument(QJsonObject{{"DataInicial", "01/01/2026"}, {"DataFinal", "31/12/2026"}})
                                               .toJson(QJsonDocument::Compact));
    for (auto _ : state) {
        // The answer's last element is the number of selected rents, expected to be 1000 x 10 = 10
        // 000. Any other number marks the run as failed, so a job over too few rows does not pass
        // for a fast one.
        const int selecionadas = c.callWith(QStringLiteral("TServidorRelatorioDimob.ProcessamentoPreparar"), json).last().toInteger();
        if (selecionadas != Locacoes * Meses)
            state.SkipWithError("the received rents were not all selected");
        c.callWith(QStringLiteral("TServidorRelatorioDimob.Processar"), sessao);
        // The wait belongs inside the timed loop: the job's time is the time until its status is
        // final, not the time Processar takes to return.
        const QString status = DocumentoJobAguardar(c, QStringLiteral("TServidorRelatorioDimob"));
        if (status != QLatin1String("Concluido"))
            state.SkipWithError(status.toStdString().c_str());
    }
    // Counts only the rows of this login's session, after timing has ended. One row per rental is
    // expected, 1000 and not 10 000, because the months are columns of a row.
    Reader r = servidor().banco().query(QStringLiteral("SELECT COUNT(*) FROM dimobs WHERE sessao = :sessao"), {{QStringLiteral("sessao"), sessao}});
    linhas = r.next() ? r.value(0).toInt() : 0;
    if (linhas != Locacoes)
        state.SkipWithError("the declaration rows were not all written");
}
// Wall-clock time is needed because the waiting thread uses little CPU while the job runs. The
// iteration count is part of the name that printSummary looks up, so the two must change together.
BENCHMARK(BM_DimobAnoTcp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The floor: the received rents and their fee lines read by two SELECTs, summed by month here, and
// one row per rental inserted by one prepared INSERT, in one transaction. `repasses`: the second
// SELECT reads the owners' rent payouts as well and they give the month's value, as the job's rows
// do (an owner declares what was passed on to him, charges included, not the tenant's rent): the
// job must read those rows, the plain floor does not.
void BM_DimobSql(benchmark::State &state, bool repasses)
{
    Connection &c = servidor().banco();
    const QVariantMap periodo{{QStringLiteral("inicial"), QDate(2026, 1, 1)}, {QStringLiteral("final"), QDate(2026, 12, 31)}};
    QString colunas = QStringLiteral("id, administracao_id, imovel_id, proprietario_id, cpfcnpjproprietario, nomeproprietario, "
                                     "cpfcnpjinquilinocomprador, nomeinquilinocomprador, tipoimovel, endereco, cep, municipio, uf, "
                                     "tiponegocio, numerocontrato, datacontrato, ok, sessao");
    QString valores = QStringLiteral(":id, :locacao, :imovel, :proprietario, :cpfp, :nomep, :cpfi, :nomei, :tipo, :endereco, :cep, "
                                     ":municipio, :uf, 'LOCACAO', :contrato, :datacontrato, 'Não', 'base'");
    // Adds 24 columns, two for each month. The placeholders are named like the keys of the maps
    // filled below, so month 3 binds valormes3 to "v3" and valorcomissaomes3 to "c3", and a map
    // can be passed to the INSERT as it is.
    for (int m = 1; m <= 12; ++m) {
        colunas += QStringLiteral(", valormes%1, valorcomissaomes%1").arg(m);
        valores += QStringLiteral(", :v%1, :c%1").arg(m);
    }
    const QString inserir = QStringLiteral("INSERT INTO dimobs (%1) VALUES (%2)").arg(colunas, valores);
    for (auto _ : state) {
        c.begin();
        // Keyed by rental id, so all rents of a rental gather in one map that doubles as the
        // parameter set of its INSERT.
        std::map<qint64, QVariantMap> declaracoes;
        // Returns one row per received rent as long as a property has one owner; a second share
        // would repeat each rent and double the month's sum. The columns are read by position
        // below, so their order matters.
        Reader r = c.query(QStringLiteral(
                               "SELECT r.locacao_id, l.imovel_id, ip.proprietario_id, pr.cpfcnpj AS cpfp, pr.nomerazao AS nomep, "
                               "ic.cpfcnpj AS cpfi, ic.nomerazao AS nomei, i.tipo, i.endereco, i.cep, i.cidade, i.uf, r.documento, "
                               "l.datacontrato, p.datarecto, p.valorparcela FROM contareceber_parcelas p "
                               "INNER JOIN contarecebers r ON r.id = p.contareceber_id INNER JOIN locacaos l ON l.id = r.locacao_id "
                               "INNER JOIN imovels i ON i.id = l.imovel_id INNER JOIN inquilinocompradors ic ON ic.id = r.inquilinocomprador_id "
                               "INNER JOIN imovel_partilhas ip ON ip.imovel_id = l.imovel_id INNER JOIN proprietarios pr ON pr.id = ip.proprietario_id "
                               "WHERE r.tiporeceita = 'LOCACAO' AND p.ok = 'Sim' AND p.datarecto BETWEEN :inicial AND :final"),
                           periodo);
        while (r.next()) {
            QVariantMap &d = declaracoes[r.value(0).toLongLong()];
            // An empty map means the rental's first rent: the fixed fields are filled once and
            // later rents only add to a month. The id is made here too, so rental 7 gets 5000007.
            if (d.isEmpty())
                d = {{QStringLiteral("id"), 5000000 + r.value(0).toLongLong()}, {QStringLiteral("locacao"), r.value(0)},
                     {QStringLiteral("imovel"), r.value(1)}, {QStringLiteral("proprietario"), r.value(2)}, {QStringLiteral("cpfp"), r.value(3)},
                     {QStringLiteral("nomep"), r.value(4)}, {QStringLiteral("cpfi"), r.value(5)}, {QStringLiteral("nomei"), r.value(6)},
                     {QStringLiteral("tipo"), r.value(7)}, {QStringLiteral("endereco"), r.value(8)}, {QStringLiteral("cep"), r.value(9)},
                     {QStringLiteral("municipio"), r.value(10)}, {QStringLiteral("uf"), r.value(11)}, {QStringLiteral("contrato"), r.value(12)},
                     {QStringLiteral("datacontrato"), r.value(13)}};
            const QString mes = QStringLiteral("v%1").arg(r.value(14).toDate().month());
            // A month not seen yet yields a default Currency, so the first rent needs no special
            // case. A rent received on 5 March ends up as 1500 under "v3".
            d[mes] = QVariant::fromValue(d.value(mes).value<Currency>() + r.currency(QStringLiteral("valorparcela")));
        }
        // The charge is added to the amount: a payout of 1350 with 30 counts as 1380, while a fee
        // stays at -150. The parentheses keep the optional OR from slipping past the paid and
        // period conditions.
        Reader taxas = c.query(QStringLiteral("SELECT cp.locacao_id, pp.datapagto, pp.valorparcela + COALESCE(pp.multa, 0) AS valorparcela, "
                                              "cp.locacao_evento_id FROM contapagar_parcelas pp INNER JOIN contapagars cp ON cp.id = pp.contapagar_id "
                                              "WHERE (cp.locacao_evento_id = 12%1) AND pp.ok = 'Sim' AND pp.datapagto BETWEEN :inicial AND :final")
                                   .arg(repasses ? QStringLiteral(" OR cp.tipodespesa = 'REPASSE'") : QString()),
                               periodo);
        std::set<QString> repassados; // the months whose rent value a payout replaces
        while (taxas.next()) {
            // Uses find and not the index operator, so a payment for a rental without a received
            // rent in the period is passed over instead of creating a row with no fixed fields.
            const auto d = declaracoes.find(taxas.value(0).toLongLong());
            if (d == declaracoes.end())
                continue;
            const int m = taxas.value(1).toDate().month();
            const Currency valor = taxas.currency(QStringLiteral("valorparcela"));
            if (taxas.value(3).isNull()) {
                const QString mes = QStringLiteral("v%1").arg(m);
                // The insert succeeds only for the first payout of a rental in a month, which
                // clears the rent; later ones add up. The 1500 received in March becomes 0 and
                // then 1380. The key joins rental and month, as in "7v3".
                if (repassados.insert(QString::number(taxas.value(0).toLongLong()) + mes).second)
                    d->second[mes] = QVariant::fromValue(Currency());
                d->second[mes] = QVariant::fromValue(d->second.value(mes).value<Currency>() + valor);
                continue;
            }
            const QString mes = QStringLiteral("c%1").arg(m);
            // The fee line is negative, so subtracting it gives a positive commission: 0 - (-150)
            // = 150.
            d->second[mes] = QVariant::fromValue(d->second.value(mes).value<Currency>() - valor);
        }
        for (auto &[locacao, d] : declaracoes) {
            // The INSERT names all 24 month placeholders, but the data stops at October, so months
            // without a value get a zero amount here.
            for (int m = 1; m <= 12; ++m)
                for (const QString &nome : {QStringLiteral("v%1").arg(m), QStringLiteral("c%1").arg(m)})
                    if (!d.contains(nome))
                        d.insert(nome, QVariant::fromValue(Currency()));
            c.execute(inserir, d);
        }
        c.commit();
        // The commit above is part of the measured work; the check and the clean-up below are not.
        state.PauseTiming();
        if (declaracoes.size() != std::size_t(Locacoes))
            state.SkipWithError("the hand-written SQL did not find every rental");
        // Every round inserts the same ids, so its rows have to go before the next one. The 'base'
        // mark limits the delete to them and leaves the job's rows alone.
        c.execute(QStringLiteral("DELETE FROM dimobs WHERE sessao = 'base'"));
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_DimobSql, aluguel, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
// The variant name after the function becomes part of the benchmark name that the summary searches
// for.
BENCHMARK_CAPTURE(BM_DimobSql, repasses, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The names must match the registrations exactly, iteration count and time type included. A ratio
// whose divisor is not above zero is printed as 0.00.
void printSummary(const SummaryReporter &r)
{
    const double job = r.median("BM_DimobAnoTcp/iterations:1/real_time"), sql = r.median("BM_DimobSql/aluguel/iterations:1/real_time");
    const double comRepasses = r.median("BM_DimobSql/repasses/iterations:1/real_time");
    std::printf("The declaration job for a year of %d received rents (%d rentals), median: %.0f ms over TCP, %d rows written;"
                " the same rows selected and inserted by hand-written SQL %.0f ms; ratio %.2fx (aim within 2);"
                " hand-written SQL reading the owners' payouts too %.0f ms; ratio %.2fx\n",
                Locacoes * Meses, Locacoes, job, linhas, sql, sql > 0 ? job / sql : 0.0, comRepasses,
                comRepasses > 0 ? job / comRepasses : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServerOnEachDatabase(argc, argv, [] { servidor(); }, printSummary);
}
