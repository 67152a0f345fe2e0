#pragma once

#include <QByteArray>
#include <QSize>

// A photo's tile: the picture fitted into the box keeping its proportions (the side that fits takes
// the box's size, the other is rounded to the nearest pixel), decoded at the reduced size (a large
// JPEG is never held whole) and written as a JPEG; a picture within the box in both directions stays
// as it is. Empty when the bytes are no picture or would need more memory than the limit allows.
namespace Miniatura {

inline constexpr QSize Galeria{270, 228};

// The size a picture of that size takes in the box.
QSize Tamanho(QSize imagem, QSize caixa);
QByteArray Gerar(const QByteArray &imagem, QSize caixa = Galeria);

} // namespace Miniatura
