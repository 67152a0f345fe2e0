#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>
#include <QStringList>

// The composer's rules that are not about the screen.

// A person's recipients: EMAIL1, then ";" and EMAIL2 when EMAIL2 is not empty (";EMAIL2" with
// EMAIL2 only).
QString DestinatariosPessoa(const QString &email1, const QString &email2);

// The blind copies after the mail-program box changed: checking it empties them when they are the
// reply-to addresses (the mail program takes neither); unchecking it puts the reply-to back.
QString CopiaOcultaAlternar(bool programaEmail, const QString &copiaOculta, const QString &responderPara);

// The message as TServidorEmail.Enviar takes it.
struct MensagemComposta {
    QString para;
    QString comCopia;
    QString comCopiaOculta;
    QString responderPara;
    QString assunto;
    QString html;
};
QString MensagemJson(const MensagemComposta &mensagem);

// AppError naming the first listed file that does not exist: a missing attachment stops the send.
void AnexosVerificar(const QStringList &arquivos);
// The MIME type of a file: the common extension table, else the type its name suggests, else
// "application/octet-stream".
QString AnexoTipo(const QString &arquivo);
// What the attachments of one message may add up to: what mail servers commonly take (their base64
// is a third larger), well inside what one call to the server may carry.
inline constexpr qint64 AnexosTamanhoMaximo = 25 * 1024 * 1024;
// NOME, TIPO and CONTEUDO of each file (AnexosVerificar first); AppError for one that cannot be read
// and for attachments over AnexosTamanhoMaximo together.
DataPacket AnexosLer(const QStringList &arquivos);

// The "name=value" lines the mail program gets: to0, to1 ... (the recipients split at ";", empty
// ones left out), subject, body (plain text) and attachment0, attachment1 ...
QStringList ProgramaEmailMensagem(const QString &para, const QString &assunto, const QString &corpo, const QStringList &anexos);
// What the mail-program path's result shows: 0 handed over, 1 not sent, 2 error.
QString ProgramaEmailStatus(int resultado);
