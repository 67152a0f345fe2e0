#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the rental area: the contract's schedule and the rental events.
QList<ClasseServidor> ClassesLocacao();
