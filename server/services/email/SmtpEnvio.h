#pragma once

#include "server/services/email/MensagemEmail.h"

#include <QString>
#include <QStringList>

// The agency's mail server as the settings row names it.
struct ServidorSmtp {
    QString host;
    QString porta; // as the row holds it: 25 when empty, not a number or below 1
    QString usuario;
    QString senha;
    EnderecoEmail remetente;
    // Certificates (PEM) the server's may be issued by; empty: the system's authorities.
    QString certificadosConfiaveis;
};

struct EnvioSmtp {
    QStringList status; // the server's replies, in the order they came
    QString erro;       // empty when the message was accepted
};

// "smtp://host:port" (STARTTLS when offered), or "smtps://host:465" (TLS from the start).
QString SmtpEndereco(const QString &host, const QString &porta);

// Sends the message: From the sender, To/Cc/Reply-To as headers, blind copies only as recipients;
// the HTML body in UTF-8 quoted-printable, each attachment in base64 with its type and name; all in
// one multipart/mixed message. With a user the login needs an encrypted connection: a server that
// does not offer STARTTLS gets no credentials and the message is not sent.
EnvioSmtp SmtpEnviar(const ServidorSmtp &servidor, const MensagemEmail &mensagem);
