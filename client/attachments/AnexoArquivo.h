#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

// A contract attachment on the desktop, for the sale and the rental administration alike: opened by
// its kind and saved to a file under a name made from the contract.
namespace AnexoArquivo {

using UrlAbridor = std::function<bool(const QUrl &url)>;

// A picture in the attachment viewer; a PDF file from a temporary file of its own (kept in
// `temporarios`, removed when they go: two open at once never overwrite one another); a link only
// when it is an http or https address. Anything else is refused with a message.
void Abrir(const QString &extensao, const QByteArray &conteudo, const UrlAbridor &abrir,
           std::vector<std::unique_ptr<QTemporaryFile>> &temporarios);

// The name the save dialog proposes: the contract number, a hyphen and the description, without the
// characters a file name may not hold (folder separators included), and the kind's extension.
QString NomeProposto(const QString &contratoNumero, const QString &descricao, bool pdf);

// The attachment's bytes written to the chosen file; a failure is refused with a message.
void Gravar(const QByteArray &conteudo, const QString &destino);

} // namespace AnexoArquivo
