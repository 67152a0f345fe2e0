/*
 * Turns text into a quoted SQL literal: d'água becomes 'd''água', its outer quotes included.
 */
#include "platform/packet/SqlTexto.h"

QString SqlTexto(const QString &valor, DatabaseKind kind)
{
    QString escaped = valor;
    if (kind == DatabaseKind::MySQL)
        escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}
