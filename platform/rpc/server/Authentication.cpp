/*
 * Splits a session's user name at each "|"; parts after the third stay only in text.
 */
#include "platform/rpc/server/Authentication.h"

#include <QStringList>

UserName UserName::parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    UserName name;
    name.text = text;
    name.account = parts.value(0);
    name.user = parts.value(1);
    name.kind = parts.value(2);
    return name;
}
