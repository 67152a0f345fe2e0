#pragma once

#include <QHostAddress>
#include <QString>
#include <optional>

class Session;

// A session's user name: account, user and kind of client joined by "|" ("acme|maria|PRINCIPAL",
// "acme|joao|clientearea"). Missing parts are empty.
struct UserName {
    QString text;
    QString account;
    QString user;
    QString kind;

    static UserName parse(const QString &text);
};

struct Credentials {
    QString protocol; // "tcp" or "http"
    QString userName;
    QString password;
    QHostAddress peer;
};

// One pair for both transports. Both are called on worker threads, many at once, and must not throw.
class Authenticator {
public:
    virtual ~Authenticator() = default;
    virtual bool authenticate(const Credentials &credentials) = 0;
    // The same answer when it can be had without waiting (no database, nothing slow): the
    // transports then skip a trip to a worker thread. Nothing means "ask authenticate()".
    virtual std::optional<bool> authenticateQuickly(const Credentials &credentials)
    {
        (void)credentials;
        return std::nullopt;
    }
    // Whether credentials it accepted may open a REST session for a call of that method ("Class.Method"),
    // and whether that session must log in soon: credentials that prove no more than the program
    // (the shared transport password) open one only for the methods that lead to login.
    struct SessionOpening {
        bool allowed = true;
        bool mustLogIn = false;
    };
    virtual SessionOpening restSessionOpening(const Credentials &credentials, const QString &methodAlias)
    {
        (void)credentials;
        (void)methodAlias;
        return {};
    }
    // Called once, on the session's own thread, when credentials the authenticator accepted opened a
    // session, before its first call: what the credentials prove can be bound to the session here.
    virtual void sessionOpened(Session &session, const Credentials &credentials)
    {
        (void)session;
        (void)credentials;
    }
    // Called on the session's own thread after each call of a REST session opened to log in
    // (SessionOpening::mustLogIn) that has not logged in yet: what it holds between calls can go.
    virtual void loginPending(Session &session) { (void)session; }
};

class Authorizer {
public:
    virtual ~Authorizer() = default;
    // methodAlias is "Class.Method", or "Module.provider" for provider operations.
    virtual bool authorize(const Session &session, const QString &methodAlias) = 0;
    // Why a refused call was refused, for the caller's message; empty gives the generic text.
    virtual QString refusal(const Session &session, const QString &methodAlias)
    {
        (void)session;
        (void)methodAlias;
        return {};
    }
};
