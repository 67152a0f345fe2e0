#pragma once

#include <QColor>

class QPainterPath;
class QWidget;

// The speech-balloon shape of the network popups: a rounded box with a point on its left edge,
// towards the control it stands beside. The window is cut to the shape (no compositor needed) and
// painted with a vertical gradient and a border.
namespace Balao {

QPainterPath Forma(const QWidget &janela);
void Recortar(QWidget &janela);
// Beside the control: to its right, vertically centred on its top; kept on its screen.
void Posicionar(QWidget &janela, const QWidget &pertoDe);
void Pintar(QWidget &janela, const QColor &topo, const QColor &base, const QColor &borda);

} // namespace Balao
