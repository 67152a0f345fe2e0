#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the document area: the bank-slip and receipt processors.
QList<ClasseServidor> ClassesDocumentos();
