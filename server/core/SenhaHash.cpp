/*
 * Makes and checks self-describing password hashes. Gerar writes the iteration count and salt
 * beside the result, and Confere reads them back to repeat the same derivation, so both rest on
 * derivar.
 */
#include "server/core/SenhaHash.h"

#include "platform/core/Errors.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Prefixo = QStringLiteral("pbkdf2-sha256");
// Used for new hashes only. Confere takes the count from the stored text, so a row written with
// 50000 still matches after this value changes.
constexpr int Iteracoes = 100000;
constexpr int SalTamanho = 16;
constexpr int HashTamanho = 32;

QByteArray derivar(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray texto = senha.toUtf8();
    QByteArray hash(HashTamanho, '\0');
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), HashTamanho,
                          reinterpret_cast<unsigned char *>(hash.data())) != 1)
        throw AppError(QStringLiteral("Não foi possível calcular o resumo da senha."));
    return hash;
}

} // namespace

namespace SenhaHash {

QString Gerar(const QString &senha)
{
    QByteArray sal(SalTamanho, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), SalTamanho) != 1)
        throw AppError(QStringLiteral("Não foi possível gerar o sal da senha."));
    // Base64 has no '$', so the join always splits back into exactly four parts.
    return QStringList{Prefixo, QString::number(Iteracoes), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(derivar(senha, sal, Iteracoes).toBase64())}
        .join(QLatin1Char('$'));
}

bool EhHash(const QString &armazenado)
{
    // Only the prefix is tested: a damaged hash still counts as one and is left to Confere to
    // refuse.
    return armazenado.startsWith(Prefixo + QLatin1Char('$'));
}

bool Confere(const QString &senha, const QString &armazenado)
{
    const QStringList partes = armazenado.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes.at(0) != Prefixo)
        return false;
    bool numero = false;
    const int iteracoes = partes.at(1).toInt(&numero);
    const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes.at(3).toLatin1());
    // The size check also keeps the comparison below, which reads HashTamanho bytes from both
    // sides, inside the decoded value.
    if (!numero || iteracoes < 1 || sal.isEmpty() || esperado.size() != HashTamanho)
        return false;
    const QByteArray calculado = derivar(senha, sal, iteracoes);
    return CRYPTO_memcmp(calculado.constData(), esperado.constData(), HashTamanho) == 0;
}

} // namespace SenhaHash
