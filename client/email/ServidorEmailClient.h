#pragma once

#include "client/shell/ProxyBase.h"
#include "platform/packet/DataPacket.h"

// The proxy of the server's e-mail class (see ServidorProxy.h for the shape).
class TServidorEmailClient : public ProxyBase {
public:
    explicit TServidorEmailClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorEmail")) {}
    // The mail server's replies, one a line; Erro empty when the message was accepted.
    QString Enviar(const QString &Mensagem, const DataPacket &Anexos, QString &Erro)
    {
        const Resposta r = chamar(QStringLiteral("Enviar"), Mensagem, Anexos);
        Erro = r.saida<QString>(0);
        return r.resultado<QString>();
    }
};
