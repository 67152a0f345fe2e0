// What a sale's attachment may hold: links the desktop may open, PDF bytes, pictures as JPEG.
#include "client/sales/administracao/AnexosVenda.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Checks the rules for attachment contents through static calls, with no window or server.
// `LinkValidar` gives back a cleaned URL or nothing, `PdfValido` judges raw bytes, and `JpegDe`
// converts a picture or returns an empty array.
TEST(AnexosVendaTest, OnlyHttpLinksWithADottedHostAreTaken)
{
    const struct {
        const char *texto, *url; // url empty: refused
    } casos[] = {
        {"http://", ""},
        {"http://intranet", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://arquivos.exemplo.com.br/planta.pdf", ""},
        {"http://.com", ""},
        {"www.exemplo.com.br", ""},
        {"  https://www.exemplo.com.br/planta?lote=12  ", "https://www.exemplo.com.br/planta?lote=12"},
        {"HTTP://Imoveis.Exemplo.com/a", "http://imoveis.exemplo.com/a"},
    };
    for (const auto &caso : casos) {
        const std::optional<QUrl> url = AnexosVenda::LinkValidar(QString::fromUtf8(caso.texto));
        // Tests the first character, so an empty string selects the refusal branch.
        if (*caso.url) {
            ASSERT_TRUE(url.has_value()) << caso.texto;
            // Compares the normalised form: outer spaces gone, scheme and host in lower case, path
            // and query kept.
            EXPECT_EQ(url->toString(), QString::fromUtf8(caso.url)) << caso.texto;
        } else {
            EXPECT_FALSE(url.has_value()) << caso.texto;
        }
    }
}

TEST(AnexosVendaTest, PdfBytesAndPicturesAsJpeg)
{
    EXPECT_TRUE(AnexosVenda::PdfValido("%PDF-1.4\n%\xE2\xE3\xCF\xD3"));
    // The PDF header has to open the data; finding it further on is not enough.
    EXPECT_FALSE(AnexosVenda::PdfValido("<html>%PDF-1.4"));
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    const QByteArray jpeg = AnexosVenda::JpegDe(png);
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")) << "a PNG is stored as JPEG";
    EXPECT_EQ(QImage::fromData(jpeg).size(), QSize(40, 30));
    // Bytes that do not decode as a picture give an empty array.
    EXPECT_TRUE(AnexosVenda::JpegDe("%PDF-1.4 nada de imagem").isEmpty());
}

} // namespace
