#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>
#include <QVariantMap>

class Connection;

// The rows of one SELECT as a packet, the fields described from the result as a provider without
// fields of its own describes them: what a server method answers where it returns a reader.
DataPacket queryPacket(Connection &connection, const QString &sql, const QVariantMap &parameters = {});
