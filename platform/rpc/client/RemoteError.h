#pragma once

#include "platform/core/Errors.h"

// An error raised by a server method, raised again on the client with the prefix the error
// translator expects: "Remote error: " followed by the server's message.
class RemoteError : public AppError {
public:
    explicit RemoteError(const QString &serverMessage)
        : AppError(QStringLiteral("Remote error: ") + serverMessage), m_serverMessage(serverMessage)
    {
    }
    const QString &serverMessage() const { return m_serverMessage; }

private:
    QString m_serverMessage;
};

// The connection to the server is gone (or could not be made).
class ConnectionError : public AppError {
public:
    using AppError::AppError;
};
