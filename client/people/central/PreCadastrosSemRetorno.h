#pragma once

#include "client/people/PreCadastroRegras.h"
#include "platform/packet/DatabaseKind.h"

#include <QList>
#include <QString>

// The relationship centre's leads without return: active leads whose record was last updated in
// the period, of the broker chosen, with their first profile's values, oldest first.
namespace PreCadastrosSemRetorno {

QString Sql(const PreCadastroRegras::Usuario &usuario, int CorretorItem, const QList<int> &ArrayCorretor, DatabaseKind kind);

} // namespace PreCadastrosSemRetorno
