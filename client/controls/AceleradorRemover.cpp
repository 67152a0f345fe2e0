#include "client/controls/AceleradorRemover.h"

AceleradorRemovido AceleradorRemover(const QString &texto, QChar marca)
{
    AceleradorRemovido r;
    r.texto.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != marca) {
            r.texto.append(texto.at(i));
            continue;
        }
        if (r.posicao < 0)
            r.posicao = int(i) + 1;
        if (i + 1 < texto.size())
            r.texto.append(texto.at(++i)); // the marked character, or the second of a doubled mark
    }
    return r;
}
