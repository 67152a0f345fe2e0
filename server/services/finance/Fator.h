#pragma once

#include "platform/core/Currency.h"

#include <QString>

// A readjustment factor as the client writes it: a decimal with a point ("1.01", "1.004567"), kept
// exact so that products round the same way on every database.
class Fator {
public:
    // Refused with an AppError naming the parameter: a comma, more than 9 decimals, a value outside
    // 0 to 99, or anything that is not such a number.
    static Fator Ler(const QString &texto, const QString &nome);

    // valor × this, rounded to cents half away from zero.
    Currency aplicar(Currency valor) const;
    Fator operator*(const Fator &outro) const;

private:
    Fator(__int128 mantissa, int casas) : m_mantissa(mantissa), m_casas(casas) {}
    __int128 m_mantissa; // the digits without the point (two factors multiplied fit)
    int m_casas;       // how many of them are decimals
};
