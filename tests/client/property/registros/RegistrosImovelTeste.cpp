#include "tests/client/property/registros/RegistrosImovelTeste.h"

#include "client/shell/Globais.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/ui/DataGrid.h"
#include "server/shared/TLogin.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QWidget>

void RegistrosImovelTeste::SetUp()
{
    ServicoTeste::SetUp();
    if (IsSkipped())
        return;
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    Globais().UsuarioId = 1;
    conectar();
}

void RegistrosImovelTeste::TearDown()
{
    // The windows go before the data modules they show: a window left open (or closed, waiting for
    // its deletion) would otherwise react to the display's events over freed data sets.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->testAttribute(Qt::WA_DeleteOnClose))
            delete janela;
    modulos.reset();
    sm.reset();
    ServicoTeste::TearDown();
}

void RegistrosImovelTeste::conectar()
{
    modulos.reset();
    sm.reset();
    TSM::Parametros p;
    p.conexao = clientOptions(porta(), QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senhaUsuario(), 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
}

void RegistrosImovelTeste::digitar(DataGrid &grade, const QString &campo, const QVariant &valor)
{
    grade.model()->setData(grade.model()->index(grade.currentIndex().row(), grade.colunaDoCampo(campo)), valor);
}

void RegistrosImovelTeste::capturar(QWidget &janela, const QString &nome, int largura, int altura)
{
    if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
        return;
    janela.resize(largura, altura);
    capturaSalvar(janela, nome);
}
