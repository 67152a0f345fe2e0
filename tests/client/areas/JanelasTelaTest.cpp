// Every form the areas register, opened as the main window opens it, at its natural size, inside a
// main window of 1366x768 (the smallest screen agencies use) with a rental's year of rows behind.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/areas/AreasCliente.h"
#include "client/shell/Formularios.h"
#include "client/shell/Principal.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MdiWindows.h"
#include "tests/client/shell/AmbienteInerte.h"
#include "tests/support/JanelasTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class JanelasTelaTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        // When the preparation fails, "principal" stays null, which is why TearDown asks for it
        // before closing windows.
        if (!aluguelPreparar())
            return;
        // Amounts as large as an agency's yearly totals, in the rows the forms show first.
        banco().execute("UPDATE contareceber_parcelas SET valorparcela = 1234567.89");
        banco().execute("UPDATE contapagar_parcelas SET valorparcela = 1234567.89");
        // Has to come before entrar(), so that the session starts with an administrator's rights
        // and no form is refused for lack of them.
        banco().execute("UPDATE usuarios SET administrador = 'Sim' WHERE login = 'MARIA'");
        entrar();
        // Functions are handed over instead of references, so the session and modules are looked
        // up when a form needs them. They capture this fixture, so the forms registered with them
        // must not outlive it.
        AreasClienteRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
        principal = std::make_unique<TfrmPrincipal>(*sm, *modulos, AmbienteInerte(pasta.path()));
        principal->resize(1366, 768);
        principal->show();
        esperar();
    }
    void TearDown() override
    {
        // The order matters: windows close while the session and modules still exist, the pending
        // events are handled, and only then does the main window go. The forms are unregistered
        // afterwards and the base class takes its own part down last.
        if (principal)
            principal->area().closeAllSubWindows();
        esperar();
        principal.reset();
        for (const QString &classe : Formularios::Classes())
            Formularios::Remover(classe);
        ReceberTeste::TearDown();
    }
    // Opens the form the way the main window does and gives null when the opening did not succeed.
    // The caller then reports the messages shown meanwhile.
    QWidget *abrir(const QString &classe)
    {
        QWidget *form = nullptr;
        ActionGuard::run([&] { form = principal->FormularioAbrir(classe); });
        esperar();
        return form;
    }

    QTemporaryDir pasta;
    std::unique_ptr<TfrmPrincipal> principal;
};

// What in the form is smaller than its layout needs: "nome (classe) 120x40 < 180x60".
QStringList espremidos(QWidget &form)
{
    QStringList achados;
    QList<QWidget *> widgets = form.findChildren<QWidget *>();
    widgets.prepend(&form);
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(&form) && w != &form)
            continue;
        QLayout *layout = w->layout();
        // The content of a scroll area sits two levels below it, inside the viewport. It is left
        // out with its size, since scrolling makes up for the missing room.
        if (!layout || qobject_cast<QScrollArea *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            continue;
        const QSize minimo = layout->totalMinimumSize();
        if (w->width() < minimo.width() || w->height() < minimo.height())
            achados << QStringLiteral("%1 (%2) %3x%4 < %5x%6")
                           .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                           .arg(w->width())
                           .arg(w->height())
                           .arg(minimo.width())
                           .arg(minimo.height());
    }
    return achados;
}

// Money, date and number columns of the grids that show rows, narrower than their widest value.
QStringList cortados(QWidget &form)
{
    QStringList achados;
    for (DataGrid *grade : form.findChildren<DataGrid *>()) {
        if (!grade->isVisibleTo(&form) || !grade->model())
            continue;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            if (grade->isColumnHidden(c) || grade->model()->rowCount() == 0)
                continue;
            // The type of the value in the first row decides for the whole column. Text columns
            // are not measured: a shortened name can still be recognised, a shortened amount reads
            // as another amount.
            const QVariant exemplo = grade->model()->index(0, c).data(Qt::EditRole);
            const QMetaType tipo = exemplo.metaType();
            const bool medido = tipo == QMetaType::fromType<Currency>() || tipo == QMetaType::fromType<double>()
                                || tipo == QMetaType::fromType<int>() || tipo == QMetaType::fromType<qlonglong>()
                                || tipo == QMetaType::fromType<QDate>() || tipo == QMetaType::fromType<QDateTime>();
            if (!medido)
                continue;
            int largura = 0;
            for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
                largura = std::max(largura, grade->sizeHintForIndex(grade->model()->index(linha, c)).width() + 1);
            if (grade->columnWidth(c) < largura)
                achados << QStringLiteral("%1.%2 %3 < %4").arg(grade->objectName(), grade->campoDaColuna(c)).arg(grade->columnWidth(c)).arg(largura);
        }
    }
    return achados;
}

TEST_P(JanelasTelaTest, EveryFormFitsA1366x768ScreenAtItsNaturalSize)
{
    const QSize area = principal->area().viewport()->size();
    // A check on the setup: if the area came out very small, each form would fail below for a
    // reason that has nothing to do with the form.
    ASSERT_GT(area.height(), 500) << "the main window's area on a 1366x768 screen";
    const QStringList classes = Formularios::Classes();
    // Without a lower limit an empty registry would let the loop, and the test, pass without
    // opening anything.
    ASSERT_GT(classes.size(), 20);
    for (const QString &classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        const qsizetype mensagens = prompts->texts().size();
        QWidget *criado = nullptr;
        // The form is made once by its factory only to learn whether it is a dialog. Dialogs are
        // measured without being shown, since running one modally would block the test; the others
        // are deleted and opened again through the main window.
        ActionGuard::run([&] { criado = Formularios::Obter(classe)(); });
        if (!criado) {
            ADD_FAILURE() << "not made: " << textosDesde(mensagens).join(" | ").toStdString();
            continue;
        }
        if (auto *dialogo = qobject_cast<QDialog *>(criado)) {
            // Shown modally on the screen, at least at its layout's minimum (its area may keep it).
            if (dialogo->layout())
                dialogo->layout()->activate();
            // Takes the larger value in each direction: a size of 300x700 with a minimum of
            // 320x650 counts as 320x700. The layout is activated before this because a dialog that
            // was never shown may not have worked out its minimum yet.
            const QSize tamanho = dialogo->size().expandedTo(dialogo->minimumSizeHint());
            EXPECT_LE(tamanho.width(), 1366);
            EXPECT_LE(tamanho.height(), 768 - 40) << "the task bar and the title bar";
            continue;
        }
        delete criado;
        QWidget *form = abrir(classe);
        if (!form) {
            ADD_FAILURE() << "did not open: " << textosDesde(mensagens).join(" | ").toStdString();
            continue;
        }
        QMdiSubWindow *janela = MdiWindows::find(principal->area(), QLatin1String(form->metaObject()->className()));
        // Unlike the failures above, which go on to the next class, this one ends the test: the
        // checks that follow all need the window.
        ASSERT_NE(janela, nullptr);
        const QRect g = janela->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in "
                                                           << area.width() << "x" << area.height();
        // Compared with an empty list instead of only counted, so a failure prints the name and
        // sizes of each widget or column concerned.
        EXPECT_EQ(espremidos(*form), QStringList());
        EXPECT_EQ(cortados(*form), QStringList());
        capturaSalvar(*principal, QStringLiteral("janela-") + classe); // make screenshots: each form as it opens
        // Closed and its events handled before the next class, so each form opens in an empty area
        // and its position does not depend on the one before.
        janela->close();
        esperar();
    }
}

// "Sair" of the property form and of the receivables form (two areas) closes the form and its
// window: no empty frame stays behind, and the next opening makes one window again.
TEST_P(JanelasTelaTest, SairClosesTheFormAndItsWindow)
{
    for (const char *classe : {"TfrmImovel", "TfrmContaReceber"}) {
        SCOPED_TRACE(classe);
        // The second round shows that the first left nothing behind: a frame still there would
        // make two windows where one is expected.
        for (int vez = 0; vez < 2; ++vez) {
            // The click may delete the form, and a QPointer then turns null instead of dangling.
            // After the click only the main window's area is looked at.
            QPointer<QWidget> form = abrir(QLatin1String(classe));
            ASSERT_TRUE(form);
            ASSERT_EQ(principal->area().subWindowList().size(), 1);
            auto *sair = form->findChild<QAbstractButton *>(QStringLiteral("btnSair"));
            ASSERT_NE(sair, nullptr);
            sair->click();
            esperar();
            EXPECT_TRUE(principal->area().subWindowList().isEmpty());
        }
    }
}

// The fixture takes its database as a parameter, and its cases run only for the values listed
// here.
INSTANTIATE_TEST_SUITE_P(Firebird, JanelasTelaTest, ::testing::Values(DatabaseKind::Firebird), databaseKindTestName);

} // namespace
