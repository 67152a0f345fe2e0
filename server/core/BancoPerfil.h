#pragma once

#include "platform/packet/ConnectionSettings.h"

// Where a local installation's database profile (1 to 100 of the INI file in the program folder)
// keeps its data. An embedded database whose file does not exist yet is created empty from the
// agency schema first, so a new installation starts without a database server.
ConnectionSettings BancoPerfilPreparar(int perfil);
