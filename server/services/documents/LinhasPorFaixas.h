#pragma once

#include "server/services/documents/LinhasConsulta.h"

// The rows of a statement over many keys of one column: each run of consecutive keys long enough
// is read as one range of the column, the other keys as LinhasPorChaves reads them. `sql` holds
// "%1" where the condition on the column goes. Every key's rows come once, in no given order.
// Each row of a block of keys is checked again against all the block's keys, a range's against its
// two ends: on a database whose ids run in order, a year's contracts are read at half the cost.
LinhasConsulta LinhasPorFaixas(Connection &conexao, const QString &sql, const QString &coluna, QList<qint64> chaves);
