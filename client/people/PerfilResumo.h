#pragma once

#include "client/people/PerfilCorrespondencia.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <QString>

// The summary of a lead's interest profiles shown in the lead form: one heading per profile (its
// interest) over a list of type, rooms, value range, areas and neighbourhoods.
namespace PerfilResumo {
// A profile from its columns as a row holds them (names in capitals; a missing or null column is
// an empty optional).
PerfilInteresse PerfilDe(const std::function<QVariant(const QString &campo)> &valor, const QList<std::optional<QString>> &bairros);
// "Nenhuma informação de área." when no area range is set; else the set ranges joined by " &bull; ".
QString AreasResumoMontar(const PerfilInteresse &perfil);
// Rooms, suites and parking spaces, each only when the profile gives its count; empty when none.
QString ComodosResumoMontar(const PerfilInteresse &perfil);
// The whole page; each profile's Bairros line is its names as the server joins them ("A, B"), or
// "Nenhum bairro".
QString Html(const QList<PerfilInteresse> &perfis);
} // namespace PerfilResumo
