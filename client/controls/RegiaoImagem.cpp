/*
 * Scans a 32-bit copy of a picture row by row and gives the opaque runs as rectangles.
 */
#include "client/controls/RegiaoImagem.h"

namespace {

bool transparente(QRgb pixel, QRgb cor)
{
    return qAlpha(pixel) == 0 || (pixel & 0xFFFFFF) == (cor & 0xFFFFFF);
}

} // namespace

QList<QRect> RegiaoImagemRetangulos(const QImage &imagem, QRgb cor)
{
    QList<QRect> retangulos;
    // The conversion lets each scan line be read as QRgb, whatever format the picture came in.
    const QImage argb = imagem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        int x = 0;
        while (x < argb.width()) {
            while (x < argb.width() && transparente(linha[x], cor))
                ++x;
            const int inicio = x;
            while (x < argb.width() && !transparente(linha[x], cor))
                ++x;
            // Transparent pixels at the end of a row leave x equal to inicio, so no empty
            // rectangle is added.
            if (x > inicio)
                retangulos.append(QRect(inicio, y, x - inicio, 1));
        }
    }
    return retangulos;
}

QRgb RegiaoImagemCorTransparente(const QImage &imagem)
{
    return imagem.isNull() ? 0 : imagem.pixel(0, imagem.height() - 1);
}
