/*
 * Checks the settings code in two parts: the values read from and saved to an ini file, and the
 * password change carried out over a remote connection. For the second part a small server class
 * stands behind a real TestServer, and the new password it accepts lands in a global that the test
 * reads directly. That global starts empty, so the refused changes have to be tried before the
 * accepted one.
 */
#include "server/shared/TConfiguracoes.h"

#include "tests/support/TestServer.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Accepts "atual" as the current password and remembers the last new one.
QString novaGravada;

class TServidorConfiguracao {
public:
    bool SenhaValidar(QString SenhaAtual) { return SenhaAtual == QLatin1String("atual"); }
    void SenhaAlterar(QString SenhaAtual, QString SenhaNova)
    {
        // Thrown on the server side; the client in the test below meets it as a RemoteError.
        if (!SenhaValidar(SenhaAtual))
            throw AppError(QStringLiteral("A senha atual não é válida!"));
        novaGravada = SenhaNova;
    }
};

TEST(TConfiguracoesTest, IniValuesWithSysdbaWhenNoUserIsNamed)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Numero IP do Servidor]\nIP=srv\n[Porta do Servidor]\nPorta=3050\n[Banco de Dados]\nCaminho=/ini.fdb\n");
    // Closing flushes the buffered text to disk, so that the settings object finds it when it
    // opens the same path.
    f.close();
    const TConfiguracoes configuracoes = TConfiguracoes::ComArquivo(arquivo);
    // The path given here wins over the Caminho=/ini.fdb written in the file, while address and
    // port still come from the file.
    TConfiguracoes::DadosIni dados = configuracoes.RecuperarDadosIni(QStringLiteral("/conexao.fdb"));
    EXPECT_EQ(dados.BancoDados, QStringLiteral("/conexao.fdb"));
    EXPECT_EQ(dados.Ip, QStringLiteral("srv"));
    EXPECT_EQ(dados.Porta, QStringLiteral("3050"));
    EXPECT_EQ(dados.Usuario, QStringLiteral("SYSDBA"));

    // The values are read again after the save, and the non-ASCII user name shows that the file's
    // encoding survives the round trip.
    configuracoes.SalvarArquivoIni(QStringLiteral("/usr/bin/editor"), QStringLiteral("JOÃO"));
    dados = configuracoes.RecuperarDadosIni(QString());
    EXPECT_EQ(dados.Editor, QStringLiteral("/usr/bin/editor"));
    EXPECT_EQ(dados.Usuario, QStringLiteral("JOÃO"));
}

TEST(TConfiguracoesTest, PasswordIsCheckedAndChangedByTheServer)
{
    ensureApplication();
    ServerClassRegistry registro;
    // The client reaches these methods by the registered text names, so the texts have to match
    // what TConfiguracoes calls.
    registro.registerClass<TServidorConfiguracao>(QStringLiteral("TServidorConfiguracao"))
        .method(QStringLiteral("SenhaValidar"), &TServidorConfiguracao::SenhaValidar, NothingRequired{})
        .method(QStringLiteral("SenhaAlterar"), &TServidorConfiguracao::SenhaAlterar, NothingRequired{});
    TestServer servidor(registro);
    RemoteConnection conexao;
    conexao.open(clientOptions(servidor.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password));

    EXPECT_TRUE(TConfiguracoes::SenhaValidar(conexao, QStringLiteral("atual")));
    EXPECT_FALSE(TConfiguracoes::SenhaValidar(conexao, QStringLiteral("outra")));
    EXPECT_FALSE(TConfiguracoes::SenhaValidar(conexao, QString()));

    try {
        // The current password is right here, so only the two differing new ones can cause the
        // refusal.
        TConfiguracoes::Salvar(conexao, QStringLiteral("atual"), QStringLiteral("nova1"), QStringLiteral("nova2"));
        // Reached only if Salvar returns without throwing.
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A senha de confirmação, não é igual a senha digitada!\r\nPor favor, verifique para continuar..."));
    }
    EXPECT_TRUE(novaGravada.isEmpty());
    // Now the new password and its confirmation agree, which leaves the wrong current password as
    // the cause.
    EXPECT_THROW(TConfiguracoes::Salvar(conexao, QStringLiteral("errada"), QStringLiteral("nova1"), QStringLiteral("nova1")),
                 RemoteError);
    EXPECT_TRUE(novaGravada.isEmpty());
    TConfiguracoes::Salvar(conexao, QStringLiteral("atual"), QStringLiteral("nova1"), QStringLiteral("nova1"));
    EXPECT_EQ(novaGravada, QStringLiteral("nova1"));
}

} // namespace
