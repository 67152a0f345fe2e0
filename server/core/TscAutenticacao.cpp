/*
 * Decides who may open a session and which methods it may call. Credentials are of four kinds: the
 * transport password, the backend's credential, a customer-area token and a desktop session's REST
 * token. authenticate accepts or refuses them, sessionOpened then ties the session to the account
 * or user behind them, and authorize judges each method from that binding. The kind in the user
 * name separates customer-area sessions from the others throughout.
 */
#include "server/core/TscAutenticacao.h"

#include "platform/rpc/server/Session.h"
#include "server/core/ClienteAreaSessao.h"
#include "server/core/ClienteAreaVerificador.h"
#include "server/core/MetodosAntesLogin.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TokenAleatorio.h"


namespace {
// A reference, not a copy: the string in ClienteAreaSessao may not be initialised yet when the
// statics here are.
const QString &KindClienteArea = ClienteAreaSessao::Tipo;
const QString Http = QStringLiteral("http");

bool metodoDaTrocaDeSenha(const QString &alias)
{
    return alias == QLatin1String("TServidorConfiguracao.SenhaValidar")
           || alias == QLatin1String("TServidorConfiguracao.SenhaAlterar");
}

// One reason per refusal, so that authorize and refusal draw on the same decision.
enum class Recusa { Nenhuma, MetodoClienteArea, AntesLogin, TokenEncerrado, SenhaTroca };

} // namespace

const QStringList TscAutenticacao::MetodosClienteArea = {
    QStringLiteral("TServidorClienteArea.BoletoProcessar"),
    QStringLiteral("TServidorClienteArea.DimobProcessar"),
    QStringLiteral("TServidorClienteArea.RepasseProcessar"),
    QStringLiteral("TServidorClienteArea.RepasseLiberadosProcessar"),
    QStringLiteral("TServidorClienteArea.ReciboProcessar"),
};
const QString TscAutenticacao::MetodoBaixa = QStringLiteral("TServidorClienteArea.updateParcelaBaixar");

TscAutenticacao::TscAutenticacao(const QString &senhaTransporte) : m_senhaTransporte(senhaTransporte.toUtf8()) {}

TscAutenticacao::~TscAutenticacao() = default;

void TscAutenticacao::setVerificador(std::shared_ptr<ClienteAreaVerificador> verificador)
{
    // Until this is set, customer-area tokens are refused; the other credentials do not depend on
    // it.
    m_verificador = std::move(verificador);
}

void TscAutenticacao::setCredencialBackend(const QString &credencial)
{
    m_credencialBackend = credencial.toUtf8();
}

bool TscAutenticacao::ehSenhaTransporte(const QString &senha) const
{
    return TokenAleatorio::Iguais(senha.toUtf8(), m_senhaTransporte);
}

bool TscAutenticacao::ehCredencialBackend(const UserName &nome, const QString &senha) const
{
    // Valid only under a customer-area name with an account. While no credential is set nothing
    // matches, not even an empty password.
    return nome.kind == KindClienteArea && !nome.account.isEmpty() && !m_credencialBackend.isEmpty()
           && TokenAleatorio::Iguais(senha.toUtf8(), m_credencialBackend);
}

bool TscAutenticacao::authenticate(const Credentials &credentials)
{
    const UserName name = UserName::parse(credentials.userName);
    // The transport password first: desktop sessions never cost a database connection here. It
    // does not stand in for a customer's token: a customer-area session acts for that customer.
    if (ehSenhaTransporte(credentials.password))
        return name.kind != KindClienteArea;
    if (ehCredencialBackend(name, credentials.password))
        return true;
    // A REST token counts only over HTTP and only under the user name it was issued for.
    if (name.kind != KindClienteArea)
        return credentials.protocol == Http && m_tokensRest.Vinculado(credentials.password, credentials.userName).has_value();
    if (name.account.isEmpty() || credentials.password.isEmpty() || !m_verificador)
        return false;
    try {
        return m_verificador->ClienteAreaSessaoValida(name.account, credentials.password);
    } catch (...) {
        // A lookup that throws refuses the login instead of passing the error on.
        return false;
    }
}

std::optional<bool> TscAutenticacao::authenticateQuickly(const Credentials &credentials)
{
    // Only a customer-area token may need its account's database.
    const UserName name = UserName::parse(credentials.userName);
    // In these three cases authenticate returns before it reaches the verifier, so it can be
    // called here at no database cost. Its order of checks must stay that way.
    if (ehSenhaTransporte(credentials.password) || name.kind != KindClienteArea || ehCredencialBackend(name, credentials.password))
        return authenticate(credentials);
    return std::nullopt;
}

Authenticator::SessionOpening TscAutenticacao::restSessionOpening(const Credentials &credentials, const QString &methodAlias)
{
    if (!ehSenhaTransporte(credentials.password))
        return {};
    // The transport password identifies no user, so the method decides: one allowed before login
    // gives true first. Other credentials take the default opening.
    return {MetodoAntesLoginPermitido(methodAlias), true};
}

void TscAutenticacao::sessionOpened(Session &session, const Credentials &credentials)
{
    SessaoServidor::EnderecoDefinir(session, credentials.peer.toString());
    if (ehCredencialBackend(session.userName(), credentials.password)) {
        // The final true marks the binding as the backend's; recusaDe reads it to choose which
        // methods the session gets.
        ClienteAreaVinculo vinculo{session.userName().account, {}, {}, true};
        try {
            // An unknown account or a failed lookup leaves the database settings at their
            // defaults. The session is bound all the same, since without the binding it would be
            // judged as a customer's.
            if (m_verificador)
                vinculo.Acesso.Banco = m_verificador->ContaBanco(vinculo.Conta).value_or(ConnectionSettings{});
        } catch (...) {
        }
        ClienteAreaSessao::Vincular(session, vinculo);
        return;
    }
    if (session.userName().kind == KindClienteArea && m_verificador && !ehSenhaTransporte(credentials.password)) {
        // The token's person and database go with the session: its methods act for that person only.
        std::optional<ClienteAreaAcesso> acesso;
        try {
            acesso = m_verificador->ClienteAreaAcessoObter(session.userName().account, credentials.password);
        } catch (...) {
        }
        // The binding keeps the token's digest, not the token.
        if (acesso)
            ClienteAreaSessao::Vincular(session, {session.userName().account, *acesso, TokenAleatorio::Resumo(credentials.password)});
        return;
    }
    if (credentials.protocol != Http || ehSenhaTransporte(credentials.password)
        || session.userName().kind == KindClienteArea)
        return;
    // Looked up again, since the desktop session may have ended after authenticate; then nothing
    // is bound.
    if (const auto vinculo = m_tokensRest.Vinculado(credentials.password, credentials.userName))
        SessaoServidor::VincularSessaoRest(session, vinculo->destino, vinculo->login, vinculo->usuarioId,
                                           TokenAleatorio::Resumo(credentials.password));
}

void TscAutenticacao::loginPending(Session &session)
{
    if (SessaoConexoes::existe())
        SessaoConexoes::instancia().ConexaoPrincipalLiberar(session.identity());
}

bool TscAutenticacao::ClienteAreaMetodoPermitido(const QString &alias, bool backend)
{
    // The two sets do not overlap: the backend cannot call BoletoProcessar, nor a customer
    // updateParcelaBaixar.
    return backend ? alias == MetodoBaixa : MetodosClienteArea.contains(alias); // exact, case-sensitive
}

namespace {

Recusa recusaDe(const TokensRest &tokens, const Session &session, const QString &alias)
{
    // Customer-area sessions are settled here and never reach the rules below, so methods open
    // before login are not open to them unless listed.
    if (session.userName().kind == KindClienteArea) {
        const ClienteAreaVinculo *vinculo = session.object<ClienteAreaVinculo>(ClienteAreaSessao::Chave);
        return TscAutenticacao::ClienteAreaMetodoPermitido(alias, vinculo && vinculo->Backend) ? Recusa::Nenhuma
                                                                                               : Recusa::MetodoClienteArea;
    }
    // Comes before the login and password checks, so these methods still work while a password
    // change is pending.
    if (MetodoAntesLoginPermitido(alias))
        return Recusa::Nenhuma;
    if (!session.isLoggedIn())
        return Recusa::AntesLogin;
    // A REST session follows its desktop session: it ends with it and waits for its password change.
    if (const QByteArray resumo = SessaoServidor::TokenRestResumo(session); !resumo.isEmpty()) {
        // Looked up on each call, so a revoked token stops an open REST session at its next
        // method.
        const auto vinculo = tokens.VinculadoPorResumo(resumo);
        if (!vinculo)
            return Recusa::TokenEncerrado;
        // The password methods get no exception here: the change is made in the desktop session,
        // and SenhaTrocada then clears the flag.
        return vinculo->senhaTrocaPendente ? Recusa::SenhaTroca : Recusa::Nenhuma;
    }
    // The two password methods stay open, or the user could never make the change that lifts the
    // block.
    return SessaoServidor::SenhaTrocaPendente(session) && !metodoDaTrocaDeSenha(alias) ? Recusa::SenhaTroca
                                                                                         : Recusa::Nenhuma;
}

} // namespace

bool TscAutenticacao::authorize(const Session &session, const QString &methodAlias)
{
    return recusaDe(m_tokensRest, session, methodAlias) == Recusa::Nenhuma;
}

QString TscAutenticacao::refusal(const Session &session, const QString &methodAlias)
{
    // Works the reason out afresh instead of keeping it from authorize, so it reflects the
    // session's state at this moment.
    switch (recusaDe(m_tokensRest, session, methodAlias)) {
    case Recusa::AntesLogin:
        return QStringLiteral("É necessário entrar no sistema antes desta operação.");
    case Recusa::TokenEncerrado:
        return QStringLiteral("A sessão do Tavrel que abriu esta conexão foi encerrada. Entre no sistema novamente.");
    case Recusa::SenhaTroca:
        return QStringLiteral("É necessário alterar a senha padrão antes de continuar.");
    // A refused customer-area method gets no text of its own; the result is empty, as when nothing
    // is refused.
    case Recusa::MetodoClienteArea:
    case Recusa::Nenhuma:
        break;
    }
    return {};
}
