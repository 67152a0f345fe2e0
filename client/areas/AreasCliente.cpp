#include "client/areas/AreasCliente.h"

#include "client/agenda/FormulariosAgenda.h"
#include "client/documents/FormulariosDocumentos.h"
#include "client/email/FormulariosEmail.h"
#include "client/people/FormulariosPessoas.h"
#include "client/property/FormulariosImovel.h"
#include "client/reports/FormulariosRelatorios.h"
#include "client/sales/FormulariosVenda.h"
#include "client/shell/ProgramaCliente.h"
#include "client/users/FormulariosUsuarios.h"

void AreasClienteRegistrar(ProgramaCliente &programa)
{
    const auto sm = [&programa]() -> TSM & { return *programa.Sm(); };
    const auto modulos = [&programa]() -> ModulosCliente & { return *programa.Modulos(); };
    FormulariosPessoasRegistrar(sm, modulos);
    FormulariosEmailRegistrar(sm, modulos);
    FormulariosUsuariosRegistrar(sm, modulos);
    FormulariosRelatoriosRegistrar(sm, modulos);
    FormulariosAgendaRegistrar(sm, modulos);
    FormulariosImovelRegistrar(sm, modulos);
    FormulariosDocumentosRegistrar(sm, modulos);
    FormulariosVendaRegistrar(sm, modulos);
}
