#pragma once

#include <QElapsedTimer>
#include <chrono>

// How one end waits for what the other sends next: the client for an answer, the server for the
// session's next request. A server on the same machine or the local network answers a record's read
// in a few tenths of a millisecond, and a client walking records asks again as soon; waking a thread
// that sleeps on its socket costs about as much, at both ends (the sender's write wakes it). The
// wait first polls the socket without sleeping, for up to the window, then sleeps. It polls while
// the recent waits took less than half the window (a distant or busy server's answers, a user's
// pace between requests, are left to the sleeping wait); one slow wait among quick ones does not
// stop it.
class SocketPoll {
public:
    static constexpr std::chrono::microseconds DefaultWindow{1000};

    explicit SocketPoll(std::chrono::microseconds window = DefaultWindow) : m_window(window) {}

    // Before sleeping on the descriptor: whether it had something to read (or its end) within the
    // window; false at once while polling is off.
    bool poll(int descriptor);
    // The wait begun by poll() ended, however: its length counts for whether the next ones poll
    // (nothing when none was begun).
    void ended();
    bool polling() const { return m_typical <= m_window / 2; }

private:
    bool outlasted() const;

    std::chrono::microseconds m_window;
    QElapsedTimer m_wait;
    // The recent waits' length, each weighing an eighth and counted at most as twice the window.
    std::chrono::nanoseconds m_typical{0};
};
