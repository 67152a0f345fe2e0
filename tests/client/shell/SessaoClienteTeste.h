#pragma once

#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"

#include <QString>
#include <memory>

// A desktop session over a test server, logged in the way the login window does it: the connection
// of the account's user, the password checked, the user's row current in cdsUsuario, the user's
// rights loaded and the user's id in the globals. The session given is replaced. `destino`: the
// database the server connects the session to first (empty: the account's own). Throws when the
// login or the user's row fails; free of the test framework, so the benchmarks use it too.
void SessaoClienteEntrar(std::unique_ptr<TSM> &sm, std::unique_ptr<ModulosCliente> &modulos, quint16 porta, const QString &conta,
                         const QString &login, const QString &senha, const QString &destino = {});
