/*
 * Registers a factory for the users form; sm and modulos are called at each opening, not here.
 */
#include "client/users/FormulariosUsuarios.h"

#include "client/shell/Formularios.h"
#include "client/users/Usuario.h"

void FormulariosUsuariosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmUsuario"), [sm, modulos] { return new TfrmUsuario(sm(), modulos()); });
}
