#pragma once

#include "slips/cbTipos.h"

#include <QString>

// The text of an occurrence in the collection listing; "Outra ocorrência não identificada" for the
// occurrences that have none of their own.
QString TextoTipoOcorrencia(TTipoOcorrencia tipo);
