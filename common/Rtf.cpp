/*
 * Reduces rich text to its paragraph lines by plain text search, without parsing the format.
 */
#include "common/Rtf.h"

#include "platform/core/Windows1252.h"

#include <QStringList>

QString RtfLimpar(const QString &rtf)
{
    if (rtf.isEmpty())
        return rtf;
    QStringList linhas;
    for (const QString &linha : TextLines::split(rtf)) {
        if (!linha.contains(QLatin1String("\\par")))
            continue;
        if (linha.contains(QLatin1String("\\viewkind4"))) {
            const qsizetype fonte = linha.indexOf(QLatin1String("\\fs"));
            linhas.append(fonte < 0 ? linha : linha.mid(fonte));
        } else {
            linhas.append(linha);
        }
    }
    return linhas.join(QStringLiteral("\r\n"));
}
