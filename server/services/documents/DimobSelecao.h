#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>

// The rows a declaration job reads, in the dialect: rent received on rentals without guaranteed rent,
// sales the agency does not administer (one row per owner share, by contract date), instalments
// received on administered sales (one row per owner share) and guaranteed rent paid to the owners,
// ordered by contract number descending (a contract's rows by key, then owner). The period is
// bound as :DATAINICIAL and :DATAFINAL; with an owner (greater than 0) every part is narrowed to
// that owner's properties through :PROPRIETARIO_ID. A row names its contract, property and tenant
// (for a sale, the owner) by id only: their names and address would be carried through the sort of
// every row, where a contract needs them once.
QString DimobSelecaoMontar(DatabaseKind tipo, qint64 proprietarioId);
