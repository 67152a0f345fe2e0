#pragma once

#include <QString>

class Connection;

// The next id of a table drawn directly on a database connection (see IdSource): what the server's
// own code uses where the client asks TServidorUtils.ObterId.
qint64 ProximoIdObter(Connection &conexao, const QString &tabela);
