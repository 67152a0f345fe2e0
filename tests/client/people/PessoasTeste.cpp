/*
 * Puts a logged-in desktop session around each test of the people forms and takes it down again.
 * The ini folder and the globals are set before the login, so the session starts from this test's
 * values and not from those of the one before. A test may call conectar() again to change user;
 * the old data modules go before the connection they were built on. TearDown() keeps the same
 * order, with the windows first because they use both.
 */
#include "tests/client/people/PessoasTeste.h"

#include "client/shell/Formularios.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/IniFile.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TLogin.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>

void PessoasTeste::SetUp()
{
    DireitosTeste::SetUp();
    // A skip in the base SetUp() returns from that function alone, so it has to be asked about
    // here before a session is built.
    if (IsSkipped())
        return;
    aplicacaoJanelas();
    ArquivoIniPastaDefinir(programa.path());
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    telasCompletar(); // MARIA, the administrator, holds every right
    conectarMaria();
}

void PessoasTeste::TearDown()
{
    // A window whose closing was refused (a pending edit the script did not answer) goes all the same:
    // it holds the session's data sets, which go next.
    // Closing one may free others (its menus): each is looked at only while it lives.
    QList<QPointer<QWidget>> janelas;
    for (QWidget *janela : QApplication::topLevelWidgets())
        janelas.append(janela);
    // The pointer is tested again after close(), which may have destroyed the window itself.
    for (const QPointer<QWidget> &janela : janelas)
        if (janela && janela->isVisible() && !janela->close() && janela)
            delete janela.data();
    // Windows that closed through deleteLater() are still waiting for the event loop; they are
    // destroyed now, while the modules and the connection they use exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Formularios::AbridorDefinir({});
    modulos.reset();
    sm.reset();
    ArquivoIniPastaDefinir(QString());
    DireitosTeste::TearDown();
}

void PessoasTeste::conectar(const QString &login, const QString &senha, bool nuvem)
{
    modulos.reset();
    sm.reset();
    TSM::Parametros p;
    p.nuvem = nuvem;
    // The login is lower-cased for the connection text alone, "acme|maria|PRINCIPAL"; the password
    // check and the login's last step receive it as given.
    p.conexao = clientOptions(porta(), QStringLiteral("acme|%1|PRINCIPAL").arg(login.toLower()),
                              QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    const TLogin::Acesso acesso = TLogin::VerificarSenha(sm->Conexao(), login, senha, 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    LoginPassos::Concluir(*sm, *modulos, acesso, login, false, 0);
}

void PessoasTeste::iniGravar(const QString &secao, const QString &chave, const QString &valor)
{
    const QString arquivo = ArquivoIniDoPrograma(QStringLiteral("Tavrel"));
    IniFile ini = IniFile::load(arquivo);
    ini.setValue(secao, chave, valor);
    ini.save(arquivo);
}

void PessoasTeste::capturar(QWidget &janela, const QString &nome, const QSize &tamanho)
{
    // Without the variable the window is neither resized nor shown, so a test must not count on
    // this call to show it.
    if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
        return;
    janela.resize(tamanho);
    janela.show();
    QApplication::processEvents();
    capturaSalvar(janela, nome);
}

void PessoasTeste::leadInserir(QVariantMap valores)
{
    // Keys are compared with their case: a caller's "TFJ" would not replace "tfj" but stand beside
    // it in the insert.
    const QVariantMap exigidos{{"telefone1", ""}, {"interessado", "Comprar"}, {"tipoimovel", "Casa"}, {"valorinicial", 0},
                               {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0},
                               {"areaterfinal", 0}, {"dormitorio", 0}, {"inativo", "Não"}, {"tfj", "F"}};
    for (auto it = exigidos.cbegin(); it != exigidos.cend(); ++it)
        if (!valores.contains(it.key()))
            valores.insert(it.key(), it.value());
    inserir(QStringLiteral("precadastros"), valores);
}
