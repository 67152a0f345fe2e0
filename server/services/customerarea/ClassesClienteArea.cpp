/*
 * Offers the customer area's single class, pairing its name with its registration function.
 */
#include "server/services/customerarea/ClassesClienteArea.h"

#include "server/services/customerarea/TServidorClienteArea.h"

QList<ClasseServidor> ClassesClienteArea()
{
    return {{QStringLiteral("TServidorClienteArea"), &TServidorClienteArea::Registrar}};
}
