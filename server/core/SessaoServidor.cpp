#include "server/core/SessaoServidor.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Session.h"
#include "server/core/SessaoConexoes.h"

namespace {

const QString ChaveConexao = QStringLiteral("ConnPrincipal");
const QString ChaveDestino = QStringLiteral("destino");
const QString ChaveUsuarioId = QStringLiteral("usuarioid");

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
    sessao.removeObject(ChaveConexao);
    if (conexao)
        sessao.setObject(ChaveConexao, std::move(conexao));
}

QString Destino()
{
    return CallContext::session().text(ChaveDestino);
}

void DestinoDefinir(const QString &destino)
{
    CallContext::session().setText(ChaveDestino, destino);
}

void ExigirProprioDestino(const QString &destino)
{
    if (Logado() && destino != Destino())
        throw AppError(QStringLiteral("A conta desta sessão não pode ser trocada depois do login."));
}

bool Logado()
{
    return CallContext::session().isLoggedIn();
}

qint32 UsuarioId()
{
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
    ExigirLogin();
    if (usuarioId != UsuarioId())
        throw AppError(QStringLiteral("Esta sessão não pode agir por outro usuário."));
}

} // namespace SessaoServidor
