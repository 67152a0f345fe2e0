#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class Connection;
class Session;

// What the server keeps in a session for the login path: its main database connection, the
// account or profile it points at, the user who logged in and what that login still owes. The
// functions without a Session are for code running inside a call (see CallContext).
namespace SessaoServidor {

// The session's main connection (SessaoConexoes' when the server has one, else "ConnPrincipal" in
// the session's data); AppError when the session has none.
Connection &ConexaoPrincipal();
Connection *ConexaoPrincipalSeHouver();
// The main connection the session has already, none opened for asking.
Connection *ConexaoPrincipalExistente();
// Replaces the main connection (the old one is closed, rolling back what it held open).
void ConexaoPrincipalDefinir(std::shared_ptr<Connection> conexao);

// The REST session's own connection (SessaoConexoes::GetSessaoConexao), opened: where the "update"
// methods of the desktop's pollers work.
Connection &ConexaoRest();

// The database the session points at (see DestinoBanco).
QString Destino();
QString Destino(const Session &sessao);
void DestinoDefinir(const QString &destino);
// AppError when logged in and the destination is not the session's own: the account is fixed at login.
void ExigirProprioDestino(const QString &destino);

// The account of a REST session ("contalogada"): the one given to SessaoId, or its login's.
// A local desktop's pollers give ContaDesktopLocal: their database is the local service's own.
inline const QString ContaDesktopLocal = QStringLiteral("TavrelDesktop");
QString Conta(const Session &sessao);
void ContaDefinir(Session &sessao, const QString &conta);

// The login the server checked, with its user id; nothing before login.
bool Logado();
qint32 UsuarioId();
QString Login();
void LogadoDefinir(const QString &login, qint32 usuarioId);
// AppError "É necessário entrar no sistema antes desta operação." when not logged in.
void ExigirLogin();
// AppError when logged in and the id is not the logged-in user's: a session acts only for its user.
void ExigirProprioUsuario(qint32 usuarioId);

// A login with the first user's default password must change it before any other work.
bool SenhaTrocaPendente(const Session &sessao);
void SenhaTrocaPendenteDefinir(bool pendente);

// Wrong passwords given in this session so far; RegistrarTentativaFalha answers the new count.
int TentativasFalhas();
int RegistrarTentativaFalha();

// The address the session's client came from, as the transport saw it.
QString Endereco();
void EnderecoDefinir(Session &sessao, const QString &endereco);

// A REST session opened with a desktop session's token works on that session's database as its
// user; it keeps the token's digest to check, at every call, that the token still lives.
void VincularSessaoRest(Session &sessao, const QString &destino, const QString &login, qint32 usuarioId,
                        const QByteArray &resumoToken);
QByteArray TokenRestResumo(const Session &sessao);

} // namespace SessaoServidor
