#pragma once

#include "server/services/documents/LinhasConsulta.h"

// The receivable lines of a selected rental instalment's month (statement of the report module's
// dspEventosReceber, in instalment-id order): the lines of the instalment's own kind and the
// rental-event lines of any kind but a deposit's (for a deposit: but an event's).
LinhasConsulta EventosReceberLer(Connection &conexao, ConsultaRepetida &consulta, const LinhaConsulta &selecionada);
