/*
 * Reads scripts and data files from the Qt resources compiled into the program, throwing
 * DatabaseError when one cannot be opened.
 */
#include "schema/SchemaScripts.h"

#include "platform/data/DatabaseError.h"

#include <QFile>

namespace SchemaScripts {

QString text(const QString &path)
{
    QFile file(QStringLiteral(":/schema/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Script do banco de dados não encontrado: %1.").arg(path));
    return QString::fromUtf8(file.readAll());
}

QStringList texts(const QStringList &paths)
{
    QStringList result;
    // The result keeps the order of paths; one missing script throws, so no partial list is
    // returned.
    for (const QString &path : paths)
        result << text(path);
    return result;
}

QString folder(DatabaseKind kind)
{
    return kind == DatabaseKind::Firebird ? QStringLiteral("firebird/") : QStringLiteral("mysql/");
}

} // namespace SchemaScripts
