/*
 * Registers a factory that fetches the session and modules each time an agenda is created.
 */
#include "client/agenda/FormulariosAgenda.h"

#include "client/agenda/Agenda.h"
#include "client/shell/Formularios.h"

void FormulariosAgendaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmAgenda"), [sm, modulos] { return new TfrmAgenda(sm(), modulos()); });
}
