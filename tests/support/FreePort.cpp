#include "tests/support/FreePort.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

namespace {

// The first port of the kernel's ephemeral range.
int ephemeralStart()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    bool ok = false;
    const int first = range.open(QIODevice::ReadOnly) ? range.readAll().simplified().split(' ').value(0).toInt(&ok) : 0;
    return ok ? first : 32768;
}

bool listens(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

} // namespace

quint16 freeLocalPort()
{
    constexpr int lowest = 10000;
    const int end = ephemeralStart();
    for (int attempt = 0; end > lowest && attempt < 200; ++attempt) {
        const auto port = quint16(QRandomGenerator::global()->bounded(lowest, end));
        if (listens(port))
            return port;
    }
    QTcpServer any; // a machine with no room below its range: the kernel's choice
    any.listen(QHostAddress::LocalHost, 0);
    return any.serverPort();
}
