#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the property catalogue.
QList<ClasseServidor> ClassesImoveis();
