#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error whose message is meant for the user (in Portuguese); what() gives it in UTF-8.
class AppError : public std::exception {
public:
    explicit AppError(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Ends the current action without any message: thrown after the user has already been told, or
// has cancelled. Guards around user actions swallow it; it is not an AppError so that code catching
// errors to show them lets it pass.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "SilentAbort"; }
};
