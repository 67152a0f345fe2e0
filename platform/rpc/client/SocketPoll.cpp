/*
 * Times each wait from poll() to ended() and keeps a running mean, which decides whether the next
 * poll() spins on the socket or returns at once.
 */
#include "platform/rpc/client/SocketPoll.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sched.h>

bool SocketPoll::poll(int descriptor)
{
    // Started even while polling is off, so that quick sleeping waits can bring the mean down and
    // turn it on again.
    m_wait.start();
    if (!polling() || descriptor < 0)
        return false;
    pollfd socket{descriptor, POLLIN, 0};
    do {
        const int ready = ::poll(&socket, 1, 0);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false; // the sleeping wait reports the fault
        sched_yield(); // a machine with few cores runs the server's thread meanwhile
    } while (!outlasted());
    return false;
}

bool SocketPoll::outlasted() const
{
    return std::chrono::nanoseconds(m_wait.nsecsElapsed()) > m_window;
}

void SocketPoll::ended()
{
    if (!m_wait.isValid())
        return;
    const std::chrono::nanoseconds took = std::min<std::chrono::nanoseconds>(std::chrono::nanoseconds(m_wait.nsecsElapsed()), 2 * m_window);
    // With a window of 1000 µs, waits of 2000 µs or longer raise a mean of 0 to 250, 468 and 660
    // µs: the third passes half the window and stops the polling.
    m_typical = (7 * m_typical + took) / 8;
    m_wait.invalidate();
}
