/*
 * Runs the server's rental methods through a client: generating the schedule, adding up totals,
 * deleting and repricing instalments, releasing payouts and updating single fields. A test seeds a
 * rental, then either generates the schedule through the server's JSON methods or inserts it
 * directly, and adjusts single lines by their fixed ids. Rent 40 and payouts 50 and 51 recur
 * throughout, with line ids such as 104, 203 and 304 whose last digits give the instalment number.
 * Results are read from the answers, or from the database where a method only writes. Steps within
 * a test build on one another, except in the deletion test, which cancels each case.
 */
#include "tests/server/services/rental/LocacaoTeste.h"

#include "platform/core/Clock.h"
#include "server/shared/ModuloFinanceiroJson.h"

namespace {

// Addresses the rental service. Some of its methods take the rental id first and others last, so
// the argument order has to be checked call by call.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorLocacao.") + QLatin1String(metodo);
}

// Decodes a table answer so that its columns can be compared by name.
DataPacket leitor(const QCborValue &valor)
{
    return ValueCodec<DataPacket>::fromCbor(valor);
}

// Adds nothing to the shared fixture, but its own type gives these tests a suite name and a
// database instantiation of their own.
class TServidorLocacaoTest : public LocacaoTeste {};

// Generates the schedule twice, first to be cancelled and then for good, and checks what the
// second run stored before asking the read methods about it.
TEST_P(TServidorLocacaoTest, ATwelveMonthScheduleThroughTheJsonMethodsInOneTransaction)
{
    locacaoCriar();
    auto c = clienteNovo();
    cronogramaGerar(*c, true);
    // All four tables must be empty again, or rows of the cancelled run would be counted along
    // with those of the second one.
    for (const char *tabela : {"contarecebers", "contareceber_parcelas", "contapagars", "contapagar_parcelas"})
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0) << "cancelled: " << tabela;
    cronogramaGerar(*c);

    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 40").toInt(), 12);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagar_parcelas WHERE ok = 'Não' AND repasseliberado = 'Não'").toInt(), 12 + 12 + 12 + 2)
        << "new instalments take the defaults";
    // Each instalment carries its own period: number 3 starts on 1 March 2016. Number 12 was sent
    // without a real date and must hold null, not a zero date.
    EXPECT_EQ(valor("SELECT periodoinicio FROM contareceber_parcelas WHERE parcela = 3").toDate(), QDate(2016, 3, 1));
    EXPECT_TRUE(valor("SELECT periodoinicio FROM contareceber_parcelas WHERE parcela = 12").isNull()) << "the zero date is no period";
    EXPECT_TRUE(valor("SELECT periodofim FROM contareceber_parcelas WHERE parcela = 12").isNull());
    EXPECT_TRUE(valor("SELECT locacao_evento_id FROM contapagars WHERE id = 50").isNull()) << "event 0 is none";
    EXPECT_EQ(valor("SELECT locacao_evento_id FROM contapagars WHERE id = 70").toInt(), 20);
    EXPECT_EQ(valor("SELECT outro_id FROM contapagars WHERE id = 70").toInt(), 9);
    EXPECT_EQ(valor("SELECT corretor_id FROM contapagars WHERE id = 80").toInt(), 4);
    EXPECT_TRUE(valor("SELECT planoconta_id FROM contapagars WHERE id = 80").isNull()) << "a commission without a plan";
    // The leading blank and dash are part of the stored text and are not trimmed.
    EXPECT_EQ(valor("SELECT documento FROM contapagars WHERE id = 60").toString(), u" - Repasse de beneficiário");
    EXPECT_EQ(valor("SELECT documento FROM contarecebers WHERE id = 40").toString(), u"Locação 15");
    // A negative difference keeps its sign and cents: -2.50.
    EXPECT_EQ(dinheiro("SELECT diferenca FROM contapagar_parcelas WHERE contapagar_id = 60 AND parcela = 2"), Currency::fromCents(-250));
    EXPECT_EQ(valor("SELECT diferencadescricao FROM contapagar_parcelas WHERE contapagar_id = 60 AND parcela = 2").toString(),
              u"Ajuste de beneficiário");
    EXPECT_EQ(valor("SELECT eventodescricao FROM contapagar_parcelas WHERE contapagar_id = 51 AND parcela = 7").toString(), u"Repasse (7/12)");

    // The person comes first and the rental second. Person 8 is the beneficiary; owner 5 does have
    // a payout, but that does not count here and gives 0.
    EXPECT_EQ(chamar(*c, m("BeneficiarioContaPagarId"), 8, Locacao).toInteger(), Beneficiario);
    EXPECT_EQ(chamar(*c, m("BeneficiarioContaPagarId"), 5, Locacao).toInteger(), 0) << "an owner without a beneficiary payable";
    // Just the two owners' payouts. The beneficiary's document 60 is left out here and included in
    // the wider list further down.
    EXPECT_EQ(coluna(leitor(chamar(*c, m("RepasseChavePrimaria"), Locacao)), 0), (QStringList{"50", "51"}));
    const DataPacket repasse = leitor(chamar(*c, m("Repasse"), Locacao));
    EXPECT_EQ(coluna(repasse, "nomerazao"), (QStringList{"Ana Proprietária", "Bruno Dono"}));
    EXPECT_EQ(coluna(repasse, "porcentagem"), (QStringList{"60", "40"}));
    EXPECT_EQ(coluna(leitor(chamar(*c, m("Proprietarios"), Locacao)), "proprietarionomerazao"), (QStringList{"Ana Proprietária", "Bruno Dono"}));
    const DataPacket payees = leitor(chamar(*c, m("AluguelBonificacaoBeneficiario"), Locacao));
    EXPECT_EQ(coluna(payees, "id"), (QStringList{"50", "51", "60"})) << "payouts and the beneficiary, not insurance nor commission";
    // The beneficiary's row stays in the list although its tax number and fee rate are blank, so a
    // reader of this packet must cope with empty values.
    EXPECT_EQ(coluna(payees, "cpfcnpj"), (QStringList{"111.111.111-11", "222.222.222-22", ""}));
    EXPECT_EQ(coluna(payees, "taxaadministracao"), (QStringList{"10", "0", ""}));
    EXPECT_EQ(coluna(leitor(chamar(*c, m("RepasseParcelas"), RepasseB)), "parcela").size(), 12);
    EXPECT_EQ(coluna(leitor(chamar(*c, m("RepasseProprietario"), 6, Locacao)), "parcela").first(), u"1");
    EXPECT_EQ(coluna(leitor(chamar(*c, m("AluguelBonificacao"), Locacao)), "id"), QStringList{"40"});
}

// Seeds one line for each situation the totals tell apart: settled, overdue, due today, due later,
// an event line and a deposit. The expected figures are then sums that can be followed by hand.
TEST_P(TServidorLocacaoTest, TheNineRentalTotalsAgainstHandValues)
{
    locacaoCriar();
    cronogramaInserir();
    // Due dates are set relative to today, so what counts as overdue does not depend on when the
    // test runs.
    const QDate hoje = Clock::today();
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela IN (1, 2)");
    // Number 3 fell due yesterday and is the one overdue line. Interest, fine and correction sit
    // on it alone, so each of those totals equals a single field.
    banco().execute("UPDATE contareceber_parcelas SET vencimento = :d, juros = 12.5, multa = 20, atualizacaomonetaria = 1.1 WHERE parcela = 3",
                    {{"d", hoje.addDays(-1)}});
    // Number 4 is due today, the boundary case: it still counts as to be received and not as
    // overdue.
    banco().execute("UPDATE contareceber_parcelas SET vencimento = :d, diferenca = -10 WHERE parcela = 4", {{"d", hoje}});
    // Numbers 5 to 12 fall due one to eight months from now.
    for (int i = 5; i <= 12; ++i)
        banco().execute("UPDATE contareceber_parcelas SET vencimento = :d WHERE parcela = :p", {{"d", hoje.addMonths(i - 4)}, {"p", i}});
    // An event line of number 5 (bank fee) and a deposit of the same number.
    documentoCriar("contarecebers", 41, {{"locacao_id", Locacao}, {"locacao_evento_id", 13}, {"tiporeceita", "EVENTO"}});
    // The third decimal is there for the rounding: 3.455 must be answered as 3,46.
    parcelaCriar("contareceber_parcelas", 150, 41, {{"parcela", 5}, {"valorparcela", 3.455}, {"vencimento", hoje.addMonths(1)}});
    documentoCriar("contarecebers", 42, {{"locacao_id", Locacao}, {"locacao_evento_id", 1}, {"tiporeceita", "DEPOSITO"}});
    parcelaCriar("contareceber_parcelas", 151, 42, {{"parcela", 5}, {"valorparcela", 2000}, {"vencimento", hoje.addMonths(1)}, {"ok", "Sim"}});
    auto c = clienteNovo();

    // The received, receivable and overdue amounts make up the total: 4000 + 9003.46 + 1000 =
    // 14003.46. Received is two rents and the settled deposit; receivable is nine rents and the
    // bank fee. Interest, fines and differences are not part of the total: they have answers of
    // their own.
    const struct {
        const char *metodo;
        const char *esperado;
    } casos[] = {
        {"Total", "14003,46"},                 {"TotalRecebido", "4000"},          {"TotalAReceber", "9003,46"},
        {"TotalVencido", "1000"},              {"TotalDiferencaEmAberto", "-10"}, {"TotalJurosEmAberto", "12,5"},
        {"TotalAtualizacaoMonetariaEmAberto", "1,1"}, {"TotalMultaEmAberto", "20"}, {"TotalDespesas", "3,46"},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(chamar(*c, m(caso.metodo), Locacao).toString(), QString::fromUtf8(caso.esperado)) << caso.metodo;
        EXPECT_EQ(chamar(*c, m(caso.metodo), 99).toString(), u"0") << caso.metodo << " of a rental without instalments";
    }
    EXPECT_EQ(chamar(*c, m("QuantidadeParcelasEmAberto"), Locacao).toInteger(), 11) << "ten rents and the bank fee";
    // Number 5 also has a rent of 1000 and a deposit of 2000, and neither is in this answer.
    EXPECT_EQ(chamar(*c, m("TotalParcela"), Locacao, 5).toString(), u"3,46") << "event lines but the deposit's";
    EXPECT_EQ(chamar(*c, m("TotalParcela"), Locacao, 6).toString(), u"0");
    EXPECT_EQ(chamar(*c, m("TarifaBancariaValorParcela"), Locacao, 5).toString(), u"3,46");
    // Asked by document and not by rental, so the settled deposit of 2000 on document 42 stays
    // out.
    EXPECT_EQ(chamar(*c, m("TotalAluguelRecebido"), Aluguel).toString(), u"2000");
    // The highest settled number of the document. Zero stands for none settled, as for the unknown
    // document in the next call.
    EXPECT_EQ(chamar(*c, m("MaxParcelaQuitada"), Aluguel).toInteger(), 2);
    EXPECT_EQ(chamar(*c, m("MaxParcelaQuitada"), 99).toInteger(), 0);
    EXPECT_TRUE(chamar(*c, m("AluguelPago"), Locacao, 2).toBool());
    EXPECT_FALSE(chamar(*c, m("AluguelPago"), Locacao, 3).toBool());
    EXPECT_FALSE(chamar(*c, m("AluguelPago"), Locacao, 40).toBool()) << "no rent line of that number";
    // Here the instalment number precedes the rental id. The date comes as day/month/year text,
    // and a number without a rent line gives an empty text.
    EXPECT_EQ(chamar(*c, m("AluguelVencimento"), 4, Locacao).toString(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(chamar(*c, m("AluguelVencimento"), 40, Locacao).toString(), u"");
    // Settled numbers 1 and 2 are missing, as is the bank fee of number 5: otherwise 5 would
    // appear twice.
    EXPECT_EQ(coluna(leitor(chamar(*c, m("AluguelParcelas"), Locacao)), "parcela"),
              (QStringList{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(chamar(*c, m("ContaReceberStatus"), Aluguel).toString(), u"Pendente");

    // Totals of one payable: settled 1 (600), released 2 (600), open 3..
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 201");
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 202");
    EXPECT_EQ(chamar(*c, m("RepasseTotalQuitado"), RepasseA).toString(), u"600");
    EXPECT_EQ(chamar(*c, m("RepasseLiberadoTotalEmAberto"), RepasseA).toString(), u"600");
    // 600 settled and 600 released make 1200, each line counted once. The untouched lines from
    // number 3 on add nothing.
    EXPECT_EQ(chamar(*c, m("RepasseTotalLiberadoOuQuitado"), RepasseA).toString(), u"1200");
    documentoCriar("contapagars", 52, {{"locacao_id", Locacao}, {"proprietario_id", 5}, {"locacao_evento_id", 12}, {"tipodespesa", "EVENTO"}});
    parcelaCriar("contapagar_parcelas", 400, 52, {{"parcela", 5}, {"valorparcela", -60}});
    EXPECT_EQ(chamar(*c, m("TaxaAdmValor"), Locacao, 5).toString(), u"-60");
    EXPECT_EQ(chamar(*c, m("TaxaAdmValor"), Locacao, 6).toString(), u"0");
    // Per owner: owner 6's fee of instalment 5 is his own -40,00, not the first line's -60,00;
    // two lines of one number add up.
    documentoCriar("contapagars", 53, {{"locacao_id", Locacao}, {"proprietario_id", 6}, {"locacao_evento_id", 12}, {"tipodespesa", "EVENTO"}});
    parcelaCriar("contapagar_parcelas", 401, 53, {{"parcela", 5}, {"valorparcela", -40}});
    parcelaCriar("contapagar_parcelas", 402, 52, {{"parcela", 6}, {"valorparcela", -30}});
    parcelaCriar("contapagar_parcelas", 403, 52, {{"parcela", 6}, {"valorparcela", -5.5}});
    // Lists an owner's fee lines as number and amount, such as "6 -35.50". The amount is written
    // with a point here, unlike the comma in the text answers of the total methods.
    const auto taxas = [&](qint32 dono) {
        const DataPacket p = leitor(chamar(*c, m("TaxaAdmParcelasProprietario"), Locacao, dono));
        const int parcela = p.fieldIndex(QStringLiteral("parcela"));
        const int valor = p.fieldIndex(QStringLiteral("valor"));
        QStringList linhas;
        for (const QVariantList &linha : p.rows)
            linhas << linha.value(parcela).toString() + QLatin1Char(' ') + linha.value(valor).value<Currency>().toInvariantText();
        return linhas;
    };
    // Number 6 has two lines, -30 and -5.50, which come back as one row of -35.50.
    EXPECT_EQ(taxas(5), (QStringList{"5 -60.00", "6 -35.50"}));
    EXPECT_EQ(taxas(6), QStringList{"5 -40.00"});
    EXPECT_EQ(taxas(8), QStringList()) << "a person without fee lines";
    EXPECT_EQ(chamar(*c, m("TaxaAdmValor"), Locacao, 5).toString(), u"-60") << "the old reader answers the first owner's line";
}

// Compares how far each deletion reaches over four documents: rent, bonus and the two owners'
// payouts. The cases differ in whether the given number is included and in whose settled lines
// decide what stays.
TEST_P(TServidorLocacaoTest, DeletionRulesKeepSettledInstalments)
{
    locacaoCriar();
    cronogramaInserir();
    // The bonus receivable with a line a month; rent 1-3 and 5 settled, owner 5's payout 1-2.
    documentoCriar("contarecebers", 41, {{"locacao_id", Locacao}, {"locacao_evento_id", 2}, {"tiporeceita", "EVENTO"}});
    // None of the bonus lines is settled, so whatever survives of them does so because of its
    // number or the rent's state, not its own.
    for (int i = 1; i <= 12; ++i)
        parcelaCriar("contareceber_parcelas", 500 + i, 41, {{"parcela", i}, {"valorparcela", -50}});
    // Number 4 is left open between settled ones, so a rule that keeps everything up to the last
    // settled number would fail.
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE contareceber_id = 40 AND parcela IN (1, 2, 3, 5)");
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE contapagar_id = 50 AND parcela IN (1, 2)");
    auto c = clienteNovo();
    // Reads the remaining numbers through the same client, so it sees the deletions while the
    // transaction is still open.
    const auto numeros = [&](const char *metodo, qint32 documento) {
        return coluna(leitor(chamar(*c, m(metodo), documento)), "parcela").join(u',');
    };
    const QString todas = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12");

    // RemoverParcelas includes the given number, so the bonus keeps 1 and 2;
    // DeletarAlugueisApartir starts after it, so the bonus keeps 1, 2 and 3. Settled rents 3 and 5
    // survive both. The next two methods keep the numbers whose rent is settled, 1, 2, 3 and 5,
    // even on lines that are themselves open: one works on rent and bonus, the other on the
    // payouts. The last deletes a single line by its id, number 5 of the second payout.
    const struct {
        const char *caso;
        std::function<void()> chamada;
        QString aluguel, bonus, repasseA, repasseB;
    } casos[] = {
        {"RemoverParcelas(\"15\", \"3\")", [&] { chamar(*c, m("RemoverParcelas"), QStringLiteral("15"), QStringLiteral(" 3")); },
         "1,2,3,5", "1,2", "1,2", "1,2"},
        {"DeletarAlugueisApartir(15, 3)", [&] { chamar(*c, m("DeletarAlugueisApartir"), Locacao, 3); }, "1,2,3,5", "1,2,3", "1,2,3", "1,2,3"},
        {"DeletarAluguelEmAberto(15, 40)", [&] { chamar(*c, m("DeletarAluguelEmAberto"), Locacao, Aluguel); }, "1,2,3,5", "1,2,3,5", todas, todas},
        {"DeletarRepasseEmAberto(15, 40)", [&] { chamar(*c, m("DeletarRepasseEmAberto"), Locacao, Aluguel); }, todas, todas, "1,2,3,5", "1,2,3,5"},
        {"ContaPagarParcelaDeletar(305)", [&] { chamar(*c, m("ContaPagarParcelaDeletar"), 305); }, todas, todas, todas,
         "1,2,3,4,6,7,8,9,10,11,12"},
    };
    for (const auto &caso : casos) {
        // Each case inside the client's transaction, read there and then cancelled.
        chamar(*c, QStringLiteral("TTransacao.Iniciar"));
        caso.chamada();
        EXPECT_EQ(numeros("AluguelBonificacaoParcelas", Aluguel), caso.aluguel) << caso.caso;
        EXPECT_EQ(numeros("AluguelBonificacaoParcelas", 41), caso.bonus) << caso.caso;
        EXPECT_EQ(numeros("RepasseParcelas", RepasseA), caso.repasseA) << caso.caso;
        EXPECT_EQ(numeros("RepasseParcelas", RepasseB), caso.repasseB) << caso.caso;
        chamar(*c, QStringLiteral("TTransacao.Cancelar"));
    }
    // 12 rents and 12 bonus lines, this time read from the database and not through the client.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas").toInt(), 24) << "every case was cancelled";
}

// The bonus is the rental's discount percentage of the given amount, stored as a negative value. A
// rental without a discount and a number without a line must both be left as they are.
TEST_P(TServidorLocacaoTest, BonusRepricingFollowsTheRentalDiscount)
{
    locacaoCriar({{"desconto", 5}});
    // A second rental with discount 0, otherwise set up for the same calls.
    inserir("locacaos", {{"id", 16}, {"imovel_id", 7}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2015, 12, 20)}, {"valorlocacao", 1000},
                         {"vencto1aluguel", QDate(2016, 1, 10)}, {"vigencia", 12}, {"tipogarantia", "Fiador"}, {"desconto", 0}});
    // Both rentals get a bonus line of number 4 on each side, with ids 410 and 420. The starting
    // value -1 shows whether a line was rewritten.
    for (const auto &[documento, locacao] : {std::pair{41, 15}, std::pair{42, 16}}) {
        documentoCriar("contarecebers", documento, {{"locacao_id", locacao}, {"locacao_evento_id", 2}, {"tiporeceita", "EVENTO"}});
        parcelaCriar("contareceber_parcelas", documento * 10, documento, {{"parcela", 4}, {"valorparcela", -1}});
        documentoCriar("contapagars", documento, {{"locacao_id", locacao}, {"locacao_evento_id", 2}, {"proprietario_id", 5}});
        parcelaCriar("contapagar_parcelas", documento * 10, documento, {{"parcela", 4}, {"valorparcela", -1}});
    }
    auto c = clienteNovo();
    chamar(*c, m("BonificacaoCRAtualizarValor"), QStringLiteral("1000"), 15, 4);
    chamar(*c, m("BonificacaoCRAtualizarValor"), QStringLiteral("1000"), 16, 4);
    chamar(*c, m("BonificacaoCRAtualizarValor"), QStringLiteral("1000"), 15, 5);
    // The arguments are amount, rental, owner and number. 5 % of 600.50 is 30.025, stored as
    // -30.03, so the half cent rounds away from zero. Owner 6 in the next call has no bonus line,
    // and owner 5's must not change because of it.
    chamar(*c, m("BonificacaoCPAtualizarValor"), QStringLiteral("600,50"), 15, 5, 4);
    chamar(*c, m("BonificacaoCPAtualizarValor"), QStringLiteral("600,50"), 15, 6, 4);
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 410"), Currency::fromUnits(-50)) << "desconto 5";
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 420"), Currency::fromUnits(-1)) << "desconto 0";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE parcela = 5").toInt(), 0) << "no line: nothing written";
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 410"), Currency::fromCents(-3003)) << "5 % of 600,50";
}

// Covers the methods that write a single field. Amounts and dates are passed as Brazilian text, so
// each check also proves that the text was read correctly.
TEST_P(TServidorLocacaoTest, AmountDateAndStatusUpdates)
{
    locacaoCriar();
    cronogramaInserir();
    // Property 9 gets an ended rental and an active one, while property 10 gets none. The status
    // and last contract checks at the end depend on this.
    inserir("locacaos", {{"id", 12}, {"imovel_id", 9}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2014, 1, 1)}, {"valorlocacao", 900},
                         {"vencto1aluguel", QDate(2014, 1, 10)}, {"vigencia", 12}, {"tipogarantia", "Fiador"}, {"status", "Rescindido"}});
    inserir("locacaos", {{"id", 30}, {"imovel_id", 9}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2015, 1, 1)}, {"valorlocacao", 900},
                         {"vencto1aluguel", QDate(2015, 1, 10)}, {"vigencia", 12}, {"tipogarantia", "Fiador"}, {"status", "Ativo"}});
    // 35 characters, two too many: the suffix added later has 17 and the result is held to 50.
    imovelCriar(9, {{"complemento", QStringLiteral("Bloco B, apartamento 1204, fundos!").leftJustified(35, u'x')}});
    imovelCriar(10);
    inserir("locacao_anexos", {{"id", 3}, {"locacao_id", Locacao}});
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 202");
    auto c = clienteNovo();

    // The date is day first: 10/05/2016 becomes 10 May.
    chamar(*c, m("RepasseAtualizarVencimentoValorParcela"), RepasseA, 3, QStringLiteral("850,00"), QStringLiteral("10/05/2016"));
    EXPECT_EQ(valor("SELECT vencimento FROM contapagar_parcelas WHERE id = 203").toDate(), QDate(2016, 5, 10));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 203"), Currency::fromUnits(850));
    // A settled instalment keeps its amount: the database's guard refuses the change.
    EXPECT_TRUE(erro(*c, m("RepasseAtualizarVencimentoValorParcela"), RepasseA, 2, QStringLiteral("850,00"), QStringLiteral("10/05/2016"))
                    .contains(u"Quitada"));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 202"), Currency::fromUnits(600));
    // The point is a thousands separator, so this is 1234.56. Only the line of owner 6 changes,
    // and owner 5's line of the same number keeps its 850.
    chamar(*c, m("ProprietarioRepasseValorAtualizar"), QStringLiteral("1.234,56"), Locacao, 6, 3);
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 303"), Currency::fromCents(123456));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 203"), Currency::fromUnits(850)) << "the other owner's";
    // These two take the id of a line, not a document and a number.
    chamar(*c, m("ContaReceberValorParcelaAtualizar"), QStringLiteral("999,99"), 104);
    chamar(*c, m("ContaPagarValorParcelaAtualizar"), QStringLiteral("0,01"), 304);
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 104"), Currency::fromCents(99999));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 304"), Currency::fromCents(1));
    chamar(*c, m("ContaReceberAtualizarTotal"), Aluguel, QStringLiteral("12000,5"));
    // The table name is accepted in upper case too.
    chamar(*c, m("FinanceiroAtualizarTotal"), QStringLiteral("CONTAPAGARS"), QStringLiteral("7200"), RepasseA);
    // Besides taking a total, this call marks the payable as settled, which the status check below
    // confirms.
    chamar(*c, m("QuitarContaPagarAtualizarTotal"), QStringLiteral("4800"), RepasseB);
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 40"), Currency::fromCents(1200050));
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 50"), Currency::fromUnits(7200));
    EXPECT_EQ(valor("SELECT status FROM contapagars WHERE id = 51").toString(), u"Quitado");

    chamar(*c, m("TrocaProprietarioImovelAlterar"), 9);
    chamar(*c, m("TrocaProprietarioImovelAlterar"), 10);
    // The old text is cut to 33 characters, losing the exclamation mark and the filler, so that
    // the 17 of the suffix fit whole: 33 + 17 = 50.
    EXPECT_EQ(valor("SELECT complemento FROM imovels WHERE id = 9").toString(),
              QStringLiteral("Bloco B, apartamento 1204, fundos! - Troca de Prop.").left(33) + QStringLiteral(" - Troca de Prop."));
    EXPECT_EQ(valor("SELECT complemento FROM imovels WHERE id = 9").toString().size(), 50);
    EXPECT_EQ(valor("SELECT complemento FROM imovels WHERE id = 10").toString(), u" - Troca de Prop.") << "an empty complement";
    EXPECT_EQ(valor("SELECT inativo FROM imovels WHERE id = 10").toString(), u"Sim");

    // The same request for both properties: property 9 keeps its status because rental 30 is
    // active, although rental 12 has ended, and property 10 takes the new one.
    chamar(*c, m("AlterarStatusImovel"), QStringLiteral("Em reforma"), 9);
    chamar(*c, m("AlterarStatusImovel"), QStringLiteral("Em reforma"), 10);
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 9").toString(), u"Disponível") << "rental 30 is active";
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 10").toString(), u"Em reforma");
    // The apostrophe must be stored as part of the text and not end a string in the statement.
    chamar(*c, m("AlterarStatus"), QStringLiteral("D'Ávila"), 12);
    EXPECT_EQ(valor("SELECT status FROM locacaos WHERE id = 12").toString(), u"D'Ávila");
    chamar(*c, m("ImovelValorAtualizar"), QStringLiteral("1.500,75"), 10);
    EXPECT_EQ(dinheiro("SELECT valorlocacao FROM imovels WHERE id = 10"), Currency::fromCents(150075));
    chamar(*c, m("AnexoExcluir"), 3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM locacao_anexos").toInt(), 0);
    // Property 9 has rentals 12 and 30, and 30 is answered. A property without rentals gives 0.
    EXPECT_EQ(chamar(*c, m("UltimoContratoId"), 9).toInteger(), 30);
    EXPECT_EQ(chamar(*c, m("UltimoContratoId"), 10).toInteger(), 0);
}

TEST_P(TServidorLocacaoTest, CommissionDataAndPayoutRelease)
{
    locacaoCriar();
    cronogramaInserir();
    // Broker 4 was entered first, and broker 1 has the lowest id but another kind. The expected
    // broker 2 is therefore neither the first row nor the lowest id overall.
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 7}, {"corretor_id", 4}, {"colaboradortipo", "Captador"}});
    inserir("imovel_comissaos", {{"id", 2}, {"imovel_id", 7}, {"corretor_id", 2}, {"colaboradortipo", "Captador"}});
    inserir("imovel_comissaos", {{"id", 3}, {"imovel_id", 7}, {"corretor_id", 1}, {"colaboradortipo", "Indicador"}});
    // Owner 6's payout starts at number 4: each payout counts from its own first number.
    banco().execute("DELETE FROM contapagar_parcelas WHERE contapagar_id = 51 AND parcela < 4");
    auto c = clienteNovo();

    const DataPacket dados = leitor(chamar(*c, m("ComissaoDados"), 7, QStringLiteral("Captador")));
    EXPECT_EQ(coluna(dados, "corretor_id"), QStringList{"2"}) << "the lowest broker of the kind";
    EXPECT_EQ(coluna(dados, "endereco"), QStringList{"Rua das Flores"});
    // The quotes are taken as part of the kind, which then matches no broker. One row still comes
    // back, with the broker blank, so a caller cannot take a row as proof that a broker was found.
    EXPECT_EQ(coluna(leitor(chamar(*c, m("ComissaoDados"), 7, QStringLiteral("Captador' OR '1'='1"))), "corretor_id"), QStringList{""});

    // The number given is how far to go beyond the first instalment, so 2 releases three of them.
    // Counting from 1 for both owners would release nothing of the second payout, which starts at
    // 4.
    chamar(*c, m("RepasseLiberarParcelas"), Locacao, 2);
    // Joins the release flags in the order the server returns them, so the texts show position as
    // well as count: 12 entries for the first payout and 9 for the shortened one.
    const auto liberadas = [&](qint32 documento) {
        return coluna(leitor(chamar(*c, m("RepasseParcelas"), documento)), "repasseliberado").join(u',');
    };
    EXPECT_EQ(liberadas(RepasseA), QStringLiteral("Sim,Sim,Sim,Não,Não,Não,Não,Não,Não,Não,Não,Não")) << "numbers 1 to 1 + 2";
    EXPECT_EQ(liberadas(RepasseB), QStringLiteral("Sim,Sim,Sim,Não,Não,Não,Não,Não,Não")) << "numbers 4 to 4 + 2";
}

// Instantiates this suite for both databases, independently of the event suite.
TAVREL_ON_BOTH_DATABASES(TServidorLocacaoTest);

} // namespace
