#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// The server's certificate and private key. Without them both transports run in clear.
struct TlsConfig {
    QSslCertificate certificate{};
    QSslKey privateKey;

    bool enabled() const { return !certificate.isNull() && !privateKey.isNull(); }

    // Reads PEM files; throws AppError naming the file that cannot be read.
    static TlsConfig fromPemFiles(const QString &certificatePath, const QString &privateKeyPath);
};
