/*
 * Opens the chart form and runs its origin operation with origem, by name.
 */
#include "client/finance/PlanoContaServicos.h"

#include "client/shell/Formularios.h"

namespace PlanoContaServicos {

void ContaEscolher(const QString &origem)
{
    Formularios::AbrirExecutar(Classe, OrigemDefinir, {origem});
}

} // namespace PlanoContaServicos
