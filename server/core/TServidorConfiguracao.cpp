#include "server/core/TServidorConfiguracao.h"

#include "server/core/Direito.h"
#include "server/core/TelasBanco.h"

#include "common/ConfiguracaoJson.h"
#include "common/Senhas.h"
#include "common/TextoCriptografar.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "schema/IdSource.h"
#include "server/core/AtualizacaoBanco.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/ConfiguracoesUsuario.h"
#include "server/core/ContaDiretorio.h"
#include "server/core/DestinoBanco.h"
#include "server/core/SenhaArmazenada.h"
#include "server/core/SenhaHash.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TokenAleatorio.h"
#include "server/core/TokenReconexao.h"
#include "server/core/TscServerContainer.h"
#include "server/core/VersoesDiretorio.h"
#include "server/shared/TLogin.h"
#include "platform/rpc/server/ServerClassRegistry.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace {

const QString UsuarioInvalido = QStringLiteral("Usuário ou Senha inválidos!\r\nDigite novamente para continuar...");

bool iguais(const QString &a, const QString &b)
{
    return TokenAleatorio::Iguais(a.toUtf8(), b.toUtf8());
}

bool senhaConfere(Connection &conexao, qint32 usuarioId, const QString &armazenada, const QString &senha)
{
    return SenhaArmazenadaConfere(conexao, QStringLiteral("usuarios"), usuarioId, armazenada, senha);
}

const QString TentativasExcedidas =
    QStringLiteral("Usuário ou Senha inválidos!\r\nExcedido o número máximo (três) de tentativas.");
const QString LoginBloqueado = QStringLiteral(
    "Usuário ou Senha inválidos!\r\nMuitas tentativas sem sucesso: aguarde alguns minutos para tentar novamente.");
constexpr int TentativasMaximo = 3;

// Attempts on a login across sessions (see TentativasLogin): the wait owed is served before the
// check, on the session's own thread; a locked login is refused without a check.
class TentativaLogin : public TentativasLogin::Tentativa {
public:
    explicit TentativaLogin(const QString &login)
        : Tentativa(TscServerContainer::instancia().tentativasLogin(), SessaoServidor::Destino() + QLatin1Char('/') + login,
                    SessaoServidor::Endereco(), LoginBloqueado)
    {
    }
};

// What a login check found in the user's row.
struct Usuario {
    qint32 id = 0;
    QString senha;
    bool mensagemPadrao = false;
    bool administrador = false;
};

// The active user of exactly that login: MySQL's collation would also match other letter cases.
std::optional<Usuario> usuarioAtivo(Connection &conexao, const QString &login)
{
    Reader linhas = conexao.query(QStringLiteral("SELECT id, login, senha, inativo, mensagempadrao, administrador FROM usuarios "
                                                 "WHERE login = :login"),
                                  {{QStringLiteral("login"), login}});
    while (linhas.next()) {
        if (linhas.value(QStringLiteral("login")).toString() != login)
            continue;
        if (linhas.value(QStringLiteral("inativo")).toString() == QLatin1String("Sim"))
            return std::nullopt;
        return Usuario{linhas.value(QStringLiteral("id")).toInt(), linhas.value(QStringLiteral("senha")).toString(),
                       linhas.value(QStringLiteral("mensagempadrao")).toString() == QLatin1String("Sim"),
                       linhas.value(QStringLiteral("administrador")).toString() == QLatin1String("Sim")};
    }
    return std::nullopt;
}

// What a successful login hands back to the client.
struct Entrada {
    qint32 id = 0;
    bool senhaTrocaPendente = false;
};

// Logs the session in as the active user of that exact login when the check accepts the user's
// row (the check gets no row for a login unknown or inactive, and must cost the same then); refuses
// with the one message for every failure. A wrong password counts against the session (the third
// ends its attempts; an unknown or inactive login is not counted there, as the login form does not
// count it) and, unknown logins too, against the login and the address across sessions.
Entrada logar(const QString &login, const std::function<std::optional<bool>(Connection &, const Usuario *)> &aceita)
{
    if (SessaoServidor::Logado() && login != SessaoServidor::Login())
        throw AppError(QStringLiteral("Esta sessão já entrou no sistema com outro usuário."));
    if (SessaoServidor::TentativasFalhas() >= TentativasMaximo)
        throw AppError(TentativasExcedidas);
    TentativaLogin tentativa(login);
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    const std::optional<Usuario> usuario = usuarioAtivo(conexao, login);
    const std::optional<bool> senhaTrocaPendente = aceita(conexao, usuario ? &*usuario : nullptr);
    if (!usuario || !senhaTrocaPendente) {
        tentativa.Falhou();
        if (usuario && SessaoServidor::RegistrarTentativaFalha() >= TentativasMaximo)
            throw AppError(TentativasExcedidas);
        throw AppError(UsuarioInvalido);
    }
    tentativa.Acertou();
    SessaoServidor::LogadoDefinir(login, usuario->id);
    SessaoServidor::SenhaTrocaPendenteDefinir(*senhaTrocaPendente);
    return {usuario->id, *senhaTrocaPendente};
}

// The tokens of a new login: the automatic re-login's for that computer (none for computer 0 or
// while the default password is pending: the change comes first) and the pollers' REST token.
void tokensEmitir(const Entrada &entrada, qint32 computadorId, QString &tokenReconexao, QString &tokenRest,
                  bool &senhaTrocaObrigatoria)
{
    tokenReconexao = computadorId != 0 && !entrada.senhaTrocaPendente
                         ? TokenReconexao::Emitir(SessaoServidor::ConexaoPrincipal(), entrada.id, computadorId)
                         : QString();
    const Session &sessao = CallContext::session();
    tokenRest = TscServerContainer::instancia().autenticacao().tokensRest().Emitir(
        {sessao.identity(), sessao.userName().text, SessaoServidor::Destino(), SessaoServidor::Login(), entrada.id,
         entrada.senhaTrocaPendente});
    senhaTrocaObrigatoria = entrada.senhaTrocaPendente;
}

QString senhaPadrao()
{
    TLogin login;
    login.LocalizaConfiguracoes();
    return login.PrimeiroUsuarioSenha();
}

} // namespace

void TServidorConfiguracao::ConectarBancoDados(QString BancoDados)
{
    const QString destino = DestinoBanco::DeTexto(BancoDados);
    SessaoServidor::ExigirProprioDestino(destino);
    const ConnectionSettings banco = DestinoBanco::Parametros(destino);
    // A database being brought to the program's version is not waited for here: the client waits,
    // asking BancoDadosVersao, and the session's connection opens at its first use after it.
    const bool pronto = AtualizacaoBanco::Iniciar(banco);
    // A connection to that database with nothing held open (the local start reads the version
    // before its login) stays: attaching again is a good part of a login's time.
    const Connection *atual = SessaoServidor::ConexaoPrincipalExistente();
    if (!pronto || !atual || !atual->isOpen() || atual->inTransaction() || atual->settings() != banco) {
        std::shared_ptr<Connection> conexao;
        if (pronto) {
            conexao = std::make_shared<Connection>(banco);
            conexao->open();
            TelasBanco::AoConectar(*conexao);
        }
        SessaoServidor::ConexaoPrincipalDefinir(std::move(conexao));
    }
    SessaoServidor::DestinoDefinir(destino);
    if (!DestinoBanco::EhPerfil(destino))
        TscServerContainer::SetSessaoConta(DestinoBanco::Conta(destino));
}

qint32 TServidorConfiguracao::UsuarioAutenticar(QString Login, QString Senha, qint32 ComputadorId, QString &TokenReconexao,
                                                QString &TokenRest, bool &SenhaTrocaObrigatoria)
{
    const Entrada entrada = logar(Login, [&](Connection &conexao, const Usuario *usuario) -> std::optional<bool> {
        if (!usuario) {
            SenhaNenhumaConfere(Senha);
            return std::nullopt;
        }
        if (!senhaConfere(conexao, usuario->id, usuario->senha, Senha))
            return std::nullopt;
        // Only the default password itself opens a user marked with it, and only to change it.
        return usuario->mensagemPadrao && iguais(Senha, senhaPadrao());
    });
    tokensEmitir(entrada, ComputadorId, TokenReconexao, TokenRest, SenhaTrocaObrigatoria);
    return entrada.id;
}

qint32 TServidorConfiguracao::UsuarioAutorizar(QString Login, QString Senha, QString Finalidade, bool &Administrador)
{
    SessaoServidor::ExigirLogin();
    if (AutorizacaoSessao::Falhas() >= TentativasMaximo)
        throw AppError(TentativasExcedidas);
    TentativaLogin tentativa(Login);
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    const std::optional<Usuario> usuario = usuarioAtivo(conexao, Login);
    if (!usuario) {
        SenhaNenhumaConfere(Senha);
        tentativa.Falhou();
        throw AppError(UsuarioInvalido);
    }
    if (!senhaConfere(conexao, usuario->id, usuario->senha, Senha)) {
        tentativa.Falhou();
        if (AutorizacaoSessao::RegistrarFalha() >= TentativasMaximo)
            throw AppError(TentativasExcedidas);
        throw AppError(UsuarioInvalido);
    }
    tentativa.Acertou();
    AutorizacaoSessao::FalhasZerar();
    // The default password opens nothing but its own change.
    if (usuario->mensagemPadrao && iguais(Senha, senhaPadrao()))
        throw AppError(QStringLiteral("Este usuário ainda usa a senha padrão e não pode autorizar alterações."));
    Administrador = usuario->administrador;
    if (Administrador)
        AutorizacaoSessao::Registrar({Finalidade, usuario->id, QDateTime::currentDateTime()});
    return usuario->id;
}

qint32 TServidorConfiguracao::UsuarioReconectar(QString Login, qint32 ComputadorId, QString Token, QString &TokenReconexao,
                                                QString &TokenRest, bool &SenhaTrocaObrigatoria)
{
    const Entrada entrada = logar(Login, [&](Connection &conexao, const Usuario *usuario) -> std::optional<bool> {
        if (!usuario || !TokenReconexao::Consumir(conexao, usuario->id, ComputadorId, Token))
            return std::nullopt;
        return false; // no re-login token is issued while the default password is pending
    });
    tokensEmitir(entrada, ComputadorId, TokenReconexao, TokenRest, SenhaTrocaObrigatoria);
    return entrada.id;
}

qint32 TServidorConfiguracao::UsuarioLogar(qint32 UsuarioId)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    const QDateTime agora = Clock::now(); // presence times come from the server's clock
    const QDate hoje = agora.date();
    // The queue order repeats today's highest (1 on the day's first login), as the queue expects.
    Reader ordem = conexao.query(QStringLiteral("SELECT COALESCE(MAX(fila_ordem), 1) FROM usuario_logados "
                                                "WHERE datahora BETWEEN :inicio AND :fim"),
                                 {{QStringLiteral("inicio"), hoje.startOfDay()}, {QStringLiteral("fim"), hoje.endOfDay()}});
    ordem.next();
    const qint64 id = IdSource::next(conexao, QStringLiteral("usuario_logados"));
    TLogin login;
    login.LocalizaConfiguracoes();
    conexao.execute(QStringLiteral("INSERT INTO usuario_logados (id, usuario_id, datahora, status, aplicacao, fila_datahora, "
                                   "sessao, fila_ordem) VALUES (:id, :usuario_id, :datahora, :status, :aplicacao, "
                                   ":fila_datahora, :sessao, :fila_ordem)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("usuario_id"), UsuarioId},
                     {QStringLiteral("datahora"), agora},
                     {QStringLiteral("status"), QStringLiteral("ONLINE")},
                     {QStringLiteral("aplicacao"), login.Aplicacao()},
                     {QStringLiteral("fila_datahora"), agora},
                     {QStringLiteral("sessao"), TscServerContainer::SessaoNome()},
                     {QStringLiteral("fila_ordem"), ordem.value(0).toInt()}});
    return qint32(id);
}

void TServidorConfiguracao::AlterarStatusDemaisUsuarios(qint32 UsuarioId)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    SessaoServidor::ConexaoPrincipal().execute(
        QStringLiteral("UPDATE usuario_logados SET status = 'OFFLINE' WHERE usuario_id = :usuario_id AND status = 'ONLINE' "
                       "AND (aplicacao = 'Desktop' OR aplicacao = 'Virtual')"),
        {{QStringLiteral("usuario_id"), UsuarioId}});
}

bool TServidorConfiguracao::ServidorClienteCompativel(QString VersaoCliente)
{
    const VersaoDiretorio maisRecente = VersaoMaisRecente();
    if (!maisRecente.existe)
        return false;
    const Json::Value versao = Json::parseObject(maisRecente.versao);
    const Json::Value &aceitas = versao.at("Aplicacao").at("Windows").at("Versao").at("Servidor");
    for (const Json::Value &aceita : aceitas)
        if (aceita.is_string() && QString::fromStdString(aceita.get<std::string>()) == VersaoCliente)
            return true;
    return false;
}

QString TServidorConfiguracao::VerificarAtualizacao(QString BancoDadosVersao)
{
    const VersaoDiretorio versao = VersaoMaisRecente();
    if (!versao.existe || JsonValorObter(versao.versao, QStringLiteral("Cliente"),
                                         {QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("Versao")})
                              != BancoDadosVersao)
        return {};
    Json::Value urls = Json::Value::object();
    urls["URL1"] = versao.url1.toStdString();
    urls["URL2"] = versao.url2.toStdString();
    urls["SHA256"] = versao.sha256.toStdString();
    return Json::dump(urls);
}

QString TServidorConfiguracao::CriptografarTexto(QString Texto)
{
    SessaoServidor::ExigirLogin();
    return TextoCriptografar(Texto, true);
}

QString TServidorConfiguracao::ParametrosMySQL(QString Conta)
{
    // Before login nothing about an account is told beyond the login's own messages.
    SessaoServidor::ExigirLogin();
    SessaoServidor::ExigirProprioDestino(QStringLiteral("conta:") + Conta);
    const TConexaoParametros conta = ConexaoMySqlObterDados(Conta);
    return TConexaoParametros::MySql(conta.DataBase, conta.HostName, QString(), QString()).Json();
}

QString TServidorConfiguracao::ParametrosFirebird(QString BancoDadosNumero)
{
    TLogin login;
    login.LocalizaConfiguracoes();
    return TConexaoParametros::Firebird(login.Perfil(TLogin::PerfilNumero(BancoDadosNumero)).LocalizacaoFirebird(), QString(),
                                        QString())
        .Json();
}

void TServidorConfiguracao::UsuarioComputadorLogado(qint32 MachineModifier, qint32 UsuarioId, QString JsonLoginAutomatico)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    Json::parseObject(JsonLoginAutomatico); // a malformed text is still refused
    // Only the computer number changes: the client's copy of the settings may be older than what the
    // login just stored (its re-login token) or than another writer's keys.
    ConfiguracoesUsuario::Alterar(SessaoServidor::ConexaoPrincipal(), UsuarioId, [&](Json::Value &configuracoes) {
        JsonValorDefinir(configuracoes, {QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("LoginAutomatico")},
                         QStringLiteral("NumeroIdentificacao"), QString::number(MachineModifier));
    });
}

bool TServidorConfiguracao::SenhaValidar(QString SenhaAtual)
{
    SessaoServidor::ExigirLogin();
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    Reader linha = conexao.query(QStringLiteral("SELECT senha FROM usuarios WHERE id = :id"),
                                 {{QStringLiteral("id"), SessaoServidor::UsuarioId()}});
    return linha.next() && senhaConfere(conexao, SessaoServidor::UsuarioId(), linha.value(0).toString(), SenhaAtual);
}

void TServidorConfiguracao::SenhaAlterar(QString SenhaAtual, QString SenhaNova)
{
    if (!SenhaValidar(SenhaAtual))
        throw AppError(QStringLiteral("A senha atual não é válida!\r\nPor favor, verifique para continuar..."));
    if (SenhaNova.isEmpty())
        throw AppError(QStringLiteral("A nova senha não pode ficar em branco."));
    const bool pendente = SessaoServidor::SenhaTrocaPendente(CallContext::session());
    if (pendente && iguais(SenhaNova, senhaPadrao()))
        throw AppError(QStringLiteral("A nova senha deve ser diferente da senha padrão."));
    if (!ValidarSenha(SenhaNova))
        throw AppError(SenhaFracaMensagem());
    // Once changed, the user no longer holds the default password: the notice is not shown again.
    SessaoServidor::ConexaoPrincipal().execute(
        QStringLiteral("UPDATE usuarios SET senha = :senha, mensagempadrao = 'Não' WHERE id = :id"),
        {{QStringLiteral("senha"), SenhaHash::Gerar(SenhaNova)}, {QStringLiteral("id"), SessaoServidor::UsuarioId()}});
    if (pendente) {
        SessaoServidor::SenhaTrocaPendenteDefinir(false);
        TscServerContainer::instancia().autenticacao().tokensRest().SenhaTrocada(TscServerContainer::SessaoId());
    }
}

void TServidorConfiguracao::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorConfiguracao>(nome)
        .method(QStringLiteral("ConectarBancoDados"), &TServidorConfiguracao::ConectarBancoDados, Direito::Livre())
        .method(QStringLiteral("UsuarioAutenticar"), &TServidorConfiguracao::UsuarioAutenticar, Direito::Livre())
        .method(QStringLiteral("UsuarioAutorizar"), &TServidorConfiguracao::UsuarioAutorizar, Direito::Livre())
        .method(QStringLiteral("UsuarioReconectar"), &TServidorConfiguracao::UsuarioReconectar, Direito::Livre())
        .method(QStringLiteral("ParametrosMySQL"), &TServidorConfiguracao::ParametrosMySQL, Direito::Livre())
        .method(QStringLiteral("ParametrosFirebird"), &TServidorConfiguracao::ParametrosFirebird, Direito::Livre())
        .method(QStringLiteral("UsuarioLogar"), &TServidorConfiguracao::UsuarioLogar, Direito::ProprioUsuario())
        .method(QStringLiteral("AlterarStatusDemaisUsuarios"), &TServidorConfiguracao::AlterarStatusDemaisUsuarios, Direito::ProprioUsuario())
        .method(QStringLiteral("UsuarioComputadorLogado"), &TServidorConfiguracao::UsuarioComputadorLogado, Direito::ProprioUsuario())
        .method(QStringLiteral("SenhaValidar"), &TServidorConfiguracao::SenhaValidar, Direito::ProprioUsuario())
        .method(QStringLiteral("SenhaAlterar"), &TServidorConfiguracao::SenhaAlterar, Direito::ProprioUsuario())
        .method(QStringLiteral("ServidorClienteCompativel"), &TServidorConfiguracao::ServidorClienteCompativel, Direito::Livre())
        .method(QStringLiteral("VerificarAtualizacao"), &TServidorConfiguracao::VerificarAtualizacao, Direito::Livre())
        .method(QStringLiteral("CriptografarTexto"), &TServidorConfiguracao::CriptografarTexto, Direito::Livre());
}
