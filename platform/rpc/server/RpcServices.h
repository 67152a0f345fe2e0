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
};
