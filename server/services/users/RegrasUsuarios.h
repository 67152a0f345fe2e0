#pragma once

#include <QString>
#include <QVariantMap>

class Connection;

// What the user server methods check before they act for the session's user.
namespace RegrasUsuarios {

// The status itself when it is "ONLINE" or "OFFLINE"; AppError otherwise.
QString StatusPresenca(const QString &status);

// AppError unless the session is logged in and the presence row, when there is one with that id,
// belongs to the session's user (an unknown id is left to the caller: it simply matches nothing).
void ExigirPresencaPropria(Connection &conexao, qint32 presencaId);

// The parameters "inicio" and "fim": today from 00:00:00 to its last instant, on the server's clock.
QVariantMap Hoje();

} // namespace RegrasUsuarios
