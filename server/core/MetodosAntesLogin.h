#pragma once

#include <QString>

// The methods a desktop session may call before its user has logged in: the connection set-up,
// version checks, server time, the session name and the login itself. Every other method and
// every provider should answer a refusal until then (the authorizer's check).
bool MetodoAntesLoginPermitido(const QString &alias);
