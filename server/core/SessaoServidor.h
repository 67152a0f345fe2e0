#pragma once

#include <QString>
#include <memory>

class Connection;

// What the server keeps in the calling session for the login path: its main database connection,
// the account or profile it points at, and the user who logged in. Only for code running inside a
// call (see CallContext).
namespace SessaoServidor {

// The session's main connection (SessaoConexoes' when the server has one, else "ConnPrincipal" in
// the session's data); AppError when the session has none.
Connection &ConexaoPrincipal();
Connection *ConexaoPrincipalSeHouver();
// Replaces the main connection (the old one is closed, rolling back what it held open).
void ConexaoPrincipalDefinir(std::shared_ptr<Connection> conexao);

// The database the session points at: "conta:<account>" or "perfil:<number>".
QString Destino();
void DestinoDefinir(const QString &destino);
// AppError when logged in and the destination is not the session's own: the account is fixed at login.
void ExigirProprioDestino(const QString &destino);

// The login the server checked, with its user id; nothing before login.
bool Logado();
qint32 UsuarioId();
QString Login();
void LogadoDefinir(const QString &login, qint32 usuarioId);
// AppError "É necessário entrar no sistema antes desta operação." when not logged in.
void ExigirLogin();
// AppError when logged in and the id is not the logged-in user's: a session acts only for its user.
void ExigirProprioUsuario(qint32 usuarioId);

} // namespace SessaoServidor
