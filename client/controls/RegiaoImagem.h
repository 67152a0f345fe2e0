#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>

// The outline of a picture as rectangles one pixel high: row by row from the top, each run of
// pixels whose colour (low 24 bits) differs from the transparent colour, up to the first
// transparent pixel after it or the picture's right edge. Fully transparent pixels (alpha 0) count
// as transparent too. A picture without an opaque pixel gives no rectangle.
QList<QRect> RegiaoImagemRetangulos(const QImage &imagem, QRgb transparente);

// The transparent colour a picture declares by itself: its bottom-left pixel.
QRgb RegiaoImagemCorTransparente(const QImage &imagem);
