#include "platform/ui/MdiWindows.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class FormA : public QLabel {
    Q_OBJECT
};
class FormB : public QLabel {
    Q_OBJECT
};
// A form that may refuse to close (a question answered "Cancelar").
class FormRecusa : public QLabel {
    Q_OBJECT
public:
    bool recusar = false;

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!recusar); }
};
class DialogoForm : public QDialog {
    Q_OBJECT
};

class MdiWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.resize(800, 600);
        area.show();
    }
    QWidget *abrirA(std::optional<int> topo = 25)
    {
        return MdiWindows::open(area, QStringLiteral("FormA"), [this] { ++criadosA; return new FormA; }, topo);
    }
    QWidget *abrirB()
    {
        return MdiWindows::open(area, QStringLiteral("FormB"), [] { return new FormB; });
    }

    QApplication &app = aplicacaoJanelas(); // before the area, a widget
    QMdiArea area;
    int criadosA = 0;
};

TEST_F(MdiWindowsTest, AFormClassOpensOnceAndComesBackToTheFront)
{
    QWidget *a = abrirA();
    EXPECT_EQ(criadosA, 1);
    EXPECT_EQ(a->parentWidget()->y(), 25);
    EXPECT_EQ(area.activeSubWindow()->widget(), a);

    // Asked again while active: the same window, nothing changes.
    EXPECT_EQ(abrirA(), a);
    EXPECT_EQ(criadosA, 1);

    // Another form comes to the front; A minimised; asked again, A is restored and active.
    QWidget *b = abrirB();
    EXPECT_EQ(area.activeSubWindow()->widget(), b);
    a->parentWidget()->showMinimized();
    EXPECT_EQ(abrirA(), a);
    EXPECT_EQ(criadosA, 1);
    EXPECT_EQ(area.activeSubWindow()->widget(), a);
    EXPECT_FALSE(a->parentWidget()->isMinimized());
    EXPECT_EQ(area.subWindowList().size(), 2);
}

TEST_F(MdiWindowsTest, AClosedFormIsFreedAndTheNextRequestCreatesItAgain)
{
    QPointer<QWidget> a = abrirA(std::nullopt);
    ASSERT_NE(MdiWindows::find(area, QStringLiteral("FormA")), nullptr);
    a->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(MdiWindows::find(area, QStringLiteral("FormA")), nullptr);
    abrirA();
    EXPECT_EQ(criadosA, 2);
}

// The form's own close (its "Sair" button calls it) takes the child window along; a refused close
// keeps both; minimising hides the form without closing anything; a dialog form leaves with reject.
TEST_F(MdiWindowsTest, TheFormsOwnCloseClosesItsChildWindow)
{
    const auto fechada = [this](const char *classe) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return MdiWindows::find(area, QLatin1String(classe)) == nullptr;
    };
    auto *form = static_cast<FormRecusa *>(MdiWindows::open(area, QStringLiteral("FormRecusa"), [] { return new FormRecusa; }));
    QPointer<QMdiSubWindow> janela = MdiWindows::find(area, QStringLiteral("FormRecusa"));
    janela->showMinimized();
    janela->showNormal();
    EXPECT_FALSE(fechada("FormRecusa")) << "minimised and restored";
    EXPECT_TRUE(form->isVisible());
    form->recusar = true;
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(fechada("FormRecusa")) << "the close was refused";
    janela->showMinimized();
    EXPECT_FALSE(fechada("FormRecusa")) << "minimised after a refused close";
    janela->showNormal();
    form->recusar = false;
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(fechada("FormRecusa"));
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    auto *dialogo = static_cast<QDialog *>(MdiWindows::open(area, QStringLiteral("DialogoForm"), [] { return new DialogoForm; }));
    dialogo->reject();
    EXPECT_TRUE(fechada("DialogoForm"));
}

// A panel shown inside a form takes the room of the widget that gives way, which comes back after.
TEST_F(MdiWindowsTest, AWidgetGivesWayWhileThePanelIsShown)
{
    QWidget form;
    QLabel pagina(&form), painel(&form);
    painel.hide();
    MdiWindows::giveWay(painel, pagina);
    form.show();
    EXPECT_TRUE(pagina.isVisible());
    painel.show();
    EXPECT_FALSE(pagina.isVisibleTo(&form));
    painel.hide();
    EXPECT_TRUE(pagina.isVisible());
    form.hide(); // the form going away hides nothing of its own
    form.show();
    EXPECT_TRUE(pagina.isVisible());
}

} // namespace

#include "MdiWindowsTest.moc"
