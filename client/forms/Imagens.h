#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// Photos kept as JPEG in blob fields: brought in from a file upright, scaled down to fit a box,
// optionally watermarked.

// The picture turned by its EXIF orientation (3, 6, 8) and written again without it; a picture
// that needs no turning, or cannot be read, comes back as it was.
QByteArray ImagemOrientar(const QByteArray &jpeg);
// Any picture re-encoded as JPEG; empty when the bytes are not a picture.
QByteArray ImagemJpeg(const QByteArray &conteudo);
// Scaled down to fit W x H keeping its proportions (JPEG of quality 100); the same bytes when it
// already fits or when W or H is 0.
QByteArray ImagemRedimensionar(int W, int H, const QByteArray &jpeg);
// The watermark drawn from (20, 20) over the part of the picture it overlaps: each colour byte of
// a mark pixel (the mark's bottom-left colour is transparent) becomes mark + (picture - mark) * k / 256.
// No overlap leaves the picture as it is.
QImage MarcaDAguaAplicar(const QImage &foto, const QImage &marca, int intensidade);
// A photo from a file: upright, scaled (when both sizes are above 0), watermarked (when a mark is
// given). Not a picture: the message "Este formato não é válido!..." and nothing.
std::optional<QByteArray> ImagemArquivoSelecionar(const QString &arquivo, int largura, int altura, int intensidade = 256,
                                                  const QImage &marca = {});
