// The client's windows on a real local server (the TavrelServidor binary, started by the client as
// its child) over a new Firebird database.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/server/core/UsuarioTeste.h"

#include "client/shell/AcoesPrincipal.h"
#include "client/shell/AtualizacaoAguardar.h"
#include "client/shell/Formularios.h"
#include "client/shell/Login.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/SenhaAlterar.h"
#include "common/Senhas.h"
#include "platform/ui/MdiWindows.h"
#include "schema/UpgradeLock.h"
#include "ui_Login.h"
#include "ui_SenhaAlterar.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// An empty window, registered in the last test and opened by the action alOutros. Q_OBJECT makes
// its meta-object report this class name instead of QWidget's; as the class is declared in a
// source file, the .moc include at the end is needed.
class TfrmOutros : public QWidget {
    Q_OBJECT
};
// The window behind the administrator prompt; the last test looks for it in the MDI area by this
// name.
class TfrmParametrizacao : public QWidget {
    Q_OBJECT
};

namespace {

// Expected for a refusal that leaves the login open, whether the password is wrong, the user
// inactive or the name unknown.
const QString DigiteNovamente = QStringLiteral("Usuário ou Senha inválidos!\r\nDigite novamente para continuar...");
const QString Excedido = QStringLiteral("Usuário ou Senha inválidos!\r\nExcedido o número máximo (três) de tentativas.");

// Fills in and submits the form. The user field is cleared because keyClicks() adds to what is
// there and repeated attempts use the same form. The click is handled before the call returns, so
// the caller can check the form right after.
void entrar(TfrmLogin &login, const QString &usuario, const QString &senha)
{
    login.controles().txtUsuario->clear();
    QTest::keyClicks(login.controles().txtUsuario, usuario); // typed, as the edit turns it to upper case
    login.controles().txtSenha->setText(senha);
    login.controles().btnOk->click();
}

// The query must return a row, as a COUNT(*) does; the result of next() is not checked.
qint64 contar(Connection &banco, const QString &sql)
{
    Reader r = banco.query(sql);
    r.next();
    return r.value(0).toLongLong();
}

} // namespace

// The handlers are registered first and run inside Executar(), which comes back once the main
// window has closed. What they saw is kept in locals and checked afterwards, together with the
// messages and the database.
TEST(ClienteJanelasTest, FirstUserChangesTheDefaultPasswordReachesTheMainWindowAndItsCloseStopsTheServer)
{
    InstalacaoLocal inst;
    inst.prompts().enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
    ProgramaCliente programa(inst.opcoes());
    qint64 servidor = 0;
    QString usuario, titulo;
    bool servidorAtivo = false;
    QStringList listasFechadas;
    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) {
        EXPECT_TRUE(login.controles().lblPrimeiroAcesso->isVisible()) << "no last user yet";
        entrar(login, QStringLiteral("torvanell"), QStringLiteral("1234")); // typed in lower case
    });
    QuandoAparecer<TfrmSenhaAlterar>([](TfrmSenhaAlterar &troca) {
        // A weak password is refused here before the server sees it; then a good one.
        troca.controles().txtSenhaNova->setText(QStringLiteral("fraca"));
        troca.controles().txtSenhaConfirmacao->setText(QStringLiteral("fraca"));
        troca.controles().botoes->button(QDialogButtonBox::Ok)->click();
        // The refusal must leave the dialog open, as the same dialog then takes the good password.
        EXPECT_TRUE(troca.isVisible());
        troca.controles().txtSenhaNova->setText(QStringLiteral("horizonte2024"));
        troca.controles().txtSenhaConfirmacao->setText(QStringLiteral("horizonte2024"));
        troca.controles().botoes->button(QDialogButtonBox::Ok)->click();
    });
    AposPrimeiraPintura([&](TfrmPrincipal &principal) {
        // The process id is kept while the server runs, so that the end of the test can ask after
        // the same process once the client has gone.
        servidor = programa.Servidor()->id();
        servidorAtivo = ProcessoVivo(servidor);
        usuario = principal.rotuloNome().text();
        titulo = principal.windowTitle();
        // Every action is offered: no form waits for a later version.
        EXPECT_TRUE(principal.acao(QStringLiteral("alImovel"))->isEnabled());
        EXPECT_TRUE(principal.acao(QStringLiteral("alRelLocacao"))->isEnabled());
        EXPECT_TRUE(principal.acao(QStringLiteral("alCascata"))->isEnabled());
        // The lists the forms look names up in are there once the first paint's tasks have run.
        ModulosCliente &modulos = *programa.Modulos();
        // The names of closed lists are collected instead of a flag, so a failure tells which list
        // was not open.
        const std::pair<ModuloDados *, const char *> listas[] = {
            {&modulos.DMO(), "cdsLookupProprietario"}, {&modulos.DMO(), "cdsLookupUsuario"},
            {&modulos.DMO(), "cdsLookupCorretor"},     {&modulos.DMO(), "cdsLookupDepartamento"},
            {&modulos.DMO(), "cdsLookupPlanoConta"},   {&modulos.DMF(), "cdsContaParaBaixa"}};
        for (const auto &[modulo, lista] : listas)
            if (!modulo->dataSet(QString::fromLatin1(lista)).isActive())
                listasFechadas << QString::fromLatin1(lista);
        // Brings up the quit question, for which the Yes was queued at the start.
        principal.close();
    });
    EXPECT_EQ(programa.Executar(), 0);
    EXPECT_TRUE(servidorAtivo);
    EXPECT_EQ(listasFechadas, QStringList());
    EXPECT_FALSE(ProcessoVivo(servidor)) << "the child server ends with the client";
    EXPECT_EQ(usuario, QStringLiteral("TORVANELL"));
    EXPECT_EQ(titulo, QStringLiteral("Tavrel Performance"));
    // The list has to match whole and in order, so an unexpected extra message fails the test as
    // well.
    EXPECT_EQ(inst.prompts().texts(), (QStringList{SenhaFracaMensagem(), QStringLiteral("Senha alterada com sucesso."),
                                                   QStringLiteral("Deseja sair do Tavrel?")}));
    EXPECT_EQ(contar(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM usuarios WHERE login = 'TORVANELL' AND mensagempadrao = 'Não'")), 1);
    // Present while it ran, marked offline when it closed.
    EXPECT_EQ(contar(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE status = 'OFFLINE'")), 1);
    // With the check above: one presence row, and none left online.
    EXPECT_EQ(contar(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE status = 'ONLINE'")), 0);
}

// Unknown and inactive logins are refused without counting; the third wrong password ends the form,
// and with it the start (the local server goes too).
TEST(ClienteJanelasTest, ThreeWrongPasswordsEndTheLoginInactiveAndUnknownLoginsDoNotCount)
{
    InstalacaoLocal inst;
    UsuarioTesteCriar(inst.banco(), 10, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
    UsuarioTesteCriar(inst.banco(), 11, QStringLiteral("JOSE"), QStringLiteral("jose-1234"));
    // JOSE is given his right password below, so his refusal can come from the inactive mark
    // alone.
    inst.banco().execute(QStringLiteral("UPDATE usuarios SET inativo = 'Sim' WHERE id = 11"));
    ProgramaCliente::Opcoes opcoes = inst.opcoes();
    opcoes.argumentos = {QStringLiteral("-LOG")}; // the remote calls traced into TavrelLog.txt
    ProgramaCliente programa(opcoes);
    qint64 servidor = 0;
    QList<bool> aberto;
    QuandoAparecer<TfrmLogin>([&](TfrmLogin &login) {
        // Read while the login is open, since the failed login is what ends the server.
        servidor = programa.Servidor()->id();
        // MARIA's three wrong passwords are the ones that count: errada, outra and maria-12. If
        // JOSE counted too, the form would close at the third attempt; if NINGUEM did, at the
        // fourth.
        const std::pair<const char *, const char *> tentativas[] = {
            {"JOSE", "jose-1234"}, {"MARIA", "errada"}, {"MARIA", "outra"}, {"NINGUEM", "x"}, {"MARIA", "maria-12"}};
        for (const auto &[usuario, senha] : tentativas) {
            entrar(login, QString::fromLatin1(usuario), QString::fromLatin1(senha));
            aberto.append(login.isVisible());
        }
    });
    // Giving up at the login still ends with exit code 0, unlike the refused database further
    // down, which ends with 1.
    EXPECT_EQ(programa.Executar(), 0);
    EXPECT_EQ(aberto, (QList<bool>{true, true, true, true, false}));
    EXPECT_EQ(inst.prompts().texts(), (QStringList{DigiteNovamente, DigiteNovamente, DigiteNovamente, DigiteNovamente, Excedido}));
    EXPECT_FALSE(ProcessoVivo(servidor));
    // Nobody got in, so no presence row may exist.
    EXPECT_EQ(contar(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM usuario_logados")), 0);
    QFile log(QDir(inst.pasta()).filePath(QStringLiteral("TavrelLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray rastro = log.readAll();
    // One remote call for each of the five attempts, so the uncounted ones reach the trace too.
    EXPECT_EQ(rastro.count("chamada TServidorConfiguracao.UsuarioAutenticar"), 5);
    // This is the last attempt's password and also the beginning of MARIA's real one, maria-123,
    // so either would be found.
    EXPECT_FALSE(rastro.contains("maria-12")) << "no password in the trace";
}

// An older local database: the local server upgrades it while the client shows the wait form (the
// test holds the upgrade back with the lock until the form is there), then the login and the main
// window follow, without the splash's warning about versions.
TEST(ClienteJanelasTest, AnOlderLocalDatabaseIsUpgradedWhileTheWaitFormShowsThenTheMainWindowOpens)
{
    InstalacaoLocal inst(true, AgencySchema::oldestUpgradable);
    UsuarioTesteCriar(inst.banco(), 10, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
    inst.prompts().enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
    // Taken before the program starts, or the upgrade could be over before the wait form is seen.
    // The unique_ptr lets the handler release it early.
    auto trava = std::make_unique<UpgradeLock>(inst.banco().settings());
    ProgramaCliente programa(inst.opcoes());
    bool esperaVista = false, principalVista = false;
    QuandoAparecer<TfrmAtualizacaoAguardar>([&](TfrmAtualizacaoAguardar &) {
        esperaVista = true;
        // From here the server can upgrade; with the lock still held the wait would not end.
        trava.reset();
    });
    // MARIA was added to the old database, so her login also shows that the user outlives the
    // upgrade.
    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("MARIA"), QStringLiteral("maria-123")); });
    AposPrimeiraPintura([&](TfrmPrincipal &principal) {
        principalVista = true;
        principal.close();
    });
    EXPECT_EQ(programa.Executar(), 0);
    EXPECT_TRUE(esperaVista);
    EXPECT_TRUE(principalVista);
    // The quit question must be the sole message, which is how the absence of a version warning is
    // checked.
    EXPECT_EQ(inst.prompts().texts(), QStringList{QStringLiteral("Deseja sair do Tavrel?")});
    // Seeing the wait form does not prove the upgrade, so the stored version is compared with the
    // program's.
    Reader versao = inst.banco().query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos WHERE id = 1"));
    ASSERT_TRUE(versao.next());
    EXPECT_EQ(versao.value(0).toString(), AgencySchema::versionText());
}

// A local database the server refuses (a newer program's) ends the start with the server's message.
TEST(ClienteJanelasTest, ALocalDatabaseOfANewerProgramEndsTheStartWithTheServersMessage)
{
    InstalacaoLocal inst;
    // One above the program's own version, the smallest step that makes the database newer.
    inst.banco().execute(QStringLiteral("UPDATE parametrizacaos SET versaobancodados = '%1' WHERE id = 1").arg(AgencySchema::version + 1));
    ProgramaCliente programa(inst.opcoes());
    // The start is expected to end before the login, so no window handler is registered.
    EXPECT_EQ(programa.Executar(), 1);
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(inst.prompts().texts().size(), 1);
    // Just the beginning is compared, with both version numbers filled in, so the rest of the
    // message can change freely.
    EXPECT_TRUE(inst.prompts().texts().first().startsWith(
        QStringLiteral("O banco de dados está na versão %1, mais nova que a versão %2").arg(AgencySchema::version + 1).arg(AgencySchema::version)))
        << inst.prompts().texts().first().toStdString();
}

// Administrative forms open only after an administrator's credentials; a form class opens once.
TEST(ClienteJanelasTest, AdministratorPromptRefusesOthersAndAFormOpensOnce)
{
    Formularios::Registrar(QStringLiteral("TfrmOutros"), [] { return new TfrmOutros; });
    Formularios::Registrar(QStringLiteral("TfrmParametrizacao"), [] { return new TfrmParametrizacao; });
    InstalacaoLocal inst;
    UsuarioTesteCriar(inst.banco(), 10, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
    UsuarioTesteCriar(inst.banco(), 12, QStringLiteral("ANA"), QStringLiteral("ana-12345"));
    inst.banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 12"));
    inst.prompts().enqueue(PromptButton::Yes);
    ProgramaCliente programa(inst.opcoes());
    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("MARIA"), QStringLiteral("maria-123")); });
    int janelasOutros = 0;
    // These start at the opposite of what is expected, so a handler that did not run makes the
    // test fail.
    bool abertaSemAdministrador = true, abertaComAdministrador = false, promptAindaAberto = false;
    AposPrimeiraPintura([&](TfrmPrincipal &principal) {
        principal.acao(QStringLiteral("alOutros"))->trigger();
        principal.acao(QStringLiteral("alOutros"))->trigger();
        // Counted before the administrative form is opened, so the two triggers above must account
        // for a single window.
        janelasOutros = int(principal.area().subWindowList().size());

        // Registered just before the action that opens the prompt, after the start's own login has
        // been dealt with.
        QuandoAparecer<TfrmLogin>([&](TfrmLogin &prompt) {
            entrar(prompt, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
            promptAindaAberto = prompt.isVisible();
            // MARIA's password is right but she is no administrator: the prompt stays open, and
            // leaving it must cancel the opening.
            prompt.controles().btnSair->click();
        });
        // The prompt is answered and closed within this call, which is why the result can be read
        // on the next line.
        principal.acao(QStringLiteral("alParametrizacao"))->trigger();
        abertaSemAdministrador = MdiWindows::find(principal.area(), QStringLiteral("TfrmParametrizacao")) != nullptr;

        // ANA carries the administrator mark, so the same action now goes through.
        QuandoAparecer<TfrmLogin>([](TfrmLogin &prompt) { entrar(prompt, QStringLiteral("ANA"), QStringLiteral("ana-12345")); });
        principal.acao(QStringLiteral("alParametrizacao"))->trigger();
        abertaComAdministrador = MdiWindows::find(principal.area(), QStringLiteral("TfrmParametrizacao")) != nullptr;
        principal.close();
    });
    EXPECT_EQ(programa.Executar(), 0);
    // The registrations are not tied to programa, so they are removed here to keep these empty
    // windows out of later tests in the same process.
    Formularios::Remover(QStringLiteral("TfrmOutros"));
    Formularios::Remover(QStringLiteral("TfrmParametrizacao"));
    EXPECT_EQ(janelasOutros, 1);
    EXPECT_TRUE(promptAindaAberto);
    EXPECT_FALSE(abertaSemAdministrador);
    EXPECT_TRUE(abertaComAdministrador);
    // MARIA's refusal gives one message; ANA's success and the repeated opening give none.
    EXPECT_EQ(inst.prompts().texts(), (QStringList{QStringLiteral("Somente 'Usuários Administradores' podem autorizar alterações!"),
                                                   QStringLiteral("Deseja sair do Tavrel?")}));
}

#include "ClienteJanelasTest.moc"
