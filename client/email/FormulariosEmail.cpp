#include "client/email/FormulariosEmail.h"

#include "client/email/EnviarEmail.h"
#include "client/shell/Formularios.h"

void FormulariosEmailRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    // From the main window the composer is the ordinary one: no report or contract mode.
    Formularios::Registrar(QStringLiteral("TfrmEnviarEmail"), [sm, modulos] {
        TfrmEnviarEmail::EnviarEmailTela.clear();
        return new TfrmEnviarEmail(sm(), modulos());
    });
}
