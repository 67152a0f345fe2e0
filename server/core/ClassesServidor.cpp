#include "server/core/ClassesServidor.h"

#include "platform/rpc/ServerClassRegistry.h"

void registrarClassesServidor(ServerClassRegistry &registro)
{
    // Registrations come here in the container's order, e.g.
    // registro.registerClass<TServidorUtils>(QStringLiteral("TServidorUtils")).method(...);
    Q_UNUSED(registro);
}
