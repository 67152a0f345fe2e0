/*
 * Reads and saves the connection and editor settings in an INI file, and checks or changes a
 * password through server methods. The two halves share no state: the INI methods use the path
 * fixed at construction and load the file anew on each call, while the password methods work only
 * with the connection and texts they are given.
 */
#include "server/shared/TConfiguracoes.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/ServerMethodCommand.h"
#include "server/shared/ArquivoIni.h"

namespace {

const QString SecaoEditor = QStringLiteral("Caminho do Editor de Texto");
const QString SecaoUsuario = QStringLiteral("Usuario do Banco de Dados");

} // namespace

TConfiguracoes::TConfiguracoes(const QString &nomeSistema) : m_arquivoIni(ArquivoIniDoPrograma(nomeSistema)) {}

// The tag parameter tells this constructor, which takes a ready path, from the one that derives
// the path from a system name.
TConfiguracoes::TConfiguracoes(Caminho, const QString &arquivoIni) : m_arquivoIni(arquivoIni) {}

TConfiguracoes TConfiguracoes::ComArquivo(const QString &arquivoIni)
{
    return TConfiguracoes(Caminho{}, arquivoIni);
}

TConfiguracoes::DadosIni TConfiguracoes::RecuperarDadosIni(const QString &bancoDadosConexao) const
{
    const IniFile ini = IniFile::load(m_arquivoIni);
    DadosIni dados;
    dados.BancoDados = bancoDadosConexao;
    dados.Ip = ini.value(QStringLiteral("Numero IP do Servidor"), QStringLiteral("IP"));
    dados.Porta = ini.value(QStringLiteral("Porta do Servidor"), QStringLiteral("Porta"));
    dados.Editor = ini.value(SecaoEditor, QStringLiteral("Caminho"));
    dados.Usuario = ini.value(SecaoUsuario, QStringLiteral("Usuario"));
    // A missing or blank user falls back to Firebird's standard administrator account.
    if (dados.Usuario.isEmpty())
        dados.Usuario = QStringLiteral("SYSDBA");
    return dados;
}

void TConfiguracoes::SalvarArquivoIni(const QString &editor, const QString &usuario) const
{
    // Loading first makes the save start from the file's present contents rather than from these
    // two values alone.
    IniFile ini = IniFile::load(m_arquivoIni);
    ini.setValue(SecaoEditor, QStringLiteral("Caminho"), editor);
    ini.setValue(SecaoUsuario, QStringLiteral("Usuario"), usuario);
    ini.save(m_arquivoIni);
}

bool TConfiguracoes::SenhaValidar(RemoteConnection &conexao, const QString &senhaAtual)
{
    // An empty password is refused here, without a server call.
    if (senhaAtual.isEmpty())
        return false;
    ServerMethodCommand comando(conexao, QStringLiteral("TServidorConfiguracao.SenhaValidar"));
    comando.setParam(0, senhaAtual);
    comando.execute();
    // Parameter 0 carries the password in; the answer comes back in parameter 1.
    return comando.param<bool>(1);
}

void TConfiguracoes::SenhaConfirmar(const QString &senhaNova, const QString &confirmacao)
{
    if (senhaNova != confirmacao)
        throw AppError(QStringLiteral("A senha de confirmação, não é igual a senha digitada!\r\nPor favor, verifique para continuar..."));
}

void TConfiguracoes::Salvar(RemoteConnection &conexao, const QString &senhaAtual, const QString &senhaNova,
                            const QString &confirmacao)
{
    // Runs before the command exists, so a mismatch throws with nothing sent to the server.
    SenhaConfirmar(senhaNova, confirmacao);
    ServerMethodCommand comando(conexao, QStringLiteral("TServidorConfiguracao.SenhaAlterar"));
    comando.setParam(0, senhaAtual);
    comando.setParam(1, senhaNova);
    comando.execute();
}
