#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>

class Session;
class SessionTable;

// A REST session with its own worker thread: its calls run there one after another, and its
// instances and data are released there when it ends. The REST bridge owns it and touches
// lastActivity and inFlight under its lock; it is never destroyed on its own thread.
class RestSession {
public:
    using Clock = std::chrono::steady_clock;

    RestSession(std::shared_ptr<Session> session, SessionTable &table);
    ~RestSession(); // ends the session on its worker thread and waits for it

    Session &session() const { return *m_session; }
    void post(std::function<void()> work);

    const Clock::time_point created = Clock::now();
    Clock::time_point lastActivity = Clock::now();
    int inFlight = 0;
    QByteArray credentialsDigest; // of the user name and password that opened it: later requests carry the same
    QHostAddress peer;
    bool mustLogIn = false;       // opened for the methods that lead to login only
    bool ended = false;           // its client said goodbye: no further calls, gone once idle

private:
    std::shared_ptr<Session> m_session;
    SessionTable &m_table;
    QThread m_thread;
    std::unique_ptr<QObject> m_executor;
};
