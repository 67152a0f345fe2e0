#pragma once

// The exact decimal moved to common/, where the server's settlement computes the same shares; the
// finance callers keep including it from here.
#include "common/DecimalExato.h"
