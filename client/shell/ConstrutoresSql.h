#pragma once

#include "client/shell/ModuloDados.h"

// The statement builders of the client data modules, per module, with their statements in both
// dialects. The list and search forms clear and add conditions; DefinirSQL assigns the registers'.
QList<ModuloDados::Construtor> ConstrutoresDM();
QList<ModuloDados::Construtor> ConstrutoresDMA();
QList<ModuloDados::Construtor> ConstrutoresDMC();
QList<ModuloDados::Construtor> ConstrutoresDMF();
QList<ModuloDados::Construtor> ConstrutoresDMO();
QList<ModuloDados::Construtor> ConstrutoresDMR();
