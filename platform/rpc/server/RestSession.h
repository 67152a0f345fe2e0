#pragma once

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

    Clock::time_point lastActivity = Clock::now();
    int inFlight = 0;

private:
    std::shared_ptr<Session> m_session;
    SessionTable &m_table;
    QThread m_thread;
    std::unique_ptr<QObject> m_executor;
};
