#pragma once

#include <QHostAddress>

// One address whichever way a peer came in: an IPv4 peer reached through an IPv6 socket is counted
// with its IPv4 connections.
inline QHostAddress samePeer(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}
