#pragma once

#include "platform/rpc/server/TlsConfig.h"

class Authenticator;
class CallDispatcher;
class SessionTable;

// What both transports share: one authenticator, one session table, one dispatcher, one TLS setting.
struct RpcServices {
    Authenticator &authenticator;
    SessionTable &sessions;
    CallDispatcher &dispatcher;
    TlsConfig tls;
    // A TCP connection that has not said who it is by then is closed, so idle sockets cannot
    // hold session threads.
    int helloTimeoutMs = 30000;
    // TCP connections in all and from one address; past either a new one is refused at once.
    int maxConnections = 1000;
    int maxConnectionsPerPeer = 50;
    // Frames after the hello (a hello is held to Frame::MaxHelloSize).
    quint32 maxFrameBytes = 64u * 1024u * 1024u;
};
