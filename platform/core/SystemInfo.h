#pragma once

#include <QString>

// What the computer is called and where it is.
namespace SystemInfo {

// The host name, whole (callers that keep an older 15-character limit cut it themselves).
QString computerName();

// The first IPv4 address of a running interface that is not loopback, dotted; empty when none.
QString firstIPv4Address();

// The operating system's product name: PRETTY_NAME of os-release ("Debian GNU/Linux 12 (bookworm)"),
// else its NAME, else what Qt reports.
QString operatingSystemName(const QString &osReleasePath = QStringLiteral("/etc/os-release"));

// True when a TCP connection to host:port opens within timeoutMs; never throws.
bool tcpPortOpen(const QString &host, quint16 port, int timeoutMs = 3000);

} // namespace SystemInfo
