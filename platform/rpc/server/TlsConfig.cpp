/*
 * Loads a PEM certificate and its private key, and either returns a configuration for which
 * enabled() is true or throws, so a bad file cannot quietly turn TLS off.
 */
#include "platform/rpc/server/TlsConfig.h"

#include "platform/core/Errors.h"

#include <QFile>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

TlsConfig TlsConfig::fromPemFiles(const QString &certificatePath, const QString &privateKeyPath)
{
    TlsConfig config;
    config.certificate = QSslCertificate(readFile(certificatePath), QSsl::Pem);
    if (config.certificate.isNull())
        throw AppError(QStringLiteral("Certificado inválido em %1.").arg(certificatePath));
    const QByteArray key = readFile(privateKeyPath);
    // QSslKey must be told the algorithm and is null when the data does not match, so RSA is tried
    // first and then elliptic curve.
    config.privateKey = QSslKey(key, QSsl::Rsa, QSsl::Pem);
    if (config.privateKey.isNull())
        config.privateKey = QSslKey(key, QSsl::Ec, QSsl::Pem);
    if (config.privateKey.isNull())
        throw AppError(QStringLiteral("Chave privada inválida em %1.").arg(privateKeyPath));
    return config;
}
