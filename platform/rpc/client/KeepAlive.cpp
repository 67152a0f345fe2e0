/*
 * Turns on keep-alive probing by setting three socket options in turn; the first one refused ends
 * the chain with false, and those set before it stay set.
 */
#include "platform/rpc/client/KeepAlive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace KeepAlive {

bool enable(qintptr descriptor, int idleSeconds, int intervalSeconds)
{
    const int on = 1;
    const int fd = int(descriptor);
    return setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0
        && setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds) == 0
        && setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds) == 0;
}

} // namespace KeepAlive
