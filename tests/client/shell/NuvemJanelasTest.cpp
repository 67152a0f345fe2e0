// The client in cloud mode against a real TavrelServidor over TLS (a self-signed certificate the
// client is told to trust), whose central directory on the test MariaDB points the account at its
// agency database.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/InstalacaoNuvem.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/server/core/UsuarioTeste.h"

#include "client/shell/Login.h"
#include "client/shell/Principal.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Login.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the tests one cloud installation with the account acme, its user MARIA (id 1) and a client
// ini that already names her as the last user. The tests run the whole program through
// ProgramaCliente and judge it by its exit code and the prompts it raised.
class NuvemJanelasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        ClienteAplicacao();
        nuvem = std::make_unique<InstalacaoNuvem>(QStringList{QStringLiteral("acme")});
        ASSERT_TRUE(nuvem->iniciado());
        UsuarioTesteCriar(*nuvem->agencia(QStringLiteral("acme")).connect(), 1, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
        iniCliente = nuvem->clienteIni(QStringLiteral("acme"));
        InstalacaoNuvem::escrever(iniCliente, {{QStringLiteral("Último usuário logado"), QStringLiteral("Usuário"), QStringLiteral("MARIA")}});
        ArquivoIniPastaDefinir(nuvem->clientePasta(QStringLiteral("acme")));
    }
    // Google Test calls TearDown before it destroys the members, so the folder setting is emptied
    // while nuvem still exists and does not carry over into a later test.
    void TearDown() override { ArquivoIniPastaDefinir(QString()); }
    ProgramaCliente::Opcoes opcoes() const { return nuvem->opcoes(QStringLiteral("acme")); }

    std::unique_ptr<InstalacaoNuvem> nuvem;
    QString iniCliente;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    // Built from prompts, so it has to stay declared after it: members are initialised in
    // declaration order.
    ScopedPrompts escopo{prompts};
};

TEST_F(NuvemJanelasTest, TheAccountsUserLogsInOverTlsAndThePresenceIsRecorded)
{
    // Answers the question that closing the main window raises. It is queued now because Executar
    // returns when the program has ended.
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
        // What the window showed is copied into locals before close(), because the checks run
        // after Executar. With principal as the timer's context, the call is dropped if the window
        // goes earlier.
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
    const auto banco = nuvem->agencia(QStringLiteral("acme")).connect();
    // A count of exactly 1 fails for a missing row as well as for a second one, and the status
    // must already be OFFLINE once the program has ended.
    Reader presenca = banco->query(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 1 AND status = 'OFFLINE'"));
    presenca.next();
    EXPECT_EQ(presenca.value(0).toInt(), 1);
}

TEST_F(NuvemJanelasTest, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo)
{
    // The installation stays the same and just the certificate entry is emptied, so the refusal
    // comes from the missing trust.
    InstalacaoNuvem::escrever(iniCliente, {{QStringLiteral("Tavrel"), QStringLiteral("Certificado"), QString()}});
    ProgramaCliente programa(opcoes());
    EXPECT_EQ(programa.Executar(), 1);
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_TRUE(prompts->texts().first().startsWith(QStringLiteral("Não foi possível estabelecer conexão segura com o servidor localhost")))
        << prompts->texts().first().toStdString();
}

} // namespace
