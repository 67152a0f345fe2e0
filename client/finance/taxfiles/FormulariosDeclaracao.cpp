/*
 * Registers the TfrmDimob form under its class name, calling sm and modulos only when the form is
 * created.
 */
#include "client/finance/taxfiles/FormulariosDeclaracao.h"

#include "client/finance/taxfiles/Dimob.h"
#include "client/shell/Formularios.h"

void FormulariosDeclaracaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmDimob"), [sm, modulos] { return new TfrmDimob(sm(), modulos()); });
}
