/*
 * Checks the income-tax server: the owner's share of a rental's taxable events, posting and
 * removal of the tax lines, the choice of the withholding table by date, and lookups of tenant,
 * owner and administration fee. Rows are inserted directly and the methods are then called by name
 * over a client connection. Event 18 marks the tax itself, event 2 the bonus and event 12 the fee,
 * and several expectations depend on those ids. Lookups that find nothing answer 0 or empty text
 * instead of failing.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

namespace {

// Prefixes the method with its server class; the argument must be plain ASCII because it is read
// as Latin-1.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorIR.") + QLatin1String(metodo);
}

class TServidorIRTest : public ServidorFinanceiroTeste {
protected:
    // The bonus choice is a QVariant so that a test can store null, meaning it was never chosen,
    // as distinct from "Sim" and "Não".
    void locacaoCriar(qint32 id, const QVariant &repassarBonificacao)
    {
        inserir("locacaos", {{"id", id}, {"imovel_id", 1}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2016, 1, 1)},
                             {"valorlocacao", 1000}, {"vencto1aluguel", QDate(2016, 2, 10)}, {"vigencia", 30},
                             {"tipogarantia", "Fiador"}, {"repassarbonificacao", repassarBonificacao}});
    }
    // A receivable of the rental's event with one instalment of that number.
    void eventoReceber(qint32 id, qint32 locacao, QVariant evento, qint32 parcela, double valor)
    {
        // The receivable is typed EVENTO even when the event is null. Such a row has to be left
        // out for lack of an event, not because of its type.
        documentoCriar("contarecebers", id, {{"locacao_id", locacao}, {"locacao_evento_id", evento}, {"tiporeceita", "EVENTO"}});
        parcelaCriar("contareceber_parcelas", id, id, {{"parcela", parcela}, {"valorparcela", valor}});
    }
};

TEST_P(TServidorIRTest, OwnersShareOfTheTaxableEvents)
{
    // Event 18 counted in the declaration too, so that only its own exclusion keeps it out.
    banco().execute("UPDATE locacao_eventos SET eventosomardimob = 'Sim' WHERE id = 18");
    // The base is 300, plus the bonus of 40 when it is passed on. So 300 × 50% = 150, 340 × 50% =
    // 170 and 340 × 33.5% = 113.9. Counting the tax line's 25 as well would turn the first result
    // into 162.5.
    const struct {
        const char *repassarBonificacao;
        const char *participacao;
        const char *esperado;
    } casos[] = {
        {"Não", "50", "150"},     // the bonus stays with the agency
        {"Sim", "50", "170"},     // the bonus is passed on
        {"Sim", "33,5", "113,9"}, // not rounded
        {"Sim", "0", "0"},
        {nullptr, "50", "170"},   // never chosen: passed on, as the declaration counts it
    };
    auto c = clienteNovo();
    qint32 locacao = 0;
    for (const auto &caso : casos) {
        // A new rental per case keeps earlier rows out of the sum, and the ids built from l * 10
        // do not collide between cases.
        const qint32 l = ++locacao;
        // A null pointer becomes a null column value; it must not be turned into text first.
        locacaoCriar(l, caso.repassarBonificacao ? QVariant(QString::fromUtf8(caso.repassarBonificacao)) : QVariant());
        eventoReceber(l * 10 + 1, l, 1, 3, 300);    // counted
        eventoReceber(l * 10 + 2, l, 2, 3, 40);     // bonus
        eventoReceber(l * 10 + 3, l, 18, 3, 25);    // the tax itself
        eventoReceber(l * 10 + 4, l, 12, 3, 90);    // not in the declaration
        eventoReceber(l * 10 + 5, l, QVariant(), 3, 1000); // the rent: no event
        eventoReceber(l * 10 + 6, l, 1, 4, 999);    // another instalment
        EXPECT_EQ(chamar(*c, m("ParcelaTotalEventos"), l, 3, QString::fromUtf8(caso.participacao)).toString(),
                  QString::fromUtf8(caso.esperado))
            << (caso.repassarBonificacao ? caso.repassarBonificacao : "(nulo)") << " " << caso.participacao;
    }
    // The percentage is text with a decimal comma, and words are refused with a message rather
    // than taken as zero.
    EXPECT_TRUE(erro(*c, m("ParcelaTotalEventos"), 1, 3, QStringLiteral("cinquenta")).contains(u"não é um número válido"));
}

TEST_P(TServidorIRTest, TaxPostedAndRemovedPerInstalment)
{
    locacaoCriar(1, "Sim");
    documentoCriar("contarecebers", 1, {{"locacao_id", 1}, {"locacao_evento_id", 18}});
    documentoCriar("contapagars", 2, {{"locacao_id", 1}, {"locacao_evento_id", 18}});
    documentoCriar("contarecebers", 3, {{"locacao_id", 1}, {"locacao_evento_id", 1}});
    // Same rental and same number 5, but event 1: an existence check that ignored the event would
    // wrongly answer true below.
    parcelaCriar("contareceber_parcelas", 1, 3, {{"parcela", 5}});
    auto c = clienteNovo();
    EXPECT_FALSE(chamar(*c, m("ExisteIR"), 1, 5).toBool()) << "no event-18 instalment yet";

    parcelaCriar("contareceber_parcelas", 2, 1, {{"parcela", 5}});
    parcelaCriar("contareceber_parcelas", 3, 1, {{"parcela", 6}});
    // The tax has a payable side too, and removing it has to clear both tables for that instalment
    // number.
    parcelaCriar("contapagar_parcelas", 4, 2, {{"parcela", 5}});
    EXPECT_TRUE(chamar(*c, m("ExisteIR"), 1, 5).toBool());
    EXPECT_FALSE(chamar(*c, m("ExisteIR"), 2, 5).toBool());

    // Takes instalments 2 and 4, the receivable and payable lines with number 5. Number 6 and the
    // event 1 line remain, and the three documents are kept even when left without instalments.
    chamar(*c, m("EventoExcluir"), 1, 5);
    EXPECT_FALSE(chamar(*c, m("ExisteIR"), 1, 5).toBool());
    EXPECT_TRUE(chamar(*c, m("ExisteIR"), 1, 6).toBool()) << "another number stays";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagar_parcelas").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 1").toInt(), 1) << "another event stays";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers").toInt() + valor("SELECT COUNT(*) FROM contapagars").toInt(), 3)
        << "the documents stay";
}

// Both ends of a table's validity are included, and a date before the first table gives 0.
TEST_P(TServidorIRTest, WithholdingTableValidOnTheDate)
{
    inserir("impostorendatabelas", {{"id", 3}, {"validode", QDate(2016, 1, 1)}, {"validoate", QDate(2016, 12, 31)}});
    inserir("impostorendatabelas", {{"id", 4}, {"validode", QDate(2017, 1, 1)}, {"validoate", QDate(2017, 12, 31)}});
    auto c = clienteNovo();
    const struct {
        const char *data;
        // 18:00 on the last day must still find table 3. If the hour were compared, it would fall
        // after the validity end and before the next table begins.
        int id;
    } casos[] = {{"01/01/2016", 3}, {"31/12/2016", 3}, {"31/12/2016 18:00:00", 3}, {"01/01/2017", 4}, {"31/12/2015", 0}};
    for (const auto &caso : casos)
        EXPECT_EQ(chamar(*c, m("IRTabelaId"), QString::fromUtf8(caso.data)).toInteger(), caso.id) << caso.data;
    // An ISO date is refused: the method accepts day/month/year text.
    EXPECT_TRUE(erro(*c, m("IRTabelaId"), QStringLiteral("2016-12-31")).contains(u"não é uma data válida"));
}

TEST_P(TServidorIRTest, TenantOwnerAndAdministrationFee)
{
    inserir("inquilinocompradors", {{"id", 8}, {"nomerazao", "Empresa Ltda"}, {"tfj", "J"}});
    inserir("inquilinocompradors", {{"id", 9}, {"nomerazao", "Pessoa"}, {"tfj", "F"}});
    inserir("proprietarios", {{"id", 5}, {"nomerazao", "Dona"}, {"tfj", "F"}});
    inserir("locacao_inquilinos", {{"id", 1}, {"locacao_id", 1}, {"inquilinocomprador_id", 9}});
    // Tenant 8 is linked after tenant 9, so returning the first link would give 9. The person type
    // below follows the same choice: "J" belongs to 8, "F" to 9.
    inserir("locacao_inquilinos", {{"id", 2}, {"locacao_id", 1}, {"inquilinocomprador_id", 8}});
    documentoCriar("contapagars", 1, {{"locacao_id", 1}, {"locacao_evento_id", 12}, {"proprietario_id", 5}});
    documentoCriar("contapagars", 2, {{"locacao_id", 1}, {"locacao_evento_id", 12}, {"proprietario_id", 6}});
    parcelaCriar("contapagar_parcelas", 1, 1, {{"parcela", 2}, {"valorparcela", 80.5}});
    parcelaCriar("contapagar_parcelas", 2, 1, {{"parcela", 2}, {"valorparcela", 19.5}});
    parcelaCriar("contapagar_parcelas", 3, 2, {{"parcela", 2}, {"valorparcela", 70}});
    auto c = clienteNovo();
    EXPECT_EQ(chamar(*c, m("InquilinoId"), 1).toInteger(), 8) << "the lowest tenant id";
    EXPECT_EQ(chamar(*c, m("InquilinoId"), 2).toInteger(), 0);
    EXPECT_EQ(chamar(*c, m("InquilinoTipoPessoa"), 1).toString(), u"J");
    EXPECT_EQ(chamar(*c, m("InquilinoTipoPessoa"), 2).toString(), u"");
    EXPECT_EQ(chamar(*c, m("ProprietarioTipoPessoa"), 5).toString(), u"F");
    // Owner 6 appears on a payable but has no row in proprietarios, so the type is empty text.
    EXPECT_EQ(chamar(*c, m("ProprietarioTipoPessoa"), 6).toString(), u"");
    // The arguments are owner, rental and instalment number. Two lines of owner 5 add up, 80.5 +
    // 19.5 = 100, while the 70 belongs to owner 6.
    EXPECT_EQ(chamar(*c, m("TaxaAdmValor"), 5, 1, 2).toString(), u"100");
    EXPECT_EQ(chamar(*c, m("TaxaAdmValor"), 5, 1, 3).toString(), u"0");
}

// Instantiates the suite, which the parameterised tests need in order to run.
TAVREL_ON_BOTH_DATABASES(TServidorIRTest);

} // namespace
