#pragma once

#include "server/core/ClassesServidor.h"

// The server classes of users: presence and chat, and the notification counters.
QList<ClasseServidor> ClassesUsuarios();
