/*
 * Registers the chart of accounts form by class name, plus an operation that stores the calling
 * screen's name in PlanoContaOrigem. That field is static, so it can be set before a form exists;
 * a call without arguments empties it.
 */
#include "client/finance/planoconta/FormulariosPlanoConta.h"

#include "client/finance/PlanoContaServicos.h"
#include "client/finance/planoconta/PlanoConta.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"

#include <QCoreApplication>

void FormulariosPlanoContaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(PlanoContaServicos::Classe, [sm, modulos] { return new TfrmPlanoConta(sm(), modulos()); });
    // The editors name themselves before they open the chart to pick an account.
    FormulariosAbertos::Registrar(QCoreApplication::instance(), PlanoContaServicos::OrigemDefinir,
                                  [](const QVariantList &a) -> QVariant {
                                      TfrmPlanoConta::PlanoContaOrigem = a.value(0).toString();
                                      return {};
                                  });
}
