#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the finance area: receivables and payables, bank accounts, cash flow and
// the income-tax withholding facts.
QList<ClasseServidor> ClassesFinanceiro();
