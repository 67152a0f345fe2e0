/*
 * Registers a factory for each form of the sale area under the form's class name, so that other
 * code can open it by that name.
 */
#include "client/sales/FormulariosVenda.h"

#include "client/sales/FinanciamentoSimulacao.h"
#include "client/sales/administracao/AdministracaoVenda.h"
#include "client/sales/notapromissoria/NotaPromissoria.h"
#include "client/sales/parcelamento/ParcelamentoCadastro.h"
#include "client/sales/VendaImovel.h"
#include "client/shell/Formularios.h"

void FormulariosVendaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmFinanciamentoSimulacao"), [] { return new TfrmFinanciamentoSimulacao; });
    // The factory keeps copies of sm and modulos and calls them at each creation, so neither
    // object has to exist when the forms are registered. The objects they return must outlive the
    // form.
    Formularios::Registrar(QStringLiteral("TfrmAdministracaoVenda"), [sm, modulos] { return new TfrmAdministracaoVenda(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmNotaPromissoria"), [sm, modulos] { return new TfrmNotaPromissoria(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmParcelamento"), [sm, modulos] { return new TfrmParcelamento(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmVendaImovel"), [sm, modulos] { return new TfrmVendaImovel(sm(), modulos()); });
}
