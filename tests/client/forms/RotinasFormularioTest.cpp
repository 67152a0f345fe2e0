// The mail hand-off, the grid's type-ahead search, its list of choices and the adjustment marker.
#include "client/forms/RotinasFormulario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/JanelasTeste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>


// Exercises the form helpers with real grids and in-memory datasets, reading the outcome from the
// widgets. The mail test passes a launcher that records program and arguments in place of starting
// anything, and returns the exit code it was built with. Recipients are read from to0 upwards: to1
// is missing, so to2 is not used. Exit code 0 gives 0, 3 gives 1 and -1 gives 2.
TEST(RotinasFormulario, MailGoesToTheNumberedRecipientsUpToTheFirstGap)
{
    QString programa;
    QStringList argumentos;
    const auto lancador = [&](int saida) {
        return [&, saida](const QString &p, const QStringList &a) {
            programa = p;
            argumentos = a;
            return saida;
        };
    };
    const QStringList mensagem = {"to0=ana@exemplo.com.br", "to2=caio@exemplo.com.br", "subject=Contrato", "body=Segue o contrato.",
                                  "attachment0=/tmp/contrato.pdf"};
    EXPECT_EQ(EmailProgramaPadraoEnviar(mensagem, lancador(0)), 0);
    EXPECT_EQ(programa, "xdg-email");
    EXPECT_EQ(argumentos, (QStringList{"--subject", "Contrato", "--body", "Segue o contrato.", "--attach", "/tmp/contrato.pdf", "--utf8",
                                       "ana@exemplo.com.br"}));
    EXPECT_EQ(EmailProgramaPadraoEnviar(mensagem, lancador(3)), 1);
    EXPECT_EQ(EmailProgramaPadraoEnviar(mensagem, lancador(-1)), 2);
}

TEST(RotinasFormulario, TypeAheadFindsByPrefixAndADigitEndsIt)
{
    aplicacaoJanelas();
    ClientDataSet nomes;
    nomes.addField(ClientField::data("ID", FieldType::Integer));
    nomes.addField(ClientField::data("NOME", FieldType::String, 40));
    nomes.createDataSet();
    int id = 0;
    // Both names starting with "Brun" are needed: "brun" still fits Bruno Costa, and only the
    // final "a" moves the search on to Bruna Dias, ID 3.
    for (const char *nome : {"Ana Lima", "Bruno Costa", "Bruna Dias"}) {
        nomes.append();
        nomes.setValue("ID", ++id);
        nomes.setValue("NOME", QString::fromUtf8(nome));
        nomes.post();
    }
    DataGrid grade;
    grade.setDataSet(&nomes);
    // The search starts with the grid on the column being searched.
    grade.setCurrentIndex(grade.model()->index(0, grade.colunaDoCampo("NOME")));
    QLineEdit pesquisa;
    QWidget painel;
    // Each call adds one letter to the text kept in pesquisa. The letters arrive as text, with key
    // code 0, and match whatever their case.
    for (const char *tecla : {"b", "r", "u", "n", "a"})
        GradePesquisaIncremental(0, QString::fromLatin1(tecla), "NOME", grade, nomes, pesquisa, painel);
    EXPECT_EQ(pesquisa.text(), "bruna");
    EXPECT_EQ(nomes.value("ID").toInt(), 3);
    EXPECT_FALSE(painel.isHidden());
    // Backspace shortens the search but does not end it; the panel is checked only after the
    // digit.
    GradePesquisaIncremental(Qt::Key_Backspace, QString(), "NOME", grade, nomes, pesquisa, painel);
    EXPECT_EQ(pesquisa.text(), "brun");
    // The digit is not added to the text: it clears the search and hides the panel.
    GradePesquisaIncremental(Qt::Key_5, "5", "NOME", grade, nomes, pesquisa, painel);
    EXPECT_TRUE(pesquisa.text().isEmpty());
    EXPECT_TRUE(painel.isHidden());
}

namespace {

// Fills the caller's dataset and returns the same object, with IDs counting from 1. An empty list
// still creates the dataset, which gives the case without rows.
ClientDataSet &reajustes(ClientDataSet &dados, const QStringList &marcas)
{
    dados.addField(ClientField::data("ID", FieldType::Integer));
    dados.addField(ClientField::data("REAJUSTAR", FieldType::String, 3));
    dados.createDataSet();
    for (int i = 0; i < marcas.size(); ++i) {
        dados.append();
        dados.setValue("ID", i + 1);
        dados.setValue("REAJUSTAR", marcas[i]);
        dados.post();
    }
    return dados;
}

} // namespace

// The marker stands beside the current row when it is due for an adjustment, at its height.
TEST(RotinasFormulario, TheAdjustmentPanelFollowsTheCurrentRowWhenItIsDue)
{
    aplicacaoJanelas();
    ClientDataSet dados;
    reajustes(dados, {"Não", "Sim", "Sim"});
    QWidget janela;
    janela.resize(400, 300);
    DataGrid grade(&janela);
    // The grid starts 20 pixels down the window, so a row's position in the grid differs from its
    // position in the window.
    grade.setGeometry(0, 20, 300, 250);
    grade.setDataSet(&dados);
    QWidget painel(&janela);
    painel.setGeometry(305, 0, 16, 16);
    // A child of a window not yet shown never counts as visible, so the checks below need this.
    janela.show();

    const struct {
        int registro;
        bool visivel;
    } casos[] = {{1, false}, {2, true}, {3, true}};
    for (const auto &caso : casos) {
        dados.setRecNo(caso.registro);
        // The 2 is the distance in pixels added below the top of the row.
        PainelReajusteExibir(dados, grade, 2, painel);
        EXPECT_EQ(painel.isVisible(), caso.visivel) << caso.registro;
        if (caso.visivel) {
            // Record numbers start at 1 and grid rows at 0, hence the - 1. The position is then
            // converted from the grid's viewport to the window, where the panel lives.
            const int linha = grade.viewport()->mapTo(&janela, QPoint(0, grade.rowViewportPosition(caso.registro - 1))).y();
            EXPECT_EQ(painel.y(), linha + 2) << caso.registro;
            EXPECT_EQ(painel.x(), 305) << "only its height changes";
        }
    }
    ClientDataSet vazio;
    reajustes(vazio, {});
    // The panel is still showing from record 3, so this proves that an empty list hides it.
    PainelReajusteExibir(vazio, grade, 2, painel);
    EXPECT_FALSE(painel.isVisible()) << "an empty list shows no marker";
}

// A column of fixed choices opens in its list in the column given; a read-only grid stays as it is.
TEST(RotinasFormulario, TheListOfTheGivenColumnOpensForEditing)
{
    aplicacaoJanelas();
    ClientDataSet dados;
    reajustes(dados, {"Não", "Sim"});
    DataGrid grade;
    grade.setColunas({"ID=Código", "REAJUSTAR=Reajustar"});
    // The choices of a column are separated by "|".
    grade.setEscolhas({"REAJUSTAR=Sim|Não"});
    grade.setDataSet(&dados);
    grade.resize(300, 200);
    grade.show();
    // Starts in another column of the second row, so the call has to change column and keep the
    // row.
    grade.setCurrentIndex(grade.model()->index(1, grade.colunaDoCampo("ID")));

    GradeListaAbrir(grade, grade.colunaDoCampo("REAJUSTAR"));
    EXPECT_EQ(grade.campoAtual(), "REAJUSTAR");
    EXPECT_EQ(grade.currentIndex().row(), 1) << "the row stays";
    // An open cell editor is a child of the grid's viewport, so finding a combo box there shows
    // that the editor was created.
    auto *lista = grade.viewport()->findChild<QComboBox *>();
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->view()->isVisible()) << "the choices are dropped down";
    // The list and its editor are closed before the second grid is tried.
    lista->hidePopup();
    grade.closePersistentEditor(grade.currentIndex());

    DataGrid consulta;
    // The same choices are set here, so the missing editor comes from the grid being read-only and
    // not from a column without a list.
    consulta.setEscolhas({"REAJUSTAR=Sim|Não"});
    consulta.setDataSet(&dados);
    consulta.setEditTriggers(QAbstractItemView::NoEditTriggers);
    consulta.show();
    consulta.setCurrentIndex(consulta.model()->index(0, 0));
    GradeListaAbrir(consulta, consulta.colunaDoCampo("REAJUSTAR"));
    EXPECT_EQ(consulta.viewport()->findChild<QComboBox *>(), nullptr) << "no editor in a read-only grid";
}
