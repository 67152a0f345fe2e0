#include "server/services/AreasServidor.h"

#include "server/core/ClassesServidor.h"
#include "server/services/finance/ClassesFinanceiro.h"

void registrarClassesServidor(ServerClassRegistry &registro)
{
    // Each business area offers its classes from its own folder; the core puts them in order.
    registrarClassesServidor(registro, ClassesNucleo() + ClassesFinanceiro());
}
