#pragma once

#include <QtGlobal>

// Rounding of doubles in decimal: the value is taken as its shortest round-trip decimal text
// (2.345 is 2.345, not 2.34499999...) and rounded half away from zero, never through the
// machine's locale or binary truncation.
double roundHalfAwayFromZero(double value, int decimals);

// The same rounding, giving the result as a scaled whole number (value * 10^decimals).
// Returns false when the result does not fit in 64 bits or the value is not finite.
bool roundToScaled(double value, int decimals, qint64 &scaled);
