/*
 * Checks or converts what is attached to a sale: links are parsed strictly, PDFs are told by their
 * first bytes, and pictures are decoded and written again as JPEG.
 */
#include "client/sales/administracao/AnexosVenda.h"

#include <QBuffer>
#include <QImage>

namespace AnexosVenda {

std::optional<QUrl> LinkValidar(const QString &texto)
{
    const QUrl url(texto.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) || !url.host().contains(QLatin1Char('.'))
        || url.host().startsWith(QLatin1Char('.')) || url.host().endsWith(QLatin1Char('.')))
        return std::nullopt;
    return url;
}

bool PdfValido(const QByteArray &conteudo)
{
    return conteudo.startsWith("%PDF-");
}

QByteArray JpegDe(const QByteArray &conteudo)
{
    // The format is detected from the bytes, so a PNG also comes out as JPEG, at quality 90.
    const QImage imagem = QImage::fromData(conteudo);
    if (imagem.isNull())
        return {};
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPG", 90);
    return jpeg;
}

} // namespace AnexosVenda
