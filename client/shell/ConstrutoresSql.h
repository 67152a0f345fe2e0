#pragma once

#include "client/shell/ModuloDados.h"

// The statement builders of the client data modules, per module, with their statements in both
// dialects.
QList<ModuloDados::Construtor> ConstrutoresDMC();
