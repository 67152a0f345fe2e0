#include "platform/packet/ConnectionSettings.h"

#include <QRegularExpression>

FirebirdLocation FirebirdLocation::parse(const QString &database)
{
    // A server name is made of name characters only, so a path with a colon in it stays a path.
    static const QRegularExpression serverPrefix(
        QStringLiteral(R"(^([A-Za-z0-9][A-Za-z0-9._-]+)(?:/([0-9]{1,5}))?:(.+)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = serverPrefix.match(database);
    if (!match.hasMatch())
        return {QString(), 0, database};
    return {match.captured(1), match.captured(2).toInt(), match.captured(3)};
}
