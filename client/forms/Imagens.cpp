/*
 * Brings pictures into JPEG bytes, with QImage as the working form between decoding and encoding.
 * ImagemArquivoSelecionar runs the whole chain in a fixed order: orientation, then scaling, then
 * the mark, so that the box and the mark's position refer to the upright picture at its final
 * size. The orientation and scaling steps hand back their input when they cannot decode or encode
 * it, so the chain checks only once, afterwards, whether it holds a picture.
 */
#include "client/forms/Imagens.h"

#include "common/Mensagens.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace {

QByteArray jpeg(const QImage &imagem, int qualidade = 100)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(qualidade);
    if (!escritor.write(imagem))
        return {};
    return bytes;
}

} // namespace

QByteArray ImagemOrientar(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, "jpeg");
    const QImageIOHandler::Transformations giro = leitor.transformation();
    if (giro == QImageIOHandler::TransformationNone)
        return bytes;
    // Must be set before read(), which then applies the turn to the pixels.
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return bytes;
    const QByteArray reescrita = jpeg(imagem); // written without the orientation: it is upright now
    return reescrita.isEmpty() ? bytes : reescrita;
}

QByteArray ImagemRedimensionar(int W, int H, const QByteArray &bytes)
{
    QImage imagem;
    if (!imagem.loadFromData(bytes))
        return bytes;
    const int w = imagem.width();
    const int h = imagem.height();
    if ((w < W && h < H) || W == 0 || H == 0)
        return bytes;
    // The relatively wider shape is bound by the width, the other by the height: 4000 x 3000 into
    // 800 x 800 has ratio 1.33 against 1, so the width is 800 and the height 800 / 1.33 = 600.
    const float razao = float(w) / float(h);
    int novaLargura = W;
    int novaAltura = H;
    if (razao > float(W) / float(H))
        novaAltura = int(std::nearbyint(W / razao));
    else
        novaLargura = int(std::nearbyint(razao * H));
    const QByteArray reduzida = jpeg(imagem.scaled(novaLargura, novaAltura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return reduzida.isEmpty() ? bytes : reduzida;
}

QImage MarcaDAguaAplicar(const QImage &foto, const QImage &marca, int k)
{
    if (marca.isNull() || foto.isNull())
        return foto;
    QImage resultado = foto.convertToFormat(QImage::Format_RGB888);
    const QImage m = marca.convertToFormat(QImage::Format_RGB888);
    // Clipping to the picture keeps x - 20 and y - 20 inside the mark; a picture of 20 pixels or
    // less on a side has no overlap.
    const QRect area = resultado.rect().intersected(QRect(QPoint(20, 20), m.size()));
    if (area.isEmpty())
        return foto;
    const QRgb transparente = m.pixel(0, m.height() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar *linha = resultado.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb corMarca = m.pixel(x - 20, y - 20);
            if ((corMarca & 0xFFFFFF) == (transparente & 0xFFFFFF))
                continue;
            const int componentes[3] = {qRed(corMarca), qGreen(corMarca), qBlue(corMarca)};
            for (int c = 0; c < 3; ++c) {
                uchar &byte = linha[x * 3 + c];
                const int w = componentes[c];
                // With k from 0 (mark only) to 256 (picture unchanged) the result stays within a
                // byte: picture 200, mark 100, k 128 gives 100 + 50 = 150.
                byte = uchar(w + int(std::floor((int(byte) - w) * k / 256.0)));
            }
        }
    }
    return resultado;
}

std::optional<QByteArray> ImagemArquivoSelecionar(const QString &arquivo, int largura, int altura, int intensidade, const QImage &marca)
{
    QFile f(arquivo);
    QImage imagem;
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) {
        bytes = ImagemOrientar(f.readAll());
        if (largura > 0 && altura > 0)
            bytes = ImagemRedimensionar(largura, altura, bytes);
        imagem.loadFromData(bytes, "jpeg");
    }
    // A file that could not be opened ends here too, as imagem is still null.
    if (imagem.isNull()) {
        MensagemInformacao(QStringLiteral("Este formato não é válido!\r\nSelecione somente imagens, no formato: Jpeg."));
        return std::nullopt;
    }
    if (marca.isNull())
        return bytes;
    return jpeg(MarcaDAguaAplicar(imagem, marca, intensidade));
}

QByteArray ImagemJpeg(const QByteArray &conteudo)
{
    const QImage imagem = QImage::fromData(conteudo);
    if (imagem.isNull())
        return {};
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    // Quality 90 here, against the helper's default of 100.
    imagem.save(&saida, "JPG", 90);
    return jpeg;
}
