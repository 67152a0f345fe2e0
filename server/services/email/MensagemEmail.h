#pragma once

#include "platform/packet/DataPacket.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One address of a list: "ana@exemplo.com.br" or "Ana Souza <ana@exemplo.com.br>".
struct EnderecoEmail {
    QString nome;
    QString endereco;

    bool operator==(const EnderecoEmail &) const = default;
};

struct AnexoEmail {
    QString nome; // the file's name, without its folder
    QString tipo; // MIME type
    QByteArray conteudo;
};

// A message as the desktop sends it to the server: the JSON object {"to", "cc", "bcc", "reply-to"
// (address lists separated by ";"), "subject", "html"} and the attachments as a packet of NOME,
// TIPO and CONTEUDO.
struct MensagemEmail {
    QList<EnderecoEmail> para;
    QList<EnderecoEmail> comCopia;
    QList<EnderecoEmail> comCopiaOculta;
    QList<EnderecoEmail> responderPara;
    QString assunto;
    QString html;
    QList<AnexoEmail> anexos;

    // AppError with a Portuguese message for a malformed message, an invalid address or one
    // without any recipient.
    static MensagemEmail ler(const QString &json, const DataPacket &anexos);
};

// The addresses of a list separated by ";"; empty items are ignored. AppError naming the
// item for one that is no address (or would break a header).
QList<EnderecoEmail> EnderecosLer(const QString &lista);

// A header text as it may travel: as it is when plain printable ASCII, else as UTF-8 encoded
// words ("=?UTF-8?B?...?="), each short enough for a header line, separated by a folding blank.
QByteArray CabecalhoTexto(const QString &texto);
// "Nome <endereco>" (the name encoded when needed), or the bare address without a name.
QByteArray CabecalhoEndereco(const EnderecoEmail &endereco);
QByteArray CabecalhoEnderecos(const QList<EnderecoEmail> &enderecos);
