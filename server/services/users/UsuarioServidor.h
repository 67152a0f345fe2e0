#pragma once

#include <QString>

class Connection;

// The database halves of the users screen's component, run on the server with the connection
// they are given: the screen reaches them through TServidorUsuario.
namespace UsuarioServidor {

// Whether a user has exactly that login.
bool UsuarioExisteServidor(Connection &ConexaoBD, const QString &Usuario);
// The user's id, 0 when no user has that login.
qint32 UsuarioIdServidor(Connection &ConexaoBD, const QString &Login);
// Whether at least one user is an administrator (the users screen may close only then).
bool VerificarSairServidor(Connection &ConexaoBD);

} // namespace UsuarioServidor
