#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// Sends the desktop's e-mails with the agency's mail server: the server, its login and the sender
// come from the settings row, which the desktop only ever sees with the password masked.
class TServidorEmail {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Mensagem: the JSON object {"to", "cc", "bcc", "reply-to", "subject", "html"}; Anexos: NOME,
    // TIPO and CONTEUDO of each attachment (an empty packet without any). The settings' copy
    // address (EMAILRECEBERCOPIA) joins the blind copies. Answers the mail server's replies, one a
    // line; Erro is empty when the message was accepted, else what went wrong. A message that is
    // not well formed raises AppError before anything is sent.
    QString Enviar(QString Mensagem, DataPacket Anexos, QString &Erro);

    // Certificates (a PEM file) the mail server's is checked against in place of the system's
    // authorities: [Servidor] EmailCertificados of "Tavrel.ini" in the program folder (empty: the
    // system's), read once; tests set their own.
    static QString CertificadosConfiaveis();
    static void CertificadosConfiaveisDefinir(const QString &arquivo);
};
