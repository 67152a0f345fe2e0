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

TAVREL_SERVICO_NOS_DOIS_BANCOS(ReajustePlanoVendaTest);

} // namespace
