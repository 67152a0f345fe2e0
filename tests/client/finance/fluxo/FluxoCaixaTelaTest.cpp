/*
 * Checks the cash flow window and the rule that adds a rent's events to its row. The fixture
 * stores a rental with unsettled events, and processar() sets the period and the grouping and
 * fills the rows dataset. The tests then compare those rows with the stored values, the chart, the
 * column heading and the accounts that make up the opening balance. One test calls the event rule
 * directly on a small dataset of its own.
 */
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/Financeiro.h"
#include "client/finance/fluxo/FluxoCaixaRegras.h"
#include "client/finance/fluxo/FluxoCaixaTela.h"
#include "platform/ui/DataGrid.h"
#include "ui_FluxoCaixa.h"

#include <QApplication>

namespace {

// Rental 15's rents (1000 on the 10th) and payouts, with 150 of unsettled events and a deposit of 70
// on the rent of March; account 1 (1000) in the flow.
class FluxoCaixaTelaTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        // Preparation can decline to run the test. The window is then not built, and TearDown()
        // copes with an empty pointer.
        if (!aluguelPreparar())
            return;
        // Both events belong to instalment 3, the rent of March. The kind given to the second one
        // keeps it apart from the ordinary events.
        eventoCriar(95, 1, 3, 150);
        eventoCriar(97, 1, 3, 70, "DEPOSITO");
        janela = std::make_unique<TfrmFluxoCaixa>(*sm, *modulos);
        janela->resize(1100, 760);
        janela->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window uses sm and modulos, so it is destroyed before the base teardown.
        janela.reset();
        ReceberTeste::TearDown();
    }
    // The period and the grouping are read from the widgets, so they are set before Processar()
    // runs.
    void processar(const QDate &de, const QDate &ate, bool agrupado)
    {
        janela->ui().txtDataInicial->setDate(de);
        janela->ui().txtDataFinal->setDate(ate);
        janela->ui().chkFluxoSintetico->setChecked(agrupado);
        janela->Processar();
    }
    ClientDataSet &exibe() { return modulos->DMF().dataSet("cdsExibeFluxoCaixa"); }
    std::unique_ptr<TfrmFluxoCaixa> janela;
};

TEST_P(FluxoCaixaTelaTest, ARentCountsWithItsUnsettledEventsAndTheChartSumsTheDays)
{
    ASSERT_NO_THROW(processar(QDate(2016, 3, 1), QDate(2016, 4, 30), false)) << textosDesde(0).join("|").toStdString();
    ClientDataSet &linhas = exibe();
    QStringList entradas;
    for (linhas.first(); !linhas.eof(); linhas.next())
        if (CampoValor(linhas, "ENTRADA") > Currency())
            entradas << linhas.value("DATA").toDate().toString("dd/MM") + u' ' + CampoValor(linhas, "ENTRADA").toBrText(2);
    // March shows 1000 + 150 = 1.150,00. The deposit of 70 is not in it, and April has no events.
    EXPECT_EQ(entradas, (QStringList{"10/03 1.150,00", "10/04 1.000,00"})) << "the events are never rows of their own";

    // The chart's days are the grid's rows summed per day.
    const QList<FluxoCaixaRegras::Dia> dias = janela->ui().grafico->Dias();
    QMap<QDate, std::pair<Currency, Currency>> somas;
    QMap<QDate, Currency> ultimo;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QDate d = linhas.value("DATA").toDate();
        // Rows without a valid date belong to no day and are left out of the sums.
        if (!d.isValid())
            continue;
        somas[d].first += CampoValor(linhas, "ENTRADA");
        somas[d].second += CampoValor(linhas, "SAIDA");
        // Later rows overwrite earlier ones, so what remains is the running balance of the day's
        // last row, which is what the chart must show for that day.
        ultimo[d] = CampoValor(linhas, "ACUMULADO");
    }
    // The sizes are compared first, as a day missing from the chart would not be noticed by the
    // loop over its days.
    ASSERT_EQ(dias.size(), somas.size());
    for (const FluxoCaixaRegras::Dia &d : dias) {
        EXPECT_EQ(d.entradas, somas[d.data].first) << d.data.toString().toStdString();
        EXPECT_EQ(d.saidas, somas[d.data].second);
        EXPECT_EQ(d.saldo, ultimo[d.data]);
    }
    // The period begins on 1 March, but the chart's first day is the 10th, the first one with a
    // dated row.
    EXPECT_TRUE(janela->ui().grafico->Dica(0).startsWith(u"10/03/2016\nEntradas: 1.150,00"));
}

// The DIA column holds the movement of the last item placed on a row: grouped by day its heading
// says so, as it is not the day's balance (the day's Entrada + Saída).
TEST_P(FluxoCaixaTelaTest, TheMovementColumnSaysWhatItHoldsInEachMode)
{
    DataGrid &grade = *janela->ui().DbGridFluxo;
    // The heading is read again at each call, because processing the flow may set it anew.
    const auto titulo = [&] { return grade.model()->headerData(grade.colunaDoCampo("DIA"), Qt::Horizontal).toString(); };
    processar(QDate(2016, 3, 1), QDate(2016, 4, 30), true);
    EXPECT_EQ(titulo(), u"Último Movimento");
    processar(QDate(2016, 3, 1), QDate(2016, 4, 30), false);
    EXPECT_EQ(titulo(), u"Movimento");
    processar(QDate(2016, 3, 1), QDate(2016, 4, 30), true);
    EXPECT_EQ(titulo(), u"Último Movimento") << "a reopen of the rows keeps it";
}

TEST_P(FluxoCaixaTelaTest, ADepositAsksForTheDepositsAndAnEventRowAddsNothing)
{
    // A row built by hand with the fields set below. LOCACAO_EVENTO_ID stays null at first, which
    // makes it a row of the rent itself.
    ClientDataSet linha;
    for (const char *campo : {"LOCACAO_ID", "LOCACAO_EVENTO_ID", "INQUILINOCOMPRADOR_ID", "PARCELA"})
        linha.addField(ClientField::data(QString::fromLatin1(campo), FieldType::Integer));
    for (const char *campo : {"TIPOFINANCEIRO", "TABELA"})
        linha.addField(ClientField::data(QString::fromLatin1(campo), FieldType::String, 15));
    linha.createDataSet();
    linha.append();
    linha.setValue("LOCACAO_ID", Locacao);
    linha.setValue("INQUILINOCOMPRADOR_ID", 3);
    linha.setValue("PARCELA", 3);
    linha.setValue("TABELA", "CR");
    linha.setValue("TIPOFINANCEIRO", "LOCACAO");
    linha.post();
    EXPECT_EQ(FluxoCaixaRegras::EventosSomar(*sm, linha), reais(150));
    linha.edit();
    linha.setValue("TIPOFINANCEIRO", "DEPOSITO");
    linha.post();
    // The same row with the deposit kind picks up the 70 alone, so the two groups of events are
    // not mixed.
    EXPECT_EQ(FluxoCaixaRegras::EventosSomar(*sm, linha), reais(70));
    linha.edit();
    // With an event of its own the row is already an event, and adding the rent's events to it
    // would count them twice.
    linha.setValue("LOCACAO_EVENTO_ID", 1);
    linha.post();
    EXPECT_EQ(FluxoCaixaRegras::EventosSomar(*sm, linha), Currency());
}

TEST_P(FluxoCaixaTelaTest, TheAccountsTickedBackWithVoltarAreTheFlowsBalance)
{
    // Account 2 starts outside the flow, so the panel's first total is account 1's 1000 alone.
    contaCorrenteCriar(2, {{"saldo", 500}, {"fluxocaixa", "Não"}});
    janela->Contas();
    EXPECT_FALSE(janela->ui().Painel->isHidden());
    EXPECT_EQ(janela->ui().txtSaldoTotal->text(), u"1.000,00");
    ClientDataSet &contas = modulos->DMF().dataSet("cdsContaParaBaixa");
    ASSERT_TRUE(contas.locate("ID", {2}));
    // Ticking account 2 adds its 500 to the total before anything is confirmed: 1000 + 500 =
    // 1.500,00.
    janela->ui().DbGridContas->marcacaoAlternar();
    EXPECT_EQ(janela->ui().txtSaldoTotal->text(), u"1.500,00") << "at once";
    janela->Voltar();
    EXPECT_TRUE(janela->ui().Painel->isHidden());
    // After Voltar() the tick is found in the account's own record, so it is kept beyond this
    // window.
    EXPECT_EQ(texto("SELECT fluxocaixa FROM contacorrentes WHERE id = 2"), u"Sim");
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(FluxoCaixaTelaTest);

} // namespace
