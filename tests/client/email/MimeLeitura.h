#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Reads back what a mail server received, for the tests' checks: headers (unfolded, encoded words
// decoded) and the parts of a multipart body, each with its decoded content.
struct ParteMime {
    QMap<QByteArray, QString> cabecalhos; // by lower-case name
    QByteArray conteudo;                  // after its transfer encoding
};

// RFC 2047 words (B and Q) of a header value decoded into one text.
QString PalavrasDecodificar(const QByteArray &valor);
ParteMime ParteLer(const QByteArray &bruto);
// The parts of a multipart entity (its own headers in the first ParteMime of the answer).
QList<ParteMime> PartesLer(const QByteArray &mensagem);
