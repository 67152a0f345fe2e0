/*
 * Gathers the class lists of the core and of each business area into one list and hands it to the
 * registration. A new area takes part only once its list is added to this sum.
 */
#include "server/services/AreasServidor.h"

#include "server/core/ClassesServidor.h"
#include "server/services/customerarea/ClassesClienteArea.h"
#include "server/services/documents/ClassesDocumentos.h"
#include "server/services/email/ClassesEmail.h"
#include "server/services/finance/ClassesFinanceiro.h"
#include "server/services/network/ClassesRedes.h"
#include "server/services/people/ClassesPessoas.h"
#include "server/services/property/ClassesImoveis.h"
#include "server/services/rental/ClassesLocacao.h"
#include "server/services/users/ClassesUsuarios.h"

// The call inside passes two arguments and so picks the overload that takes a list; it does not
// recurse.
void registrarClassesServidor(ServerClassRegistry &registro)
{
    // Each business area offers its classes from its own folder; the core puts them in order.
    registrarClassesServidor(registro, ClassesNucleo() + ClassesDocumentos() + ClassesFinanceiro() + ClassesPessoas() + ClassesImoveis() + ClassesLocacao() + ClassesUsuarios() + ClassesRedes() + ClassesEmail() + ClassesClienteArea());
}
