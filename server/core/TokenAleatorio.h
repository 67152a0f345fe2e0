#pragma once

#include <QByteArray>
#include <QString>

// Unguessable tokens handed to clients, and the digest the server keeps in their place.
namespace TokenAleatorio {

// 32 random bytes in base64url; AppError when the system cannot give random bytes.
QString Gerar();
// SHA-256 of the token, hexadecimal.
QByteArray Resumo(const QString &token);

} // namespace TokenAleatorio
