/*
 * Passes the request for a table's next id to IdSource.
 */
#include "server/core/ProximoIdObter.h"

#include "schema/IdSource.h"

qint64 ProximoIdObter(Connection &conexao, const QString &tabela)
{
    return IdSource::next(conexao, tabela);
}
