/*
 * Pairs each network class name with the function that registers it, for the server's class list.
 */
#include "server/services/network/ClassesRedes.h"

#include "server/services/network/DMRedes.h"
#include "server/services/network/TServidorRedes.h"

QList<ClasseServidor> ClassesRedes()
{
    return {{QStringLiteral("TServidorRedes"), &TServidorRedes::Registrar},
            {QStringLiteral("TDMRedes"), &registrarModulo<TDMRedes>}};
}
