#pragma once

#include <QString>

class ClientDataSet;

// The municipality register's checks on the rows about to be saved (new or changed ones): a name,
// one of the 27 states, the declaration's municipality code (up to four digits) and the seven-digit
// code of the contributions file, both optional but digits only, and a name with its state only once.
// The message for the first row refused; empty when every row may be saved.
QString MunicipiosRecusa(const ClientDataSet &municipios);

// The name and state as stored: surrounding blanks dropped, the state in capitals.
void MunicipiosNormalizar(ClientDataSet &municipios);
