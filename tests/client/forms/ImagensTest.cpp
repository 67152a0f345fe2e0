// Photos from files: orientation, scaling, watermark; and the MIME table.
#include "client/forms/Imagens.h"
#include "common/Arquivos.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// Builds pictures in memory, passes them through the photo routines and inspects size, pixels or
// raw bytes of the result. This helper writes the JPEGs and imagemDe reads them back; giro only
// records an orientation in the file and leaves the stored pixels unturned. JPEG loses detail, so
// colours read from it are checked against thresholds, while the watermark tests use uncompressed
// images and exact values. The last test covers the file helpers.
QByteArray jpegDe(const QImage &imagem, QImageIOHandler::Transformations giro = QImageIOHandler::TransformationNone)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(100);
    escritor.setTransformation(giro);
    EXPECT_TRUE(escritor.write(imagem));
    return bytes;
}

QImage imagemDe(const QByteArray &bytes)
{
    QImage i;
    // QImage ignores the recorded orientation when loading, so the size seen here is that of the
    // stored pixels.
    i.loadFromData(bytes, "jpeg");
    return i;
}

// A landscape picture whose left half is red: a camera turned by 90 degrees stores it so.
QImage paisagem()
{
    QImage i(80, 40, QImage::Format_RGB32);
    i.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            i.setPixel(x, y, qRgb(255, 0, 0));
    return i;
}

TEST(Imagens, OrientationSixArrivesUpright)
{
    const QByteArray girada = jpegDe(paisagem(), QImageIOHandler::TransformationRotate90); // EXIF orientation 6
    const QImage direita = imagemDe(ImagemOrientar(girada));
    // Stops here on a wrong size, since the pixels read next would lie outside the picture.
    ASSERT_EQ(direita.size(), QSize(40, 80));
    EXPECT_GT(qRed(direita.pixel(20, 10)), 200);   // the red half is now on top
    EXPECT_GT(qBlue(direita.pixel(20, 70)), 200);
    QImageReader leitor;
    QBuffer b;
    // The result is also read for its orientation mark: were it still there, a viewer would turn
    // the upright picture again.
    b.setData(ImagemOrientar(girada));
    b.open(QIODevice::ReadOnly);
    leitor.setDevice(&b);
    EXPECT_EQ(leitor.transformation(), QImageIOHandler::TransformationNone); // no turning left to do

    const QByteArray semExif = jpegDe(paisagem());
    // Without an orientation the bytes come back identical, so the photo loses no quality to a
    // second compression.
    EXPECT_EQ(ImagemOrientar(semExif), semExif);
}

TEST(Imagens, ScalingFitsTheBox)
{
    QImage grande(800, 600, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    // The tighter side decides: 400/800 = 0.5 against 400/600 = 0.67, so 800x600 becomes 400x300
    // and keeps its proportions.
    EXPECT_EQ(imagemDe(ImagemRedimensionar(400, 400, jpegDe(grande))).size(), QSize(400, 300));
    QImage pequena(300, 200, QImage::Format_RGB32);
    pequena.fill(Qt::darkGreen);
    const QByteArray bytes = jpegDe(pequena);
    // A picture already inside the box is not enlarged or compressed again.
    EXPECT_EQ(ImagemRedimensionar(400, 400, bytes), bytes);
    // A box with a zero side leaves the picture as it is.
    EXPECT_EQ(ImagemRedimensionar(0, 400, jpegDe(grande)), jpegDe(grande));
}

TEST(Imagens, WatermarkWhereItOverlaps)
{
    QImage foto(100, 60, QImage::Format_RGB888);
    foto.fill(qRgb(200, 200, 200));
    // The mark is laid from (20, 20), so its pixel (5, 5) falls on (25, 25) of the photo. Of its
    // 200 columns only 80 fit, covering x 20 to 99 and y 20 to 29.
    QImage marca(200, 10, QImage::Format_RGB888); // wider than the picture
    marca.fill(qRgb(0, 0, 0));
    marca.setPixel(0, 9, qRgb(255, 255, 255));    // the transparent colour (bottom-left) ...
    marca.setPixel(5, 5, qRgb(255, 255, 255));    // ... wherever it stands
    const QImage resultado = MarcaDAguaAplicar(foto, marca, 128);
    EXPECT_EQ(resultado.pixel(10, 10), qRgb(200, 200, 200)); // outside the mark
    EXPECT_EQ(resultado.pixel(30, 25), qRgb(100, 100, 100)); // 0 + (200 - 0) * 128 / 256
    EXPECT_EQ(resultado.pixel(25, 25), qRgb(200, 200, 200)); // transparent pixel of the mark
    EXPECT_EQ(resultado.pixel(99, 29), qRgb(100, 100, 100)); // the overlap reaches the picture's edge
    // The last argument is the photo's share out of 256: at 256 the mark vanishes, 0 + (200 - 0) *
    // 256 / 256 = 200.
    EXPECT_EQ(MarcaDAguaAplicar(foto, marca, 256).pixel(30, 25), qRgb(200, 200, 200));

    QImage pequena(15, 15, QImage::Format_RGB888); // no overlap from (20, 20): left as it is
    pequena.fill(qRgb(10, 20, 30));
    EXPECT_EQ(MarcaDAguaAplicar(pequena, marca, 0), pequena);
}

TEST(Imagens, FileThatIsNotAPictureIsRefusedWithTheMessage)
{
    aplicacaoJanelas();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);
    QTemporaryDir pasta;
    // The name promises a JPEG, but the content decides.
    QFile texto(pasta.filePath("foto.jpg"));
    texto.open(QIODevice::WriteOnly);
    texto.write("não é uma foto");
    texto.close();
    EXPECT_FALSE(ImagemArquivoSelecionar(texto.fileName(), 400, 400));
    EXPECT_EQ(prompts->texts(), QStringList{"Este formato não é válido!\r\nSelecione somente imagens, no formato: Jpeg."});

    QFile foto(pasta.filePath("casa.jpg"));
    foto.open(QIODevice::WriteOnly);
    QImage grande(800, 600, QImage::Format_RGB32);
    grande.fill(Qt::gray);
    foto.write(jpegDe(grande));
    foto.close();
    // A good file comes back already scaled to the box, not as it was on disk.
    const std::optional<QByteArray> pronta = ImagemArquivoSelecionar(foto.fileName(), 400, 400);
    ASSERT_TRUE(pronta);
    EXPECT_EQ(imagemDe(*pronta).size(), QSize(400, 300));
}

TEST(Arquivos, MimeTypesAndExtensions)
{
    EXPECT_EQ(MimeTipoObter("jpg"), "image/jpeg");
    // The table is case-sensitive; what it doesn't hold gets the general binary type.
    EXPECT_EQ(MimeTipoObter("JPG"), "application/octet-stream");
    EXPECT_EQ(MimeTipoObter("pdf"), "application/octet-stream");
    EXPECT_EQ(MimeTipoObter("zip"), "application/x-compressed");
    QTemporaryDir pasta;
    QFile a(pasta.filePath("a.b.pdf"));
    a.open(QIODevice::WriteOnly);
    a.write("12345");
    a.close();
    // Given a path without extension, it finds the file on disk and returns what follows "a.",
    // here cut after four characters.
    EXPECT_EQ(ArquivoExtensaoObter(pasta.filePath("a")), "b.pd");
    EXPECT_EQ(ArquivoExtensaoObter(pasta.filePath("z")), "");
    EXPECT_EQ(ArquivoTamanhoObter(pasta.filePath("a.b.pdf")), 5);
    // A missing file gives -1, which keeps it apart from an empty one.
    EXPECT_EQ(ArquivoTamanhoObter(pasta.filePath("nada.txt")), -1);
    // The last part of the path may be a wildcard.
    ArquivosExcluir(pasta.filePath("*.pdf"));
    EXPECT_FALSE(QFile::exists(a.fileName()));
}

} // namespace
