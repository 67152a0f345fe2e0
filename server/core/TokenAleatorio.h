#pragma once

#include <QByteArray>
#include <QString>

// Unguessable tokens handed to clients, the digest the server keeps in their place, and the
// comparison of secrets that takes as long whatever their first difference.
namespace TokenAleatorio {

// 32 random bytes in base64url; AppError when the system cannot give random bytes.
QString Gerar();
// SHA-256 of the token, hexadecimal.
QByteArray Resumo(const QString &token);
bool Iguais(const QByteArray &a, const QByteArray &b);

} // namespace TokenAleatorio
