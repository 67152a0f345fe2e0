#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "server/shared/ModuloFinanceiroJson.h"

namespace {

class FinanceiroRecusasTest : public ServidorFinanceiroTeste {
protected:
    // Every finance row, to show that a refused call changed nothing.
    QString retrato()
    {
        QStringList linhas;
        for (const char *sql : {"SELECT id, valorparcela, ok FROM contareceber_parcelas ORDER BY id",
                                "SELECT id, valorparcela, ok FROM contapagar_parcelas ORDER BY id",
                                "SELECT id, valor, status FROM contarecebers ORDER BY id", "SELECT id, valor, status FROM contapagars ORDER BY id"}) {
            Reader r = banco().query(QString::fromLatin1(sql));
            while (r.next())
                linhas << r.value(0).toString() + u' ' + r.value(1).toString() + u' ' + r.value(2).toString();
        }
        return linhas.join(u';');
    }
};

TEST_P(FinanceiroRecusasTest, RefusedBeforeAnyStatementRuns)
{
    documentoCriar("contarecebers", 1, {{"venda_id", 3}, {"documento", "7-A"}, {"locacao_id", 2}, {"tiporeceita", "EVENTO"}, {"locacao_evento_id", 1}});
    documentoCriar("contapagars", 2, {{"venda_id", 3}, {"locacao_id", 2}});
    parcelaCriar("contareceber_parcelas", 1, 1, {{"valorparcela", 100}, {"vencimento", QDate(2016, 5, 1)}});
    parcelaCriar("contapagar_parcelas", 2, 2, {{"valorparcela", 100}});
    const QString antes = retrato();
    TContaPagar pagar;
    pagar.FCadastroIdNome = QStringLiteral("proprietario_id");
    const QString rp = QStringLiteral("TServidorContaReceberPagar.");
    const QString ar = QStringLiteral("TServidorAtualizarRecebimento.");
    auto c = clienteNovo();
    const struct {
        const char *caso;
        QString mensagem;
        const char *esperado;
    } casos[] = {
        {"a table outside the set", erro(*c, rp + "ExcluirParcela", QStringLiteral("usuarios"), 1, 1), "Nome de tabela financeira inválido"},
        {"a kind column of the other table",
         erro(*c, rp + "ExcluirEvento", QStringLiteral("contarecebers"), QStringLiteral("contareceber_parcelas"), QStringLiteral("tipodespesa"), 2, 1),
         "Campo de tipo financeiro inválido"},
        {"a key not of the instalment table",
         erro(*c, rp + "TotalQuitado", QStringLiteral("contareceber_parcelas"), QStringLiteral("contapagar_id"), 1), "Campo chave inválido"},
        {"a person key outside the set",
         erro(*c, QStringLiteral("TServidorFluxoCaixa.SomarEventosContaPagar"), 2, 1, 1, QStringLiteral("id) OR (1=1"), QStringLiteral("EVENTO")),
         "Campo de cadastro inválido"},
        {"a charge other than fine or interest", erro(*c, ar + "ValorEvento", 2, 1, QStringLiteral("MULTA ='Sim' OR cobrarjuros")),
         "Cobrança inválida"},
        {"a comma factor",
         erro(*c, ar + "ReajustarValorParcelaJuros", 3, QStringLiteral("1"), QStringLiteral("1,01"), QStringLiteral("7-A"), QStringLiteral("01/01/2016")),
         "ponto decimal"},
        {"a factor that is no number",
         erro(*c, ar + "ReajustarValorParcelaIndiceReajuste", 3, QStringLiteral("1.01 WHERE 1=1"), QStringLiteral("7-A"), QStringLiteral("01/01/2016")),
         "não é um número válido"},
        {"a free total statement",
         erro(*c, rp + "ValorTotalEmAberto", QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM contapagar_parcelas"),
              QStringLiteral("01/01/2016"), QStringLiteral("31/12/2016")),
         "não reconhecida"},
        {"a record of the wrong class", erro(*c, QStringLiteral("TServidorVenda.GerarContaReceber"), FinanceiroParaJson(pagar)), "TContaPagar"},
        {"a release mark outside Sim and Não",
         erro(*c, QStringLiteral("TServidorContaPagar.BeneficiarioRepasseLiberar"), 1, 2, QStringLiteral("Talvez")), "inválida"},
    };
    for (const auto &caso : casos)
        EXPECT_TRUE(caso.mensagem.contains(QString::fromUtf8(caso.esperado))) << caso.caso << ": " << caso.mensagem.toStdString();
    EXPECT_EQ(retrato(), antes);
}

TEST_P(FinanceiroRecusasTest, AMultiStatementWriteRollsBackWhole)
{
    documentoCriar("contarecebers", 1, {{"venda_id", 3}});
    parcelaCriar("contareceber_parcelas", 1, 1);
    parcelaCriar("contareceber_parcelas", 2, 1, {{"parcela", 2}});
    // The instalments go first; the documents' own delete fails.
    falhaProvocar("contarecebers", "DELETE");
    auto c = clienteNovo();
    EXPECT_TRUE(erro(*c, QStringLiteral("TServidorContaReceberPagar.ExcluirContaReceber"), QStringLiteral("VENDA_ID"), 3).contains(u"falha provocada"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers").toInt(), 1);
}

TEST_P(FinanceiroRecusasTest, AFailedReadjustmentChangesNoInstalment)
{
    documentoCriar("contarecebers", 1, {{"venda_id", 3}, {"documento", "7-A"}});
    parcelaCriar("contareceber_parcelas", 1, 1, {{"valorparcela", 100}, {"vencimento", QDate(2016, 2, 1)}});
    parcelaCriar("contareceber_parcelas", 2, 1, {{"valorparcela", 100}, {"vencimento", QDate(2016, 3, 1)}, {"parcela", 2}});
    // The second instalment's update fails.
    if (tipo() == DatabaseKind::MySQL)
        banco().execute("CREATE TRIGGER falha_segunda BEFORE UPDATE ON contareceber_parcelas FOR EACH ROW "
                        "BEGIN IF NEW.id = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END");
    else {
        banco().execute("CREATE EXCEPTION falha_segunda 'falha provocada'");
        banco().execute("CREATE TRIGGER falha_segunda FOR contareceber_parcelas BEFORE UPDATE AS BEGIN "
                        "IF (NEW.id = 2) THEN EXCEPTION falha_segunda; END");
    }
    auto c = clienteNovo();
    EXPECT_TRUE(erro(*c, QStringLiteral("TServidorAtualizarRecebimento.ReajustarValorParcelaIndiceReajuste"), 3, QStringLiteral("1.1"),
                     QStringLiteral("7-A"), QStringLiteral("01/01/2016"))
                    .contains(u"falha provocada"));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 1"), Currency::fromUnits(100));
}

TAVREL_ON_BOTH_DATABASES(FinanceiroRecusasTest);

} // namespace
