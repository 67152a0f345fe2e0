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
