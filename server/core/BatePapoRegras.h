#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

class Connection;

// Who may reach a chat room: only its participants, each acting for himself. The chat methods and
// the conversation's provider ask the same.
namespace BatePapoRegras {

// The rows of the chat tables the user may read wherever he reads them (a provider, a command
// text): those of the rooms he takes part in. Table (lower case) -> condition on its own columns.
QHash<QString, QString> CondicoesVisiveis(qint32 usuarioId);

// AppError unless the session is logged in as that user and the user takes part in the room.
void ExigirParticipante(Connection &conexao, qint32 usuarioId, qint32 salaId);

// The conversation's provider ("dspBatePapoConversa"): its rows are a room's, so opening it asks
// for the session's user in the room its parameter "sala_id" names.
bool Regido(const QString &provider);
void AntesAbrir(Connection &conexao, const QVariantMap &parametros);

} // namespace BatePapoRegras
