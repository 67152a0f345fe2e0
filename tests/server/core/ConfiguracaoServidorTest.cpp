/*
 * Writes small ini files into a temporary directory and checks what ConfiguracaoServidor::ler
 * makes of them. A missing file is no error and gives the defaults, while a complete one must come
 * back setting by setting. A value that is malformed, out of range or in conflict with another
 * ends in an AppError and does not fall back to a default.
 */
#include "platform/core/Errors.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/core/ConfiguracaoServidor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Replaces any earlier Tavrel.ini in dir. The file is closed when f goes out of scope, so its
// content is written out before the caller reads the returned path.
QString escrever(const QTemporaryDir &dir, const QByteArray &conteudo)
{
    const QString caminho = dir.filePath(QStringLiteral("Tavrel.ini"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}

TEST(ConfiguracaoServidorTest, MissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const auto c = ConfiguracaoServidor::ler(dir.filePath(QStringLiteral("Tavrel.ini")));
    EXPECT_EQ(c.senhaTransporte, QString::fromLatin1(TransportPassword::Default));
    EXPECT_EQ(c.senhaTransporte.size(), 30);
    EXPECT_FALSE(c.tls.enabled());
    EXPECT_FALSE(c.portaTcp);
    EXPECT_FALSE(c.portaHttp);
    EXPECT_EQ(c.rest.sessionTimeout.count(), 300000);
}

TEST(ConfiguracaoServidorTest, SettingsAreReadAndBadOnesRefused)
{
    QTemporaryDir dir;
    const auto c = ConfiguracaoServidor::ler(escrever(dir,
        "[Banco de Dados]\r\nConta=acme\r\n[Servidor]\r\nSenhaTransporte=outra\r\nPortaTcp=1500\r\nPortaHttp=1600\r\n"
        "SessoesRestMaximo=10\r\nSessaoRestExpiracaoMs=1000\r\nSessoesRestSemLoginMaximo=7\r\n"
        "EnderecosCompartilhados=10.1.2.3, ::1\r\nClienteAreaCredencial=do-backend\r\n"));
    EXPECT_EQ(c.senhaTransporte, QStringLiteral("outra"));
    EXPECT_EQ(c.portaTcp, 1500);
    EXPECT_EQ(c.portaHttp, 1600);
    EXPECT_EQ(c.rest.maxSessions, 10);
    EXPECT_EQ(c.rest.sessionTimeout.count(), 1000);
    EXPECT_EQ(c.rest.maxSessionsWithoutLogin, 7);
    // One setting feeds two fields, parsed addresses for REST and plain text for the login, both
    // without the space after the comma.
    EXPECT_EQ(c.rest.sharedPeers, (QList<QHostAddress>{QHostAddress(QStringLiteral("10.1.2.3")), QHostAddress(QStringLiteral("::1"))}));
    EXPECT_EQ(c.login.enderecosCompartilhados, (QStringList{QStringLiteral("10.1.2.3"), QStringLiteral("::1")}));
    EXPECT_EQ(c.clienteAreaCredencial, QStringLiteral("do-backend"));

    // Ports 0 and 70000 are outside the usable range up to 65535, and a session limit may not be
    // negative.
    const QByteArray ruins[] = {
        "[Servidor]\r\nPortaTcp=0\r\n",
        "[Servidor]\r\nPortaHttp=70000\r\n",
        "[Servidor]\r\nPortaTcp=abc\r\n",
        "[Servidor]\r\nSessoesRestMaximo=-1\r\n",
        "[Servidor]\r\nEnderecosCompartilhados=10.1.2.3, servidor-web\r\n",          // a name, not an address
        "[Servidor]\r\nSenhaTransporte=mesma\r\nClienteAreaCredencial=mesma\r\n", // the backend's own, not the program's
        "[Servidor]\r\nCertificado=cert.pem\r\n",                        // without its key
        "[Servidor]\r\nCertificado=cert.pem\r\nChavePrivada=chave.pem\r\n", // files that do not exist
    };
    // Each case overwrites the file of the one before; the printed text tells which one failed.
    for (const QByteArray &ini : ruins)
        EXPECT_THROW(ConfiguracaoServidor::ler(escrever(dir, ini)), AppError) << ini.constData();
}

} // namespace
