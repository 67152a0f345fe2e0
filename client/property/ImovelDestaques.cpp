/*
 * Reads the featured list to tell which slots are held, which is held twice and which is free.
 * Repetido counts what Ocupados returns, while Livre works on a plain list, so a caller can pass
 * the slots with one property left out.
 */
#include "client/property/ImovelDestaques.h"

#include "platform/dataset/ClientDataSet.h"

#include <QHash>

namespace ImovelDestaques {

QList<int> Ocupados(ClientDataSet &destaques, qint32 exceto)
{
    QList<int> posicoes;
    if (!destaques.isActive())
        return posicoes;
    // The walk moves the cursor, so the row is remembered and restored. Without rows there is no
    // position to go back to.
    const int posicao = destaques.recNo();
    // With exceto 0 no row is left out, not even one whose ID is null and reads as 0.
    for (destaques.first(); !destaques.eof(); destaques.next())
        if (destaques.value(QStringLiteral("ID")).toInt() != exceto || exceto == 0)
            posicoes.append(destaques.value(QStringLiteral("DESTAQUE")).toInt());
    if (posicao > 0)
        destaques.setRecNo(posicao);
    return posicoes;
}

std::optional<int> Repetido(ClientDataSet &destaques, int total)
{
    QHash<int, int> contagem;
    for (int slot : Ocupados(destaques))
        ++contagem[slot];
    // Only slots 1 to total are looked up, so several rows at 0 are no repetition. Slots 0, 0, 3,
    // 3 with a total of 5 give 3.
    for (int n = 1; n <= total; ++n)
        if (contagem.value(n) > 1)
            return n;
    return std::nullopt;
}

std::optional<int> Livre(const QList<int> &ocupados, int total)
{
    // Slots 1, 2 and 4 held with a total of 5 give 3.
    for (int n = 1; n <= total; ++n)
        if (!ocupados.contains(n))
            return n;
    return std::nullopt;
}

} // namespace ImovelDestaques
