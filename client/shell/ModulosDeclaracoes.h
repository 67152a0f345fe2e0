#pragma once

#include "client/shell/ModuloDados.h"

// The data sets of the six client data modules, in their order of declaration.
QList<ModuloDados::Declaracao> DeclaracoesDM();
QList<ModuloDados::Declaracao> DeclaracoesDMA();
QList<ModuloDados::Declaracao> DeclaracoesDMC();
QList<ModuloDados::Declaracao> DeclaracoesDMF();
QList<ModuloDados::Declaracao> DeclaracoesDMO();
QList<ModuloDados::Declaracao> DeclaracoesDMR();
