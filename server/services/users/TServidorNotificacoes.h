#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// What the desktop's pollers ask about arrivals from the web site (properties and leads still
// pending, and the newest of each) and about the user's scheduled notes. REST methods, on the REST
// session's connection.
class TServidorNotificacoes {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    qint32 updateImoveisPendenteQtd();
    // The highest property id, 0 when there is none.
    qint32 updateImoveisPendenteUltimoId();
    // Pending leads, of that broker when CorretoId > 0.
    qint32 updatePreCadastroPendenteQtd(qint32 CorretoId);
    // The highest lead id, among that broker's leads (pending or not) when CorretoId > 0.
    qint32 updatePreCadastroPendenteUltimoId(qint32 CorretoId);
    // ID and ASSUNTO of the notes sent to the user that warn inside the period; the user's id and
    // the period's ends ("yyyy-mm-dd hh:mm:ss") come as texts.
    DataPacket updateMensagensAgendadas(QString UsuarioId, QString DataInicial, QString DataFinal);
    // The description of a note written by or sent to the user; empty when there is no such note.
    QString updateMensagemAgendadaDescricao(qint32 AnotacaoId);
};
