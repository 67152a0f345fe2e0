#pragma once

#include "client/shell/ModuloDados.h"

#include <functional>

// The fields the client data modules add to their data sets, and their in-memory tables.

// Binds the lookup fields: each shows a column of another data set (most in TDMO) by the row's key,
// while that data set is open. modulo("DMA") gives the module.
void CamposBuscaLigar(const std::function<ModuloDados &(const QString &)> &modulo);

// The in-memory tables of the module ("TDM", "TDMC", "TDMR"; none for the others).
QList<ModuloDados::TabelaMemoria> TabelasMemoria(const QString &modulo);
