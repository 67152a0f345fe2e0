#pragma once

#include <QtGlobal>

// A loopback TCP port free at the moment, for a server process the caller starts next and tells
// to listen there. It is taken below the kernel's range of ephemeral ports: the listeners of tests
// running beside this one (bound to port 0) and every outgoing connection get their ports from that
// range, so none of them can take this one before the process binds it, as they could take a port
// the kernel had just handed out and seen released. Picked at random, so parallel runs of one test
// seldom pick the same.
quint16 freeLocalPort();
