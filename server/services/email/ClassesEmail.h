#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of the e-mail area.
QList<ClasseServidor> ClassesEmail();
