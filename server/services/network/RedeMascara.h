#pragma once

#include <QString>

struct DataPacket;
struct RedeAberta;

// Empties, in the rows of members that withhold that kind of data ("imovels", "precadastros",
// "proprietarios"), the columns a member may withhold; the row's member is its rede_parceiro_id.
// Rows without that column are emptied whenever any member withholds the data.
void RedeMascarar(DataPacket &pacote, const RedeAberta &rede, const QString &dados);
