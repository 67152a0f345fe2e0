#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class Connection;

// The neighbourhood lists of the choosers, on the agency's database or on a partner network's.

// cidade, cidade_id, uf, zona ("Indefinido" when empty), bairro, bairro_id by neighbourhood name; the
// neighbourhoods of the cities listed in Cidades (names separated by ";", every piece counts, an
// empty one too), of every city when Cidades is empty.
DataPacket BairrosConsultar(Connection &conexao, const QString &Cidades);
// cidade, cidade_id of the cities that have neighbourhoods, by name.
DataPacket CidadesConsultar(Connection &conexao);
// The neighbourhood's city, ";" and state; ";" alone when it does not exist.
QString CidadeUfConsultar(Connection &conexao, qint32 BairroId);
