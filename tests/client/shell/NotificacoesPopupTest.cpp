// The notifications pop-up on its own: its lines, where it goes, and that closing only hides it.
#include "tests/client/shell/ClienteTeste.h"

#include "client/controls/XPButton.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/Notificacoes.h"
#include "ui_Notificacoes.h"

#include <QDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the notifications pop-up through its own methods, mouse clicks and events, and checks its
// texts, its place and the searches it opens. Each test gets a new window, made in SetUp after the
// application call because Qt widgets need a running QApplication. Scripted prompts are installed
// before the window exists and removed after it is destroyed, since members are destroyed in
// reverse order. The search forms are replaced by small dialogs registered under the names the
// pop-up asks for; they note the shared globals at the moment they show, then close themselves.
class NotificacoesPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClienteAplicacao();
        janela = std::make_unique<TfrmNotificacoes>();
    }
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TfrmNotificacoes> janela;
    TfrmNotificacoes &popup() { return *janela; }
};

TEST_F(NotificacoesPopupTest, TheLinesTakeTheirPlacesAndTexts)
{
    // The contact line moves up to 58 when the property line is hidden and sits at 101 below it
    // otherwise. Zero takes the plural, as in "0 novos imóveis", and 1 alone the singular.
    const struct {
        int imoveis, contatos;
        bool linhaImovel, linhaContato;
        int topoContato;
        const char *textoImovel, *textoContato;
    } casos[] = {
        {0, 3, false, true, 58, "0 novos imóveis recebidos pelo seu site", "3 novos contatos recebidos pelo seu site"},
        {1, 1, true, true, 101, "1 novo imóvel recebido pelo seu site", "1 novo contato recebido pelo seu site"},
        {12, 0, true, false, 101, "12 novos imóveis recebidos pelo seu site", "0 novos contatos recebidos pelo seu site"},
    };
    // The same window goes through all the cases, so each call must also undo the one before: the
    // contact line goes from 58 back to 101.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.textoImovel);
        popup().NotificacaoImovel(c.imoveis > 0, c.imoveis);
        popup().NotificacaoPreCadastro(c.contatos > 0, c.contatos);
        // The pop-up itself is not shown in this test, so isVisible() would be false for both
        // lines. isVisibleTo() tells whether a line would appear with its parent.
        EXPECT_EQ(popup().ui().pnNotificacaoImovel->isVisibleTo(&popup()), c.linhaImovel);
        EXPECT_EQ(popup().ui().pnNotificacaoPreCadastro->isVisibleTo(&popup()), c.linhaContato);
        EXPECT_EQ(popup().ui().pnNotificacaoImovel->y(), 58);
        // The place of a hidden contact line is left open; the 101 in the last case is not
        // checked.
        if (c.linhaContato) {
            EXPECT_EQ(popup().ui().pnNotificacaoPreCadastro->y(), c.topoContato);
        }
        EXPECT_EQ(popup().ui().lblNotificacaoImovel->text(), QString::fromUtf8(c.textoImovel));
        EXPECT_EQ(popup().ui().lblNotificacaoPreCadastro->text(), QString::fromUtf8(c.textoContato));
    }
    EXPECT_EQ(popup().size(), QSize(331, 202));
}

TEST_F(NotificacoesPopupTest, ItsCentreGoesUnderTheButtons)
{
    // Each half rounded: a button 23 wide at 600 has its centre at 612; the pop-up's half is 166.
    EXPECT_EQ(TfrmNotificacoes::Posicao(QRect(600, 70, 23, 22), 331, 10), QPoint(446, 67));
    // 900 + 40 is 940, less 166 gives 774. The last argument moves the height one for one: with
    // the button's top at 70, 10 gives 67, 0 gives 57 and -8 gives 49.
    EXPECT_EQ(TfrmNotificacoes::Posicao(QRect(900, 70, 80, 22), 331, 0), QPoint(774, 57));
    // 40 + 12 - 166 is -114: the result is not pulled back to zero.
    EXPECT_EQ(TfrmNotificacoes::Posicao(QRect(40, 70, 24, 22), 331, -8), QPoint(-114, 49)) << "near the edge it may stick out";
}

TEST_F(NotificacoesPopupTest, EveryWayOfClosingOnlyHidesIt)
{
    const auto mostrar = [&] {
        // Used again after each way of closing, which shows that the same window can come back at
        // the place asked for.
        popup().NotificacaoExibir(100, 120);
        EXPECT_TRUE(popup().isVisible());
        EXPECT_EQ(popup().pos(), QPoint(100, 120));
    };
    mostrar();
    EXPECT_TRUE(popup().close()) << "a close request of the system (or of the application quitting) is granted";
    EXPECT_FALSE(popup().isVisible());
    mostrar();
    popup().ui().btnFechar->click();
    EXPECT_FALSE(popup().isVisible());
    mostrar();
    QEvent desativar(QEvent::ActivationChange);
    // sendEvent delivers before it returns, so the next line can check the result without an event
    // loop.
    QApplication::sendEvent(&popup(), &desativar); // another window took the focus
    EXPECT_FALSE(popup().isVisible());
}

// A search of another area as the pop-up opens it: what the pop-up had set when it showed, whether
// the pop-up was still up, and the search closes again at once.
class PesquisaTeste : public QDialog {
public:
    PesquisaTeste(QStringList &vistos, std::function<QString()> contexto) : m_vistos(vistos), m_contexto(std::move(contexto)) {}

protected:
    void showEvent(QShowEvent *evento) override
    {
        QDialog::showEvent(evento);
        // The context is worked out now, not when the dialog is built, so it holds what the pop-up
        // had set by the time of showing.
        m_vistos << m_contexto();
        // Queued, so that the dialog finishes showing first. A modal exec() starts its loop after
        // showing, and a direct reject here would come too early to end it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }

private:
    QStringList &m_vistos;
    std::function<QString()> m_contexto;
};

TEST_F(NotificacoesPopupTest, EachLineOpensItsSearchOnTheWebSitesArrivals)
{
    QStringList vistos;
    // Adds a suffix while the pop-up is still up. The expected texts have none, so they also prove
    // that it was hidden before the search showed.
    const auto popupVisivel = [this] { return popup().isVisible() ? QStringLiteral(" sobre o pop-up") : QString(); };
    Formularios::Registrar(QStringLiteral("TfrmPesquisaImovel"), [&] {
        return new PesquisaTeste(vistos, [&] { return QStringLiteral("imóveis ") + Globais().PesquisaImovelOrigem + popupVisivel(); });
    });
    Formularios::Registrar(QStringLiteral("TfrmPesquisaPreCadastro"), [&] {
        auto *pesquisa = new PesquisaTeste(vistos, [&] { return QStringLiteral("contatos ") + Globais().PesquisaPreCadastroTela + popupVisivel(); });
        // The lead search clears itself and searches by the contact's origin before it shows.
        FormulariosAbertos::Registrar(pesquisa, QStringLiteral("TfrmPesquisaPreCadastro.NotificacoesPesquisar"),
                                      [&] { vistos << QStringLiteral("pesquisou ") + Globais().PesquisaPreCadastroTela; });
        return pesquisa;
    });
    // The factories capture this test's locals, so they are removed on every way out of it, before
    // those locals are destroyed.
    const auto remover = qScopeGuard([] {
        Formularios::Remover(QStringLiteral("TfrmPesquisaImovel"));
        Formularios::Remover(QStringLiteral("TfrmPesquisaPreCadastro"));
    });
    popup().NotificacaoImovel(true, 2);
    popup().NotificacaoPreCadastro(true, 5);
    // Every part of a line is its link: the text of one, the picture of the other.
    const struct {
        QWidget *clicado;
        QStringList vistos;
    } casos[] = {
        {popup().ui().lblNotificacaoImovel, {"imóveis ImovelNotificacoes"}},
        {popup().ui().imgNotificacaoPreCadastro, {"pesquisou PreCadastroNotificacoes", "contatos PreCadastroNotificacoes"}},
        {popup().ui().pnNotificacaoImovel, {"imóveis ImovelNotificacoes"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clicado->objectName().toStdString());
        vistos.clear();
        // Emptied so that a value left by an earlier case cannot pass for one set by this click;
        // the first and third cases expect the same text.
        Globais().PesquisaImovelOrigem.clear();
        Globais().PesquisaPreCadastroTela.clear();
        popup().NotificacaoExibir(100, 120);
        QTest::mouseClick(c.clicado, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(vistos, c.vistos);
        EXPECT_FALSE(popup().isVisible());
    }
    // No message was put to the user on the way; if one was, its text is printed.
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
}

} // namespace
