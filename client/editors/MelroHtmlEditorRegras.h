#pragma once

#include <QString>

// The markup the HTML editor form inserts and the page its preview shows.
namespace MelroHtmlEditorRegras {

// "<H1>texto</H1>" ... for headings 1 to 6: the selection's plain text, escaped.
QString Titulo(int nivel, const QString &texto);
// An anchor around the selected text: href first, then target "_blank" when asked; empty without
// a selected text.
QString Link(const QString &endereco, const QString &texto, bool novaJanela);
// A table of border 1 with the rows of cells, each cell one no-break space, a line per row.
QString Tabela(int linhas, int colunas);
// The preview page: the description inside the agency site's stylesheet on a white body, UTF-8.
QByteArray PaginaPreview(const QString &dominio, const QString &corpo);
// "https://www." and the domain: where the site's pages and stylesheet are.
QString Site(const QString &dominio);
inline const QString LinkPrefixo = QStringLiteral("https://www.");

} // namespace MelroHtmlEditorRegras
