/*
 * Calls the server's sale-finance methods and checks both what they answer and what they leave in
 * the database. A test seeds documents and instalments straight into the tables, or sends them as
 * JSON records, calls the server through a client and then reads the rows back by SQL. Amounts
 * cross as text with a decimal comma and are compared with stored Currency values, so both ends of
 * the conversion are covered. Several refused calls are followed by a look at the rows, because an
 * error alone does not prove that nothing was written.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "platform/core/Clock.h"
#include "server/shared/ModuloFinanceiroJson.h"

namespace {

// Prefixes the class name for calls over the client, as in "TServidorVenda.TotalRecebido". The
// REST test writes its paths out, since there a slash takes the place of the dot.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorVenda.") + QLatin1String(metodo);
}

class TServidorVendaTest : public ServidorFinanceiroTeste {};

TEST_P(TServidorVendaTest, TotalsOfAReceivableByDueDateAndSettlement)
{
    // Due dates are offsets from today, so the split between overdue and falling due holds on
    // whatever day the test runs.
    const QDate hoje = Clock::today();
    // Receivable 1 gets the four instalments below and receivable 2 none, which gives every total
    // its zero case.
    documentoCriar("contarecebers", 1, {{"venda_id", 1}});
    documentoCriar("contarecebers", 2, {{"venda_id", 1}});
    // Settled; due today; overdue (with charges); future.
    parcelaCriar("contareceber_parcelas", 1, 1, {{"parcela", 1}, {"valorparcela", 100}, {"ok", "Sim"}, {"vencimento", hoje.addDays(-40)},
                                                 {"juros", 9}});
    // The boundary case: an instalment due today still counts as falling due, so its 200,5 belongs
    // in TotalAVencer and not in TotalVencido.
    parcelaCriar("contareceber_parcelas", 2, 1, {{"parcela", 2}, {"valorparcela", 200.5}, {"vencimento", hoje}});
    parcelaCriar("contareceber_parcelas", 3, 1, {{"parcela", 3}, {"valorparcela", 300}, {"vencimento", hoje.addDays(-1)}, {"diferenca", -10},
                                                 {"juros", 3.3}, {"multa", 6}, {"despesaoutra", 7.25}, {"atualizacaomonetaria", 1.1}});
    parcelaCriar("contareceber_parcelas", 4, 1, {{"parcela", 4}, {"valorparcela", 400}, {"vencimento", hoje.addDays(30)}});
    auto c = clienteNovo();

    // Expected sums: 100 + 200,5 + 300 + 400 = 1000,5 in instalments; 200,5 + 400 = 600,5 still to
    // fall due; only yesterday's 300 overdue. The interest of 9 sits on the settled instalment, so
    // the open interest is 3,3 and not 12,3. Totals come as text with a decimal comma, without a
    // thousands separator or trailing zeros.
    const struct {
        const char *metodo;
        const char *comParcelas;
    } casos[] = {
        {"TotalRecebido", "100"},          {"TotalParcelado", "1000,5"},         {"TotalAVencer", "600,5"},
        {"TotalVencido", "300"},           {"TotalDiferencaEmAberto", "-10"},    {"TotalJurosEmAberto", "3,3"},
        {"TotalMultaEmAberto", "6"},       {"TotalDespesas", "7,25"},            {"TotalAtualizacaoMonetariaEmAberto", "1,1"},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(chamar(*c, m(caso.metodo), 1).toString(), QString::fromUtf8(caso.comParcelas)) << caso.metodo;
        EXPECT_EQ(chamar(*c, m(caso.metodo), 2).toString(), u"0") << caso.metodo << " without instalments";
    }
    // Instalments 2, 3 and 4 were seeded without "ok" and count as open; overdue or not makes no
    // difference here.
    EXPECT_EQ(chamar(*c, m("QuantidadeParcelasEmAberto"), 1).toInteger(), 3);
    EXPECT_EQ(chamar(*c, m("QuantidadeParcelasQuitada"), 1).toInteger(), 1);
    EXPECT_EQ(chamar(*c, m("QuantidadeParcelasEmAberto"), 2).toInteger(), 0);
    EXPECT_EQ(chamar(*c, m("ContaReceberParcelaUltimaQuitada"), 1).toInteger(), 1);
    EXPECT_EQ(chamar(*c, m("ContaReceberParcelaUltimaQuitada"), 2).toInteger(), 0);
    // The argument here is the sale's id, not the receivable's as in the totals above: sale 1 owns
    // both receivables, and sale 9 has no rows at all.
    EXPECT_TRUE(chamar(*c, m("ExisteParcelaQuitada"), 1).toBool());
    EXPECT_FALSE(chamar(*c, m("ExisteParcelaQuitada"), 9).toBool()) << "a sale without receivables";
}

TEST_P(TServidorVendaTest, PayoutsReleasedOrPaidAndTheirDeletion)
{
    documentoCriar("contapagars", 1, {{"venda_id", 1}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 5}});
    parcelaCriar("contapagar_parcelas", 1, 1, {{"parcela", 1}, {"valorparcela", 100}, {"ok", "Sim"}});
    parcelaCriar("contapagar_parcelas", 2, 1, {{"parcela", 2}, {"valorparcela", 100}, {"repasseliberado", "Sim"}});
    parcelaCriar("contapagar_parcelas", 3, 1, {{"parcela", 3}, {"valorparcela", 100}, {"repasseliberado", "Não"}});
    auto c = clienteNovo();
    // 100 settled plus 100 released make 200; the third instalment is neither, so it is left out.
    // Payout document 2 does not exist and still totals 0.
    EXPECT_EQ(chamar(*c, m("RepasseTotalLiberadoOuQuitado"), 1).toString(), u"200");
    EXPECT_EQ(chamar(*c, m("RepasseTotalLiberadoOuQuitado"), 2).toString(), u"0");

    // The quote in the text would turn the condition into one that is true for other rows if it
    // were joined into the SQL. The call must end in an error, and the count of 2 after the next
    // call shows that the released open instalment survived it.
    EXPECT_FALSE(erro(*c, m("ContaPagarParcelaDeletarEmAberto"), 1, QStringLiteral("Não' OR 'x'='x")).isEmpty());
    // The text is matched against "repasseliberado", so "Não" removes instalment 3 alone.
    chamar(*c, m("ContaPagarParcelaDeletarEmAberto"), 1, QStringLiteral("Não"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagar_parcelas").toInt(), 2) << "the released open one stays";
    // With a null string the deletion is no longer limited to one release state: the released
    // instalment 2 goes too, while the settled one is still protected.
    chamar(*c, m("ContaPagarParcelaDeletarEmAberto"), 1, QString());
    EXPECT_EQ(valor("SELECT id FROM contapagar_parcelas").toInt(), 1) << "only the settled one stays";
}

TEST_P(TServidorVendaTest, OverRestAsOverTcp)
{
    documentoCriar("contapagars", 1, {{"venda_id", 1}, {"tipodespesa", "REPASSE"}});
    parcelaCriar("contapagar_parcelas", 1, 1, {{"parcela", 1}, {"valorparcela", 100}, {"ok", "Sim"}});
    parcelaCriar("contapagar_parcelas", 2, 1, {{"parcela", 2}, {"valorparcela", 100}, {"repasseliberado", "Sim"}});
    HttpTestClient h = rest();
    // In the REST answer the total is a quoted JSON string, as it is text over TCP. The id follows
    // the method name as a path segment.
    EXPECT_TRUE(obter(h, QStringLiteral("TServidorVenda/RepasseTotalLiberadoOuQuitado/1")).contains("\"200\""));
    // Arguments become path segments in the order of the method's parameters: first the amount,
    // with its decimal comma, then the document's id. The one call must store the total and mark
    // the document as settled.
    obter(h, QStringLiteral("TServidorVenda/QuitarContaPagarAtualizarTotal/1234,56/1"));
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 1"), Currency::fromCents(123456));
    EXPECT_EQ(valor("SELECT status FROM contapagars WHERE id = 1").toString(), u"Quitado");
}

TEST_P(TServidorVendaTest, AmountsAndStatusesAreBound)
{
    documentoCriar("contarecebers", 1);
    documentoCriar("contapagars", 2);
    parcelaCriar("contareceber_parcelas", 1, 1, {{"ok", "Sim"}, {"valorparcela", 10}});
    parcelaCriar("contapagar_parcelas", 2, 2, {{"valorparcela", 10}});
    // Two sales of property 7, the later one rescinded, so that UltimoContratoId can be seen to
    // pick 9 over the active 4.
    inserir("vendas", {{"id", 4}, {"imovel_id", 7}, {"status", "Ativo"}});
    inserir("vendas", {{"id", 9}, {"imovel_id", 7}, {"status", "Rescindido"}});
    imovelCriar(7);
    auto c = clienteNovo();

    // The amount is accepted with or without the thousands point: "1.234,56" and "1234,56" both
    // store 123456 cents.
    chamar(*c, m("QuitarContaReceberAtualizarTotal"), QStringLiteral("1.234,56"), 1);
    chamar(*c, m("QuitarContaPagarAtualizarTotal"), QStringLiteral("1234,56"), 2);
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 1"), Currency::fromCents(123456));
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 2"), Currency::fromCents(123456));
    EXPECT_EQ(valor("SELECT status FROM contapagars WHERE id = 2").toString(), u"Quitado");
    EXPECT_EQ(chamar(*c, m("ContaReceberStatus"), 1).toString(), u"Quitado");
    EXPECT_EQ(chamar(*c, m("ContaReceberStatus"), 77).toString(), u"");

    // Both calls send the same new value, but only an open instalment takes it. Receivable
    // instalment 1 was seeded with "ok" = "Sim" and keeps its 10, while payable instalment 2 is
    // open and goes to 99,90.
    chamar(*c, m("ContaReceberParcelaValorAtualizar"), QStringLiteral("99,9"), 1);
    chamar(*c, m("ContaPagarParcelaValorAtualizar"), QStringLiteral("99,9"), 2);
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 1"), Currency::fromUnits(10)) << "settled: kept";
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 2"), Currency::fromCents(9990));
    // The id comes first here and the amount second, the reverse of the calls above. Text that is
    // no amount must be reported, not stored as zero.
    EXPECT_TRUE(erro(*c, m("ContaReceberTotalAtualizar"), 1, QStringLiteral("mil")).contains(u"não é um valor válido"));

    // The apostrophe has to reach the column unchanged, which it does only when the status travels
    // as a bound value.
    chamar(*c, m("AlterarStatus"), QStringLiteral("D'Ávila"), 4);
    EXPECT_EQ(valor("SELECT status FROM vendas WHERE id = 4").toString(), u"D'Ávila");
    chamar(*c, m("ImovelAlterarStatus"), QStringLiteral("Vendido"), 7);
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 7").toString(), u"Vendido");
    EXPECT_EQ(chamar(*c, m("UltimoContratoId"), 7).toInteger(), 9) << "whatever its status";
    // A property without any sale answers 0, so callers can tell it from a real contract id.
    EXPECT_EQ(chamar(*c, m("UltimoContratoId"), 8).toInteger(), 0);
    // ContaReceber takes its id as text, so the server has to check that the text is a number
    // before using it.
    EXPECT_TRUE(erro(*c, m("ContaReceber"), QStringLiteral("1 OR 1=1")).contains(u"não é um número"));
}

// Builds a complete receivable of 1234,50 that the server accepts. FCadastroIdNome names the
// column that FCadastroId is written to; it is in upper case here and must still end up as 3 in
// inquilinocomprador_id. No account plan is set, which the check for a stored 0 relies on. The
// malformed-record test starts from the same record and spoils it.
TContaReceber receber(qint32 id, const QString &documento)
{
    TContaReceber r;
    r.FId = id;
    r.FCadastroIdNome = QStringLiteral("INQUILINOCOMPRADOR_ID");
    r.FCadastroId = 3;
    r.FVendaId = 1;
    r.FDocumento = documento;
    r.FDataEmissao = QDate(2016, 6, 1);
    r.FDataCompetencia = QDate(2016, 6, 1);
    r.FValor = Currency::fromCents(123450);
    r.FFinanciamentoSaldoDevedor = Currency::fromCents(123450);
    r.FTipoReceita = QStringLiteral("FINANCIAMENTO");
    return r;
}

TEST_P(TServidorVendaTest, ASalesFinanceGeneratedInATransactionAndCancelledLeavesNothing)
{
    auto c = clienteNovo();
    // Writes one receivable and one payable, each with an instalment. The documents go first
    // because the instalments refer to them by the ids 10 and 20, which the caller chooses. It
    // runs twice with the same ids, so the first run must be gone entirely before the second.
    const auto gerar = [&] {
        chamar(*c, m("GerarContaReceber"), FinanceiroParaJson(receber(10, QStringLiteral("Contrato 7 - Tabela Única"))));
        TContaReceberParcela p;
        p.FContaReceberId = 10;
        p.FParcela = 1;
        p.FVencimento = QDate(2016, 7, 10);
        p.FValorParcela = Currency::fromCents(123450);
        p.FEventoDescricao = QStringLiteral("Prestação (1/1) ação");
        chamar(*c, m("GerarContaReceberParcela"), FinanceiroParaJson(p));
        TContaPagar pagar;
        pagar.FId = 20;
        pagar.FCadastroIdNome = QStringLiteral("proprietario_id");
        pagar.FCadastroId = 5;
        pagar.FVendaId = 1;
        pagar.FDocumento = QStringLiteral("Repasse");
        pagar.FDataEmissao = QDate(2016, 6, 1);
        pagar.FDataCompetencia = QDate(2016, 6, 1);
        pagar.FTipoDespesa = QStringLiteral("REPASSE");
        chamar(*c, m("GerarContaPagar"), FinanceiroParaJson(pagar));
        TContaPagarParcela pp;
        pp.FContaPagarId = 20;
        pp.FParcela = 1;
        pp.FVencimento = QDate(2016, 7, 15);
        pp.FValorParcela = Currency::fromCents(74070);
        pp.FRetencaoHonorario = Currency::fromCents(105);
        chamar(*c, m("GerarContaPagarParcela"), FinanceiroParaJson(pp));
    };

    // The transaction is opened on the same client that gerar uses, so all four writes fall inside
    // it and one Cancelar has to undo them together.
    chamar(*c, QStringLiteral("TTransacao.Iniciar"));
    gerar();
    chamar(*c, QStringLiteral("TTransacao.Cancelar"));
    // All four tables are counted, since a single write made outside the transaction would leave a
    // row in just one of them.
    for (const char *tabela : {"contarecebers", "contareceber_parcelas", "contapagars", "contapagar_parcelas"})
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;

    chamar(*c, QStringLiteral("TTransacao.Iniciar"));
    gerar();
    chamar(*c, QStringLiteral("TTransacao.Finalizar"));
    // The accents and the text in brackets went through JSON and the database, so an exact match
    // here proves that the encoding survived both.
    EXPECT_EQ(valor("SELECT documento FROM contarecebers WHERE id = 10").toString(), u"Contrato 7 - Tabela Única");
    EXPECT_EQ(valor("SELECT inquilinocomprador_id FROM contarecebers WHERE id = 10").toInt(), 3);
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 10"), Currency::fromCents(123450));
    EXPECT_EQ(dinheiro("SELECT financiamentosaldodevedor FROM contarecebers WHERE id = 10"), Currency::fromCents(123450));
    EXPECT_EQ(valor("SELECT eventodescricao FROM contareceber_parcelas").toString(), u"Prestação (1/1) ação");
    // toInt gives 0 for NULL as well as for a stored 0, so the isNull check on the next line is
    // what tells the two apart.
    EXPECT_EQ(valor("SELECT planoconta_id FROM contarecebers WHERE id = 10").toInt(), 0);
    EXPECT_FALSE(valor("SELECT planoconta_id FROM contarecebers WHERE id = 10").isNull()) << "a receivable writes 0";
    EXPECT_TRUE(valor("SELECT planoconta_id FROM contapagars WHERE id = 20").isNull()) << "a payable writes NULL";
    EXPECT_EQ(dinheiro("SELECT retencaohonorario FROM contapagar_parcelas"), Currency::fromCents(105));

    // Row sets come back as an encoded DataPacket and have to be decoded first. The position of
    // "valorparcela" is checked as well as its presence, so reordering the selected columns breaks
    // this test.
    const DataPacket parcelas = ValueCodec<DataPacket>::fromCbor(chamar(*c, m("ContaReceberParcelas"), 10));
    EXPECT_EQ(coluna(parcelas, 0).size(), 1);
    EXPECT_EQ(parcelas.fieldIndex(QStringLiteral("valorparcela")), 1);
    // The "1" is the sale's id: the receivable found has id 10 and FVendaId 1.
    EXPECT_EQ(coluna(ValueCodec<DataPacket>::fromCbor(chamar(*c, m("ContaReceber"), QStringLiteral("1"))), QStringLiteral("documento")),
              QStringList{QStringLiteral("Contrato 7 - Tabela Única")});
}

TEST_P(TServidorVendaTest, AMalformedRecordWritesNothing)
{
    auto c = clienteNovo();
    TContaReceber r = receber(11, QStringLiteral("X"));
    // Taken before the record is spoilt on the next line, so that the second case below differs
    // from a valid record only in its type name.
    const QString certo = FinanceiroParaJson(r);
    // A column name that is not one of the person columns. It must be refused by name, because it
    // would otherwise decide which column the insert writes to.
    r.FCadastroIdNome = QStringLiteral("senha");
    const struct {
        QString parametro;
        const char *mensagem;
    } casos[] = {
        {QStringLiteral("{não é json"), ""},
        {QString(certo).replace(QStringLiteral("ModuloFinanceiro.TContaReceber"), QStringLiteral("ModuloFinanceiro.TContaPagar")), "TContaPagar"},
        {FinanceiroParaJson(r), "Campo de cadastro inválido"},
    };
    for (const auto &caso : casos) {
        const QString mensagem = erro(*c, m("GerarContaReceber"), caso.parametro);
        EXPECT_FALSE(mensagem.isEmpty()) << caso.mensagem;
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.mensagem))) << mensagem.toStdString();
    }
    // One count after all the cases is enough: the table started empty, so any refused record that
    // got through would show.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers").toInt(), 0);
}

TEST_P(TServidorVendaTest, ARepricingIsWrittenWholeOrNotAtAll)
{
    // Instalment 10 is settled and 20 is released, so neither may be repriced; 11, 12 and 21 are
    // open and may.
    documentoCriar("contarecebers", 1, {{"valor", 300}});
    documentoCriar("contapagars", 2, {{"tipodespesa", "REPASSE"}, {"valor", 200}});
    parcelaCriar("contareceber_parcelas", 10, 1, {{"parcela", 1}, {"valorparcela", 100}, {"ok", "Sim"}});
    parcelaCriar("contareceber_parcelas", 11, 1, {{"parcela", 2}, {"valorparcela", 100}});
    parcelaCriar("contareceber_parcelas", 12, 1, {{"parcela", 3}, {"valorparcela", 100}});
    parcelaCriar("contapagar_parcelas", 20, 2, {{"parcela", 2}, {"valorparcela", 100}, {"retencaohonorario", 8}, {"repasseliberado", "Sim"}});
    parcelaCriar("contapagar_parcelas", 21, 2, {{"parcela", 3}, {"valorparcela", 100}, {"retencaohonorario", 8}, {"repasseliberado", "Não"}});
    auto c = clienteNovo();
    // Four figures that together show any write: both instalment sums and both document totals.
    // They start at 300, 216 (two times 100 + 8), 300 and 200.
    const auto estado = [this] {
        return QStringList{valor("SELECT SUM(valorparcela) FROM contareceber_parcelas").toString(),
                           valor("SELECT SUM(valorparcela + retencaohonorario) FROM contapagar_parcelas").toString(),
                           valor("SELECT valor FROM contarecebers WHERE id = 1").toString(),
                           valor("SELECT valor FROM contapagars WHERE id = 2").toString()};
    };
    const QStringList antes = estado();
    // A settled instalment, a released payout instalment, or a malformed list: nothing is written.
    const struct {
        // Where a list mixes good and bad entries, the good one stands first. In the first case a
        // server that wrote as it read would already have put instalment 11 at 103,70 and the sum
        // at 303,70 before meeting the settled 10. In the second, 11 and 21 both precede the
        // released 20. An entry without an amount, or with id 0, makes the whole list invalid.
        const char *lista, *mensagem;
    } recusas[] = {
        {R"({"receber": [[11, "103,70"], [10, "103,70"]]})", "A parcela 10 do contas a receber não está em aberto."},
        {R"({"receber": [[11, "103,70"]], "pagar": [[21, "103,70", "8,30"], [20, "103,70", "8,30"]]})",
         "A parcela 20 do repasse não está em aberto."},
        {R"({"receber": [[11, "mil"]]})", "não é um valor válido"},
        {R"({"receber": [[11]]})", "Lista de parcelas inválida."},
        {R"({"receber": [[0, "1,00"]]})", "Lista de parcelas inválida."},
        {"[não é json", "Lista de parcelas inválida."},
    };
    for (const auto &r : recusas) {
        EXPECT_TRUE(erro(*c, m("ParcelasValoresAtualizar"), QString::fromUtf8(r.lista)).contains(QString::fromUtf8(r.mensagem))) << r.lista;
        EXPECT_EQ(estado(), antes) << r.lista;
    }

    // Entries are [id, amount] for receivables and totals, and [id, amount, retained fee] for
    // payouts. The totals are sent by the caller and include the untouched instalments: 100 +
    // 103,70 + 103,70 = 307,40 and 100 + 103,70 = 203,70.
    chamar(*c, m("ParcelasValoresAtualizar"),
           QStringLiteral(R"({"receber": [[11, "103,70"], [12, "103,70"]], "pagar": [[21, "103,70", "8,30"]],)"
                          R"( "totaisReceber": [[1, "307,40"]], "totaisPagar": [[2, "203,70"]]})"));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 12"), Currency::fromCents(10370));
    EXPECT_EQ(dinheiro("SELECT retencaohonorario FROM contapagar_parcelas WHERE id = 21"), Currency::fromCents(830));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 20"), Currency::fromUnits(100)) << "released: kept";
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 1"), Currency::fromCents(30740));
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 2"), Currency::fromCents(20370));
}

TEST_P(TServidorVendaTest, ATransferredContractIsRescindedAndFreesItsPropertyOnlyWhileActiveOrSettled)
{
    imovelCriar(7);
    // Marked as sold first, so that the change to "Disponível" at the end can only come from the
    // transfer.
    banco().execute("UPDATE imovels SET status = 'Vendido' WHERE id = 7");
    inserir("vendas", {{"id", 4}, {"imovel_id", 7}, {"status", "Ativo"}});
    inserir("vendas", {{"id", 5}, {"imovel_id", 7}, {"status", "Rescindido"}});
    auto c = clienteNovo();
    // Both refusals come before the valid call and must leave the property as it was. Sale 5
    // shares property 7 with the active sale 4, so freeing the property by mistake would show at
    // once.
    EXPECT_TRUE(erro(*c, m("TransferenciaEncerrar"), 5).contains(u"Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo'"));
    EXPECT_TRUE(erro(*c, m("TransferenciaEncerrar"), 77).contains(u"Venda não encontrada."));
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 7").toString(), u"Vendido");
    chamar(*c, m("TransferenciaEncerrar"), 4);
    EXPECT_EQ(valor("SELECT status FROM vendas WHERE id = 4").toString(), u"Rescindido");
    // The caller passes only the sale's id; the type and reason of the rescission are texts the
    // server fills in.
    EXPECT_EQ(valor("SELECT tiporescisao FROM vendas WHERE id = 4").toString(), u"Por Inadimplência (Imóvel Desocupado)");
    EXPECT_EQ(valor("SELECT motivorescisao FROM vendas WHERE id = 4").toString(), u"Este contrato foi transferido para outro comprador.");
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 7").toString(), u"Disponível");
}

// A TEST_P suite runs only once it is instantiated with its parameters, so the tests above depend
// on this line.
TAVREL_ON_BOTH_DATABASES(TServidorVendaTest);

} // namespace
