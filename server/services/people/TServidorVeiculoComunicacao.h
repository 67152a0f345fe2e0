#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The advertising channels and the kinds of advertisement one channel offers.
class TServidorVeiculoComunicacao {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // id, nome, tipo of the active channels.
    DataPacket VeiculosComunicacao();
    // The values of the array that is the first member of the channel's settings (a JSON object),
    // joined by ";"; empty without settings. Other settings are refused with a message.
    QString VeiculoComunicacaoDefinicoes(qint32 VeiculoComunicacaoId);
};
