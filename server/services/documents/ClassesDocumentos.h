#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the document area: the bank-slip, receipt, payout-statement and declaration
// processors. Asking for them also registers the area's standard report templates.
QList<ClasseServidor> ClassesDocumentos();
