/*
 * Seeds receivable rows straight into the database, calls server methods by name over a client
 * connection, then checks the reply or the rows left behind. Rental cases go through linha, which
 * writes a document and its instalment as a pair; the others build documents and instalments one
 * by one. Calls within a test share the same rows, so a deletion or update changes what later
 * expectations see, and their order matters. Money comes back as text with a decimal comma, while
 * stored amounts are compared in cents.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "platform/core/Clock.h"

namespace {

// Builds the "Class.method" name that chamar and erro take as the remote method. QLatin1String
// reads the argument byte by byte, so it must stay plain ASCII.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorContaReceber.") + QLatin1String(metodo);
}

// Same as m, but for the class whose methods receive the table or column name as an argument, such
// as "contarecebers".
QString rp(const char *metodo)
{
    return QStringLiteral("TServidorContaReceberPagar.") + QLatin1String(metodo);
}

class TServidorContaReceberTest : public ServidorFinanceiroTeste {
protected:
    // A receivable of the rental: rent (no event) or an event's, with one instalment of that number.
    // A settled one may name the bank entry it was received on.
    void linha(qint32 id, qint32 locacao, int evento, qint32 parcela, double valor, const char *ok = "Não", QDate vencimento = QDate(2016, 1, 10),
               const QVariant &lancamento = {})
    {
        // An evento of 0 is stored as a null locacao_evento_id and turns the line into rent. Any
        // other number sets both the event and the EVENTO type, so the two columns cannot
        // disagree.
        documentoCriar("contarecebers", id, {{"locacao_id", locacao}, {"locacao_evento_id", evento ? QVariant(evento) : QVariant()},
                                             {"tiporeceita", evento ? "EVENTO" : "LOCACAO"}, {"inquilinocomprador_id", 3}});
        parcelaCriar("contareceber_parcelas", id, id,
                     {{"parcela", parcela}, {"valorparcela", valor}, {"ok", ok}, {"vencimento", vencimento}, {"contacorrente_lancamento_id", lancamento}});
    }
};

// Asks whether instalment 1 is the last one open in a document where the others vary. A document
// with no other instalment answers false, so having nothing left to settle is not enough.
TEST_P(TServidorContaReceberTest, LastOpenInstalment)
{
    const struct {
        const char *caso;
        QStringList outras; // ok of the other instalments
        bool esperado;
    } casos[] = {
        {"a single instalment", {}, false},
        {"all others settled", {"Sim", "Sim"}, true},
        {"a mix", {"Sim", "Não"}, false},
        {"all others open", {"Não"}, false},
    };
    // One connection serves the four cases. Rows written after it opens are still seen by its
    // calls, because each case seeds its document before asking.
    auto c = clienteNovo();
    qint32 conta = 0;
    for (const auto &caso : casos) {
        documentoCriar("contarecebers", ++conta);
        parcelaCriar("contareceber_parcelas", conta * 10, conta, {{"parcela", 1}});
        // Ids are spaced by ten per document, so case 2 uses 20 for the instalment asked about and
        // 21 and 22 for the others. The spacing holds while a case has fewer than ten others.
        for (int i = 0; i < caso.outras.size(); ++i)
            parcelaCriar("contareceber_parcelas", conta * 10 + i + 1, conta, {{"parcela", i + 2}, {"ok", caso.outras[i]}});
        EXPECT_EQ(chamar(*c, m("UltimaParcelaEmAberto"), 1, conta).toBool(), caso.esperado) << caso.caso;
    }
}

TEST_P(TServidorContaReceberTest, ARentCarriesNoEventLineReceivedApart)
{
    // Rent 5 open: a line received apart, on an entry of its own, is not the rent's to carry; one
    // settled on no entry (a receipt of 0,00) and an open one are. Rent 6 received on entry 800: the
    // line received with it counts, one received apart does not.
    const QDate dia(2016, 1, 10);
    linha(8, 7, 0, 5, 1000);
    linha(9, 7, 31, 5, 40, "Sim", dia, 600);
    linha(10, 7, 32, 5, 15, "Sim", dia);
    linha(11, 7, 33, 5, 25);
    linha(12, 7, 0, 6, 1000, "Sim", dia, 800);
    linha(13, 7, 31, 6, 40, "Sim", dia, 800);
    linha(14, 7, 32, 6, 15, "Sim", dia, 900);
    auto c = clienteNovo();

    EXPECT_EQ(chamar(*c, m("LocacaoValorTotal"), 7, 5, QStringLiteral("LOCACAO")).toString(), u"40");
    EXPECT_EQ(chamar(*c, m("LocacaoValorTotal"), 7, 6, QStringLiteral("LOCACAO")).toString(), u"40");
}

// Runs the rental's event lines through totals, bonus lookup, two deletions and two updates. Each
// deletion narrows the rows for the next count, so the blocks cannot be reordered without
// recomputing the numbers.
TEST_P(TServidorContaReceberTest, EventsAndBonusesOfARentalInstalment)
{
    // Due dates are set relative to the current day because the bonus check compares with today;
    // fixed dates would change the outcome as time passes.
    const QDate hoje = Clock::today();
    linha(1, 7, 0, 3, 1000);
    linha(2, 7, 1, 3, 33.33, "Sim");
    linha(3, 7, 18, 3, -10.1);
    linha(4, 7, 2, 3, -50, "Não", hoje);            // bonus due today: counts
    linha(5, 7, 2, 4, -50, "Não", hoje.addDays(1)); // due tomorrow: not yet
    linha(6, 7, 2, 2, -50, "Sim", hoje.addDays(-9)); // settled
    linha(7, 7, 12, 4, -5);
    auto c = clienteNovo();

    EXPECT_EQ(chamar(*c, m("LocacaoValorTotal"), 7, 3, QStringLiteral("LOCACAO")).toString(), u"-26,77");
    EXPECT_EQ(chamar(*c, m("LocacaoValorTotal"), 7, 9, QStringLiteral("LOCACAO")).toString(), u"0");
    EXPECT_EQ(chamar(*c, m("BonificacaoValor"), 7, 3).toString(), u"-50");
    // A missing bonus comes back as empty text, whereas LocacaoValorTotal answers "0" for an
    // instalment without lines. Callers must tell the two apart.
    EXPECT_EQ(chamar(*c, m("BonificacaoValor"), 7, 9).toString(), u"");

    EXPECT_TRUE(chamar(*c, m("VerificarBonificacao"), 7).toBool());
    chamar(*c, m("ExcluirParcela"), 7);
    EXPECT_FALSE(chamar(*c, m("VerificarBonificacao"), 7).toBool());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id IN (4, 5, 6)").toInt(), 2)
        << "the future and the settled bonus stay";

    // Instalment 3 of every event document goes, settled or not; the rent and other numbers stay.
    chamar(*c, rp("ExcluirEvento"), QStringLiteral("contarecebers"), QStringLiteral("contareceber_parcelas"), QStringLiteral("TIPORECEITA"), 7, 3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE parcela = 3").toInt(), 1);
    EXPECT_EQ(valor("SELECT contareceber_id FROM contareceber_parcelas WHERE parcela = 3").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas").toInt(), 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers").toInt(), 7) << "the documents stay";

    // The amount travels as Brazilian text: the point separates thousands and the comma decimals,
    // so "1.100,5" must be stored as 1100.50. Rental and instalment number pick the row, and by
    // now the rent is the one left with number 3.
    chamar(*c, m("AtualizarValorParcelaLocacao"), QStringLiteral("1.100,5"), 7, 3);
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 1"), Currency::fromCents(110050));
    chamar(*c, m("AtualizarDescricaoEvento"), QStringLiteral("Aluguel março"), 7, 3);
    EXPECT_EQ(valor("SELECT eventodescricao FROM contareceber_parcelas WHERE id = 1").toString(), u"Aluguel março");
}

// Covers lookups by document text and by instalment number. The apostrophe in the name would break
// a statement that pasted the text in unquoted, and column names are passed in both upper and
// lower case.
TEST_P(TServidorContaReceberTest, DocumentsOfAPerson)
{
    documentoCriar("contarecebers", 1, {{"documento", "D'Ávila 1"}, {"inquilinocomprador_id", 3}});
    documentoCriar("contarecebers", 2, {{"documento", "D'Ávila 1"}, {"inquilinocomprador_id", 3}});
    documentoCriar("contarecebers", 3, {{"documento", "D'Ávila 1"}, {"inquilinocomprador_id", 3}, {"locacao_evento_id", 1}});
    parcelaCriar("contareceber_parcelas", 1, 1, {{"documentoparcela", "123-4"}, {"ok", "Sim"}, {"valorparcela", 80}, {"parcela", 2}});
    parcelaCriar("contareceber_parcelas", 2, 2, {{"documentoparcela", "123-4"}});
    auto c = clienteNovo();

    // Documents 1, 2 and 3 carry the same text for person 3, and the reply is a single JSON object
    // for id 1 with its values as strings. Another person with that text gets empty text.
    EXPECT_EQ(chamar(*c, rp("VerificarDocumento"), QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("contarecebers"),
                     QStringLiteral("D'Ávila 1"), 3)
                  .toString(),
              u"{\"id\":\"1\",\"inquilinocomprador_id\":\"3\"}");
    EXPECT_EQ(chamar(*c, rp("VerificarDocumento"), QStringLiteral("inquilinocomprador_id"), QStringLiteral("contarecebers"),
                     QStringLiteral("D'Ávila 1"), 4)
                  .toString(),
              u"");
    // The last argument is the document being edited, so it is not reported as a duplicate of
    // itself.
    const DataPacket duplicados = ValueCodec<DataPacket>::fromCbor(
        chamar(*c, m("VerificarDocumentoDuplicado"), QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("D'Ávila 1"), 3, 1));
    EXPECT_EQ(coluna(duplicados, 0), QStringList{QStringLiteral("2")}) << "not itself, not an event's";
    EXPECT_EQ(duplicados.fieldIndex(QStringLiteral("documento")), 2);
    // A return's our number comes without the check digit; a shorter number or a wildcard is not it.
    for (const auto &[documento, parcelas] : {std::pair{"123-4", QStringList{QStringLiteral("2")}}, std::pair{"123", QStringList{QStringLiteral("2")}},
                                              std::pair{"12", QStringList{}}, std::pair{"1_3", QStringList{}}, std::pair{"%", QStringList{}}}) {
        const DataPacket quitadas =
            ValueCodec<DataPacket>::fromCbor(chamar(*c, m("VerificarDocumentoParcelasQuitadas"), QString::fromLatin1(documento)));
        // Instalment 2 has the same "123-4" but is open, so the settled instalment numbered 2 is
        // the one row returned.
        EXPECT_EQ(coluna(quitadas, QStringLiteral("parcela")), parcelas) << documento;
    }
    // Numbers kept as year + five digits: the five digits find it in any year, nothing else does.
    documentoCriar("contarecebers", 4, {{"documento", "Boleto 748"}, {"inquilinocomprador_id", 3}});
    parcelaCriar("contareceber_parcelas", 3, 4, {{"documentoparcela", "2500123-7"}, {"ok", "Sim"}, {"valorparcela", 90}, {"parcela", 5}});
    for (const auto &[numero, parcelas] : {std::pair{"123", QStringList{QStringLiteral("5")}}, std::pair{"00123", QStringList{QStringLiteral("5")}},
                                           std::pair{"124", QStringList{}}, std::pair{"2500123", QStringList{}}, std::pair{"1_3", QStringList{}},
                                           std::pair{"%", QStringList{}}, std::pair{"", QStringList{}}}) {
        const DataPacket quitadas =
            ValueCodec<DataPacket>::fromCbor(chamar(*c, m("VerificarDocumentoAnoParcelasQuitadas"), QString::fromLatin1(numero)));
        // "123" is matched as "00123" against the digits after the year in "2500123-7". The
        // earlier "123-4" instalment has no year prefix and does not turn up here.
        EXPECT_EQ(coluna(quitadas, QStringLiteral("parcela")), parcelas) << numero;
    }

    EXPECT_EQ(chamar(*c, rp("TotalQuitado"), QStringLiteral("contareceber_parcelas"), QStringLiteral("CONTARECEBER_ID"), 1).toString(), u"80");
    // Document 2 has an instalment, but it is open, so the settled total is "0" and not empty
    // text.
    EXPECT_EQ(chamar(*c, rp("TotalQuitado"), QStringLiteral("contareceber_parcelas"), QStringLiteral("contareceber_id"), 2).toString(), u"0");
    chamar(*c, rp("ExcluirParcela"), QStringLiteral("contarecebers"), 1, 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 1").toInt(), 0) << "settled too";
}

// Document 1 mixes one settled and two open instalments, so each check shows which of them a
// recalculation touches.
TEST_P(TServidorContaReceberTest, BalanceAndValuesOfASalesPlan)
{
    documentoCriar("contarecebers", 1, {{"venda_id", 4}, {"documento", "12-Tabela A"}});
    parcelaCriar("contareceber_parcelas", 1, 1, {{"parcela", 1}, {"ok", "Sim"}, {"financiamentoamortizacao", 100}, {"valorparcela", 150}});
    parcelaCriar("contareceber_parcelas", 2, 1, {{"parcela", 2}, {"financiamentoamortizacao", 110.5}, {"valorparcela", 150}});
    parcelaCriar("contareceber_parcelas", 3, 1, {{"parcela", 3}, {"financiamentoamortizacao", 120}, {"valorparcela", 150}});
    auto c = clienteNovo();
    chamar(*c, m("SaldoDevedorAtualizar"), 1);
    // The outstanding balance adds the amortisation of the open instalments, 110.50 + 120 =
    // 230.50; the settled 100 is left out, and so is the larger valorparcela.
    EXPECT_EQ(dinheiro("SELECT financiamentosaldodevedor FROM contarecebers WHERE id = 1"), Currency::fromCents(23050));
    chamar(*c, m("VendaParcelamentoValorAtualizar"), QStringLiteral("12-Tabela A"), QStringLiteral("175,25"), 4, 1);
    // The new 175.25 goes to the two open instalments, while the settled one keeps 150: 150 + 2 ×
    // 175.25 = 500.50.
    EXPECT_EQ(dinheiro("SELECT SUM(valorparcela) FROM contareceber_parcelas"), Currency::fromCents(15000 + 2 * 17525));
    EXPECT_FALSE(chamar(*c, m("VerificarParcelasQuitadas"), 4).toBool());
    EXPECT_TRUE(chamar(*c, m("VerificarParcelasQuitadas"), 5).toBool()) << "a sale without receivables";
    const DataPacket documento = ValueCodec<DataPacket>::fromCbor(chamar(*c, m("InformacaoDocumento"), 1));
    EXPECT_EQ(coluna(documento, 0), QStringList{QStringLiteral("4")});
    // Checks the column's position as well as its presence, so reordering the query's columns
    // fails here.
    EXPECT_EQ(ValueCodec<DataPacket>::fromCbor(chamar(*c, m("InformacaoChaveEstrangeira"), 1)).fieldIndex(QStringLiteral("proprietario_id")), 5);
}

// A TEST_P body runs only once its suite is instantiated; without this line the tests above would
// compile but not execute.
TAVREL_ON_BOTH_DATABASES(TServidorContaReceberTest);

} // namespace
