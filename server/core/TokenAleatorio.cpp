/*
 * Draws tokens from OpenSSL's random generator, digests them with Qt and compares secrets with
 * OpenSSL's constant-time routine.
 */
#include "server/core/TokenAleatorio.h"

#include "platform/core/Errors.h"

#include <QCryptographicHash>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace TokenAleatorio {

QString Gerar()
{
    QByteArray bytes(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), int(bytes.size())) != 1)
        throw AppError(QStringLiteral("Não foi possível gerar um código de acesso."));
    // 32 bytes make 44 base64 characters, the last a padding "="; without it the token has 43.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray Resumo(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool Iguais(const QByteArray &a, const QByteArray &b)
{
    // CRYPTO_memcmp reads the same number of bytes from both, so the sizes must match first.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace TokenAleatorio
