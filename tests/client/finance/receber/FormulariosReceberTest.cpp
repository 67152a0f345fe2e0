// The receivable windows on a rental's schedule: the open list settling ticked rows, the editor on
// an instalment, the late-charges run and the withholding tables; each one saved as a picture when
// TAVREL_CAPTURAS names a folder.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/receber/AtualizarRecebimento.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/ImpostoRendaTabela.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "tests/support/JanelasTeste.h"
#include "ui_AtualizarRecebimento.h"
#include "ui_ContaReceber.h"
#include "ui_ImpostoRendaTabela.h"
#include "ui_RecebimentoAberto.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// Drives the real windows over a prepared rental and checks the database after each save. The
// windows share the data sets of the data modules, so a test edits a list such as
// cdsCtaReceberAberto directly and the open window works on the same rows. Control runs in a fixed
// order: create and show the window, let the event loop run with esperar, edit rows, queue the
// answers to the prompts, then call the save. Answers queued after the save would come too late,
// since the questions are asked during it.
class FormulariosReceberTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        // When the base preparation reports failure, the fee and event rows are not created on top
        // of incomplete data.
        if (!aluguelPreparar())
            return;
        // The fee of −60,00 is 10 % of the owner's 600,00 payout; the test of a changed rent
        // expects it to become −66,00.
        taxaAdministracaoCriar(90, 5, -60);
        eventoCriar(95, 5, 3, 150);
    }
    // Ticks an open-list row as received today into account 1.
    void marcar(ClientDataSet &lista, qint32 parcela)
    {
        // Positions the list on the row, since the edit below applies to the current record. The
        // row also stays current afterwards, which callers use to edit it further.
        ASSERT_TRUE(lista.locate("ID", {parcela}));
        lista.edit();
        lista.setValue("OK", "Sim");
        lista.setValue("DATARECTO", Hoje);
        lista.setValue("CONTACORRENTE_ID", 1);
        lista.setValue("OPERACAO", "Dinheiro");
        lista.setValue("DOCUMENTOPARCELA", QStringLiteral("REC-%1").arg(parcela));
        lista.post();
    }
    static void esperar()
    {
        // Handling one event can queue others, such as a paint after a show, so a single pass
        // might stop before the window has settled.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
};

TEST_P(FormulariosReceberTest, TheOpenListSettlesTheTickedRowsOnly)
{
    TfrmRecebimentoAberto aberto(*sm, *modulos);
    aberto.resize(1280, 720);
    aberto.show();
    aberto.activateWindow();
    esperar();
    ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
    ASSERT_TRUE(lista.isActive()) << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(aberto.ui().txtDataInicial->text(), u"01/01/2000");
    EXPECT_EQ(aberto.ui().txtDataFinal->text(), Hoje.addDays(60).toString("dd/MM/yyyy"));
    // The list also carries documents other than the rent, so rows are counted by their document
    // id. The loop leaves the list at its end, and later steps locate their row again.
    int alugueis = 0;
    for (lista.first(); !lista.eof(); lista.next())
        alugueis += lista.value("CONTARECEBER_ID").toInt() == Aluguel;
    EXPECT_EQ(alugueis, 5) << "rents due up to today + 60 days";

    marcar(lista, 101);
    marcar(lista, 102);
    // Row 103 is made current but not ticked: it feeds the side panel and later proves that being
    // selected is not enough to be settled.
    ASSERT_TRUE(lista.locate("ID", {103}));
    aberto.btnExpandirClick();
    // The size is set again after expanding, so the picture has the same dimensions even if the
    // panel changed the width.
    aberto.resize(1280, 720);
    esperar();
    EXPECT_TRUE(aberto.ui().pnlDetalhes->isVisible());
    EXPECT_FALSE(aberto.ui().lblContrato->text().isEmpty()) << "the side panel shows the row's rental";
    capturaSalvar(aberto, "recebimento-aberto");

    prompts->enqueue(PromptButton::Yes);
    EXPECT_NO_THROW(aberto.Gravar()) << textosDesde(0).join(" | ").toStdString();
    // Both conditions matter: a row counts as settled when it is marked and also linked to an
    // account entry.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim' AND contacorrente_lancamento_id IS NOT NULL"), 2)
        << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Não");
    // Two rents of 1.000,00 each; the unticked third would have made it 3.000,00.
    EXPECT_EQ(dinheiroDe("SELECT SUM(valor) FROM contacorrente_lancamentos"), reais(2000));
    EXPECT_FALSE(lista.locate("ID", {101})) << "a settled row leaves the list";
}

TEST_P(FormulariosReceberTest, TicksSurviveTheWindowsActivationAndOtherExpensesAreStored)
{
    TfrmRecebimentoAberto aberto(*sm, *modulos);
    aberto.show();
    esperar();
    ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
    marcar(lista, 101);
    lista.edit();
    // Raw units are ten-thousandths, so 125000 is 12,50.
    lista.setValue("DESPESAOUTRA", QVariant::fromValue(Currency::fromRaw(125000)));
    lista.post();
    // Back from another window: the typed receipt is still there.
    QEvent ativacao(QEvent::WindowActivate);
    // sendEvent runs the window's handler before returning and does not take ownership, so an
    // event on the stack is fine. At this point the tick exists just in the data set; a handler
    // that reloaded the list from the database would lose it.
    QApplication::sendEvent(&aberto, &ativacao);
    // The row is located again because the activation may have moved the current record.
    ASSERT_TRUE(lista.locate("ID", {101}));
    EXPECT_EQ(lista.value("OK").toString(), u"Sim");

    prompts->enqueue(PromptButton::Yes);
    EXPECT_NO_THROW(aberto.Gravar()) << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 101"), u"Sim");
    EXPECT_EQ(dinheiroDe("SELECT despesaoutra FROM contareceber_parcelas WHERE id = 101"), reais(12.5));
}

TEST_P(FormulariosReceberTest, ANegativeThirdRowBooksNothing)
{
    TfrmRecebimentoAberto aberto(*sm, *modulos);
    aberto.show();
    esperar();
    ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
    marcar(lista, 101);
    marcar(lista, 102);
    marcar(lista, 103);
    // marcar left row 103 current, so the difference goes to the third row: 1.000 − 1.500 makes it
    // −500,00.
    lista.edit();
    lista.setValue("DIFERENCA", QVariant::fromValue(Currency::fromUnits(-1500)));
    lista.post();

    // Remembers how many messages came before, so the check below looks just at what the save
    // itself said.
    const qsizetype antes = prompts->texts().size();
    prompts->enqueue(PromptButton::Yes);
    EXPECT_ANY_THROW(aberto.Gravar());
    EXPECT_TRUE(textosDesde(antes).join(" | ").contains(u"valor negativo")) << textosDesde(antes).join(" | ").toStdString();
    // The valid rows come along with the bad one, so this fails if rows are booked one by one
    // without being undone together.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0) << "the two good rows are not booked either";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'"), 0);
}

// A rent changed in the editor passes to each owner's payout by his share and his fee follows.
TEST_P(FormulariosReceberTest, AChangedRentReachesTheOwnersPayoutsAndFees)
{
    TfrmRecebimentoAberto aberto(*sm, *modulos);
    aberto.show();
    esperar();
    ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
    ASSERT_TRUE(lista.locate("ID", {103}));
    TfrmContaReceber editor(*sm, *modulos);
    editor.resize(1280, 720);
    editor.show();
    esperar();
    editor.AbrirParcelamento(lista, 3, Aluguel, 103);
    editor.PainelDetalhesExpandir();
    esperar();
    ClientDataSet &parcelas = modulos->DMF().dataSet("cdsCtaReceberDet");
    // Stops here if the editor is on another instalment; otherwise the new amount would be written
    // to the wrong month and the later checks would mislead.
    ASSERT_EQ(parcelas.value("ID").toInt(), 103) << textosDesde(0).join(" | ").toStdString();
    parcelas.edit();
    parcelas.setValue("VALORPARCELA", QVariant::fromValue(Currency::fromUnits(1100)));
    parcelas.post();
    // Saving may ask more than once, so several confirmations wait in the queue before the click.
    for (int i = 0; i < 4; ++i)
        prompts->enqueue(PromptButton::Yes);
    const qsizetype antes = prompts->texts().size();
    editor.btnGravarClick();
    // The messages are gathered before the checks so that a failure shows what the editor said
    // while saving.
    const std::string dito = textosDesde(antes).join(" | ").toStdString();

    EXPECT_EQ(dinheiroDe("SELECT valorparcela FROM contareceber_parcelas WHERE id = 103"), reais(1100)) << dito;
    // The owners hold 60 % and 40 %: 1.100,00 splits into 660,00 and 440,00, where 204 below still
    // shows the 600,00 share of an unchanged month.
    EXPECT_EQ(dinheiroDe("SELECT valorparcela FROM contapagar_parcelas WHERE id = 203"), reais(660)) << dito;
    EXPECT_EQ(dinheiroDe("SELECT valorparcela FROM contapagar_parcelas WHERE id = 303"), reais(440)) << dito;
    EXPECT_EQ(dinheiroDe("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9003"), reais(-66)) << "10 % of the owner's 660,00";
    EXPECT_EQ(dinheiroDe("SELECT valorparcela FROM contapagar_parcelas WHERE id = 204"), reais(600)) << "other months keep theirs";
}

TEST_P(FormulariosReceberTest, TheEditorOpensOnTheInstalmentOfTheList)
{
    TfrmRecebimentoAberto aberto(*sm, *modulos);
    aberto.show();
    esperar();
    ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
    ASSERT_TRUE(lista.locate("ID", {103}));

    TfrmContaReceber editor(*sm, *modulos);
    editor.resize(1280, 720);
    editor.show();
    esperar();
    editor.AbrirParcelamento(lista, 3, Aluguel, 103);
    editor.PainelDetalhesExpandir();
    esperar();
    ClientDataSet &parcelas = modulos->DMF().dataSet("cdsCtaReceberDet");
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaReceber").value("ID").toInt(), Aluguel);
    EXPECT_EQ(parcelas.value("ID").toInt(), 103);
    // The editor loads the whole schedule of the rental, twelve instalments, although the list it
    // was opened from shows five of its rents.
    EXPECT_EQ(parcelas.recordCount(), 12);
    EXPECT_FALSE(editor.ui().txtNome->text().isEmpty());
    capturaSalvar(editor, "conta-receber");
    // The tab has to be brought to the front first, as a picture of the window shows just the
    // current page.
    editor.ui().pcGrade->setCurrentWidget(editor.ui().tabAdicionarEvento);
    capturaSalvar(editor, "conta-receber-eventos");
}

TEST_P(FormulariosReceberTest, TheChargesFormChargesTheOverdueRentsOnItsFirstPaint)
{
    // Has no WHERE, so all rentals get the terms. The 10 % fine on 1.000,00 gives the 100,00
    // expected for the two overdue rents.
    banco().execute("UPDATE locacaos SET multa = 10, multaapos = 0, juros = 0.033, jurosapos = 0");
    // Queued before the window exists, because the run starts by itself at the first paint and
    // asks from there.
    prompts->enqueue(PromptButton::Yes);
    TfrmAtualizarRecebimento atualizar(*sm, *modulos);
    atualizar.resize(1100, 600);
    atualizar.show();
    esperar();
    EXPECT_TRUE(atualizar.ui().btnSair->isEnabled()) << "the run is over";
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 101"), reais(100));
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 102"), reais(100));
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 104"), reais(0)) << "not due yet";
    EXPECT_FALSE(atualizar.ui().lblTotalAtualizado->text().isEmpty());
    capturaSalvar(atualizar, "atualizar-recebimento");
}

TEST_P(FormulariosReceberTest, TheTaxTablesShowTheirBrackets)
{
    // The brackets must be in the database before the window opens and reads them.
    tabelaImpostoCriar();
    TfrmImpostoRenda tabelas(*sm, *modulos);
    tabelas.resize(900, 560);
    tabelas.show();
    esperar();
    EXPECT_EQ(modulos->DMC().dataSet("cdsImpostoRendaTabelaDet").recordCount(), 5);
    capturaSalvar(tabelas, "imposto-renda");
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(FormulariosReceberTest);

} // namespace
