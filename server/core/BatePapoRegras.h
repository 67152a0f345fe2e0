#pragma once

#include <QString>
#include <QVariantMap>

class Connection;

// Who may reach a chat room: only its participants, each acting for himself. The chat methods and
// the conversation's provider ask the same.
namespace BatePapoRegras {

// AppError unless the session is logged in as that user and the user takes part in the room.
void ExigirParticipante(Connection &conexao, qint32 usuarioId, qint32 salaId);

// The conversation's provider ("dspBatePapoConversa"): its rows are a room's, so opening it asks
// for the session's user in the room its parameter "sala_id" names.
bool Regido(const QString &provider);
void AntesAbrir(Connection &conexao, const QVariantMap &parametros);

} // namespace BatePapoRegras
