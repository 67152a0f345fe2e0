#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// A QTextDocument as the plain body markup a web page embeds, and back. Qt's own HTML is a whole
// document with private style properties; this writes only p, br, b, i, u, font (face, size),
// span (color, background-color), h1-h6, block alignment and indent as style,, ul/ol/li, table (border) with tbody/tr/td, a (href,
// target), hr and img, with every attribute value escaped. Reading goes through Qt's importer,
// which keeps everything the writer writes (a link's target included, see prepare).
//
//   QTextDocument doc;
//   HtmlBody::load(doc, QStringLiteral("<p><b>Casa</b> com <a href=\"https://x\" target=\"_blank\">fotos</a></p>"));
//   HtmlBody::write(doc);   // the same text
namespace HtmlBody {

// The body's markup, one block (paragraph, heading, list item, table row) a line.
QString write(const QTextDocument &document);
// Replaces the document's content with the markup.
void load(QTextDocument &document, const QString &html);
// The markup made ready for Qt's importer: a link's target travels in a property Qt keeps.
QString prepare(const QString &html);
// What of the markup the writer would not keep (element and attribute names, "comentários"): the
// user is asked before it is dropped. Empty when everything is kept.
QStringList unsupported(const QString &html);
// The text with &, <, > and " as entities, for attribute values and text.
QString escape(const QString &text);

} // namespace HtmlBody
