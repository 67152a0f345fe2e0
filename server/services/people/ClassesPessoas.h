#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the people registers: records, brokers, leads, channels and owners.
QList<ClasseServidor> ClassesPessoas();
