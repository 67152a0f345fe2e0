/*
 * Drives the server's bank account, entry and cash flow methods through a client connection and
 * checks both the replies and the rows left in the database. Rows come first, from the fixture's
 * helpers or a direct update, then the client calls, and the results are read back by SQL. Order
 * matters in the transfer test, because the generated counter-entry is part of the last balance it
 * asks for.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "server/shared/ModuloFinanceiroJson.h"

namespace {

class TServidorContaCorrenteTest : public ServidorFinanceiroTeste {};

TEST_P(TServidorContaCorrenteTest, AccountsForPaymentMeans)
{
    auto c = clienteNovo();
    // The same name twice must give two accounts, so the name is no key and a caller has to keep
    // the id it receives.
    const qint64 a = chamar(*c, QStringLiteral("TServidorContaCorrente.CriarContaCorrente"), QStringLiteral("Dinheiro")).toInteger();
    const qint64 b = chamar(*c, QStringLiteral("TServidorContaCorrente.CriarContaCorrente"), QStringLiteral("Dinheiro")).toInteger();
    EXPECT_NE(a, b);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrentes WHERE conta = 'Dinheiro' AND fluxocaixa = 'Sim' AND banco_id = 10").toInt(), 2);
    // 27 characters, over the limit of 15; the count that follows shows that the refused call
    // inserted nothing.
    EXPECT_TRUE(erro(*c, QStringLiteral("TServidorContaCorrente.CriarContaCorrente"), QStringLiteral("Cartão de crédito parcelado"))
                    .contains(u"de 1 a 15 caracteres"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrentes").toInt(), 2);

    // Both accounts were created with 'Sim', so reading 'Não' proves that the call wrote to this
    // one.
    chamar(*c, QStringLiteral("TServidorContaCorrente.AtualizarStatusFluxoCaixa"), qint32(a));
    EXPECT_EQ(valor("SELECT fluxocaixa FROM contacorrentes WHERE id = :id", {{"id", a}}).toString(), u"Não");
}

TEST_P(TServidorContaCorrenteTest, TransferCounterEntryAndBalanceBefore)
{
    contaCorrenteCriar(1);
    contaCorrenteCriar(2);
    // Ids the counter-entry's generator does not give.
    lancamentoCriar(1001, 2, {{"data", QDate(2016, 3, 9)}, {"valor", 40}});
    lancamentoCriar(1002, 2, {{"data", QDate(2016, 3, 10)}, {"valor", 2.5}});
    auto c = clienteNovo();
    const QString m = QStringLiteral("TServidorContaCorrenteLancamento.");

    TContaCorrenteLancamento l;
    l.FContaCorrenteId = 2;
    l.FData = QDate(2016, 3, 11);
    l.FOperacao = QStringLiteral("Transferência");
    l.FDocumento = QStringLiteral("Nº 5");
    l.FValor = Currency::fromCents(123450);
    l.FHistorico = QStringLiteral("Transferência da conta Poupança Conceição");
    chamar(*c, m + QStringLiteral("TransferenciaGerarParcela"), FinanceiroParaJson(l));
    EXPECT_EQ(valor("SELECT historico FROM contacorrente_lancamentos WHERE data = :d", {{"d", QDate(2016, 3, 11)}}).toString(),
              u"Transferência da conta Poupança Conceição");
    EXPECT_EQ(valor("SELECT operacao FROM contacorrente_lancamentos WHERE data = :d", {{"d", QDate(2016, 3, 11)}}).toString(), u"Transferência");
    EXPECT_EQ(dinheiro("SELECT valor FROM contacorrente_lancamentos WHERE data = :d", {{"d", QDate(2016, 3, 11)}}), Currency::fromCents(123450));
    // JSON of another type is refused and writes nothing: the count stays at the two seeded
    // entries plus the counter-entry.
    EXPECT_FALSE(erro(*c, m + QStringLiteral("TransferenciaGerarParcela"), QStringLiteral("{\"type\":\"x\"}")).isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrente_lancamentos").toInt(), 3);

    // The balance sums what lies strictly before the moment. For 10/03 alone that is the 40 of
    // 09/03; at 08:00 the 2,50 dated 10/03 counts too, giving 42,5; on 12/03 the transfer joins
    // in, 40 + 2,50 + 1234,50 = 1277.
    const struct {
        const char *momento;
        const char *saldo;
    } casos[] = {{"09/03/2016", "0"}, {"10/03/2016", "40"}, {"10/03/2016 08:00:00", "42,5"}, {"12/03/2016", "1277"}};
    for (const auto &caso : casos)
        EXPECT_EQ(chamar(*c, m + QStringLiteral("SaldoAnterior"), 2, QString::fromLatin1(caso.momento)).toString(), QString::fromLatin1(caso.saldo))
            << caso.momento;
    // 1002 is an entry's id, not an account's: the reply leads from the entry to its account, 2.
    const DataPacket conta = ValueCodec<DataPacket>::fromCbor(chamar(*c, m + QStringLiteral("InformacaoContaCorrente"), 1002));
    EXPECT_EQ(coluna(conta, QStringLiteral("contacorrente_id")), QStringList{QStringLiteral("2")});
}

TEST_P(TServidorContaCorrenteTest, OpenEventSumsOfARentalInstalment)
{
    // Event 20 is an administered payment the tenant is charged for; 19 is not charged to the tenant.
    banco().execute("UPDATE locacao_eventos SET pagamentoadministrado = 'Sim' WHERE id = 19");
    // 30 counts, being charged to the tenant; 15 does not, as event 19 is administered and not
    // charged; -4 of that same event counts because it is negative; 100 is settled and 1000 has no
    // event. The sum is 30 - 4 = 26.
    const struct {
        qint32 id;
        QVariant evento;
        double valor;
        const char *ok;
    } linhas[] = {{1, 20, 30, "Não"}, {2, 19, 15, "Não"}, {3, 19, -4, "Não"}, {4, 1, 100, "Sim"}, {5, QVariant(), 1000, "Não"}};
    for (const auto &l : linhas) {
        documentoCriar("contapagars", l.id, {{"locacao_id", 8}, {"locacao_evento_id", l.evento}, {"tipodespesa", "EVENTO"}, {"proprietario_id", 5}});
        parcelaCriar("contapagar_parcelas", l.id, l.id, {{"parcela", 2}, {"valorparcela", l.valor}, {"ok", l.ok}});
    }
    auto c = clienteNovo();
    EXPECT_EQ(chamar(*c, QStringLiteral("TServidorFluxoCaixa.SomarEventosContaPagar"), 8, 5, 2, QStringLiteral("proprietario_id"),
                     QStringLiteral("EVENTO"))
                  .toString(),
              u"26");
    // No receivable exists here, and the sum is still the text "0", not an empty one.
    EXPECT_EQ(chamar(*c, QStringLiteral("TServidorFluxoCaixa.SomarEventosContaReceber"), 8, 5, 2, QStringLiteral("proprietario_id"),
                     QStringLiteral("EVENTO"))
                  .toString(),
              u"0");
}

TAVREL_ON_BOTH_DATABASES(TServidorContaCorrenteTest);

} // namespace
