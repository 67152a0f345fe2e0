/*
 * Registers the two slip forms under their class names, with factories that call sm and modulos
 * only when a form is created.
 */
#include "client/finance/slips/FormulariosBoletos.h"

#include "client/finance/slips/Boleto.h"
#include "client/finance/slips/BoletoBancario.h"
#include "client/shell/Formularios.h"

void FormulariosBoletosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmBoleto"), [sm, modulos] { return new TfrmBoleto(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmBoletoBancario"), [sm, modulos] { return new TfrmBoletoBancario(sm(), modulos()); });
}
