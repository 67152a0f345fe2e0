/*
 * Registers the factory that builds the cash flow window by class name; sm and modulos are called
 * when a window is created.
 */
#include "client/finance/fluxo/FormulariosFluxo.h"

#include "client/finance/fluxo/FluxoCaixaTela.h"
#include "client/shell/Formularios.h"

void FormulariosFluxoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmFluxoCaixa"), [sm, modulos] { return new TfrmFluxoCaixa(sm(), modulos()); });
}
