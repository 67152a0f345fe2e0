#pragma once

#include <QString>

class ClientDataSet;
class ModulosCliente;

// The finance module's data set of that name (cdsAtualizarEventoReceber, cdsAtualizarEventoPagar)
// reopened on the lines of the rental instalment that carry the same event as the given line: the
// tenant's line, or each owner's.
ClientDataSet &EventoLinhasAbrir(ModulosCliente &modulos, const QString &nome, const ClientDataSet &evento);
