/*
 * Draws the small pictures with QPainter instead of loading image files. Every function starts
 * from a canvas made by tela, and the shapes used in more than one state or picture come from
 * busto and sino. Apart from Notificacoes, the results are kept in function-local statics: they
 * are painted on the first call, when the GUI application must already exist, and later calls
 * return cheap shared copies.
 */
#include "client/shell/ImagensAvisos.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap tela(int largura, int altura, const QColor &fundo = Qt::transparent)
{
    QPixmap p(largura, altura);
    // A new QPixmap has undefined content, so it must be filled before anything is drawn on it.
    p.fill(fundo);
    return p;
}

// All measures are fractions of the area's width and its height is never read, so the area should
// be square. For a width of 18 the head is 7.2 wide and starts 5.4 from the left, which centres
// it; the shoulders start 9.36 down and end at 17.28, inside the area.
void busto(QPainter &p, const QRectF &area, const QColor &cor)
{
    const qreal l = area.width();
    p.setBrush(cor);
    p.setPen(cor.darker(130));
    p.drawEllipse(QRectF(area.left() + l * 0.30, area.top() + l * 0.06, l * 0.40, l * 0.40));
    p.drawRoundedRect(QRectF(area.left() + l * 0.10, area.top() + l * 0.52, l * 0.80, l * 0.44), l * 0.18, l * 0.18);
}

// The coordinates are fixed for a 16 x 16 canvas and do not scale. The warning dot is painted
// last, over the bell, and fills the corner from x 10 to 16 and y 0 to 6.
void sino(QPainter &p, bool aviso)
{
    p.setPen(QPen(QColor(0xf2, 0xf2, 0xf2), 1.2));
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    QPainterPath corpo;
    corpo.moveTo(3, 12);
    corpo.cubicTo(5, 10, 4, 3, 8, 3);
    corpo.cubicTo(12, 3, 11, 10, 13, 12);
    corpo.closeSubpath();
    p.drawPath(corpo);
    p.drawEllipse(QRectF(6.5, 12, 3, 3));
    if (aviso) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe0, 0x30, 0x30));
        p.drawEllipse(QRectF(10, 0, 6, 6));
    }
}

} // namespace

namespace ImagensAvisos {

QPixmap Usuario()
{
    static const QPixmap imagem = [] {
        QPixmap p = tela(23, 23);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QColor(0x9a, 0xa9, 0xbd));
        g.setBrush(QColor(0xe8, 0xee, 0xf6));
        // The half-pixel offset puts the one-pixel border on whole pixels, which keeps its
        // straight sides sharp under antialiasing.
        g.drawRoundedRect(QRectF(0.5, 0.5, 22, 22), 4, 4);
        busto(g, QRectF(3, 3, 17, 17), QColor(0x3a, 0x6e, 0xb5));
        return p;
    }();
    return imagem;
}

// Any index other than 1 gives the desktop picture. Both pictures are painted on the first call,
// whichever is asked for.
QPixmap Plataforma(int indice)
{
    static const QPixmap desktop = [] {
        QPixmap p = tela(16, 14);
        QPainter g(&p);
        g.setPen(QColor(0x40, 0x40, 0x40));
        g.setBrush(QColor(0x5b, 0x9b, 0xd5));
        g.drawRect(QRectF(1.5, 0.5, 13, 9));
        g.setBrush(QColor(0x40, 0x40, 0x40));
        g.drawRect(QRectF(6.5, 10, 3, 2));
        g.drawRect(QRectF(4, 12, 8, 1));
        return p;
    }();
    static const QPixmap web = [] {
        QPixmap p = tela(16, 16);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.1));
        g.setBrush(QColor(0xc8, 0xe6, 0xc9));
        g.drawEllipse(QRectF(1, 1, 14, 14));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(5, 1, 6, 14));
        g.drawLine(QPointF(1, 8), QPointF(15, 8));
        // The two parallels lie 3.5 above and below the centre at y 8. The circle of radius 7
        // reaches from about 1.9 to 14.1 at that height, so lines from 2.5 to 13.5 stay inside it.
        g.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
        g.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
        return p;
    }();
    return indice == 1 ? web : desktop;
}

QPixmap Alerta()
{
    static const QPixmap imagem = [] {
        QPixmap p = tela(32, 32);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0x8a, 0x6d, 0x00), 1.5));
        g.setBrush(QColor(0xff, 0xd5, 0x4f));
        g.drawEllipse(QRectF(2, 4, 26, 26));
        g.setPen(QPen(QColor(0x4a, 0x3b, 0x00), 2.2, Qt::SolidLine, Qt::RoundCap));
        // Both hands start at (15, 17), the centre of the 26-wide face placed at (2, 4); moving
        // the face means moving them too.
        g.drawLine(QPointF(15, 17), QPointF(15, 9));
        g.drawLine(QPointF(15, 17), QPointF(21, 20));
        return p;
    }();
    return imagem;
}

// Painted again on each call, since the picture depends on the index: 35 adds the red dot and any
// other value gives the plain bell.
QPixmap Notificacoes(int indice)
{
    QPixmap p = tela(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    sino(g, indice == 35);
    return p;
}

QPixmap NotificacaoImovel()
{
    static const QPixmap imagem = [] {
        QPixmap p = tela(20, 20);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QColor(0x1f, 0x5f, 0x9f));
        g.setBrush(QColor(0x4a, 0x90, 0xd9));
        QPainterPath telhado;
        telhado.moveTo(1, 10);
        telhado.lineTo(10, 2);
        telhado.lineTo(19, 10);
        telhado.closeSubpath();
        g.drawPath(telhado);
        g.setBrush(QColor(0xe8, 0xf1, 0xfb));
        // The wall starts at y 10, where the roof's base lies, and ends at 18, the same height at
        // which the door below ends.
        g.drawRect(QRectF(4, 10, 12, 8));
        g.setBrush(QColor(0x1f, 0x5f, 0x9f));
        g.drawRect(QRectF(8.5, 12.5, 3, 5.5));
        return p;
    }();
    return imagem;
}

QPixmap NotificacaoPreCadastro()
{
    static const QPixmap imagem = [] {
        QPixmap p = tela(20, 20);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        busto(g, QRectF(1, 1, 18, 18), QColor(0x43, 0xa0, 0x47));
        return p;
    }();
    return imagem;
}

QPixmap NotificacoesFundo()
{
    static const QPixmap imagem = [] {
        QPixmap p = tela(331, 202, Qt::red);
        QPainter g(&p);
        // No smoothing: the window's outline is taken pixel by pixel, and a blended edge would leave
        // a reddish rim around it.
        QPainterPath cartao;
        // The card spans x 5 to 326, so its middle is 165.5, where the pointer has its tip.
        cartao.addRoundedRect(QRectF(5, 13, 321, 184), 12, 12);
        QPainterPath seta;
        // The pointer's base lies at y 14, one pixel inside the card that starts at 13. The
        // overlap lets united make a single outline with no border line between the two.
        seta.moveTo(155, 14);
        seta.lineTo(165.5, 2);
        seta.lineTo(176, 14);
        seta.closeSubpath();
        g.setPen(QColor(0xb8, 0xb8, 0xb8));
        g.setBrush(QColor(0xf4, 0xf4, 0xf4));
        g.drawPath(cartao.united(seta));
        g.setPen(QColor(0xdc, 0xdc, 0xdc));
        g.drawLine(29, 54, 306, 54);
        return p;
    }();
    return imagem;
}

QPixmap Fechar()
{
    static const QPixmap imagem = [] {
        QPixmap p = tela(11, 11);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.6, Qt::SolidLine, Qt::RoundCap));
        // The strokes stop 2 pixels from the edges, which leaves room for the round caps: half of
        // the 1.6 width adds 0.8 at each end.
        g.drawLine(QPointF(2, 2), QPointF(9, 9));
        g.drawLine(QPointF(9, 2), QPointF(2, 9));
        return p;
    }();
    return imagem;
}

} // namespace ImagensAvisos
