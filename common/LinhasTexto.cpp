/*
 * Appends lines in list order; an empty line still contributes its ending.
 */
#include "common/LinhasTexto.h"

QString LinhasTexto(const QStringList &linhas, QStringView fim)
{
    QString texto;
    for (const QString &linha : linhas) {
        texto += linha;
        texto += fim;
    }
    return texto;
}
