/*
 * Gives popup windows a balloon outline: Forma() computes it from the window's current size,
 * Recortar() masks with it and Pintar() strokes it, so mask and border match. Recortar() has to
 * run again after a resize. Posicionar() needs the final size too.
 */
#include "client/network/Balao.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace Balao {

namespace {

constexpr qreal Ponta = 8;

} // namespace

QPainterPath Forma(const QWidget &janela)
{
    const qreal altura = janela.height();
    // The point sits at half height but at most 40 down: a window 60 high gives 30, one 200 high
    // gives 40.
    const qreal meio = qMin<qreal>(altura / 2.0, 40);
    QPainterPath caixa;
    caixa.addRoundedRect(QRectF(Ponta, 0, janela.width() - Ponta, altura), 8, 8);
    QPainterPath ponta;
    ponta.moveTo(0, meio);
    // One pixel into the box, so that united() merges the two outlines.
    ponta.lineTo(Ponta + 1, meio - 7);
    ponta.lineTo(Ponta + 1, meio + 7);
    ponta.closeSubpath();
    return caixa.united(ponta);
}

void Recortar(QWidget &janela)
{
    janela.setMask(QRegion(Forma(janela).toFillPolygon().toPolygon()));
}

void Posicionar(QWidget &janela, const QWidget &pertoDe)
{
    const QPoint origem = pertoDe.mapToGlobal(QPoint(0, 0));
    QPoint posicao(origem.x() + pertoDe.width(), origem.y() - qRound(janela.height() / 2.0 - 8));
    if (const QScreen *tela = pertoDe.screen()) {
        const QRect area = tela->availableGeometry();
        // For a window wider than the screen, qMax keeps the upper bound from falling below the
        // lower, which pins it to the left edge.
        posicao.setX(qBound(area.left(), posicao.x(), qMax(area.left(), area.right() + 1 - janela.width())));
        posicao.setY(qBound(area.top(), posicao.y(), qMax(area.top(), area.bottom() + 1 - janela.height())));
    }
    janela.move(posicao);
}

void Pintar(QWidget &janela, const QColor &topo, const QColor &base, const QColor &borda)
{
    QPainter p(&janela);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, janela.height());
    fundo.setColorAt(0, topo);
    fundo.setColorAt(1, base);
    p.fillRect(janela.rect(), fundo);
    p.setPen(QPen(borda, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Forma(janela));
}

} // namespace Balao
