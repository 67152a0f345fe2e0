/*
 * Runs a SELECT through a provider made for this one call, bound to the connection before it is
 * opened.
 */
#include "platform/data/QueryPacket.h"

#include "platform/data/Provider.h"

DataPacket queryPacket(Connection &connection, const QString &sql, const QVariantMap &parameters)
{
    Provider provider({QStringLiteral("consulta"), sql, QString(), {}, QString(), UpdateMode::KeyOnly, 0});
    provider.bind(&connection);
    OpenRequest request;
    request.params = parameters;
    return provider.open(request).packet;
}
