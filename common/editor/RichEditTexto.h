#pragma once

#include <QString>

class QTextDocument;

// Replaces the document's content by the text read as rich text; a text that is not RTF goes in
// as plain text, as a rich-edit control shows it.
void RichEditTextoCarregar(QTextDocument &Documento, const QString &Texto);
