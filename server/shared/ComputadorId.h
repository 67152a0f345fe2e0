#pragma once

#include <QtGlobal>

// A number that identifies this computer for the automatic login: the same on every run, positive,
// derived from the system's machine id (the host name when the system has none).
qint32 ComputadorIdentificador();
