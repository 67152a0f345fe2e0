/*
 * Reads the login's settings from the INI file and carries the login calls to the server.
 * LocalizaConfiguracoes copies the profiles, the mode flags and the user names into members, and
 * the query methods answer from those members, so it has to run before they reflect the file. The
 * save methods go through gravar, which works on the file, and then bring the matching member up
 * to date. Both server logins build a ServerMethodCommand and share acessoDe to unpack the reply.
 */
#include "server/shared/TLogin.h"

#include "common/SimNao.h"
#include "common/TextoCriptografar.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/rpc/client/ServerMethodCommand.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/ConexaoParametros.h"
#include "server/shared/ReconexaoArquivo.h"

#include <QFileInfo>

namespace {

const QString SecaoBanco = QStringLiteral("Banco de Dados");
const QString SecaoIp = QStringLiteral("Numero IP do Servidor");
const QString SecaoPorta = QStringLiteral("Porta do Servidor");
const QString SecaoUsuario = QStringLiteral("Usuario do Banco de Dados");
const QString SecaoSenha = QStringLiteral("Senha do Banco de Dados");
const QString SecaoUltimoUsuario = QStringLiteral("Último usuário logado");

// Collects one profile from several sections: PerfilSecao turns each base section name and the
// profile number into the section to read.
PerfilBancoDados lerPerfil(const IniFile &ini, int numero)
{
    PerfilBancoDados perfil;
    perfil.Numero = numero;
    perfil.Conta = ini.value(PerfilSecao(SecaoBanco, numero), QStringLiteral("Conta"));
    perfil.Caminho = ini.value(PerfilSecao(SecaoBanco, numero), QStringLiteral("Caminho"));
    perfil.Nome = ini.value(PerfilSecao(SecaoBanco, numero), QStringLiteral("Nome"));
    perfil.NumeroIp = ini.value(PerfilSecao(SecaoIp, numero), QStringLiteral("IP"));
    perfil.Porta = ini.value(PerfilSecao(SecaoPorta, numero), QStringLiteral("Porta"));
    perfil.UsuarioBD = ini.value(PerfilSecao(SecaoUsuario, numero), QStringLiteral("Usuario"));
    const QString senha = ini.value(PerfilSecao(SecaoSenha, numero), QStringLiteral("Senha"));
    // An empty value skips TextoCriptografar, so a profile without a stored password keeps the
    // Senha its struct starts with.
    if (!senha.isEmpty())
        perfil.Senha = TextoCriptografar(senha, false);
    return perfil;
}

} // namespace

TLogin::TLogin(const QString &nomeSistema) : TLogin(ArquivoIniDoPrograma(nomeSistema), nomeSistema) {}

// Keeps the path and the name without reading the file. Until LocalizaConfiguracoes runs, m_perfis
// holds the one default profile from its initialiser, so the calls to first() have an element to
// work on.
TLogin::TLogin(const QString &arquivoIni, const QString &nomeSistema) : m_arquivoIni(arquivoIni), m_nomeSistema(nomeSistema)
{
}

TLogin TLogin::ComArquivo(const QString &arquivoIni, const QString &nomeSistema)
{
    return TLogin(arquivoIni, nomeSistema);
}

void TLogin::LocalizaConfiguracoes()
{
    const IniFile ini = IniFile::load(m_arquivoIni);
    // Profile 1 goes in without a check of its Caminho, which keeps the list from ever being
    // empty; ArquivoIniEmBranco, Conta and ContaSalvar rely on that.
    QList<PerfilBancoDados> perfis{lerPerfil(ini, 1)};
    for (int numero = 2; numero <= PerfisMaximo; ++numero) {
        PerfilBancoDados perfil = lerPerfil(ini, numero);
        // Stopping at the first gap keeps profile N at index N - 1, which Perfil relies on. With
        // Caminho set for 2 and 4 but not for 3, the list ends up with profiles 1 and 2, and 4 is
        // not read.
        if (perfil.Caminho.isEmpty())
            break;
        perfis.append(std::move(perfil));
    }
    m_perfis = std::move(perfis);
    m_ultimoUsuario = ini.value(SecaoUltimoUsuario, QStringLiteral("Usuário"));
    // The mode keys live in the section named after the system; any value other than Sim leaves
    // the flag false.
    m_remoto = ini.value(m_nomeSistema, QStringLiteral("Remoto")) == Sim;
    m_virtual = ini.value(m_nomeSistema, QStringLiteral("Virtualizado")) == Sim;
    m_primeiroUsuario = ini.value(QStringLiteral("PrimeiroAcesso"), QStringLiteral("Usuario"), QStringLiteral("TORVANELL"));
    m_primeiroSenha = ini.value(QStringLiteral("PrimeiroAcesso"), QStringLiteral("Senha"), QStringLiteral("1234"));
}

QString TLogin::PrimeiroAcesso() const
{
    return QStringList{QStringLiteral("É a primeira vez que você entra no ") + m_nomeSistema + QStringLiteral("? Então utilize:"),
                       QStringLiteral("Usuário: ") + m_primeiroUsuario, QStringLiteral("Senha: ") + m_primeiroSenha,
                       QStringLiteral("É possivel cadastrar seu usuário e senha, no menu administrador.")}
        .join(QStringLiteral("\r\n"));
}

QString TLogin::DicasSenha()
{
    return QStringList{QStringLiteral("O nome de usuário nunca contém espaços."),
                       QStringLiteral("Observe sempre como a sua senha foi cadastrada. Por Exemplo:"),
                       QStringLiteral("MAIÚSCULAS com minúsculas ou letras com números."),
                       QStringLiteral("Caso continue a ter problemas com o seu nome de usuário e senha,"),
                       QStringLiteral("contate o administrador do sistema.")}
        .join(QStringLiteral("\r\n"));
}

QStringList TLogin::PerfisLista() const
{
    // The number goes before " - " because PerfilNumero takes it back from there when an entry is
    // chosen.
    QStringList lista;
    for (const PerfilBancoDados &perfil : m_perfis)
        lista.append(QString::number(perfil.Numero) + QStringLiteral(" - ") + perfil.Nome);
    return lista;
}

const PerfilBancoDados &TLogin::Perfil(int numero) const
{
    // Numbers count from 1. With three profiles, 3 gives index 2, while 0 and 4 throw. The
    // reference points into m_perfis, so it must not be kept across another LocalizaConfiguracoes,
    // which replaces the list.
    if (numero < 1 || numero > m_perfis.size())
        throw AppError(QStringLiteral("Perfil de banco de dados %1 não encontrado.").arg(numero));
    return m_perfis.at(numero - 1);
}

int TLogin::PerfilNumero(const QString &texto)
{
    bool numero = false;
    // Takes the text before the first " - ", or the whole text when there is no separator: "2 -
    // Filial" and "2" both give 2, and "Filial" throws. Later separators inside the profile's name
    // do not matter. The range is not checked here; Perfil does that.
    const int valor = texto.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&numero);
    if (!numero)
        throw AppError(QStringLiteral("\"%1\" não é um número de perfil de banco de dados.").arg(texto));
    return valor;
}

void TLogin::gravar(const QString &secao, const QString &chave, const QString &valor)
{
    // Starts from a fresh load rather than from values read earlier, so keys changed in the file
    // since LocalizaConfiguracoes are written back as they now stand.
    IniFile ini = IniFile::load(m_arquivoIni);
    // Saving syncs the file to disk (a good part of a login's time): a value the file already holds
    // leaves it as it is, as it mostly does (the same user logs in day after day).
    if (ini.hasKey(secao, chave) && ini.value(secao, chave) == valor)
        return;
    ini.setValue(secao, chave, valor);
    ini.save(m_arquivoIni);
}

void TLogin::UltimoUsuarioLogadoSalvar(const QString &login)
{
    gravar(SecaoUltimoUsuario, QStringLiteral("Usuário"), login);
    // Set after the write, so an exception from gravar leaves the member at its earlier value.
    m_ultimoUsuario = login;
}

void TLogin::ContaSalvar(const QString &conta)
{
    gravar(SecaoBanco, QStringLiteral("Conta"), conta);
    // The account belongs to profile 1, whichever profile the user picks at login.
    m_perfis.first().Conta = conta;
}

QString TLogin::Aplicacao() const
{
    return m_virtual ? QStringLiteral("Virtual") : QStringLiteral("Desktop");
}

DatabaseKind TLogin::DefinirBancoDados(int perfilEscolhido) const
{
    // Cloud mode decides first, without looking at the profile. The number is looked up only in
    // virtualised mode, so only there can an unlisted one throw AppError.
    if (m_remoto)
        return DatabaseKind::MySQL;
    if (m_virtual && !Perfil(perfilEscolhido).Conta.isEmpty())
        return DatabaseKind::MySQL;
    return DatabaseKind::Firebird;
}

QString TLogin::ConexaoFirebirdObterDados(int numero) const
{
    const PerfilBancoDados &perfil = Perfil(numero);
    return TConexaoParametros::Firebird(perfil.LocalizacaoFirebird(), perfil.UsuarioBD, perfil.Senha).Json();
}

namespace {

// Both login methods answer the re-login token, the REST token and the obligation after their inputs.
TLogin::Acesso acessoDe(ServerMethodCommand &comando, int entradas)
{
    // The outputs can be read only after the call has run; an error thrown by it leaves before an
    // Acesso is built.
    comando.execute();
    // Outputs follow the inputs by position. With 3 inputs, 3 is the re-login token, 4 the REST
    // token, 5 the password obligation and 6 the user's id, which comes last in the reply but
    // first in Acesso.
    return {comando.param<qint32>(entradas + 3), comando.param<QString>(entradas), comando.param<QString>(entradas + 1),
            comando.param<bool>(entradas + 2)};
}

} // namespace

TLogin::Acesso TLogin::VerificarSenha(RemoteConnection &conexao, const QString &login, const QString &senha, qint32 computadorId)
{
    ServerMethodCommand comando(conexao, QStringLiteral("TServidorConfiguracao.UsuarioAutenticar"));
    comando.setParam(0, login);
    comando.setParam(1, senha);
    comando.setParam(2, computadorId);
    return acessoDe(comando, 3);
}

std::optional<TLogin::Acesso> TLogin::LoginAutomatico(RemoteConnection &conexao, const QString &login, qint32 computadorId) const
{
    // The token is taken from its file before the server is asked, so after a failed call the next
    // try finds no token and the user has to type the password.
    const std::optional<QString> token = ReconexaoArquivo::Consumir(QFileInfo(m_arquivoIni).absolutePath());
    if (!token)
        return std::nullopt;
    ServerMethodCommand comando(conexao, QStringLiteral("TServidorConfiguracao.UsuarioReconectar"));
    comando.setParam(0, login);
    // The computer is the second input here but the third in UsuarioAutenticar; parameters go by
    // position, so the two orders must not be mixed.
    comando.setParam(1, computadorId);
    comando.setParam(2, *token);
    return acessoDe(comando, 3);
}
