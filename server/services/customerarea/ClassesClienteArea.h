#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the web customer area.
QList<ClasseServidor> ClassesClienteArea();
