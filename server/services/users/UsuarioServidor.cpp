/*
 * Answers three questions about the usuarios table, each with one query on the caller's connection
 * and without checking rights, which is left to the caller.
 */
#include "server/services/users/UsuarioServidor.h"

#include "platform/data/Connection.h"

namespace UsuarioServidor {

bool UsuarioExisteServidor(Connection &ConexaoBD, const QString &Usuario)
{
    Reader linha = ConexaoBD.query(QStringLiteral("SELECT login FROM usuarios WHERE login = :login"),
                                   {{QStringLiteral("login"), Usuario}});
    // A row whose login is empty does not count as an existing user.
    return linha.next() && !linha.value(0).toString().isEmpty();
}

qint32 UsuarioIdServidor(Connection &ConexaoBD, const QString &Login)
{
    Reader linha = ConexaoBD.query(QStringLiteral("select id from usuarios where login =:login"),
                                   {{QStringLiteral("login"), Login}});
    // If several rows matched, the first returned would win, as the query sets no order.
    return linha.next() ? linha.value(0).toInt() : 0;
}

bool VerificarSairServidor(Connection &ConexaoBD)
{
    Reader linha = ConexaoBD.query(QStringLiteral("SELECT id FROM usuarios WHERE administrador = 'Sim'"));
    return linha.next();
}

} // namespace UsuarioServidor
