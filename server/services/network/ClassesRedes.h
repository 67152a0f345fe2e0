#pragma once

#include "server/core/ClassesServidor.h"

// The partner networks' server classes: the network methods and the network's data module.
QList<ClasseServidor> ClassesRedes();
