/*
 * Answers questions about the local machine and the network through Qt, keeping no state between
 * calls. Lookups that find nothing give an empty text or fall back to the next source instead of
 * failing.
 */
#include "platform/core/SystemInfo.h"

#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QTcpSocket>

namespace SystemInfo {

namespace {

// The value of KEY=value in os-release, without its quotes and escapes.
QString osReleaseValue(const QByteArray &content, const QByteArray &key)
{
    for (const QByteArray &rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // The "=" belongs to the comparison and the key must begin the line, so NAME matches
        // neither PRETTY_NAME= nor NAME_X=.
        if (!line.startsWith(key + '='))
            continue;
        QString value = QString::fromUtf8(line.mid(key.size() + 1));
        // Quotes go only as a matching pair; the size check keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QString unescaped;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash gives way to the character after it, so A \"B\" becomes A "B"; one at
            // the very end stays.
            if (value[i] == u'\\' && i + 1 < value.size())
                ++i;
            unescaped += value[i];
        }
        return unescaped;
    }
    return {};
}

} // namespace

QString computerName()
{
    return QHostInfo::localHostName();
}

QString firstIPv4Address()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            // Skips IPv6 entries and loopback addresses set on an ordinary interface.
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                return address.toString();
        }
    }
    return {};
}

QString operatingSystemName(const QString &osReleasePath)
{
    QFile file(osReleasePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        // The order is the preference: NAME is tried only when PRETTY_NAME is absent or empty.
        for (const QByteArray &key : {QByteArray("PRETTY_NAME"), QByteArray("NAME")}) {
            const QString value = osReleaseValue(content, key);
            if (!value.isEmpty())
                return value;
        }
    }
    return QSysInfo::prettyProductName();
}

bool tcpPortOpen(const QString &host, quint16 port, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    // Blocks the calling thread until the connection opens, fails or the time is up, without
    // needing an event loop.
    const bool open = socket.waitForConnected(timeoutMs);
    socket.abort();
    return open;
}

} // namespace SystemInfo
