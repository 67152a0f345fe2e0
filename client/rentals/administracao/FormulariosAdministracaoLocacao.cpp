/*
 * Ties two form class names to factories. Each factory keeps its own copy of the accessors and
 * calls them only when a form is created, so registration itself needs neither TSM nor the
 * modules.
 */
#include "client/rentals/administracao/FormulariosAdministracaoLocacao.h"

#include "client/rentals/administracao/AdministracaoLocacao.h"
#include "client/rentals/administracao/IndiceReajuste.h"
#include "client/shell/Formularios.h"

void FormulariosAdministracaoLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmAdministracaoLocacao"),
                           [sm, modulos] { return new TfrmAdministracaoLocacao(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmIndiceReajuste"), [sm, modulos] { return new TfrmIndiceReajuste(sm(), modulos()); });
}
