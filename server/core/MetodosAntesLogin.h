#pragma once

#include <QString>

// The methods a desktop session may call before its user has logged in: the connection set-up,
// version checks, server time, the session name and the login itself. The authorizer refuses
// every other method and every provider until then.
bool MetodoAntesLoginPermitido(const QString &alias);
