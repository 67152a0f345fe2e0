#include "platform/data/DatabaseError.h"

#include <QSqlError>

DatabaseError::DatabaseError(const QString &message, qint64 nativeCode)
    : AppError(message), m_nativeCode(nativeCode)
{
}

DatabaseError DatabaseError::fromSqlError(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return DatabaseError(text, error.nativeErrorCode().toLongLong());
}
