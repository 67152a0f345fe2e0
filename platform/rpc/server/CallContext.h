#pragma once

class Session;

// The session whose call the current thread is running.
class CallContext {
public:
    // The calling thread's session; throws AppError when the thread runs no call.
    static Session &session();
    static Session *current();

    // Makes a session current on this thread for the life of the scope.
    class Scope {
    public:
        explicit Scope(Session &session);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Session *m_previous;
    };
};
