/*
 * Sets up the client side of a desktop test and keeps its reports off the screen. conectar opens
 * the connection, logs in, builds the data modules and registers the forms; it comes first,
 * because escolher creates its runner from that registry. capturar and escolher both replace a
 * window's chooser, so the last call wins, and only escolher runs a template from it. Finished
 * reports collect in exibidos, and PdfTexto turns one into text. The hooks and factories keep a
 * pointer to the session, so it must outlive the windows that use them.
 */
#include "tests/client/documents/SessaoDesktop.h"

#include "client/reports/FormularioDocumento.h"
#include "client/documents/FormulariosDocumentos.h"
#include "client/reports/FormulariosRelatorios.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/Globais.h"
#include "platform/core/Processes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportPainter.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/shared/TLogin.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QTemporaryDir>

void SessaoDesktop::conectar(quint16 porta, DatabaseKind tipo, const QString &senha)
{
    aplicacaoJanelas();
    // Clears what an earlier test left in the shared globals before this session's values are set.
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    Globais().UsuarioId = 1;
    TSM::Parametros p;
    p.conexao = clientOptions(porta, QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senha, 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    // The database kind is read from the globals at each call, not fixed here.
    modulos->DefinirSQL([&] { return Globais().BancoDadosTipo; });
    // As after a login: the user's row current (the person search reads who asks).
    ClientDataSet &usuario = modulos->DMO().dataSet(QStringLiteral("cdsUsuario"));
    usuario.open();
    usuario.locate(QStringLiteral("ID"), {1});
    // The factories look up the modules when called, so no registered form may be created after
    // encerrar.
    FormulariosRelatoriosRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    FormulariosDocumentosRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
}

void SessaoDesktop::encerrar()
{
    // The modules were built on the connection that sm owns, so they go first.
    modulos.reset();
    sm.reset();
}

void SessaoDesktop::relatoriosCapturar(TfrmRelatorio &runner)
{
    runner.Relatorio.Dialogo = [](const report::ReportTemplate &, const QStringList &, report::ReportData &) { return true; };
    runner.Relatorio.Exibir = [this](const report::PreparedReport &r, bool) { exibidos.append(r); };
    // Printing lands in the same list as the preview, so a test sees either one as an entry in
    // exibidos.
    runner.Relatorio.Imprimir = [this](const report::PreparedReport &r) { exibidos.append(r); };
}

void SessaoDesktop::capturar(FormularioDocumento &formulario)
{
    formulario.RelatorioConfigurar = [this](TfrmRelatorio &runner) { relatoriosCapturar(runner); };
    formulario.RelatoriosMostrar = [this](const QString &tela) { escolhas.append(tela); };
}

void SessaoDesktop::escolher(FormularioDocumento &formulario, const QString &modelo)
{
    // modelo is captured by value because the hook runs after escolher has returned.
    formulario.RelatoriosMostrar = [this, modelo](const QString &tela) {
        escolhas.append(tela);
        std::unique_ptr<QWidget> criado(Formularios::Obter(RelatorioFormulario)());
        auto *runner = qobject_cast<TfrmRelatorio *>(criado.get());
        runner->setRelatorioTela(tela);
        // The hooks must be in place before Abrir, which would otherwise use the runner's own
        // dialog and preview.
        relatoriosCapturar(*runner);
        runner->Relatorio.LocalizarRelatorios(tela, modelo);
        runner->Relatorio.Abrir(TRelatorioExibir::reExibir);
    };
}

QString PdfTexto(const report::PreparedReport &relatorio, const QString &arquivoPng)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("documento.pdf"));
    report::writePdf(relatorio, pdf);
    if (!arquivoPng.isEmpty() && !qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
        report::renderPage(relatorio, 0, 110).save(QDir(qEnvironmentVariable("TAVREL_CAPTURAS")).filePath(arquivoPng));
    // The closing "-" sends the text to standard output. The PDF lives in a temporary folder that
    // is removed on return, so the text is read before that.
    const auto r = Processes::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return r.outputText();
}
