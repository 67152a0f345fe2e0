/*
 * Checks the client's own controls without a user at the screen: accelerator marks in captions,
 * the button's layout and painting, pictures that give a window its outline, and the bar that
 * replaces a main menu. Plain functions run through tables of cases, while widgets are grabbed
 * into images whose pixels are compared, or are driven by events sent straight to them. The tests
 * that create widgets or pixmaps call application() first. The menu tests share one small window
 * that is built anew for each of them.
 */
#include "client/controls/AceleradorRemover.h"
#include "client/controls/RegiaoImagem.h"
#include "client/controls/SkinImage.h"
#include "client/controls/XPButton.h"
#include "client/controls/XPMainMenu.h"
#include "client/controls/XPMenuBar.h"
#include "platform/core/Errors.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QApplication &application()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; plain
    // locals would dangle after the first call.
    static int argc = 1;
    static char name[] = "test_client_controls";
    static char *argv[] = {name, nullptr};
    // Never destroyed: the pointing device the synthetic events made must outlive it at exit. The
    // editor's tests of this program may have made it already.
    static QApplication *app = QCoreApplication::instance() ? qobject_cast<QApplication *>(QCoreApplication::instance())
                                                            : new QApplication(argc, argv);
    return *app;
}

TEST(AceleradorRemover, MarksDropAndTheFirstPositionIsKept)
{
    struct Caso {
        const char *texto;
        const char *semMarca;
        int posicao;
    };
    // posicao is the 1-based place, in the text without marks, of the character the first mark
    // stands before: the d of "A&dministrador" is the second letter, so 2. A doubled mark leaves
    // one & and counts as well, so "A&&B" gives 2. In "&&&Novo" the & left by the pair stands at
    // 1, and the later mark on the N does not replace it. A mark at the end points one past the
    // text, 4 for the three letters of "Fim"; -1 means no mark.
    const Caso casos[] = {
        {"&Sair", "Sair", 1},     {"A&&B", "A&B", 2},        {"Sem marca", "Sem marca", -1},
        {"Fim&", "Fim", 4},       {"A&dministrador", "Administrador", 2}, {"&&&Novo", "&Novo", 1},
        {"", "", -1},
    };
    for (const Caso &c : casos) {
        const AceleradorRemovido r = AceleradorRemover(QString::fromUtf8(c.texto));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.semMarca)) << c.texto;
        EXPECT_EQ(r.posicao, c.posicao) << c.texto;
    }
}

TEST(XPButtonLayout, PicturesAndCaptionsAreCentredByTheLayout)
{
    struct Caso {
        AlignPos alinhamento;
        QSize botao, figura;
        bool comTexto;
        QSize texto;
        // legenda is compared only in rows with comTexto; the others leave it at (0, 0).
        QPoint imagem, legenda;
    };
    // The gap passed below is 4. For glLeft on the 100 x 30 button, 16 of picture, 4 of gap and 40
    // of caption make 60, so the picture starts at (100 - 60) / 2 = 20 and the caption at 20 + 16
    // + 4 = 40. glRight swaps them: caption at 20, picture at 20 + 40 + 4 = 64. In the last row
    // the content is 27 wide on a button of 10, and -17 / 2 gives -8.
    const Caso casos[] = {
        // 16 x 16 on the 23 x 22 button without caption: (4, 4).
        {AlignPos::glLeft, {23, 22}, {16, 16}, false, {}, {4, 4}, {0, 0}},
        {AlignPos::glRight, {23, 22}, {16, 16}, false, {}, {3, 4}, {0, 0}},
        {AlignPos::glTop, {23, 22}, {16, 16}, false, {}, {3, 4}, {0, 0}},
        {AlignPos::glBottom, {19, 19}, {0, 0}, false, {}, {9, 10}, {0, 0}},
        {AlignPos::glLeft, {100, 30}, {16, 16}, true, {40, 13}, {20, 8}, {40, 8}},
        {AlignPos::glRight, {100, 30}, {16, 16}, true, {40, 13}, {64, 8}, {20, 8}},
        // glTop: the caption starts one gap below the picture's bottom edge (9 + 16 + 4).
        {AlignPos::glTop, {60, 50}, {16, 16}, true, {30, 13}, {22, 9}, {15, 29}},
        {AlignPos::glBottom, {60, 50}, {16, 16}, true, {30, 13}, {22, 25}, {15, 8}},
        // Halvings truncate toward zero when the content is wider than the button.
        {AlignPos::glLeft, {10, 10}, {16, 16}, true, {7, 13}, {-8, -2}, {12, -1}},
    };
    for (const Caso &c : casos) {
        const XPButtonLayout l = XPButtonLayoutCalcular(c.alinhamento, c.botao, c.figura, c.comTexto, c.texto, 4);
        EXPECT_EQ(l.imagem, c.imagem) << int(c.alinhamento) << " " << c.comTexto;
        if (c.comTexto) {
            EXPECT_EQ(l.texto, c.legenda) << int(c.alinhamento);
        }
    }
}

// A painted button, hovered or not: the picture and its shadow where the layout puts them.
TEST(TtfXPButton, AHoveredPictureRisesOverItsShadowInsideTheFrame)
{
    application();
    QPixmap vermelho(16, 16);
    vermelho.fill(Qt::red);
    TtfXPButton botao;
    botao.setGlyph(vermelho);
    botao.Colors().BackColor = Qt::white;
    // The pixel positions below hold for this size only, so another size ends the test here
    // instead of failing at each pixel.
    ASSERT_EQ(botao.size(), QSize(23, 22));

    QImage parado = botao.grab().toImage();
    EXPECT_EQ(parado.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(parado.pixelColor(3, 3), QColor(Qt::white)); // no shadow shows at rest
    EXPECT_EQ(parado.pixelColor(0, 0), QColor(Qt::white)); // no frame

    // Sending the event directly sets the hover state wherever the real pointer is.
    QEnterEvent entrada(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&botao, &entrada);
    ASSERT_TRUE(botao.hovered());
    const QImage sobre = botao.grab().toImage();
    // Hovering moves the picture from (4, 4) to (3, 3), so it covers 3 to 18. Of the 16-pixel
    // shadow only column 19 and row 19 stay in sight, which is why (19, 19) is the point to look
    // at; (20, 10) lies outside both and shows the hover background.
    EXPECT_EQ(sobre.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(sobre.pixelColor(19, 19), botao.Colors().ShadowColor); // shadow at (4, 4)..(19, 19)
    EXPECT_EQ(sobre.pixelColor(20, 10), botao.Colors().BackHiColor);
    for (const QPoint canto : {QPoint(0, 0), QPoint(22, 0), QPoint(0, 21), QPoint(22, 21)})
        EXPECT_EQ(sobre.pixelColor(canto), botao.Colors().BorderColor) << canto.x() << "," << canto.y();
}

TEST(TtfXPButton, OnlyALeftPressOpensTheDropDownMenu)
{
    application();
    TtfXPButton botao;
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    botao.setDropDownMenu(&menu);
    int aberturas = 0;
    // The press does not return while the menu is open, so the menu has to close itself or the
    // test would hang. The close is queued because aboutToShow comes before the menu is visible;
    // it runs once events are processed again.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        ++aberturas;
        QMetaObject::invokeMethod(&menu, &QMenu::close, Qt::QueuedConnection);
    });
    QMouseEvent direito(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(&botao, &direito);
    EXPECT_EQ(aberturas, 0);
    QMouseEvent esquerdo(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&botao, &esquerdo);
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(botao.pressed()); // released when the menu returns
}

TEST(RegiaoImagem, RunsOfOpaquePixelsPerRowUpToTheRightEdge)
{
    // 5 x 3, transparent colour magenta: row 0 ..XXX (last column opaque), row 1 X.X.., row 2 all
    // transparent but with a colour differing in the alpha byte only.
    const QRgb fundo = qRgb(255, 0, 255);
    QImage imagem(5, 3, QImage::Format_ARGB32);
    imagem.fill(fundo);
    for (int x : {2, 3, 4})
        imagem.setPixel(x, 0, qRgb(10, 20, 30));
    imagem.setPixel(0, 1, qRgb(0, 0, 0));
    imagem.setPixel(2, 1, qRgb(255, 255, 255));
    imagem.setPixel(3, 2, qRgba(255, 0, 255, 128)); // same low 24 bits: transparent
    // Neighbouring opaque pixels of a row make one rectangle of height 1. Row 1 is split by the
    // transparent pixel at column 1, and rectangles of different rows are not joined.
    const QList<QRect> esperado{QRect(2, 0, 3, 1), QRect(0, 1, 1, 1), QRect(2, 1, 1, 1)};
    EXPECT_EQ(RegiaoImagemRetangulos(imagem, fundo), esperado);
    EXPECT_EQ(RegiaoImagemCorTransparente(imagem), fundo);

    QImage vazia(4, 4, QImage::Format_ARGB32);
    vazia.fill(fundo);
    EXPECT_TRUE(RegiaoImagemRetangulos(vazia, fundo).isEmpty());
    // Pixels with alpha 0 are left out even though their colour is not the transparent colour
    // passed in.
    vazia.fill(Qt::transparent);
    EXPECT_TRUE(RegiaoImagemRetangulos(vazia, qRgb(1, 2, 3)).isEmpty());
}

TEST(TSkinImage, EachShapedFormTakesTheOutlineOfItsOwnPicture)
{
    application();
    const auto figura = [](int largura) {
        QImage imagem(largura, 4, QImage::Format_ARGB32);
        imagem.fill(qRgb(255, 0, 255));
        // The painter is a temporary, so it has finished with the image before the image becomes a
        // pixmap. Column 0 and row 3 stay magenta: a width of 6 leaves the opaque area (1, 0, 5,
        // 3).
        QPainter(&imagem).fillRect(QRect(1, 0, largura - 1, 3), Qt::blue); // opaque to the right edge
        return QPixmap::fromImage(imagem);
    };
    QWidget primeiro, segundo;
    // Each form is the parent of its control and deletes it. The two pictures differ in width, so
    // an outline shared between the forms would show in the masks.
    auto *a = new TSkinImage(&primeiro);
    auto *b = new TSkinImage(&segundo);
    a->setPicture(figura(6));
    b->setPicture(figura(10));
    primeiro.show();
    segundo.show();
    EXPECT_EQ(primeiro.mask(), QRegion(1, 0, 5, 3));
    EXPECT_EQ(segundo.mask(), QRegion(1, 0, 9, 3));
    EXPECT_TRUE(primeiro.windowFlags() & Qt::FramelessWindowHint);

    QWidget pai;
    // filho has a parent and so is not a window; the constructor has to throw. ADD_FAILURE is
    // reached only if it does not.
    QWidget filho(&pai);
    try {
        TSkinImage imagem(&filho);
        ADD_FAILURE() << "a child widget is not a form";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Owner must be a form"));
    }
}

// A window with a main menu of four titles and the bar that shows them as buttons. janela is
// declared first because the other two take it as parent while they are built; it also deletes
// them. "&Financeiro" appears twice, at 1 and 3, so that a removal by caption has two buttons to
// find.
struct JanelaMenu {
    QMainWindow janela;
    ttfXPMainMenu *menu = new ttfXPMainMenu(&janela);
    TtfXPMenuBar *barra = new TtfXPMenuBar(&janela);

    JanelaMenu()
    {
        for (const char *titulo : {"&Cadastro", "&Financeiro", "&Relatórios", "&Financeiro"})
            menu->addMenu(QString::fromUtf8(titulo))->addAction(QStringLiteral("Item"));
        barra->setMenu(menu);
    }
};

TEST(TtfXPMenuBar, RemoveMenuHidesEveryButtonOfTheCaptionAndShrinksTheBar)
{
    application();
    JanelaMenu j;
    ASSERT_EQ(j.barra->botoes().size(), 4);
    EXPECT_FALSE(j.menu->isVisibleTo(&j.janela)); // the bar stands in for the menu line
    const int largura = j.barra->width();

    j.barra->RemoveMenu(QStringLiteral("Financeiro")); // not the caption: the mark is part of it
    j.barra->RemoveMenu(QStringLiteral("&Inexistente"));
    j.barra->RemoveMenu(QString());
    EXPECT_EQ(j.barra->width(), largura);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(j.barra->botaoVisivel(i));

    // The bar has to shrink by exactly the widths of the two buttons about to be hidden, so they
    // are measured beforehand.
    const int financeiro = j.barra->botoes()[1]->sizeHint().width() + j.barra->botoes()[3]->sizeHint().width();
    j.barra->RemoveMenu(QStringLiteral("&Financeiro"));
    EXPECT_EQ(j.barra->width(), largura - financeiro);
    EXPECT_TRUE(j.barra->botaoVisivel(0));
    EXPECT_FALSE(j.barra->botaoVisivel(1));
    EXPECT_TRUE(j.barra->botaoVisivel(2));
    EXPECT_FALSE(j.barra->botaoVisivel(3));
    j.barra->RemoveMenu(QStringLiteral("&Financeiro")); // hidden already: no second shrink
    EXPECT_EQ(j.barra->width(), largura - financeiro);
}

TEST(ttfXPMainMenu, MenusAddedLaterTakeTheFlatLookBeforeTheyShow)
{
    application();
    JanelaMenu j;
    QMenu *cadastro = j.menu->actions().constFirst()->menu();
    const QStyle *estilo = cadastro->style();
    EXPECT_EQ(j.barra->botoes().constFirst()->menu(), cadastro);
    QMenu *novo = cadastro->addMenu(QStringLiteral("Pa&râmetros"));
    EXPECT_NE(novo->style(), estilo);
    // Emitting the signal by hand is enough: the parent menu passes its style on at that moment,
    // and no menu has to open.
    emit cadastro->aboutToShow();
    EXPECT_EQ(novo->style(), estilo);

    QWidget filho(&j.janela);
    EXPECT_THROW(ttfXPMainMenu{&filho}, AppError);
}

// The drawn item: caption after the 16-pixel icon column (L + 32), a checked item without picture
// shows the white tick in its box.
TEST(ttfXPMainMenu, ItemsAreDrawnFlatWithTheTickOfACheckedItem)
{
    application();
    JanelaMenu j;
    QMenu *cadastro = j.menu->actions().constFirst()->menu();
    QAction *marcado = cadastro->addAction(QStringLiteral("&Marcado"));
    marcado->setCheckable(true);
    marcado->setChecked(true);
    const QImage imagem = cadastro->grab().toImage();
    // The geometry is relative to the menu, as is the grabbed image, so the item's corner can be
    // used directly as a pixel position.
    const QRect item = cadastro->actionGeometry(marcado);
    const auto &cores = j.menu->BarColors();
    EXPECT_EQ(imagem.pixelColor(item.left() + 3, item.top() + 5), cores.CheckBoxBackground);
    // One white pixel anywhere inside the box area is enough, so the test does not depend on the
    // exact shape of the tick.
    bool tique = false;
    for (int x = item.left() + 2; x < item.left() + 22; ++x)
        for (int y = item.top() + 4; y < item.bottom() - 4; ++y)
            tique = tique || imagem.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(tique);
    // Nothing of the caption is drawn left of L + 32.
    for (int x = item.left() + 24; x < item.left() + 32; ++x)
        EXPECT_EQ(imagem.pixelColor(x, item.center().y()), cores.BackgroundColor) << x;
    // Letter shapes depend on the font, so the first 8 columns of the caption are searched for any
    // pixel that is not background.
    bool texto = false;
    for (int x = item.left() + 32; x < item.left() + 40; ++x)
        for (int y = item.top(); y < item.bottom(); ++y)
            texto = texto || imagem.pixelColor(x, y) != cores.BackgroundColor;
    EXPECT_TRUE(texto);
}

} // namespace
