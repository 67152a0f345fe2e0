#pragma once

#include "platform/core/Errors.h"
#include "platform/packet/DatabaseKind.h"

class QSqlError;

// A failure reported by a database, with the engine's own error code beside its text. Callers that
// must recognise an error (duplicate key, lost connection) match the code: the texts differ between
// client libraries (Debian's MariaDB client words its messages unlike MySQL's).
//   Firebird: the SQLCODE (-803 duplicate key, -902 connection or file failure, -204 unknown object).
//   MariaDB/MySQL: the error number (1062 duplicate key, 2002/2003 cannot connect, 2006 server gone,
//   2013 connection lost).
// nativeCode() is 0 when the failure did not come from the engine (a refused argument, for example).
class DatabaseError : public AppError {
public:
    explicit DatabaseError(const QString &message, qint64 nativeCode = 0);

    // The engine's text (the driver's when the engine gave none) and code of a Qt SQL error.
    static DatabaseError fromSqlError(const QSqlError &error, DatabaseKind kind);

    qint64 nativeCode() const { return m_nativeCode; }
    // The connection itself failed (the server is down, restarting or gone): the statement never ran
    // to the end, and a new connection may work.
    bool isConnectionFailure() const;

private:
    qint64 m_nativeCode;
};
