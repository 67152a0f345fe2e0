// The readjustment of custom sale plans on a real database: a year of compound interest and index,
// and a PRICE block applied at its date.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/ReajustePlanoVenda.h"

namespace {

class ReajustePlanoVendaTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        ReceberTeste::SetUp();
        if (IsSkipped())
            return;
        inserir("indicereajustes", {{"id", 1}, {"nome", "Índice"}, {"nomeabreviado", "IDX"}, {"institutopublicador", "Instituto"}, {"diapublicacao", 10}});
        // Every rate of 2015 and 2016 0 %, but January and February 2016 (0,5 and 0,4).
        static const char *const meses[] = {"janeiro", "fevereiro", "marco", "abril", "maio", "junho",
                                            "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
        for (int ano : {2015, 2016}) {
            QVariantMap linha{{"id", ano}, {"indicereajuste_id", 1}, {"ano", ano}};
            for (int i = 0; i < 12; ++i)
                linha.insert(QLatin1String(meses[i]), ano == 2016 && i == 0 ? 0.5 : ano == 2016 && i == 1 ? 0.4 : 0.0);
            inserir("indicereajuste_taxas", linha);
        }
        inserir("vendas", {{"id", 3}, {"modofinanciamento", "Tabela personalizada"}, {"priceaplicada", "Não"}, {"contratonumero", 7},
                           {"indicereajuste_id", 1}, {"reajusteapos", 12}});
    }
    // The sale's document of a block with open instalments 1..24 of 1.000,00 from January 2016.
    void documentoCriarBloco(qint32 id, const QString &documento)
    {
        documentoCriar("contarecebers", id, {{"venda_id", 3}, {"documento", documento}, {"tiporeceita", "FINANCIAMENTO"}});
        for (int i = 1; i <= 24; ++i)
            parcelaCriar("contareceber_parcelas", id * 100 + i, id, {{"parcela", i}, {"valorparcela", 1000}, {"vencimento", QDate(2016, 1, 10).addMonths(i - 1)}});
    }
    Currency parcela(qint32 id) { return dinheiro(QStringLiteral("SELECT valorparcela FROM contareceber_parcelas WHERE id = %1").arg(id)); }
};

TEST_P(ReajustePlanoVendaTest, AYearOfInterestAndIndexOnceAndTheDateMoves)
{
    inserir("venda_parcelamentos", {{"id", 1}, {"venda_id", 3}, {"nometabela", "A"}, {"basecalculotaxa", "Juros compostos + índice (à aplicar)"},
                                    {"taxajuros", 1.0}, {"indicereajuste_id", 1}, {"reajusteproximo", QDate(2016, 3, 1)},
                                    {"reajusteaposproximo", 12}, {"valorparcelareajustado", 1000}, {"intervaloparcela", 1}});
    documentoCriarBloco(10, QStringLiteral("7-A"));
    prompts->enqueue(PromptButton::Yes); // "Deseja processar o reajuste dos parcelamentos de venda?"
    prompts->enqueue(PromptButton::No);  // "Deseja reajustar automaticamente ..."
    ReajustePlanoVenda(*sm, *modulos).AtualizarVendaPersonalizada();
    // March 2015 to February 2016: ten months of 1 % and then 1,5 % and 1,4 %.
    EXPECT_EQ(parcela(1012), reais(1000)) << "before the readjusted instalments";
    EXPECT_EQ(parcela(1013), reais(1136.89));
    EXPECT_EQ(parcela(1024), reais(1136.89));
    EXPECT_EQ(valor("SELECT reajusteproximo FROM venda_parcelamentos WHERE id = 1").toDate(), QDate(2017, 3, 1));
    EXPECT_EQ(valor("SELECT reajusteaposproximo FROM venda_parcelamentos WHERE id = 1").toInt(), 24);
    EXPECT_EQ(dinheiro("SELECT valorparcelareajustado FROM venda_parcelamentos WHERE id = 1"), reais(1136.89));
    EXPECT_TRUE(prompts->texts().contains(u"A atualização das parcelas foi concluída."));

    prompts->enqueue(PromptButton::Yes);
    ReajustePlanoVenda(*sm, *modulos).AtualizarJurosCompostosComIndice();
    EXPECT_EQ(parcela(1013), reais(1136.89)) << "run again: not readjusted twice";
}

TEST_P(ReajustePlanoVendaTest, APriceBlockBecomesItsInstalment)
{
    inserir("venda_parcelamentos", {{"id", 2}, {"venda_id", 3}, {"nometabela", "Saldo"}, {"basecalculotaxa", "Price (à aplicar)"},
                                    {"taxajuros", 2.0}, {"quantidadeparcela", 12}, {"valorfinanciado", 10000},
                                    {"vencto1parcela", QDate(2016, 1, 10)}});
    // Applied after 15/12/2015: past the index's publication day, so the index counts up to December.
    banco().execute("UPDATE vendas SET priceapos = :d WHERE id = 3", {{"d", QDate(2015, 12, 15)}});
    documentoCriarBloco(20, QStringLiteral("7-Saldo"));
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 2001");
    ReajustePlanoVenda(*sm, *modulos).AtualizarPrice();
    EXPECT_EQ(parcela(2001), reais(1000)) << "a received instalment keeps its value";
    EXPECT_EQ(parcela(2002), reais(945.60));
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 20"), reais(11347.20));
    EXPECT_EQ(texto("SELECT priceaplicada FROM vendas WHERE id = 3"), u"Sim");
    EXPECT_EQ(valor("SELECT reajusteproximo FROM venda_parcelamentos WHERE id = 2").toDate(), QDate(2016, 2, 1));
}

// The run as the charges form starts it, the yearly step declined: a compound-interest block grows
// month by month by its rate and its index over the sale's period, an index block month by month by
// the index of the month before, each from the month it is due, and both documents total their
// instalments again.
TEST_P(ReajustePlanoVendaTest, MonthlyInterestAndIndexStepsRunUpToTheCurrentMonth)
{
    inserir("venda_parcelamentos", {{"id", 4}, {"venda_id", 3}, {"nometabela", "B"}, {"basecalculotaxa", "Juros compostos (à aplicar)"},
                                    {"taxajuros", 1.0}, {"indicereajuste_id", 1}, {"reajusteproximo", QDate(2016, 2, 1)}});
    inserir("venda_parcelamentos", {{"id", 5}, {"venda_id", 3}, {"nometabela", "C"}, {"basecalculotaxa", "Juros simples"},
                                    {"taxajuros", 0.0}, {"indicereajuste_id", 1}, {"reajusteproximo", QDate(2016, 2, 1)}});
    documentoCriarBloco(40, QStringLiteral("7-B"));
    documentoCriarBloco(50, QStringLiteral("7-C"));
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 4024");
    prompts->enqueue(PromptButton::No);  // "Deseja processar o reajuste dos parcelamentos de venda?"
    prompts->enqueue(PromptButton::Yes); // "Deseja reajustar automaticamente os valores das parcelas de vendas?"
    ReajustePlanoVenda(*sm, *modulos).AtualizarVendaPersonalizada();
    EXPECT_EQ(prompts->answersLeft(), 0);

    // February: 1 % and the index of February 2015 to January 2016 (0,5 %); March on: 1 % and the
    // index of March 2015 to February 2016 (0,902 %), over February's value.
    const struct {
        qint32 id;
        double valor;
    } juros[] = {{4001, 1000}, {4002, 1015.05}, {4003, 1034.45}, {4023, 1034.45}, {4024, 1000}};
    for (const auto &j : juros)
        EXPECT_EQ(parcela(j.id), reais(j.valor)) << j.id << (j.id == 4024 ? ": a received instalment keeps its value" : "");
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 40"), reais(1000 + 1015.05 + 21 * 1034.45 + 1000));
    EXPECT_EQ(valor("SELECT reajusteproximo FROM venda_parcelamentos WHERE id = 4").toDate(), QDate(2016, 4, 1));
    EXPECT_EQ(valor("SELECT reajusteaposproximo FROM vendas WHERE id = 3").toInt(), 24) << "12 after each of the two months";

    // The index block: January's 0,5 % from the instalment due after 1 March, February's 0,4 % from
    // the one due after 1 April (the setting leaves the month's own instalment as it was).
    const struct {
        qint32 id;
        double valor;
    } indice[] = {{5001, 1000}, {5002, 1000}, {5003, 1005}, {5004, 1009.02}, {5024, 1009.02}};
    for (const auto &i : indice)
        EXPECT_EQ(parcela(i.id), reais(i.valor)) << i.id;
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 50"), reais(2000 + 1005 + 21 * 1009.02));
    EXPECT_EQ(valor("SELECT reajusteproximo FROM venda_parcelamentos WHERE id = 5").toDate(), QDate(2016, 4, 1));
    EXPECT_TRUE(prompts->texts().contains(u"A atualização das parcelas foi concluída."));

    // Run again in the same month: nothing is due any more.
    prompts->enqueue(PromptButton::No);
    ReajustePlanoVenda(*sm, *modulos).AtualizarVendaPersonalizada();
    EXPECT_EQ(parcela(4003), reais(1034.45));
    EXPECT_EQ(parcela(5004), reais(1009.02));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ReajustePlanoVendaTest);

} // namespace
