#pragma once

#include "common/DecimalExato.h"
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
    Currency aplicar(Currency valor) const { return (DecimalExato::deCurrency(valor) * m_valor).centavos(); }
    Fator operator*(const Fator &outro) const { return Fator(m_valor * outro.m_valor); }

private:
    explicit Fator(const DecimalExato &valor) : m_valor(valor) {}
    DecimalExato m_valor;
};
