#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/LinhasConsulta.h"

#include <QStringList>

// The instalment's own charges as a slip or receipt shows them: for the difference (its own
// description, else "Diferença"), fine ("Multa"), interest ("Juros") and monetary correction
// ("Atualização Monetária") that are not zero, a description line and an "R$ %n" value line each;
// the sum of the four (an empty amount counts as zero).
Currency EncargosAcrescentar(const LinhaConsulta &parcela, QStringList &descricao, QStringList &valores);
