#pragma once

#include <QString>

class Session;

// What a remote method needs of the calling session beyond what the authorizer lets in, declared
// with the method where its class registers it and judged by the dispatcher before the method
// runs. The platform only carries it: the application says what it means.
class CallRequirement {
public:
    virtual ~CallRequirement() = default;
    // Why the session may not call `method` ("Class.Method"); empty when it may. Runs on the
    // session's thread with the session current (CallContext).
    virtual QString refusal(const Session &session, const QString &method) const = 0;
};

// Nothing asked beyond the authorizer's: for a server that keeps no rights of its own.
class NothingRequired final : public CallRequirement {
public:
    QString refusal(const Session &, const QString &) const override { return {}; }
};
