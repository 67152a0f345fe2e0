// The client in cloud mode against a real TavrelServidor over TLS (a self-signed certificate the
// client is told to trust), whose central directory on the test MariaDB points the account at its
// agency database.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/TestCertificate.h"

#include "client/shell/Login.h"
#include "client/shell/Principal.h"
#include "platform/core/IniFile.h"
#include "platform/data/SqlScript.h"
#include "schema/CentralDirectorySchema.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Login.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class NuvemJanelasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        ClienteAplicacao();
        agencia = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        auto banco = agencia->connect();
        UsuarioTesteCriar(*banco, 1, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
        // The account's own database user, as the directory requires one with a password.
        contaUsuario = agencia->settings().database.right(32);
        banco->execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'senha-conta'").arg(contaUsuario));
        banco->execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(agencia->settings().database, contaUsuario));

        diretorio = std::make_unique<TestDatabase>(DatabaseKind::MySQL);
        auto central = diretorio->connect();
        SqlScript::run(*central, CentralDirectorySchema::script());
        const ConnectionSettings &a = agencia->settings();
        central->execute(QStringLiteral("INSERT INTO venda_contratos (id, produto_id, definicoes) VALUES (1, 38, :d)"),
                         {{QStringLiteral("d"), QStringLiteral(R"({"conta":"acme","vudizizozid":{"contas":{"acme":{"database_nome":"%1",)"
                                                               R"("database_host":"%2:%3","database_usuario":"%4","database_senha":"senha-conta"}}}})")
                                                    .arg(a.database, a.host)
                                                    .arg(a.port)
                                                    .arg(contaUsuario)}});
        // This client's version is among those the newest release accepts.
        central->execute(QStringLiteral("INSERT INTO _atualizacaos (id, produto_id, versao, url1, url2, sha256) VALUES (1, 38, "
                                        "'{\"Aplicacao\":{\"Windows\":{\"Versao\":{\"Cliente\":\"0.1.0.0\",\"Servidor\":[\"0.1.0.0\"]}}}}', "
                                        "'', '', '')"));

        QFile::copy(QStringLiteral(TAVREL_SERVIDOR_BIN), QDir(servidorPasta.path()).filePath(QStringLiteral("TavrelServidor")));
        makeTestCertificate(servidorPasta.path(), QStringLiteral("servidor"));
        portaTcp = PortaLivre();
        const ConnectionSettings &d = diretorio->settings();
        escrever(QDir(servidorPasta.path()).filePath(QStringLiteral("Tavrel.ini")),
                 {{QStringLiteral("Servidor"), QStringLiteral("Certificado"), QStringLiteral("servidor.pem")},
                  {QStringLiteral("Servidor"), QStringLiteral("ChavePrivada"), QStringLiteral("servidor.key")},
                  {QStringLiteral("Servidor"), QStringLiteral("PortaTcp"), QString::number(portaTcp)},
                  {QStringLiteral("Servidor"), QStringLiteral("PortaHttp"), QString::number(PortaLivre())},
                  {QStringLiteral("DiretorioCentral"), QStringLiteral("Host"), d.host},
                  {QStringLiteral("DiretorioCentral"), QStringLiteral("Porta"), QString::number(d.port)},
                  {QStringLiteral("DiretorioCentral"), QStringLiteral("Banco"), d.database},
                  {QStringLiteral("DiretorioCentral"), QStringLiteral("Usuario"), d.user},
                  {QStringLiteral("DiretorioCentral"), QStringLiteral("Senha"), d.password}});
        servidor.setProcessChannelMode(QProcess::ForwardedChannels);
        servidor.start(QDir(servidorPasta.path()).filePath(QStringLiteral("TavrelServidor")), {QStringLiteral("-multi")});
        ASSERT_TRUE(servidor.waitForStarted(10000));
        QDeadlineTimer prazo(60000);
        while (!PortaAberta() && !prazo.hasExpired())
            QThread::msleep(100);
        ASSERT_TRUE(PortaAberta());

        iniCliente = QDir(clientePasta.path()).filePath(QStringLiteral("Tavrel.ini"));
        escrever(iniCliente, {{QStringLiteral("Tavrel"), QStringLiteral("Remoto"), QStringLiteral("Sim")},
                              {QStringLiteral("Tavrel"), QStringLiteral("ServidorCaminho"), QStringLiteral("localhost:%1").arg(portaTcp)},
                              {QStringLiteral("Tavrel"), QStringLiteral("Certificado"), QDir(servidorPasta.path()).filePath(QStringLiteral("servidor.pem"))},
                              {QStringLiteral("Banco de Dados"), QStringLiteral("Conta"), QStringLiteral("acme")},
                              {QStringLiteral("Último usuário logado"), QStringLiteral("Usuário"), QStringLiteral("MARIA")}});
        ArquivoIniPastaDefinir(clientePasta.path());
    }
    void TearDown() override
    {
        ArquivoIniPastaDefinir(QString());
        servidor.terminate();
        servidor.waitForFinished(15000);
        if (agencia)
            agencia->connect()->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(contaUsuario));
    }
    bool PortaAberta() const
    {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), portaTcp);
        return s.waitForConnected(200);
    }
    static void escrever(const QString &arquivo, const QList<std::array<QString, 3>> &valores)
    {
        IniFile ini = IniFile::load(arquivo);
        for (const auto &[secao, chave, valor] : valores)
            ini.setValue(secao, chave, valor);
        ini.save(arquivo);
    }
    ProgramaCliente::Opcoes opcoes() const
    {
        ProgramaCliente::Opcoes o = ProgramaCliente::OpcoesPadrao({});
        o.arquivoIni = iniCliente;
        o.versaoPrograma = QStringLiteral("0.1.0.0");
        return o;
    }

    std::unique_ptr<AgencyTestDatabase> agencia;
    std::unique_ptr<TestDatabase> diretorio;
    QString contaUsuario;
    QTemporaryDir servidorPasta, clientePasta;
    QString iniCliente;
    quint16 portaTcp = 0;
    QProcess servidor;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
};

TEST_F(NuvemJanelasTest, TheAccountsUserLogsInOverTlsAndThePresenceIsRecorded)
{
    prompts->enqueue(PromptButton::Yes);
    QString titulo, servidorExibido, conta;
    QuandoAparecer<TfrmLogin>([&](TfrmLogin &login) {
        conta = login.controles().edtConta->text();
        EXPECT_TRUE(login.controles().edtConta->isVisible());
        EXPECT_EQ(login.controles().txtUsuario->text(), QStringLiteral("MARIA"));
        login.controles().txtSenha->setText(QStringLiteral("maria-123"));
        login.controles().btnOk->click();
    });
    QuandoAparecer<TfrmPrincipal>([&](TfrmPrincipal &principal) {
        QTimer::singleShot(300, &principal, [&] {
            titulo = principal.windowTitle();
            servidorExibido = principal.rotuloServidor().isVisible() ? principal.rotuloServidor().text() : QString();
            principal.close();
        });
    });
    ProgramaCliente programa(opcoes());
    EXPECT_EQ(programa.Executar(), 0) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(conta, QStringLiteral("acme"));
    EXPECT_EQ(titulo, QStringLiteral("Tavrel Nuvem"));
    EXPECT_EQ(servidorExibido, QStringLiteral("localhost"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Deseja sair do Tavrel?")});
    const auto banco = agencia->connect();
    Reader presenca = banco->query(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 1 AND status = 'OFFLINE'"));
    presenca.next();
    EXPECT_EQ(presenca.value(0).toInt(), 1);
}

TEST_F(NuvemJanelasTest, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo)
{
    escrever(iniCliente, {{QStringLiteral("Tavrel"), QStringLiteral("Certificado"), QString()}});
    ProgramaCliente programa(opcoes());
    EXPECT_EQ(programa.Executar(), 1);
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_TRUE(prompts->texts().first().startsWith(QStringLiteral("Não foi possível estabelecer conexão segura com o servidor localhost")))
        << prompts->texts().first().toStdString();
}

} // namespace
