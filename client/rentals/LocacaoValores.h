#pragma once

#include "platform/core/Currency.h"

// Exact proportions of money for the rental schedules: a rent times days / 30, an owner's share of
// 33,33333 %, a fee rate. The factors are kept as a fraction and the product is rounded to cents
// once, when the line it makes is made, so that no intermediate rounding moves a cent.
class Fracao {
public:
    Fracao() = default;
    Fracao(qint64 numerador, qint64 denominador = 1);
    // A percentage as the data sets hold it (up to six decimals): 33.33333 -> 3333333 / 100000000.
    static Fracao Porcentagem(double porcento);
    // A money value as a plain factor (a bonus of 25,5 % -> 255 / 1000).
    static Fracao DeValor(Currency valor);

    Fracao operator*(const Fracao &o) const;
    Fracao operator-(const Fracao &o) const;
    bool Positiva() const { return m_num > 0; }
    bool Zero() const { return m_num == 0; }

    // valor × this, rounded half away from zero to cents.
    Currency Aplicar(Currency valor) const;

private:
    Fracao(__int128 numerador, __int128 denominador, bool);
    __int128 m_num = 0;
    __int128 m_den = 1;
};

// The equal parts of a total in `partes` lines, the last one taking what the rounding of the others
// left (1.000,00 in three: 333,33, 333,33, 333,34). partes of 1 or more.
Currency ParteIgual(Currency total, int partes, int indice);
