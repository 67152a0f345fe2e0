#pragma once

#include <QString>

class Connection;

// The re-login token of a user on one computer: issued after a login, kept by the client in place
// of the password, good for one automatic login from that computer. The user's settings hold only
// its SHA-256 and the computer number (Aplicacao / Windows / LoginAutomatico: Token, NumeroIdentificacao).
namespace TokenReconexao {

// A new token for the user on that computer; any earlier one stops working.
QString Emitir(Connection &conexao, qint32 usuarioId, qint32 computadorId);
// Whether the token is the user's current one for that computer; a match is used up.
bool Consumir(Connection &conexao, qint32 usuarioId, qint32 computadorId, const QString &token);

} // namespace TokenReconexao
