#include "platform/data/DatabaseError.h"

#include <QSqlError>
#include <QStringDecoder>

DatabaseError::DatabaseError(const QString &message, qint64 nativeCode)
    : AppError(message), m_nativeCode(nativeCode)
{
}

namespace {

// Qt's MySQL driver reads the server's UTF-8 error texts as Latin-1 ("NÃ£o" for "Não"): texts of
// triggers and duplicate keys carry the users' accents, so they are read again as UTF-8.
QString mysqlText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text.toLatin1());
    return utf8.hasError() ? text : decoded;
}

} // namespace

DatabaseError DatabaseError::fromSqlError(const QSqlError &error, DatabaseKind kind)
{
    QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if (kind == DatabaseKind::MySQL)
        text = mysqlText(text);
    return DatabaseError(text, error.nativeErrorCode().toLongLong());
}

bool DatabaseError::isConnectionFailure() const
{
    switch (m_nativeCode) {
    case -902: // Firebird: connection or file failure
    case 1053: // MariaDB: server shutdown in progress
    case 2002: // cannot connect (socket)
    case 2003: // cannot connect (TCP)
    case 2006: // server has gone away
    case 2013: // connection lost during the query
    case 4031: // disconnected by the server
        return true;
    default:
        return false;
    }
}
