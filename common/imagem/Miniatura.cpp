/*
 * Makes a small JPEG of a picture for display in a box. Gerar learns the picture's size and
 * turning from the reader, asks Tamanho for the size to reach, and has the reader scale while it
 * decodes.
 */
#include "common/imagem/Miniatura.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace Miniatura {

namespace {

// A tile's picture is decoded at its own size: megabytes, not the hundreds a hostile header could ask.
constexpr int LimiteMegabytes = 64;

} // namespace

QSize Tamanho(QSize imagem, QSize caixa)
{
    if (imagem.isEmpty() || caixa.isEmpty() || (imagem.width() <= caixa.width() && imagem.height() <= caixa.height()))
        return imagem;
    const double proporcao = double(imagem.width()) / imagem.height();
    // A picture wider in proportion than the box takes its full width: in 270 x 228, 4000 x 2000
    // becomes 270 x 135, and 1000 x 2000 becomes 114 x 228. The minimum of 1 keeps a very thin
    // picture from rounding to an empty size.
    if (proporcao > double(caixa.width()) / caixa.height())
        return {caixa.width(), std::max(1, int(std::lround(caixa.width() / proporcao)))};
    return {std::max(1, int(std::lround(caixa.height() * proporcao))), caixa.height()};
}

QByteArray Gerar(const QByteArray &imagem, QSize caixa)
{
    QBuffer entrada;
    entrada.setData(imagem);
    entrada.open(QIODevice::ReadOnly);
    QImageReader leitor(&entrada);
    leitor.setAutoTransform(true);
    leitor.setAllocationLimit(LimiteMegabytes);
    QSize original = leitor.size();
    if (!original.isValid())
        return {};
    // A turned picture fits the box as it is shown.
    if (leitor.transformation() & QImageIOHandler::TransformationRotate90)
        original.transpose();
    const QSize tamanho = Tamanho(original, caixa);
    // The size alone does not prove that the pixels can be read, so the picture is decoded once
    // before its bytes are returned.
    if (tamanho == original)
        return QImage::fromData(imagem).isNull() ? QByteArray() : imagem;
    QSize lido = tamanho;
    // Scaling happens before turning, so the size is swapped back: a tile shown as 171 x 228 is
    // read as 228 x 171.
    if (leitor.transformation() & QImageIOHandler::TransformationRotate90)
        lido.transpose();
    leitor.setScaledSize(lido);
    const QImage reduzida = leitor.read();
    if (reduzida.isNull())
        return {};
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpg");
    escritor.setQuality(85);
    if (!escritor.write(reduzida.convertToFormat(QImage::Format_RGB32)))
        return {};
    return saida;
}

} // namespace Miniatura
