// Themes by their exact names.
#include "client/shell/Tema.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdlib>
#include <gtest/gtest.h>


// Applies each theme TTema::Temas() lists to one window and checks the palette, style sheet and
// text contrast it leaves, then that a name in the wrong case is refused. The window is shared, so
// each pass starts from the theme before it.
TEST(Tema, EightThemesByExactName)
{
    aplicacaoJanelas();
    QMainWindow janela;
    TTema tema(janela);
    EXPECT_EQ(TTema::Temas().size(), 8);
    for (const QString &nome : TTema::Temas()) {
        ASSERT_TRUE(tema.AplicarTema(nome)) << nome.toStdString();
        EXPECT_EQ(janela.palette().color(QPalette::Window), TTema::CoresDe(nome)->corForm);
        EXPECT_EQ(janela.styleSheet().contains("white"), nome == "Obsidian 2007") << nome.toStdString();
        // Text on the form's and the buttons' colours stays readable.
        const QPalette p = janela.palette();
        EXPECT_GT(std::abs(p.color(QPalette::WindowText).lightness() - p.color(QPalette::Window).lightness()), 100) << nome.toStdString();
        EXPECT_GT(std::abs(p.color(QPalette::ButtonText).lightness() - p.color(QPalette::Button).lightness()), 100) << nome.toStdString();
    }
    tema.AplicarTema("Whidbey");
    const QString folha = janela.styleSheet();
    EXPECT_FALSE(tema.AplicarTema("whidbey"));
    // A refused name must leave the last theme whole, so the Whidbey style sheet and window colour
    // are both still there.
    EXPECT_EQ(janela.styleSheet(), folha);
    EXPECT_EQ(janela.palette().color(QPalette::Window), QColor(0x9D9D85));
}
