/*
 * Exercises the server methods that receivables and payables share: totals and settled status of
 * documents, lookups by contract or person, deletion, bank entries and the guard on settled
 * instalments. The client sends table and column names, even a whole query, as arguments, so a
 * good part of the checks is about which of them the server accepts. Each test creates its rows,
 * opens its own connection and compares the reply or the stored row. The guard test depends on its
 * order, since its steps build on the switch and the row that earlier ones left.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "server/shared/TotaisEmAberto.h"

namespace {

// Table names as the client sends them. A document table has to come with its own instalment
// table: contarecebers together with contapagar_parcelas is refused.
const QString Receber = QStringLiteral("contarecebers");
const QString ReceberParcelas = QStringLiteral("contareceber_parcelas");
const QString Pagar = QStringLiteral("contapagars");
const QString PagarParcelas = QStringLiteral("contapagar_parcelas");

QString m(const char *metodo)
{
    return QStringLiteral("TServidorContaReceberPagar.") + QLatin1String(metodo);
}

class TServidorContaReceberPagarTest : public ServidorFinanceiroTeste {};

TEST_P(TServidorContaReceberPagarTest, TotalsOfADocument)
{
    // Document 10 stays without instalments, the edge case that the totals and the settled checks
    // below come back to.
    documentoCriar(Receber, 10);
    documentoCriar(Receber, 11);
    parcelaCriar(ReceberParcelas, 1, 11, {{"valorparcela", 1000}, {"ok", "Sim"}});
    parcelaCriar(ReceberParcelas, 2, 11, {{"valorparcela", 234.5}, {"parcela", 2}});
    auto c = clienteNovo();

    EXPECT_EQ(chamar(*c, m("ValorTotalPago"), Receber, ReceberParcelas, 10).toString(), u"0") << "no instalments";
    EXPECT_EQ(chamar(*c, m("ValorTotalParcelado"), Receber, ReceberParcelas, 10).toString(), u"0");
    // Just the settled 1000 counts as paid, while the total below takes in the open 234,50 as
    // well.
    EXPECT_EQ(chamar(*c, m("ValorTotalPago"), Receber, ReceberParcelas, 11).toString(), u"1000");
    EXPECT_EQ(chamar(*c, m("ValorTotalParcelado"), Receber, ReceberParcelas, 11).toString(), u"1234,5");

    EXPECT_FALSE(chamar(*c, m("VerificarUltimaParcelaQuitada"), Receber, ReceberParcelas, 11).toBool());
    // A document without instalments has none open, so it passes as settled.
    EXPECT_TRUE(chamar(*c, m("VerificarUltimaParcelaQuitada"), Receber, ReceberParcelas, 10).toBool());
    EXPECT_FALSE(chamar(*c, m("VerificarContaQuitada"), Receber, 11).toBool());
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 2");
    EXPECT_TRUE(chamar(*c, m("VerificarUltimaParcelaQuitada"), Receber, ReceberParcelas, 11).toBool());
    // Works on document 11 alone: 10, which has no open instalment either, keeps 'Pendente'.
    chamar(*c, m("AtualizarStatusQuitado"), Receber, QStringLiteral("ID"), 11);
    EXPECT_TRUE(chamar(*c, m("VerificarContaQuitada"), Receber, 11).toBool());
    EXPECT_EQ(valor("SELECT status FROM contarecebers WHERE id = 10").toString(), u"Pendente");

    // A settlement run's documents at once: only those settled by now and not yet "Quitado" change and
    // are answered, in the order given.
    documentoCriar(Receber, 12);
    parcelaCriar(ReceberParcelas, 3, 12, {{"valorparcela", 50}});
    // 12 still has an open instalment, 11 is already 'Quitado', and 10, with no instalments,
    // changes now. Given twice, it is answered once.
    EXPECT_EQ(chamar(*c, m("StatusQuitadoAtualizar"), Receber, ReceberParcelas, QStringLiteral("12,11,10,10")).toString(), u"10");
    EXPECT_EQ(valor("SELECT status FROM contarecebers WHERE id = 12").toString(), u"Pendente");
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 3");
    // The space after the comma is accepted, and 10 drops out because the call above already
    // changed it.
    EXPECT_EQ(chamar(*c, m("StatusQuitadoAtualizar"), Receber, ReceberParcelas, QStringLiteral("12, 10")).toString(), u"12");
    EXPECT_EQ(valor("SELECT status FROM contarecebers WHERE id = 12").toString(), u"Quitado");
}

TEST_P(TServidorContaReceberPagarTest, DocumentNumbersOfTheInstalmentsOfAContract)
{
    // Null, empty and purely verbal texts do not count as a document number; one text with a
    // number in it among the instalments is enough for true.
    const struct {
        QVariantList documentos;
        bool esperado;
    } casos[] = {
        {{QVariant(), QVariant()}, false},
        {{QString(), QStringLiteral("Recibo")}, false},
        {{QStringLiteral("Dinheiro"), QStringLiteral("nosso nº 00012345")}, true},
    };
    auto c = clienteNovo();
    qint32 locacao = 0;
    for (const auto &caso : casos) {
        ++locacao;
        documentoCriar(Receber, locacao, {{"locacao_id", locacao}});
        for (int i = 0; i < caso.documentos.size(); ++i)
            parcelaCriar(ReceberParcelas, locacao * 10 + i, locacao, {{"parcela", i + 1}, {"documentoparcela", caso.documentos[i]}});
        EXPECT_EQ(chamar(*c, m("VerificarDocumentoParcela"), Receber, QStringLiteral("LOCACAO_ID"), locacao).toBool(), caso.esperado)
            << caso.documentos[1].toString().toStdString();
    }
    // Contract 3 is the one that answered true for the receivables, so the table sent decides
    // where the search looks.
    EXPECT_FALSE(chamar(*c, m("VerificarDocumentoParcela"), Pagar, QStringLiteral("LOCACAO_ID"), 3).toBool())
        << "the payables of the contract have none";
}

TEST_P(TServidorContaReceberPagarTest, SettledInstalmentsKeepAContractsDocuments)
{
    documentoCriar(Receber, 1, {{"venda_id", 7}});
    documentoCriar(Receber, 2, {{"venda_id", 7}});
    documentoCriar(Receber, 3, {{"venda_id", 8}});
    parcelaCriar(ReceberParcelas, 11, 1);
    parcelaCriar(ReceberParcelas, 21, 2);
    // The settled instalment is what blocks the deletion for sale 8 below.
    parcelaCriar(ReceberParcelas, 31, 3, {{"ok", "Sim"}});
    auto c = clienteNovo();

    // True means that nothing is settled yet: sale 7 has open instalments alone and answers true,
    // while sale 8 has a settled one and answers false. Reading the name the other way round would
    // invert a caller's decision.
    EXPECT_TRUE(chamar(*c, m("VerificarParcelasQuitadas"), Receber, QStringLiteral("VENDA_ID"), 7).toBool());
    EXPECT_FALSE(chamar(*c, m("VerificarParcelasQuitadas"), Receber, QStringLiteral("VENDA_ID"), 8).toBool());

    EXPECT_TRUE(erro(*c, m("ExcluirContaReceber"), QStringLiteral("VENDA_ID"), 8).contains(u"'quitados'"));
    // The refused call has to leave the instalment in place, not just report an error.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 3").toInt(), 1);

    chamar(*c, m("ExcluirContaReceber"), QStringLiteral("VENDA_ID"), 7);
    // What remains is document 3 of sale 8; both documents of sale 7 are gone.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas").toInt(), 1) << "the instalments went with their documents";

    // A payable without instalments: deletion must also work when there are none to remove.
    documentoCriar(Pagar, 4, {{"venda_id", 7}});
    chamar(*c, m("ExcluirContaPagar"), QStringLiteral("VENDA_ID"), 7);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagars").toInt(), 0);
}

TEST_P(TServidorContaReceberPagarTest, DocumentAlreadyRegisteredForThePerson)
{
    // The quote in the number would break a statement built by joining text.
    documentoCriar(Receber, 5, {{"inquilinocomprador_id", 42}, {"documento", "ALUGUEL D'OURO 01"}});
    auto c = clienteNovo();
    const QString chave = QStringLiteral("INQUILINOCOMPRADOR_ID");

    // The answer is JSON with the id and the key column, the name in lower case and the values as
    // texts. When nothing matches it is an empty text, not an empty object.
    EXPECT_EQ(chamar(*c, m("VerificarDocumento"), chave, Receber, QStringLiteral("ALUGUEL D'OURO 01"), 42).toString(),
              u"{\"id\":\"5\",\"inquilinocomprador_id\":\"42\"}");
    EXPECT_EQ(chamar(*c, m("VerificarDocumento"), chave, Receber, QStringLiteral("ALUGUEL D'OURO 01"), 43).toString(), u"");
    EXPECT_EQ(chamar(*c, m("VerificarDocumento"), chave, Receber, QStringLiteral("' OR '1'='1"), 42).toString(), u"")
        << "the document is a value, never SQL";
}

TEST_P(TServidorContaReceberPagarTest, OpenItemsTotalsOfThePeriod)
{
    const QDate hoje(2016, 6, 15);
    // Fixes today for the test, because the overdue total depends on it.
    FixedClock relogio(hoje);
    documentoCriar(Receber, 1);
    documentoCriar(Receber, 2, {{"locacao_evento_id", 13}});
    // Each amount has a digit place of its own, so a sum shows which instalments went in: 111 is
    // the three overdue ones, 1000 falls due today and 5000 tomorrow.
    const struct {
        QDate vencimento;
        double valor;
    } parcelas[] = {{hoje.addDays(-8), 100}, {hoje.addDays(-7), 10}, {hoje.addDays(-1), 1}, {hoje, 1000}, {hoje.addDays(1), 5000}};
    qint32 id = 0;
    for (const auto &p : parcelas)
        parcelaCriar(ReceberParcelas, ++id, 1, {{"vencimento", p.vencimento}, {"valorparcela", p.valor}});
    parcelaCriar(ReceberParcelas, ++id, 2, {{"vencimento", hoje.addDays(-1)}, {"valorparcela", 77}}); // an event: not counted
    // Settled, so it belongs in none of the sums.
    parcelaCriar(ReceberParcelas, ++id, 1, {{"vencimento", hoje.addDays(-1)}, {"valorparcela", 88}, {"ok", "Sim"}});

    auto c = clienteNovo();
    // As the screen sends it: its lines with line breaks, the final ";" included.
    const QString consulta = TotalGradeRecebimentoAberto().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString inicio = BrFormat::date(hoje.addDays(-30));
    const auto vencido = [&](const QDate &fim) { return chamar(*c, m("ValorTotalVencido"), consulta, inicio, BrFormat::date(fim)).toString(); };
    // An end of today or later is cut to yesterday, so the 1000 due today is not overdue: 100 + 10
    // + 1 = 111. An earlier end is kept and is itself included: up to seven days ago the sum is
    // 100 + 10 = 110.
    EXPECT_EQ(vencido(hoje.addDays(1)), u"111") << "tomorrow ends yesterday";
    EXPECT_EQ(vencido(hoje), u"111") << "today ends yesterday";
    EXPECT_EQ(vencido(hoje.addDays(-7)), u"110") << "last week is kept";
    // The open total has no such cut and runs to the end given: 111 + 1000 + 5000 = 6111.
    EXPECT_EQ(chamar(*c, m("ValorTotalEmAberto"), consulta, inicio, BrFormat::date(hoje.addDays(1))).toString(), u"6111");

    // Joined with spaces instead of line breaks, the query is still recognised. With no payables
    // the total is 0.
    const QString pagar = TotalGradePagamentoAberto().join(u' ');
    EXPECT_EQ(chamar(*c, m("ValorTotalEmAberto"), pagar, inicio, BrFormat::date(hoje)).toString(), u"0");
}

TEST_P(TServidorContaReceberPagarTest, ClientNamesOutsideTheFixedSetsAreRefused)
{
    documentoCriar(Receber, 1);
    auto c = clienteNovo();
    // A valid date, so that the cases with a foreign query fail on the query itself. The last case
    // turns this round, with a known query and a start date in ISO form.
    const QString hoje = BrFormat::date(Clock::today());
    // The calls run while the array is being filled, so all of them are done before the loop looks
    // at the messages.
    const struct {
        QString recusa;
        const char *mensagem;
    } casos[] = {
        {erro(*c, m("ValorTotalPago"), QStringLiteral("usuarios"), ReceberParcelas, 1), "Nome de tabela financeira inválido"},
        {erro(*c, m("ValorTotalPago"), Receber, PagarParcelas, 1), "Nome de tabela de parcelas inválido"},
        {erro(*c, m("ValorTotalPago"), Receber, QString(), 1), "Nome de tabela de parcelas inválido"},
        {erro(*c, m("VerificarDocumento"), QStringLiteral("senha"), Receber, QStringLiteral("x"), 1), "Campo de cadastro inválido"},
        {erro(*c, m("AtualizarStatusQuitado"), Receber, QStringLiteral("1=1 OR id"), 1), "Campo chave inválido"},
        {erro(*c, m("StatusQuitadoAtualizar"), Receber, ReceberParcelas, QStringLiteral("1 OR 1=1")), "não é um código válido"},
        {erro(*c, m("StatusQuitadoAtualizar"), Receber, PagarParcelas, QStringLiteral("1")), "Nome de tabela de parcelas inválido"},
        {erro(*c, m("ExcluirContaReceber"), QStringLiteral("status"), 1), "Campo chave inválido"},
        {erro(*c, m("VerificarParcelasQuitadas"), QStringLiteral("contareceber_parcelas"), QStringLiteral("ID"), 1),
         "Nome de tabela financeira inválido"},
        {erro(*c, m("TriggerAlterarServidor"), QStringLiteral("Desabilitar"), QStringLiteral("Firebird"), Receber),
         "Nome de tabela de parcelas inválido"},
        {erro(*c, m("ValorTotalEmAberto"), QStringLiteral("SELECT SUM(valor) AS valorparcela FROM contacorrente_lancamentos"),
                hoje, hoje),
         "Consulta de totais não reconhecida"},
        {erro(*c, m("ValorTotalEmAberto"), TotalGradeRecebimentoAberto().join(u' ') + QStringLiteral(" OR 1=1"), hoje, hoje),
         "Consulta de totais não reconhecida"},
        {erro(*c, m("ValorTotalEmAberto"), TotalGradeRecebimentoAberto().join(u' '), QStringLiteral("2016-01-01"), hoje),
         "não é uma data válida"},
    };
    for (const auto &caso : casos)
        EXPECT_TRUE(caso.recusa.contains(QString::fromUtf8(caso.mensagem))) << caso.recusa.toStdString();
    // The key "1=1 OR id" would have matched this document had it been used as SQL, so its status
    // shows that the refusal came before any update.
    EXPECT_EQ(valor("SELECT status FROM contarecebers WHERE id = 1").toString(), u"Pendente");
}

TEST_P(TServidorContaReceberPagarTest, BankEntryValueAndRemoval)
{
    contaCorrenteCriar(1);
    lancamentoCriar(9, 1, {{"valor", -153}});
    auto c = clienteNovo();
    EXPECT_EQ(chamar(*c, m("LancamentoValor"), 9).toString(), u"-153");
    // An entry that does not exist is worth 0, so a caller cannot tell it from an entry of 0,00.
    EXPECT_EQ(chamar(*c, m("LancamentoValor"), 10).toString(), u"0");
    chamar(*c, m("LancamentoExcluir"), 9);
    // An invalid QVariant means here that no row came back.
    EXPECT_FALSE(valor("SELECT id FROM contacorrente_lancamentos WHERE id = 9").isValid());
}

TEST_P(TServidorContaReceberPagarTest, SaleInstalmentInterval)
{
    inserir("venda_parcelamentos", {{"id", 1}, {"venda_id", 4}, {"nometabela", "Bloco A"}, {"intervaloparcela", 6}});
    auto c = clienteNovo();
    EXPECT_EQ(chamar(*c, m("VendaIntervaloParcela"), 4, QStringLiteral("Bloco A")).toInteger(), 6);
    // 0 is the answer when the sale has no instalment plan under that table name.
    EXPECT_EQ(chamar(*c, m("VendaIntervaloParcela"), 4, QStringLiteral("Bloco B")).toInteger(), 0);
}

TEST_P(TServidorContaReceberPagarTest, TheGuardOfSettledInstalmentsIsSwitchedForTheCallingSessionOnly)
{
    documentoCriar(Pagar, 1);
    parcelaCriar(PagarParcelas, 1, 1, {{"ok", "Sim"}, {"valorparcela", 150}});
    banco().execute("UPDATE usuarios SET administrador = 'Sim'"); // raw SQL is an administrator's
    // Two connections, because the switch has to hold for one session and leave the other as it
    // was.
    auto estorno = clienteNovo();
    auto outra = clienteNovo();
    // Tries to change the instalment's amount and reopen it in one statement. The result is the
    // error text, empty when the update went through; a success leaves ok at 'Não'.
    const auto alterar = [](RemoteConnection &c, int valorParcela) {
        return erro(c, QStringLiteral("TServidorUtils.ExecutarQuery"),
                    QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = %1, ok = 'Não' WHERE id = 1").arg(valorParcela));
    };
    EXPECT_FALSE(alterar(*estorno, 140).isEmpty()) << "the guard is on";

    chamar(*estorno, m("TriggerAlterarServidor"), QStringLiteral("Desabilitar"), QStringLiteral("MySQL"), PagarParcelas);
    EXPECT_FALSE(alterar(*outra, 130).isEmpty()) << "another session keeps the guard";
    EXPECT_EQ(alterar(*estorno, 140), u"");
    // The update above reopened the instalment. Unless it is settled again, the next attempt would
    // not touch a settled one and would prove nothing about the guard.
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 1");

    // The guard is still off from the earlier call, and an unknown word keeps it so. The database
    // named differs between the calls on this one connection, and the switch follows the word all
    // the same.
    chamar(*estorno, m("TriggerAlterarServidor"), QStringLiteral("Qualquer"), QStringLiteral("Firebird"), PagarParcelas);
    EXPECT_EQ(alterar(*estorno, 141), u"") << "another word changes nothing";
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 1");
    chamar(*estorno, m("TriggerAlterarServidor"), QStringLiteral("Habilitar"), QStringLiteral("Firebird"), PagarParcelas);
    EXPECT_FALSE(alterar(*estorno, 142).isEmpty()) << "on again";
    // 141 is the last amount that got through, so the refused 142 changed nothing.
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 1"), Currency::fromUnits(141));
}

TAVREL_ON_BOTH_DATABASES(TServidorContaReceberPagarTest);

} // namespace
