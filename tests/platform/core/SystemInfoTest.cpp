/*
 * Checks what SystemInfo reports about the machine: the system name from an os-release file
 * written by the test, whether a TCP port accepts connections, and the machine's first IPv4
 * address.
 */
#include "platform/core/SystemInfo.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SystemInfo, OperatingSystemNameFromOsRelease)
{
    QTemporaryDir dir;
    struct Case { QByteArray content; const char16_t *expected; };
    // PRETTY_NAME wins over NAME, which serves only when the other is absent. Quotes of either
    // kind are removed, \" becomes a plain quote, and spaces before a name are ignored.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", u"Debian GNU/Linux 12 (bookworm)"},
        {"ID=x\nNAME='Distro \\\"Nova\\\"'\n", u"Distro \"Nova\""},
        {"  PRETTY_NAME=Simples\n", u"Simples"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("os-release"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing writes the buffered text out before the function reads the same path.
        f.close();
        EXPECT_EQ(SystemInfo::operatingSystemName(path), QString::fromUtf16(c.expected)) << c.content.constData();
    }
    // Without the file, some other non-empty name must still be given.
    EXPECT_FALSE(SystemInfo::operatingSystemName(dir.filePath(QStringLiteral("nada"))).isEmpty());
}

TEST(SystemInfo, PortProbeOnLoopback)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Kept now, because a closed server no longer reports its port.
    const quint16 port = server.serverPort();
    EXPECT_TRUE(SystemInfo::tcpPortOpen(QStringLiteral("127.0.0.1"), port, 2000));
    server.close();
    EXPECT_FALSE(SystemInfo::tcpPortOpen(QStringLiteral("127.0.0.1"), port, 2000));
    // A host name that cannot be resolved counts as a closed port.
    EXPECT_FALSE(SystemInfo::tcpPortOpen(QStringLiteral("nome.invalido"), port, 2000));
}

TEST(SystemInfo, FirstAddressIsIPv4AndNotLoopback)
{
    const QString text = SystemInfo::firstIPv4Address();
    if (text.isEmpty())
        GTEST_SKIP() << "no network interface besides loopback";
    const QHostAddress address(text);
    EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(address.isLoopback());
}
