#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// What a sale's attachment may hold, without a screen: a JPEG picture, a PDF file or a web link.
namespace AnexosVenda {

inline const QString Jpg = QStringLiteral("JPG");
inline const QString Pdf = QStringLiteral("PDF");
inline const QString Link = QStringLiteral("LINK");

// A link the desktop may open: an http or https address with a dotted host ("http://" alone, a
// host without a dot and any other scheme, file: included, are refused). Surrounding blanks go.
std::optional<QUrl> LinkValidar(const QString &texto);

// The bytes of a PDF file (they start with its signature).
bool PdfValido(const QByteArray &conteudo);

// A picture re-encoded as JPEG; empty when the bytes are not a picture.
QByteArray JpegDe(const QByteArray &conteudo);

} // namespace AnexosVenda
