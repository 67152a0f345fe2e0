/*
 * Registers a factory for each administrator form under its class name; sm() and modulos() are
 * called when a form is created, not at registration.
 */
#include "client/admin/FormulariosAdmin.h"

#include "client/admin/Ferramentas.h"
#include "client/admin/Parametrizacao.h"
#include "client/shell/Formularios.h"

void FormulariosAdminRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmFerramentas"), [sm, modulos] { return new TfrmFerramentas(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmParametrizacao"), [sm, modulos] { return new TfrmParametrizacao(sm(), modulos()); });
}
