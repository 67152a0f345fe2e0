/*
 * Gives the server's code named access to what a session carries: its connection, database
 * destination, account, user and login state. Most values are texts stored in the Session under
 * the keys below, with numbers converted on the way in and out. Connections come from
 * SessaoConexoes when it exists and otherwise from the session's own object. The Exigir functions
 * throw AppError, so callers place them before the work they guard.
 */
#include "server/core/SessaoServidor.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/DestinoBanco.h"
#include "server/core/SessaoConexoes.h"

namespace {

// Holds the main connection only when there is no SessaoConexoes; with one, the connection is in
// its list and this key stays unused.
const QString ChaveConexao = QStringLiteral("ConnPrincipal");
const QString ChaveDestino = QStringLiteral("destino");
const QString ChaveUsuarioId = QStringLiteral("usuarioid");
const QString ChaveConta = QStringLiteral("contalogada");
const QString ChaveSenhaTroca = QStringLiteral("senhatroca");
const QString ChaveTentativas = QStringLiteral("tentativasfalhas");
const QString ChaveTokenRest = QStringLiteral("tokenrest");
const QString ChaveEndereco = QStringLiteral("endereco");

} // namespace

namespace SessaoServidor {

// The process's per-session connections when the server keeps them (providers bind to those);
// otherwise the session's own data holds the connection.
Connection *ConexaoPrincipalSeHouver()
{
    if (SessaoConexoes::existe())
        return SessaoConexoes::instancia().ConexaoPrincipalObter();
    return CallContext::session().object<Connection>(ChaveConexao);
}

// Unlike ConexaoPrincipalSeHouver, which may open a connection through SessaoConexoes, this one
// only looks.
Connection *ConexaoPrincipalExistente()
{
    if (SessaoConexoes::existe())
        return SessaoConexoes::instancia().ConexaoPrincipalExistente();
    return CallContext::session().object<Connection>(ChaveConexao);
}

Connection &ConexaoPrincipal()
{
    Connection *conexao = ConexaoPrincipalSeHouver();
    if (!conexao)
        throw AppError(QStringLiteral("A sessão ainda não está conectada a um banco de dados."));
    return *conexao;
}

void ConexaoPrincipalDefinir(std::shared_ptr<Connection> conexao)
{
    if (SessaoConexoes::existe()) {
        SessaoConexoes::instancia().ConexaoPrincipalDefinir(std::move(conexao));
        return;
    }
    Session &sessao = CallContext::session();
    // Removed even when the new pointer is null, which leaves the session with no connection.
    sessao.removeObject(ChaveConexao);
    if (conexao)
        sessao.setObject(ChaveConexao, std::move(conexao));
}

Connection &ConexaoRest()
{
    // Needs a SessaoConexoes instance; there is no fallback to the session's object here. The
    // connection arrives unopened the first time, and one found closed is opened again.
    Connection &conexao = SessaoConexoes::instancia().GetSessaoConexao();
    if (!conexao.isOpen())
        conexao.open();
    return conexao;
}

QString Destino()
{
    return Destino(CallContext::session());
}

QString Destino(const Session &sessao)
{
    return sessao.text(ChaveDestino);
}

void DestinoDefinir(const QString &destino)
{
    CallContext::session().setText(ChaveDestino, destino);
}

void ExigirProprioDestino(const QString &destino)
{
    // Before login any destination is accepted; afterwards only the one already stored, so
    // repeating the same value passes.
    if (Logado() && destino != Destino())
        throw AppError(QStringLiteral("A conta desta sessão não pode ser trocada depois do login."));
}

QString Conta(const Session &sessao)
{
    return sessao.text(ChaveConta);
}

void ContaDefinir(Session &sessao, const QString &conta)
{
    sessao.setText(ChaveConta, conta);
}

bool Logado()
{
    return CallContext::session().isLoggedIn();
}

qint32 UsuarioId()
{
    // toInt gives 0 for text that is not a number, so 0 can mean that no user is set.
    return CallContext::session().text(ChaveUsuarioId).toInt();
}

QString Login()
{
    return CallContext::session().loggedInUser();
}

void LogadoDefinir(const QString &login, qint32 usuarioId)
{
    Session &sessao = CallContext::session();
    sessao.setText(ChaveUsuarioId, QString::number(usuarioId));
    sessao.setLoggedInUser(login);
}

void ExigirLogin()
{
    if (!Logado())
        throw AppError(QStringLiteral("É necessário entrar no sistema antes desta operação."));
}

void ExigirProprioUsuario(qint32 usuarioId)
{
    // Must come first: without a login UsuarioId can be 0, and a request for user 0 would then
    // pass the comparison.
    ExigirLogin();
    if (usuarioId != UsuarioId())
        throw AppError(QStringLiteral("Esta sessão não pode agir por outro usuário."));
}

bool SenhaTrocaPendente(const Session &sessao)
{
    // Any text other than an empty one counts as pending, so clearing the flag means storing an
    // empty text.
    return !sessao.text(ChaveSenhaTroca).isEmpty();
}

void SenhaTrocaPendenteDefinir(bool pendente)
{
    CallContext::session().setText(ChaveSenhaTroca, pendente ? QStringLiteral("Sim") : QString());
}

int TentativasFalhas()
{
    return CallContext::session().text(ChaveTentativas).toInt();
}

// Returns the count including this failure: a stored 2 becomes 3, and 3 is returned.
int RegistrarTentativaFalha()
{
    const int tentativas = TentativasFalhas() + 1;
    CallContext::session().setText(ChaveTentativas, QString::number(tentativas));
    return tentativas;
}

QString Endereco()
{
    return CallContext::session().text(ChaveEndereco);
}

void EnderecoDefinir(Session &sessao, const QString &endereco)
{
    sessao.setText(ChaveEndereco, endereco);
}

// Works on the session given, not the calling one, and sets everything a login would. It has to
// run before the session's first ConexaoRest, because GetSessaoConexao reads the account stored
// here to choose the database and then keeps that connection.
void VincularSessaoRest(Session &sessao, const QString &destino, const QString &login, qint32 usuarioId,
                        const QByteArray &resumoToken)
{
    sessao.setText(ChaveDestino, destino);
    // Derived from destino, so the account and the destination cannot disagree.
    sessao.setText(ChaveConta, DestinoBanco::Conta(destino));
    sessao.setText(ChaveUsuarioId, QString::number(usuarioId));
    sessao.setText(ChaveTokenRest, QString::fromLatin1(resumoToken));
    sessao.setLoggedInUser(login);
}

QByteArray TokenRestResumo(const Session &sessao)
{
    // Mirrors the fromLatin1 used when storing: Latin-1 maps each byte to one character, so the
    // bytes come back unchanged.
    return sessao.text(ChaveTokenRest).toLatin1();
}

} // namespace SessaoServidor
