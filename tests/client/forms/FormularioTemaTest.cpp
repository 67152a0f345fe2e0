// A bundled theme laid out on a form whose own controls were freed.
#include "client/forms/FormularioTema.h"
#include "client/forms/RotinasFormulario.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>


// Loads the bundled theme "Classico" onto an emptied form and looks up the widgets it made by type
// and name. The old button must be gone, while a plain QObject holding a name the theme also wants
// must keep it. The second test covers a null form and theme names that are not bundled.
TEST(FormularioTema, TheThemeReplacesTheControlsAndIgnoresWhatItsWidgetsDoNotKnow)
{
    aplicacaoJanelas();
    QWidget formulario;
    formulario.setObjectName("frmImovel");
    new QPushButton("Gravar", &formulario);
    ControlesLiberar(formulario);
    auto *sobrevivente = new QObject(&formulario); // not a control: it stays, and keeps its name
    sobrevivente->setObjectName("lblTitulo");

    ASSERT_NO_THROW(FormularioTemaCarregar(&formulario, "Classico"));
    EXPECT_EQ(formulario.findChildren<QPushButton *>().size(), 0);
    auto *endereco = formulario.findChild<DbEdit *>("edtEndereco");
    ASSERT_NE(endereco, nullptr) << "our own widget made by its class name";
    EXPECT_EQ(endereco->property("campo").toString(), "ENDERECO");
    EXPECT_EQ(endereco->property("dataset").toString(), "cdsImovel");
    auto *grade = formulario.findChild<DataGrid *>("grdFotos");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->colunas(), QStringList{"DESCRICAO=Descrição"});
    // Searched by type alone, because the label could not get the name the theme gives it.
    auto *titulo = formulario.findChild<QLabel *>();
    ASSERT_NE(titulo, nullptr) << "an unknown property did not stop the reading";
    EXPECT_EQ(titulo->text(), "Imóvel");
    EXPECT_EQ(titulo->objectName(), "QLabel1") << "the name was taken on the form";
    EXPECT_EQ(sobrevivente->objectName(), "lblTitulo");
}

TEST(FormularioTema, NoFormDoesNothingAndAThemeNotBundledIsRefused)
{
    aplicacaoJanelas();
    EXPECT_NO_THROW(FormularioTemaCarregar(nullptr, "Classico"));
    QWidget formulario;
    // An unknown name, an empty one, and one with a path in it, which must not be followed even
    // though it ends in a real theme's name.
    for (const char *tema : {"Inexistente", "", "../temas/Classico"}) {
        try {
            FormularioTemaCarregar(&formulario, QString::fromLatin1(tema));
            // Reached only when nothing was thrown.
            ADD_FAILURE() << tema << " was loaded";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains("não foi encontrado")) << tema;
        }
    }
    // A refused theme leaves the form untouched, with no half-built children.
    EXPECT_TRUE(formulario.children().isEmpty());
}
