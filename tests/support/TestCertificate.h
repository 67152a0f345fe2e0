#pragma once

#include "platform/rpc/server/TlsConfig.h"

#include <QString>

// Makes a self-signed certificate for localhost / 127.0.0.1 with openssl, as "<name>.pem" and
// "<name>.key" in the folder, and loads it.
TlsConfig makeTestCertificate(const QString &folder, const QString &name);
