#pragma once

#include <QVariantMap>

class Connection;
struct Delta;

// An owner's sub-records (his bank accounts, his properties, his customer-area logins) through
// their providers: read only for an owner the session's user may see (the one the parameters name,
// "proprietario_id" or "id"), written only for such owners (each row's proprietario_id, before and
// after). An administrator sees every owner. AppError with the owner screen's refusal otherwise.
namespace ProprietarioDetalhes {

void AntesAbrir(Connection &conexao, const QVariantMap &parametros);
void AntesGravar(Connection &conexao, const Delta &delta);

} // namespace ProprietarioDetalhes
