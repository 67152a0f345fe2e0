// The features, subtypes and developments registers on a real server over TCP, on both databases.
#include "client/property/registros/Empreendimento.h"
#include "client/property/registros/ImovelCaracteristica.h"
#include "client/property/registros/ImovelSubTipo.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_Empreendimento.h"
#include "ui_ImovelCaracteristica.h"
#include "ui_ImovelSubTipo.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Exercises three catalogue registers through their common base, RegistroCatalogo, and then the
// behaviour particular to each. Rows are inserted straight into the tables before a window opens,
// edits go through the binder, the dataset or the grid, and the results are read back with SQL.
// Edits stay pending in the window's dataset until a save, so several tests check the tables both
// before and after it. Statements run behind an open window play the part of another session. The
// answers to prompts are queued before the action that asks for them.
class CatalogoImovelTest : public RegistrosImovelTeste {
protected:
    // The register's edit field of the column, typed into and left.
    void preencher(RegistroCatalogo &janela, const QString &campo, const QVariant &valor)
    {
        // The control is found by column name and its value set by property name, so one helper
        // serves windows with different widgets.
        QWidget *controle = janela.binder()->controle(campo);
        ASSERT_NE(controle, nullptr) << campo.toStdString();
        controle->setProperty("valor", valor);
        janela.binder()->enviar(controle);
    }
};

// One behaviour table over the three: a new row saved, then a deletion refused while a property or
// a note still uses the row, named by the screen that holds it.
TEST_P(CatalogoImovelTest, EachRegisterSavesAndRefusesDeletingARowInUse)
{
    // The factory opens the window, usoSql ties the saved row to something else through :id, and
    // tela is the screen name expected in the refusal.
    struct Caso {
        const char *nome;
        std::function<RegistroCatalogo *()> criar;
        QString campo, valor, tabela, usoSql, tela;
    };
    // The three uses sit in different places: a link row of the property, a column of the property
    // itself, and a note. The refusal therefore has to name a different screen in each case.
    const QList<Caso> casos{
        {"caracteristica", [&] { return new TfrmImovelCaracteristica(*sm, *modulos); }, "NOME", "Piscina",
         "imovel_caracteristica_opcaos", "INSERT INTO imovel_caracteristicas (id, imovel_id, imovel_caracteristica_opcao_id) VALUES (1, 1, :id)",
         "Características do Imóvel"},
        {"subtipo", [&] { return new TfrmImovelSubTipo(*sm, *modulos); }, "SUBTIPO", "Cobertura", "imovel_subtipos",
         "UPDATE imovels SET imovel_subtipo_id = :id WHERE id = 1", "Cadastro de Imóvel"},
        {"empreendimento", [&] { return new TfrmEmpreendimento(*sm, *modulos); }, "NOME", "Edifício Aurora", "empreendimentos",
         "INSERT INTO anotacaos (id, descricao, empreendimento_id) VALUES (7, 'Visita ao salão', :id)", "Anotações"},
    };
    // The first two usage statements refer to property 1, so it must exist before the loop.
    imovelCriar(1);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        RegistroCatalogo *janela = caso.criar();
        janela->show();
        janela->Novo();
        // A register may have no edit control for the column; the value then goes directly into
        // the dataset, where post completes the edit.
        if (janela->binder()->controle(caso.campo))
            preencher(*janela, caso.campo, caso.valor);
        else
            janela->lista().edit(), janela->lista().setValue(caso.campo, caso.valor), janela->lista().post();
        prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(janela->findChild<QPushButton *>("btnGravar"), Qt::LeftButton);
        // The server hands out the id, so it is looked up by the value just saved, for example
        // "Cobertura" in the SUBTIPO column of imovel_subtipos. Table and column names cannot be
        // bound as parameters, hence the text substitution.
        const QVariant id = valor(QStringLiteral("SELECT id FROM %1 WHERE %2 = '%3'").arg(caso.tabela, caso.campo, caso.valor));
        ASSERT_TRUE(id.isValid());
        // The use is created only now because it needs the new id. It is also written without the
        // window's knowledge, so the refusal cannot come from what the window had loaded.
        banco().execute(caso.usoSql, {{QStringLiteral("id"), id}});

        // Also proves that the list took over the server's id after the save.
        ASSERT_TRUE(janela->lista().locate("ID", {id}));
        prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
        const qsizetype marca = prompts->texts().size();
        QTest::mouseClick(janela->findChild<QPushButton *>("btnExcluir"), Qt::LeftButton);
        const QStringList ditos = textosDesde(marca);
        // Exactly two texts are expected, the question and the refusal; stopping here otherwise
        // keeps at(1) within range.
        ASSERT_EQ(ditos.size(), 2) << ditos.join('|').toStdString();
        EXPECT_EQ(ditos.at(1), "Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela '" + caso.tela +
                                   "'.\r\nPor favor, verifique para continuar...");
        EXPECT_EQ(janela->lista().value("ID"), id); // the row stays, current
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = :id").arg(caso.tabela), {{"id", id}}).toInt(), 1);
        janela->close();
        // Pending deferred deletions are run now, as the test does not return to an event loop
        // between cases.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each case queues two answers, six in all; a leftover would mean that an expected question
    // was not asked.
    EXPECT_EQ(prompts->answersLeft(), 0);
}

TEST_P(CatalogoImovelTest, ANewFeatureStoresItsUntickedBoxesAsNoAndIsOfferedForItsTypes)
{
    auto *janela = new TfrmImovelCaracteristica(*sm, *modulos);
    janela->show();
    QTest::mouseClick(janela->ui().btnNovo, Qt::LeftButton);
    preencher(*janela, "NOME", "Churrasqueira");
    // The only box ticked. The other eight columns checked below must hold "Não" rather than stay
    // null.
    janela->ui().ckbTipoApartamento->click();
    prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    for (const char *caixa : {"tipoapartamento", "tipocasa", "tiporural", "tipoflat", "tipocomercial", "tipoterreno", "tipobox",
                              "atribuirdescricao", "inativo"})
        EXPECT_EQ(valores(QStringLiteral("SELECT %1 FROM imovel_caracteristica_opcaos WHERE nome = 'Churrasqueira'").arg(QLatin1String(caixa))),
                  QStringList{QLatin1String(caixa) == QLatin1String("tipoapartamento") ? "Sim" : "Não"})
            << caixa << " " << prompts->texts().join("|").toStdString();
    // Asks the server for the features of one property type and collects their names, finding the
    // column by name and not by position. The new feature is listed for "Apartamento" and absent
    // for "Casa", following its boxes.
    const auto oferecidas = [&](const QString &tipo) {
        const DataPacket catalogo = sm->Imovel().Caracteristicas(tipo);
        QStringList nomes;
        for (const QVariantList &linha : catalogo.rows)
            nomes << linha.value(catalogo.fieldIndex(QStringLiteral("nome"))).toString();
        return nomes;
    };
    EXPECT_EQ(oferecidas("Apartamento"), QStringList{"Churrasqueira"});
    EXPECT_EQ(oferecidas("Casa"), QStringList());
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(CatalogoImovelTest, ASubtypeInUseKeepsItsTypeAndUndoesEveryPendingChange)
{
    inserir("imovel_subtipos", {{"id", 1}, {"subtipo", "Padrão"}, {"tipo", "Casa"}});
    inserir("imovel_subtipos", {{"id", 2}, {"subtipo", "Sobrado"}, {"tipo", "Casa"}});
    inserir("imovel_subtipos", {{"id", 3}, {"subtipo", "Kitnet"}, {"tipo", "Apartamento"}});
    // Only subtype 2 is in use; 1 and 3 are free to change.
    imovelCriar(1, {{"imovel_subtipo_id", 2}});
    ClientDataSet &lookup = modulos->DMO().dataSet("cdsLookupSubTipo");
    // Opened before the window changes anything, so it holds the old names and the last lookup
    // check proves that the save refreshed it.
    lookup.open();
    auto *janela = new TfrmImovelSubTipo(*sm, *modulos);
    janela->show();
    Ui::TfrmImovelSubTipo &ui = janela->ui();
    ClientDataSet &lista = janela->lista();

    // A pending rename of another row, then the type of the used one: both undone, with the text.
    ASSERT_TRUE(lista.locate("ID", {3}));
    // Stays pending on row 3, which makes it possible to see that the refusal for row 2 discards
    // more than its own change.
    preencher(*janela, "SUBTIPO", "Quitinete");
    ASSERT_TRUE(lista.locate("ID", {2}));
    ui.cboTipo->setCurrentText("Rural");
    // The signal is emitted by hand because a choice made from code does not raise it. The refusal
    // comes at the choice itself, before any save.
    emit ui.cboTipo->activated(ui.cboTipo->currentIndex());
    EXPECT_EQ(prompts->texts().last(), "Este subtipo já está vinculado a um ou mais imóveis. Para alterá-lo, será necessário "
                                       "removê-lo dos imóveis que fazem uso dele.\r\nAs altarações serão desfeitas.");
    // Zero pending changes means that the rename of row 3 went too: it reads "Kitnet" again, not
    // "Quitinete".
    EXPECT_EQ(lista.changeCount(), 0);
    EXPECT_EQ(ui.cboTipo->currentText(), "Casa");
    EXPECT_EQ(lista.lookup("ID", {3}, "SUBTIPO").toString(), "Kitnet");

    // A subtype no property uses changes type; renaming a used one is allowed; the lookup follows.
    ASSERT_TRUE(lista.locate("ID", {1}));
    ui.cboTipo->setCurrentText("Terreno");
    emit ui.cboTipo->activated(ui.cboTipo->currentIndex());
    ASSERT_TRUE(lista.locate("ID", {2}));
    // Only the type of a used subtype is locked. This rename is saved together with the type
    // change of the unused subtype 1.
    preencher(*janela, "SUBTIPO", "Sobrado geminado");
    prompts->enqueue(PromptButton::Yes);
    janela->Gravar();
    EXPECT_EQ(valores("SELECT tipo FROM imovel_subtipos WHERE id = 1"), QStringList{"Terreno"});
    EXPECT_EQ(valores("SELECT subtipo FROM imovel_subtipos WHERE id = 2"), QStringList{"Sobrado geminado"});
    EXPECT_EQ(lookup.lookup("ID", {2}, "SUBTIPO").toString(), "Sobrado geminado");
    capturar(*janela, "registro-subtipos", 480, 420);
    janela->close();
}

TEST_P(CatalogoImovelTest, ADevelopmentChangedByAnotherSessionIsRefusedWholly)
{
    // No first phone is given here and no doorman for row 2, so both columns are null and read as
    // "-" through COALESCE in the checks below.
    inserir("empreendimentos", {{"id", 1}, {"nome", "Residencial Ipê"}, {"zelador", "José"}, {"porteiro", "Antônio"}});
    inserir("empreendimentos", {{"id", 2}, {"nome", "Edifício Aurora"}, {"zelador", "Marta"}});
    inserir("empreendimentos", {{"id", 3}, {"nome", "Condomínio Parque das Flores"}, {"zelador", "Sebastião"}, {"porteiro", "Rui"},
                                 {"telefone1", "(19) 3232-1010"}});
    inserir("empreendimentos", {{"id", 4}, {"nome", "Edifício Solar do Mar"}, {"porteiro", "Ivone"}, {"telefone1", "(13) 3344-5566"}});
    auto *janela = new TfrmEmpreendimento(*sm, *modulos);
    janela->show();
    capturar(*janela, "registro-empreendimentos", 640, 300);
    DataGrid &grade = *janela->ui().grdEmpreendimento;
    ClientDataSet &lista = janela->lista();

    // Someone else changes Ipê's caretaker after this register read it.
    banco().execute("UPDATE empreendimentos SET zelador = 'Pedro' WHERE id = 1");
    ASSERT_TRUE(lista.locate("ID", {2}));
    // recNo counts from 1 and model rows from 0, hence the subtraction. The cell is made current
    // before the typing starts.
    grade.setCurrentIndex(grade.model()->index(lista.recNo() - 1, grade.colunaDoCampo("PORTEIRO")));
    digitar(grade, "PORTEIRO", "Luís");
    ASSERT_TRUE(lista.locate("ID", {1}));
    grade.setCurrentIndex(grade.model()->index(lista.recNo() - 1, grade.colunaDoCampo("TELEFONE1")));
    // The edit touches the phone, not the caretaker, so the conflict must be found in a column
    // this window did not change. Row 2 has no conflict of its own, yet its doorman must not be
    // written either.
    digitar(grade, "TELEFONE1", "(11) 3333-4444");
    prompts->enqueue(PromptButton::Yes);
    const qsizetype marca = prompts->texts().size();
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    EXPECT_GE(textosDesde(marca).size(), 2); // the question, then the translator's refusal
    EXPECT_EQ(valores("SELECT COALESCE(porteiro, '-') FROM empreendimentos WHERE id = 2"), QStringList{"-"});
    EXPECT_EQ(valores("SELECT COALESCE(telefone1, '-') FROM empreendimentos WHERE id = 1"), QStringList{"-"});
    // The other session's value survives; writing back the whole old row would have restored
    // "José".
    EXPECT_EQ(valores("SELECT zelador FROM empreendimentos WHERE id = 1"), QStringList{"Pedro"});

    // Ctrl+Delete deletes the row after confirming; it goes with the next save.
    lista.cancelUpdates();
    // Cancelling drops the refused edits and refreshing reads "Pedro"; with the old values kept,
    // the next save would carry the same conflict.
    lista.refresh();
    ASSERT_TRUE(lista.locate("ID", {2}));
    prompts->enqueue(PromptButton::Yes);
    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    // Still four: the confirmed deletion is pending in the dataset until the save below, which
    // asks its own question.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM empreendimentos"), QStringList{"4"});
    prompts->enqueue(PromptButton::Yes);
    janela->Gravar();
    EXPECT_EQ(valores("SELECT COUNT(*) FROM empreendimentos WHERE id = 2"), QStringList{"0"});
    janela->close();
}

TEST_P(CatalogoImovelTest, FeatureSearchArrowsAndClosingWithChanges)
{
    // The names are already in alphabetical order, so the ids 1 to 5 follow the sorted list:
    // "Piscina" is 2 and "Portaria 24h" is 4, as the later queries rely on.
    const QStringList nomes{"Churrasqueira", "Piscina", "Playground", "Portaria 24h", "Quadra"};
    for (int i = 0; i < nomes.size(); ++i)
        inserir("imovel_caracteristica_opcaos", {{"id", i + 1}, {"nome", nomes[i]}, {"referente", "Áreas Comuns"},
                                                 {"tipocasa", "Sim"}, {"tipoapartamento", "Sim"}, {"atribuirdescricao", "Não"},
                                                 {"inativo", "Não"}});
    auto *janela = new TfrmImovelCaracteristica(*sm, *modulos);
    janela->show();
    Ui::TfrmImovelCaracteristica &ui = janela->ui();
    ClientDataSet &lista = janela->lista();
    // Fixes the order that both the search and the arrows follow.
    DataSetOrdenar(lista, "NOME");

    // The first feature of the order whose name begins with the letters, in any case.
    QTest::mouseClick(ui.btnPesquisar, Qt::LeftButton);
    EXPECT_TRUE(ui.pnPesquisa->isVisible());
    // "pl" passes over Piscina, "PO" shows that case is ignored, and "p" takes Piscina, the first
    // of three candidates. "x" finds nothing and leaves the cursor where the previous search put
    // it.
    for (const auto &[texto, achado] : std::vector<std::pair<QString, QString>>{{"pl", "Playground"}, {"PO", "Portaria 24h"},
                                                                                 {"p", "Piscina"}, {"x", "Piscina"}}) {
        ui.edtPesquisa->setText(texto);
        QTest::mouseClick(ui.btnLocalizar, Qt::LeftButton);
        EXPECT_EQ(lista.value("NOME").toString(), achado) << texto.toStdString();
    }
    capturar(*janela, "registro-caracteristicas", 600, 560);
    emit ui.grdPesquisa->doubleClicked(ui.grdPesquisa->model()->index(lista.recNo() - 1, 0));
    EXPECT_FALSE(ui.pnPesquisa->isVisible());
    EXPECT_EQ(ui.edtNome->text(), "Piscina");

    // The arrows: an edit is offered for saving first, then the move goes on.
    preencher(*janela, "NOME", "Piscina aquecida");
    // The answer is used by the arrow's own save. The new name still sorts between Churrasqueira
    // and Playground, so the next row is Playground.
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnProximo, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT nome FROM imovel_caracteristica_opcaos WHERE id = 2"), QStringList{"Piscina aquecida"});
    EXPECT_EQ(ui.edtNome->text(), "Playground");
    QTest::mouseClick(ui.btnAnterior, Qt::LeftButton);
    EXPECT_EQ(ui.edtNome->text(), "Piscina aquecida");
    QTest::mouseClick(ui.btnProximo, Qt::LeftButton);
    QTest::mouseClick(ui.btnProximo, Qt::LeftButton);
    EXPECT_EQ(ui.edtNome->text(), "Portaria 24h");

    // Closing with a pending change asks; Cancel keeps the window open, Yes saves.
    ui.ckbInativo->setChecked(true);
    // Ticking the box from code is not a user's click, so the change is handed to the dataset
    // explicitly.
    janela->binder()->enviar(ui.ckbInativo);
    // Becomes null when the window is destroyed, so the deletion can be checked without using a
    // dangling pointer.
    QPointer<TfrmImovelCaracteristica> aberta = janela;
    prompts->enqueue(PromptButton::Cancel);
    janela->close();
    EXPECT_TRUE(janela->isVisible());
    prompts->enqueue(PromptButton::Yes);
    janela->close();
    // The window is deleted later than its close; running the deferred deletion here lets the next
    // check see it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
    // Id 4 is "Portaria 24h", the row the arrows had reached when the box was ticked.
    EXPECT_EQ(valores("SELECT inativo FROM imovel_caracteristica_opcaos WHERE id = 4"), QStringList{"Sim"});
    EXPECT_EQ(prompts->answersLeft(), 0);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(CatalogoImovelTest);

} // namespace
