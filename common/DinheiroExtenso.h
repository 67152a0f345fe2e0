#pragma once

#include "platform/core/Currency.h"

#include <QString>

// An exact amount in words with the currency's names, as receipts and statements write it: the
// absolute value (a document states the sign in its own words), "reais" and "centavos"
// ("mil e quinhentos reais e dez centavos"); zero gives an empty text.
QString DinheiroExtenso(const Currency &valor);
