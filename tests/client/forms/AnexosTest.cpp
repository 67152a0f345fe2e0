// What a contract's attachment may hold: links the desktop may open, PDF bytes, pictures as JPEG,
// at most 10 MB.
#include "client/forms/Imagens.h"
#include "common/Anexos.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Feeds Anexos and ImagemJpeg small literal inputs and checks which ones come back accepted.
// LinkValidar returns a cleaned URL or nothing, PdfValido judges by the leading bytes, and
// ImagemJpeg turns a picture into JPEG or returns empty bytes. ConteudoRecusa puts the per-type
// checks behind one call and answers with the refusal text, so an empty optional there means
// accepted.
TEST(AnexosTest, OnlyHttpLinksWithADottedHostAreTaken)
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
        const std::optional<QUrl> url = Anexos::LinkValidar(QString::fromUtf8(caso.texto));
        if (*caso.url) {
            ASSERT_TRUE(url.has_value()) << caso.texto;
            // The accepted rows also pin the clean-up: outer blanks go, scheme and host become
            // lower case, path and query stay.
            EXPECT_EQ(url->toString(), QString::fromUtf8(caso.url)) << caso.texto;
        } else {
            EXPECT_FALSE(url.has_value()) << caso.texto;
        }
    }
}

TEST(AnexosTest, PdfBytesAndPicturesAsJpeg)
{
    EXPECT_TRUE(Anexos::PdfValido("%PDF-1.4\n%\xE2\xE3\xCF\xD3"));
    EXPECT_FALSE(Anexos::PdfValido("<html>%PDF-1.4"));
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    const QByteArray jpeg = ImagemJpeg(png);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")) << "a PNG is stored as JPEG";
    EXPECT_EQ(QImage::fromData(jpeg).size(), QSize(40, 30));
    // Bytes that don't decode as a picture give an empty array, not an exception.
    EXPECT_TRUE(ImagemJpeg("%PDF-1.4 nada de imagem").isEmpty());
    EXPECT_FALSE(Anexos::ConteudoRecusa(Anexos::Jpg, jpeg));
}

TEST(AnexosTest, WhatTheServerRefusesBeforeWriting)
{
    // Sized so the PDF rows meet the limit exactly: 5 bytes of "%PDF-" plus LimiteBytes - 5 is
    // accepted, and one byte more is refused. The message rounds that single byte up to 10,01 MB,
    // so the user never reads that 10 MB exceeds 10 MB.
    const QByteArray limite(Anexos::LimiteBytes, 'x');
    const struct {
        // "LINK " with its trailing blank must still count as a link.
        QString extensao;
        QByteArray conteudo;
        const char *recusa; // nullptr: accepted
    } casos[] = {
        {Anexos::Pdf, QByteArray("%PDF-") + limite.left(Anexos::LimiteBytes - 5), nullptr},
        {Anexos::Pdf, QByteArray("%PDF-") + limite.left(Anexos::LimiteBytes - 4), "O arquivo tem 10,01 MB e o limite de um anexo é 10 MB."},
        {Anexos::Pdf, "<html>", "O arquivo escolhido não é um PDF."},
        {Anexos::Jpg, "GIF89a", "O arquivo escolhido não é uma imagem."},
        {QStringLiteral("LINK "), "https://www.exemplo.com.br/planta", nullptr},
        {Anexos::Link, "javascript:alert(1)", "Informe um endereço que comece com http:// ou https://."},
        {Anexos::Link, "file:///etc/passwd", "Informe um endereço que comece com http:// ou https://."},
        {QStringLiteral("EXE"), "MZ", "O tipo do anexo deve ser JPG, PDF ou LINK."},
    };
    for (const auto &c : casos) {
        const std::optional<QString> recusa = Anexos::ConteudoRecusa(c.extensao, c.conteudo);
        // Only the beginning is compared, so a message may go on after the expected text.
        if (c.recusa)
            EXPECT_TRUE(recusa && recusa->startsWith(QString::fromUtf8(c.recusa))) << recusa.value_or(QStringLiteral("(aceito)")).toStdString();
        else
            EXPECT_FALSE(recusa) << recusa->toStdString();
    }
}

} // namespace
