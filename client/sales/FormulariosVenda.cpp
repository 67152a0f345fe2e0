#include "client/sales/FormulariosVenda.h"

#include "client/sales/FinanciamentoSimulacao.h"
#include "client/shell/Formularios.h"

void FormulariosVendaRegistrar(std::function<TSM &()>, std::function<ModulosCliente &()>)
{
    Formularios::Registrar(QStringLiteral("TfrmFinanciamentoSimulacao"), [] { return new TfrmFinanciamentoSimulacao; });
}
