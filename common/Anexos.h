#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// What a contract's attachment may hold, without a screen: a JPEG picture, a PDF file or a web
// link, each at most 10 MB. The desktop checks them before loading and the server again before
// writing.
namespace Anexos {

inline const QString Jpg = QStringLiteral("JPG");
inline const QString Pdf = QStringLiteral("PDF");
inline const QString Link = QStringLiteral("LINK");

inline constexpr qint64 LimiteBytes = 10 * 1024 * 1024;

// A link the desktop may open: an http or https address with a dotted host ("http://" alone, a
// host without a dot and any other scheme, file: included, are refused). Surrounding blanks go.
std::optional<QUrl> LinkValidar(const QString &texto);

// The bytes of a PDF file (they start with its signature).
bool PdfValido(const QByteArray &conteudo);

// The bytes of a JPEG picture (they start with its signature).
bool JpegValido(const QByteArray &conteudo);

// The refusal of an attachment of `bytes` above the limit.
std::optional<QString> TamanhoRecusa(qint64 bytes);

// The refusal of a stored attachment: a kind other than the three, a size above the limit, a PDF or
// picture that is not one, a link that may not be opened.
std::optional<QString> ConteudoRecusa(const QString &extensao, const QByteArray &conteudo);

} // namespace Anexos
