// The unavailability periods: the proposed end, the panel and its buttons, the list's filter and the
// refused periods, on a real server over TCP on both databases.
#include "client/property/registros/ImovelIndisponibilidade.h"
#include "client/property/registros/IndisponibilidadeRegras.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_ImovelIndisponibilidade.h"

#include <QApplication>
#include <QTest>

namespace {

// Checks the period rules as plain functions, then drives the unavailability window against the
// server. The fixture seeds one period on each of two properties and leaves cdsImovel on property
// 10, the row that the window's filter follows. Each test opens the window, works it through its
// widgets and its lista() dataset, and compares the stored rows through valores(). Order matters:
// the property is located before the window opens, and an answer is queued in prompts before the
// click that asks for it.
TEST(IndisponibilidadeRegras, TheEndProposedIsTheNextDay)
{
    // 2024 is a leap year, so 28 February proposes the 29th, while in 2023 it proposes 1 March; 31
    // December rolls into the next year. A missing start proposes no end.
    const QList<std::pair<QDate, QDate>> casos{{{2024, 2, 28}, {2024, 2, 29}}, {{2023, 2, 28}, {2023, 3, 1}},
                                               {{2024, 12, 31}, {2025, 1, 1}}, {{}, {}}};
    for (const auto &[inicio, fim] : casos)
        EXPECT_EQ(IndisponibilidadeRegras::DataFinalProposta(inicio), fim) << inicio.toString().toStdString();
    EXPECT_EQ(IndisponibilidadeRegras::PeriodoVerificar({2024, 3, 2}, {2024, 3, 1}), "A data final não pode ser anterior à data inicial.");
    // Start and end may be the same day, so only an end strictly before the start is refused. A
    // period without an end passes this check too.
    EXPECT_TRUE(IndisponibilidadeRegras::PeriodoVerificar({2024, 3, 1}, {2024, 3, 1}).isEmpty());
    EXPECT_TRUE(IndisponibilidadeRegras::PeriodoVerificar({2024, 3, 1}, {}).isEmpty());
}

class ImovelIndisponibilidadeTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        RegistrosImovelTeste::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested here
        // before the database is touched.
        if (IsSkipped())
            return;
        imovelCriar(10, {{"temporada", "Sim"}, {"endereco", "Beira-Mar"}, {"numero", "100"}});
        imovelCriar(11, {{"temporada", "Sim"}, {"endereco", "das Gaivotas"}, {"numero", "7"}});
        // One period per property: the list holds one row when filtered on property 10 and two
        // without the filter.
        inserir("imovel_indisponibilidades", {{"id", 101}, {"imovel_id", 10}, {"datainicio", QDate(2024, 1, 5)},
                                               {"datafim", QDate(2024, 1, 20)}, {"observacoes", "Uso do proprietário"}});
        inserir("imovel_indisponibilidades", {{"id", 102}, {"imovel_id", 11}, {"datainicio", QDate(2024, 2, 1)},
                                               {"datafim", QDate(2024, 2, 10)}, {"observacoes", "Pintura"}});
        // The property form stands on property 10.
        ClientDataSet &imovel = modulos->DMC().dataSet("cdsImovel");
        imovel.open();
        // A fatal failure in SetUp keeps the test body from running, so no test starts on another
        // property.
        ASSERT_TRUE(imovel.locate("ID", {10}));
    }
    // Replaces the field's text by key presses. QLineEdit raises editingFinished by itself only on
    // Return or when the focus leaves, so it is emitted by hand to run the handlers that follow a
    // finished date.
    static void digitarData(QLineEdit *campo, const QString &data)
    {
        campo->setFocus();
        campo->clear();
        QTest::keyClicks(campo, data);
        emit campo->editingFinished();
    }
};

TEST_P(ImovelIndisponibilidadeTest, ANewPeriodFromThePropertyFormAndTheListFilter)
{
    // Nothing here deletes the window. If an ASSERT leaves the test before close(), the base
    // TearDown deletes it, provided it is marked WA_DeleteOnClose.
    auto *janela = new TfrmImovelIndisponibilidade(*sm, *modulos);
    janela->show();
    Ui::TfrmImovelIndisponibilidade &ui = janela->ui();
    ClientDataSet &lista = janela->lista();
    ASSERT_EQ(lista.recordCount(), 1); // only property 10's
    ui.chkSomenteImovel->setChecked(false);
    EXPECT_EQ(lista.recordCount(), 2);
    // Either address will do, since the test does not rely on the order of the rows; what counts
    // is that the property's address is filled in.
    EXPECT_TRUE(lista.value("IMOVELENDERECO").toString().contains("Beira-Mar") ||
                lista.value("IMOVELENDERECO").toString().contains("das Gaivotas"));
    ui.chkSomenteImovel->setChecked(true);

    // The property form starts a period for its property: the panel, the list and bar waiting.
    ASSERT_EQ(FormulariosAbertos::Executar("TfrmImovelIndisponibilidade.PeriodoNovo", {10, 10}), QVariant(true));
    // While the panel is open the list, "Novo" and "Gravar" are disabled, so no second period or
    // save can start before OK or Cancel.
    EXPECT_TRUE(ui.pnNovo->isVisible());
    EXPECT_FALSE(ui.grpPeriodos->isEnabled());
    EXPECT_FALSE(ui.btnNovo->isEnabled());
    EXPECT_FALSE(ui.btnGravar->isEnabled());
    EXPECT_EQ(ui.edtCodigo->text(), "10");
    // The combo offers the observations already stored, property 11's "Pintura" included, although
    // the list is filtered on property 10. Sorting makes the comparison independent of the order
    // of the items.
    QStringList usadas;
    for (int i = 0; i < ui.cboObservacoes->count(); ++i)
        usadas << ui.cboObservacoes->itemText(i);
    usadas.sort();
    EXPECT_EQ(usadas, (QStringList{"Pintura", "Uso do proprietário"}));

    digitarData(ui.DataInicial, "28/02/2024");
    EXPECT_EQ(ui.DataFinal->text(), "29/02/2024");
    // A changed start proposes the end again over the one already there: 29/02/2024 gives way to
    // 01/03/2023.
    digitarData(ui.DataInicial, "28/02/2023");
    EXPECT_EQ(ui.DataFinal->text(), "01/03/2023");
    ui.cboObservacoes->setCurrentText("Manutenção do telhado");
    // The text was set by code, so the binder is told to send the combo's content to the dataset
    // before OK saves the row.
    janela->binder()->enviar(ui.cboObservacoes);
    capturar(*janela, "registro-indisponibilidade", 700, 460);
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnOk, Qt::LeftButton);
    EXPECT_FALSE(ui.pnNovo->isVisible());
    EXPECT_TRUE(ui.grpPeriodos->isEnabled());
    EXPECT_TRUE(ui.btnNovo->isEnabled());
    // Keeping ten characters leaves the yyyy-MM-dd part, so a date that comes back with a time
    // after it compares equal too.
    EXPECT_EQ(valores("SELECT datafim FROM imovel_indisponibilidades WHERE observacoes = 'Manutenção do telhado' AND imovel_id = 10")
                  .value(0)
                  .left(10),
              "2023-03-01");
    // Property 10's seeded period and the new one; property 11's is still filtered out.
    EXPECT_EQ(lista.recordCount(), 2);
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
}

TEST_P(ImovelIndisponibilidadeTest, CancelRestoresAndAnEndBeforeTheStartIsRefused)
{
    auto *janela = new TfrmImovelIndisponibilidade(*sm, *modulos);
    janela->show();
    Ui::TfrmImovelIndisponibilidade &ui = janela->ui();
    ClientDataSet &lista = janela->lista();

    QTest::mouseClick(ui.btnNovo, Qt::LeftButton);
    ASSERT_TRUE(ui.pnNovo->isVisible());
    digitarData(ui.DataInicial, "10/03/2024");
    QTest::mouseClick(ui.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(ui.pnNovo->isVisible());
    EXPECT_TRUE(ui.btnNovo->isEnabled() && ui.btnGravar->isEnabled() && ui.btnExcluir->isEnabled() && ui.grpPeriodos->isEnabled());
    EXPECT_EQ(lista.recordCount(), 1);
    // The cancelled row leaves no pending change behind that a later "Gravar" could write.
    EXPECT_EQ(lista.changeCount(), 0);

    // The property search fills the row's property and shows its code.
    QTest::mouseClick(ui.btnNovo, Qt::LeftButton);
    lista.edit();
    lista.setValue("IMOVEL_ID", 11);
    lista.post();
    FormulariosAbertos::Executar("TfrmImovelIndisponibilidade.ImovelMostrar", {11});
    EXPECT_EQ(ui.edtCodigo->text(), "11");
    digitarData(ui.DataInicial, "10/03/2024");
    // The start has just proposed 11/03/2024; this types over it the day before the start.
    digitarData(ui.DataFinal, "09/03/2024");
    // Remembers how many texts were shown so far, so that only those raised by the click on OK are
    // compared.
    const qsizetype marca = prompts->texts().size();
    QTest::mouseClick(ui.btnOk, Qt::LeftButton);
    EXPECT_EQ(textosDesde(marca), QStringList{"A data final não pode ser anterior à data inicial."});
    EXPECT_TRUE(ui.pnNovo->isVisible());
    EXPECT_EQ(valores("SELECT COUNT(*) FROM imovel_indisponibilidades"), QStringList{"2"});
    QTest::mouseClick(ui.btnCancelar, Qt::LeftButton);
    janela->close();
}

// The list edits in place: Down on the last row appends nothing, a typed key edits the cell, the
// address is not typed over, and Ctrl+Delete deletes nothing.
TEST_P(ImovelIndisponibilidadeTest, TheListsKeysEditInPlaceWithoutAppendingOrDeleting)
{
    auto *janela = new TfrmImovelIndisponibilidade(*sm, *modulos);
    janela->show();
    Ui::TfrmImovelIndisponibilidade &ui = janela->ui();
    ClientDataSet &lista = janela->lista();
    QApplication::setActiveWindow(janela); // (the activation filters on the form's property)
    // Lets the activation run now. Handled later, it would filter on property 10 again after the
    // box is unchecked.
    QApplication::processEvents();
    ui.chkSomenteImovel->setChecked(false);
    ASSERT_EQ(lista.recordCount(), 2);
    DataGrid &grade = *ui.grdPeriodos;
    grade.setFocus();
    // Makes a cell current by its row, counted from 0, and its field name.
    const auto celula = [&](int linha, const char *campo) {
        grade.setCurrentIndex(grade.model()->index(linha, grade.colunaDoCampo(QString::fromLatin1(campo))));
    };

    celula(1, "OBSERVACOES");
    // The first Down may still have had somewhere to go; after the second the cursor must remain
    // on record 2, in Browse and with no row added.
    QTest::keyClick(&grade, Qt::Key_Down);
    QTest::keyClick(&grade, Qt::Key_Down);
    EXPECT_EQ(lista.recordCount(), 2);
    EXPECT_EQ(lista.recNo(), 2);
    EXPECT_EQ(lista.state(), ClientDataSet::State::Browse);

    // The row is found again by its id after the edit, so its position need not stay the same.
    const QVariant id = lista.value("ID");
    // The key that opens the editor is also the first letter: "R" and then "eforma" give the
    // "Reforma" expected in the database.
    QTest::keyClick(&grade, 'R');
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != &grade) << "a typed key opens the cell's editor";
    QTest::keyClicks(editor, "eforma");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(lista.locate("ID", {id}));

    const QString endereco = lista.value("IMOVELENDERECO").toString();
    // recNo() counts from 1 and the grid's rows from 0.
    celula(lista.recNo() - 1, "IMOVELENDERECO");
    QTest::keyClick(&grade, Qt::Key_X);
    EXPECT_EQ(QApplication::focusWidget(), &grade) << "the address is not typed over";
    EXPECT_EQ(lista.value("IMOVELENDERECO").toString(), endereco);

    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lista.recordCount(), 2);
    // The edit is the only change to save: the count below is still 2, so Ctrl+Delete left no
    // deletion waiting either.
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnGravar, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT observacoes FROM imovel_indisponibilidades WHERE id = :id", {{"id", id}}), QStringList{"Reforma"})
        << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(valores("SELECT COUNT(*) FROM imovel_indisponibilidades"), QStringList{"2"});
    janela->close();
}

// TEST_P only defines the tests; they need this instantiation to run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(ImovelIndisponibilidadeTest);

} // namespace
