// The desktop's surroundings: the toolkit's own texts in Portuguese and the program's icon.
#include "client/shell/AplicacaoAmbiente.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Standard buttons read "Cancelar", "Sim", "Não" once the translations are loaded (the package that
// carries them is one of install-deps'); before, the toolkit's English.
TEST(AplicacaoAmbienteTest, StandardButtonsSpeakPortuguese)
{
    QApplication &app = aplicacaoJanelas();
    const auto textos = [] {
        QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        return QStringList{botoes.button(QDialogButtonBox::Cancel)->text(), botoes.button(QDialogButtonBox::Yes)->text(),
                           botoes.button(QDialogButtonBox::No)->text()};
    };
    EXPECT_EQ(textos().value(0).remove(QLatin1Char('&')), u"Cancel");
    ASSERT_TRUE(AplicacaoAmbiente::TraducoesCarregar(app)) << "qtbase_pt_BR.qm is not installed";
    QStringList traduzidos = textos();
    for (QString &t : traduzidos)
        t.remove(QLatin1Char('&'));
    EXPECT_EQ(traduzidos, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Sim"), QStringLiteral("Não")}));
}

TEST(AplicacaoAmbienteTest, EveryWindowShowsTheProgramsIcon)
{
    aplicacaoJanelas();
    AplicacaoAmbiente::IconeDefinir();
    const QIcon icone = QApplication::windowIcon();
    for (const int lado : {16, 32, 48})
        EXPECT_EQ(icone.pixmap(lado, lado).size(), QSize(lado, lado));
    QWidget janela;
    EXPECT_EQ(janela.windowIcon().cacheKey(), icone.cacheKey()) << "a window without its own takes the program's";
}

} // namespace
