#include "platform/ui/MdiWindows.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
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

} // namespace

#include "MdiWindowsTest.moc"
