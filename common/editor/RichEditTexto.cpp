/*
 * Loads text into a QTextDocument, deciding from the text itself whether to parse it as RTF.
 */
#include "common/editor/RichEditTexto.h"

#include "platform/richtext/RtfReader.h"

#include <QTextDocument>

void RichEditTextoCarregar(QTextDocument &Documento, const QString &Texto)
{
    if (RtfReader::isRtf(Texto))
        RtfReader::read(QStringView(Texto), Documento);
    else
        Documento.setPlainText(Texto);
}
