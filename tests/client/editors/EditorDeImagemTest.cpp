// The profile photo cutter: where the picture and the square go, what the square cuts, and the
// dialog's OK, Cancel and close image.
#include "client/editors/EditorDeImagem.h"
#include "client/editors/RecorteFoto.h"
#include "ui_EditorDeImagem.h"

#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RecorteFoto, ThePictureIsFittedAndCentred)
{
    // The controls fit an area of 650 x 425 at (172, 92). Larger pictures shrink by one factor for
    // both sides: 600 x 1000 becomes 255 x 425. The expected left edges agree with a centre at x =
    // 497 less half the width, halves rounded to even: 425 / 2 = 212.5 gives 212 and left 285,
    // while 255 / 2 = 127.5 gives 128 and left 369.
    const struct {
        QSize foto;
        QRect controle;
    } casos[] = {
        {{300, 200}, {347, 204, 300, 200}},   // its own size
        {{1300, 850}, {172, 92, 650, 425}},   // landscape, larger
        {{1000, 1000}, {285, 92, 425, 425}},  // square, larger
        {{800, 1600}, {391, 92, 212, 425}},   // tall portrait: 212,5 rounds to the even 212
        {{600, 1000}, {369, 92, 255, 425}},   // narrower than the area, taller
        {{650, 425}, {172, 92, 650, 425}},    // exactly the area
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(caso.foto.width()).arg(caso.foto.height()).toStdString());
        EXPECT_EQ(RecorteFoto::Ajustar(caso.foto), caso.controle);
    }
}

TEST(RecorteFoto, TheSquareStaysInsideThePictureAndCutsItsPixels)
{
    const QRect controle = RecorteFoto::Ajustar({1300, 850});
    const QRect inicial = RecorteFoto::QuadradoInicial(controle);
    // The square starts 15 pixels in from the picture's corner: 172 + 15 = 187 and 92 + 15 = 107.
    // The handle sits 192 pixels from the square's corner on both axes, 8 short of its side.
    EXPECT_EQ(inicial, QRect(187, 107, 200, 200));
    EXPECT_EQ(RecorteFoto::AlcaPosicao(inicial), QPoint(379, 299));
    // A 200-pixel square over a picture shown at half its size cuts 400 pixels of it.
    EXPECT_EQ(RecorteFoto::Corte(inicial, controle, {1300, 850}), QRect(30, 30, 400, 400));

    // The destination is the square's top left corner, and each axis is limited on its own. The
    // furthest left is 172 + 650 - 200 = 622 and the furthest top is 92 + 425 - 200 = 317.
    const struct {
        const char *nome;
        QPoint destino;
        QPoint esperado;
    } arrastos[] = {
        {"past the right edge", {900, 200}, {622, 200}},
        {"past the left edge", {10, 200}, {172, 200}},
        {"past the top", {300, 0}, {300, 92}},
        {"past the bottom", {300, 600}, {300, 317}},
        {"inside", {400, 150}, {400, 150}},
    };
    for (const auto &a : arrastos) {
        SCOPED_TRACE(a.nome);
        EXPECT_EQ(RecorteFoto::Mover(inicial, a.destino, controle).topLeft(), a.esperado);
    }
    // Both axes at their limit: the offset (450, 225) doubles to (900, 450), and adding 400 ends
    // exactly at 1300 x 850.
    const QRect canto = RecorteFoto::Mover(inicial, {900, 600}, controle);
    EXPECT_EQ(RecorteFoto::Corte(canto, controle, {1300, 850}), QRect(900, 450, 400, 400));

    // The side is the cursor's distance from the square's left edge, ignored up to 10 pixels. A
    // request for 700 exceeds both limits: 635 pixels remain to the right, but only 92 + 425 - 107
    // = 410 below, so the smaller one decides and the shape stays square.
    const struct {
        const char *nome;
        int cursorX;
        int lado;
    } tamanhos[] = {
        {"10 pixels: ignored", inicial.left() + 10, 200},
        {"11 pixels", inicial.left() + 11, 11},
        {"larger", inicial.left() + 300, 300},
        {"past the picture: up to its bottom edge", inicial.left() + 700, 410},
    };
    for (const auto &t : tamanhos) {
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(RecorteFoto::Redimensionar(inicial, t.cursorX, controle).size(), QSize(t.lado, t.lado));
    }
    // A picture smaller than the square: the square fits it, and the cut never leaves it.
    const QRect pequena = RecorteFoto::Ajustar({120, 90});
    // A 120 x 90 picture keeps its own size. The 15-pixel margin leaves 105 x 75, and the shorter
    // side gives the square.
    EXPECT_EQ(RecorteFoto::QuadradoInicial(pequena).size(), QSize(75, 75));
    // The scale is 1 here, so the 50-pixel square at (100, 80) is clipped to the 20 x 10 pixels
    // left in the picture. A clipped cut need not be square.
    EXPECT_EQ(RecorteFoto::Corte(QRect(pequena.left() + 100, pequena.top() + 80, 50, 50), pequena, {120, 90}), QRect(100, 80, 20, 10));
}

// A landscape picture with a red left half and a blue right half.
QImage paisagem()
{
    QImage foto(1300, 850, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    for (int y = 0; y < 850; ++y)
        for (int x = 0; x < 650; ++x)
            foto.setPixel(x, y, qRgb(255, 0, 0));
    return foto;
}

TEST(TfrmEditorDeImagem, OkLeavesTheCutAsJpegAndCancelOrCloseLeaveNothing)
{
    aplicacaoJanelas();
    {
        TfrmEditorDeImagem editor;
        editor.FotoDefinir(paisagem());
        editor.show();
        EXPECT_TRUE(editor.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(editor.size(), QSize(994, 609));
        EXPECT_EQ(editor.ui().imgFoto->geometry(), QRect(172, 92, 650, 425));
        // Dragged to the right half and past it: stopped at the picture's right edge.
        QWidget &corte = editor.shCorte();
        QTest::mousePress(&corte, Qt::LeftButton, {}, QPoint(10, 10));
        // Built by hand to hold the left button while the global position lies far to the right.
        // The local position stays at the press point, so the drag is seen only through the global
        // one.
        QMouseEvent movimento(QEvent::MouseMove, QPointF(10, 10), corte.mapToGlobal(QPointF(900, 10)), Qt::LeftButton,
                              Qt::LeftButton, {});
        QApplication::sendEvent(&corte, &movimento);
        QTest::mouseRelease(&corte, Qt::LeftButton, {}, QPoint(10, 10));
        // QRect::right() is left + width - 1, hence the + 1. The edge is 172 + 650 = 822.
        EXPECT_EQ(corte.geometry().right() + 1, 822);
        EXPECT_EQ(editor.shRedimensionar().pos(), RecorteFoto::AlcaPosicao(corte.geometry()));
        QTest::mouseClick(editor.ui().btnFotoDefinir, Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        const QByteArray jpeg = editor.FotoCortada();
        QBuffer buffer;
        buffer.setData(jpeg);
        // The format is named, so data that is not JPEG gives a null image, and the assertion
        // stops the test before a pixel is read.
        QImageReader leitor(&buffer, "JPEG");
        const QImage corteLido = leitor.read();
        ASSERT_FALSE(corteLido.isNull());
        // The 200-pixel square over a picture at half size gives 400 pixels. It covers columns 900
        // to 1299, all in the blue half, and the colour check is a threshold because JPEG is
        // lossy.
        EXPECT_EQ(corteLido.size(), QSize(400, 400));
        EXPECT_GT(qBlue(corteLido.pixel(200, 200)), 200) << "the right half of the picture";
    }
    {
        TfrmEditorDeImagem editor;
        editor.FotoDefinir(paisagem());
        editor.show();
        QTest::mouseClick(editor.ui().btnCancelar, Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_TRUE(editor.FotoCortada().isEmpty());
    }
    {
        TfrmEditorDeImagem editor;
        editor.FotoDefinir(paisagem());
        editor.show();
        // Two labels make up the close image: entering the dim one shows the lit one, and leaving
        // the lit one hides it. The events are sent directly, so the real mouse pointer plays no
        // part.
        QLabel *apagado = editor.ui().imgFecharDesabilitado;
        QLabel *aceso = editor.ui().imgFecharHabilitado;
        EXPECT_FALSE(aceso->isVisible());
        QEvent entrada(QEvent::Enter);
        QApplication::sendEvent(apagado, &entrada);
        EXPECT_TRUE(aceso->isVisible());
        QEvent saida(QEvent::Leave);
        QApplication::sendEvent(aceso, &saida);
        EXPECT_FALSE(aceso->isVisible());
        // The lit label was just hidden, and it is the one that takes the click, so it is shown
        // again first.
        QApplication::sendEvent(apagado, &entrada);
        QTest::mouseClick(aceso, Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_TRUE(editor.FotoCortada().isEmpty());
    }
}

} // namespace
