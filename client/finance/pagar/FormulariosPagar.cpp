/*
 * Registers factories for the payable forms under their class names; the sm and modulos callbacks
 * run only when a form is created, not at registration.
 */
#include "client/finance/pagar/FormulariosPagar.h"

#include "client/finance/pagar/ContaPagar.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "client/shell/Formularios.h"

void FormulariosPagarRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmContaPagar"), [sm, modulos] { return new TfrmContaPagar(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmPagamentoAberto"), [sm, modulos] { return new TfrmPagamentoAberto(sm(), modulos()); });
}
