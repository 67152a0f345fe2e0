/*
 * Runs the openssl command and loads the two files it wrote, throwing with its error output when
 * it fails or takes over a minute.
 */
#include "tests/support/TestCertificate.h"

#include <QDir>
#include <QProcess>
#include <stdexcept>

TlsConfig makeTestCertificate(const QString &folder, const QString &name)
{
    const QString key = QDir(folder).filePath(name + QStringLiteral(".key"));
    const QString cert = QDir(folder).filePath(name + QStringLiteral(".pem"));
    QProcess openssl;
    // -nodes leaves the key unencrypted, so no passphrase is asked for; the certificate is valid
    // for one day.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=localhost",
                   "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", key, "-out", cert});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
    return TlsConfig::fromPemFiles(cert, key);
}
