#pragma once

#include "server/core/ServerModule.h"

// Data module of the receivables, payables, bank accounts and entries, cash flow and the overdue calculation.
// Its providers are added as their registers are built.
class TDMF : public ServerModule {};
