/*
 * Gathers the form registrations of the client's areas in one place, so that screens can be opened
 * by class name without the shell including each of them. Both overloads end in the same list of
 * calls; they differ in where the session and data modules come from. Those travel as functions,
 * not as objects, so registering needs neither to exist yet.
 */
#include "client/areas/AreasCliente.h"

#include "client/admin/FormulariosAdmin.h"
#include "client/agenda/FormulariosAgenda.h"
#include "client/documents/FormulariosDocumentos.h"
#include "client/email/FormulariosEmail.h"
#include "client/finance/contas/FormulariosContas.h"
#include "client/finance/fluxo/FormulariosFluxo.h"
#include "client/finance/pagar/FormulariosPagar.h"
#include "client/finance/pesquisa/FormulariosPesquisaFinanceiro.h"
#include "client/finance/planoconta/FormulariosPlanoConta.h"
#include "client/finance/receber/FormulariosReceber.h"
#include "client/finance/retorno/FormulariosRetorno.h"
#include "client/finance/slips/FormulariosBoletos.h"
#include "client/finance/taxfiles/FormulariosDeclaracao.h"
#include "client/people/FormulariosPessoas.h"
#include "client/property/FormulariosImovel.h"
#include "client/rentals/FormulariosLocacao.h"
#include "client/rentals/administracao/FormulariosAdministracaoLocacao.h"
#include "client/rentals/alteracoes/FormulariosAlteracoesLocacao.h"
#include "client/rentals/eventos/FormulariosEventosLocacao.h"
#include "client/property/registros/FormulariosRegistrosImovel.h"
#include "client/reports/FormulariosRelatorios.h"
#include "client/sales/FormulariosVenda.h"
#include "client/shell/FormulariosAjuda.h"
#include "client/shell/ProgramaCliente.h"
#include "client/users/FormulariosUsuarios.h"

void AreasClienteRegistrar(ProgramaCliente &programa)
{
    // The pointers are followed each time a function is called, not here. main can therefore
    // register before Executar runs, but a form may only be created while the program holds both a
    // session and its modules. programa is captured by reference and must outlive the registered
    // factories.
    AreasClienteRegistrar([&programa]() -> TSM & { return *programa.Sm(); }, [&programa]() -> ModulosCliente & { return *programa.Modulos(); });
}

// An area left out of this list has no factories, and opening its forms by name cannot find them.
void AreasClienteRegistrar(const std::function<TSM &()> &sm, const std::function<ModulosCliente &()> &modulos)
{
    FormulariosImovelRegistrar(sm, modulos);
    FormulariosRegistrosImovelRegistrar(sm, modulos);
    FormulariosPessoasRegistrar(sm, modulos);
    FormulariosEmailRegistrar(sm, modulos);
    FormulariosUsuariosRegistrar(sm, modulos);
    FormulariosRelatoriosRegistrar(sm, modulos);
    // The agenda copies both functions into its factory, so the references received here need not
    // outlive the call.
    FormulariosAgendaRegistrar(sm, modulos);
    FormulariosDocumentosRegistrar(sm, modulos);
    FormulariosReceberRegistrar(sm, modulos);
    FormulariosPagarRegistrar(sm, modulos);
    FormulariosRetornoRegistrar(sm, modulos);
    FormulariosBoletosRegistrar(sm, modulos);
    FormulariosDeclaracaoRegistrar(sm, modulos);
    FormulariosContasRegistrar(sm, modulos);
    FormulariosFluxoRegistrar(sm, modulos);
    FormulariosPlanoContaRegistrar(sm, modulos);
    FormulariosPesquisaFinanceiroRegistrar(sm, modulos);
    FormulariosAjudaRegistrar(sm, modulos);
    FormulariosAdminRegistrar(sm, modulos);
    FormulariosLocacaoRegistrar(sm, modulos);
    FormulariosAdministracaoLocacaoRegistrar(sm, modulos);
    FormulariosEventosLocacaoRegistrar(sm, modulos);
    FormulariosAlteracoesLocacaoRegistrar(sm, modulos);
    FormulariosVendaRegistrar(sm, modulos);
}
