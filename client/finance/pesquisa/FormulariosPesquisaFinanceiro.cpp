/*
 * Registers the factories that build the finance search, the notes dialog and the attachment
 * viewer by class name; the two getters are copied into the lambdas and called when a form is
 * built, not at registration.
 */
#include "client/finance/pesquisa/FormulariosPesquisaFinanceiro.h"

#include "client/finance/pesquisa/AnexoVisualizar.h"
#include "client/finance/pesquisa/AnotacaoFinanceiro.h"
#include "client/finance/pesquisa/PesquisaFinanceiro.h"
#include "client/shell/Formularios.h"

void FormulariosPesquisaFinanceiroRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmPesquisaFinanceiro"), [sm, modulos] { return new TfrmPesquisaFinanceiro(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmAnotacaoFinanceiro"), [sm, modulos] { return new TfrmAnotacaoFinanceiro(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmAnexoVisualizar"), [] { return new TfrmAnexoVisualizar; });
}
