#pragma once

#include "platform/packet/ConnectionSettings.h"

class TLogin;

// Where a local installation's database profile (1 to 100 of the INI file in the program folder)
// keeps its data. An embedded database whose file does not exist yet is created empty from the
// agency schema first, so a new installation starts without a database server.
ConnectionSettings BancoPerfilPreparar(int perfil);

// The new embedded database of a first start: the agency schema and the first user of the INI file.
// No index statistics: measured on empty tables they describe nothing; the upgrades, the database
// tools and the document jobs measure them once there are rows (see EstatisticasIndices).
void BancoPerfilCriar(const ConnectionSettings &configuracao, const TLogin &login);
