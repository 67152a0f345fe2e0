#pragma once

#include "client/people/PerfilCorrespondencia.h"

#include <QList>
#include <QString>

// The summary of a lead's interest profiles shown in the lead form: one heading per profile (its
// interest) over a list of type, rooms, value range, areas and neighbourhoods.
namespace PerfilResumo {
// "Nenhuma informação de área." when no area range is set; else the set ranges joined by " &bull; ".
QString AreasResumoMontar(const PerfilInteresse &perfil);
// The whole page; each profile's Bairros line is its names as the server joins them ("A, B"), or
// "Nenhum bairro".
QString Html(const QList<PerfilInteresse> &perfis);
} // namespace PerfilResumo
