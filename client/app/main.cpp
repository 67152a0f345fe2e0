/*
 * Starts the client: prepares the environment, makes sure of a single instance unless told
 * otherwise, registers the forms and hands control to ProgramaCliente. The objects live on main's
 * stack, so they are destroyed in reverse order once Executar returns.
 */
#include "client/areas/AreasCliente.h"
#include "client/forms/Exception.h"
#include "client/shell/AplicacaoAmbiente.h"
#include "client/shell/ProgramaCliente.h"
#include "client/shell/Principal.h"
#include "platform/core/AlocadorMemoria.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/MessageBoxPrompts.h"
#include "server/shared/EncerramentoPorSinal.h"
#include "server/shared/GuardaInstanciaUnica.h"

#include <QFileInfo>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    AlocadorMemoria::Ajustar();
    AplicacaoAmbiente::PaginasWebPreparar();
    GuardedApplication app(argc, argv);
    if (!AplicacaoAmbiente::TraducoesCarregar(app))
        qWarning("As traduções do Qt (qtbase_pt_BR.qm) não foram encontradas: os botões padrão aparecerão em inglês.");
    AplicacaoAmbiente::IconeDefinir();
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    QApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSAO_PROGRAMA));
    Prompts::setCurrent(std::make_shared<MessageBoxPrompts>());
    // Drops the program's own path, so index 0 is the first real parameter.
    const QStringList argumentos = QApplication::arguments().mid(1);

    // "-multi" as the first parameter lets several clients run on one computer.
    GuardaInstanciaUnica guarda(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                QCoreApplication::applicationDirPath());
    // value(0) is empty when there are no parameters, so the check applies by default; "-MULTI"
    // works as well as "-multi". If another instance was called, this one ends with code 0.
    if (guarda.verificar(argumentos.value(0).toLower() != QLatin1String("-multi"))
        == GuardaInstanciaUnica::Resultado::OutraFoiChamada)
        return 0;

    ProgramaCliente programa(ProgramaCliente::OpcoesPadrao(argumentos));
    TException::Instalar();
    // The factories keep a reference to programa, which outlives the run below.
    AreasClienteRegistrar(programa);
    QObject::connect(&guarda, &GuardaInstanciaUnica::mostrarSolicitado, [&programa] {
        // Another start may ask for the window before there is one; the request is then ignored.
        if (TfrmPrincipal *principal = programa.Principal()) {
            principal->showNormal();
            principal->raise();
            principal->activateWindow();
        }
    });
    // Ctrl+C in the terminal or SIGTERM: the loops end and the local server is stopped on the way out.
    EncerramentoPorSinal encerramento;
    QObject::connect(&encerramento, &EncerramentoPorSinal::sinalRecebido, &app, [] { QCoreApplication::exit(0); });
    return programa.Executar();
}
