#pragma once

#include <QList>
#include <optional>

class ClientDataSet;

// The web site's featured slots, numbered 1 to IMOVELDESTAQUETOTAL, each held by one property.
namespace ImovelDestaques {

// The first slot number that two or more listed properties hold (DESTAQUE of the featured list).
std::optional<int> Repetido(ClientDataSet &destaques, int total);
// The slot a property added to the featured list takes: 1 when free, else the smallest free one;
// none when every slot is taken.
std::optional<int> Livre(const QList<int> &ocupados, int total);
// The slots the listed properties hold, less the one of `exceto` (a property already featured).
QList<int> Ocupados(ClientDataSet &destaques, qint32 exceto = 0);

} // namespace ImovelDestaques
