/*
 * Keeps money proportions as reduced fractions in 128-bit integers and rounds to cents only in
 * Aplicar. Products and differences go back through the reducing constructor, which also keeps the
 * denominator from being negative, as the rounding helper requires.
 */
#include "client/rentals/LocacaoValores.h"

#include "platform/core/DecimalRounding.h"

#include <numeric>

namespace {

__int128 mdc(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r < 0 ? -r : r;
    }
    // Only 0 with 0 ends in zero; answering 1 keeps the caller's division by it defined.
    return a == 0 ? 1 : a;
}

// n / d rounded half away from zero to a whole number (d > 0).
qint64 dividirArredondando(__int128 n, __int128 d)
{
    const bool negativo = n < 0;
    if (negativo)
        n = -n;
    __int128 q = n / d;
    // The sign is already off, so halves move away from zero: 5 / 2 leaves 1, doubled is 2 >= 2,
    // giving 3, and -5 / 2 gives -3.
    if ((n % d) * 2 >= d)
        ++q;
    return qint64(negativo ? -q : q);
}

} // namespace

Fracao::Fracao(qint64 numerador, qint64 denominador) : Fracao(__int128(numerador), __int128(denominador), true)
{
}

Fracao::Fracao(__int128 numerador, __int128 denominador, bool)
{
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    const __int128 g = mdc(numerador, denominador);
    m_num = numerador / g;
    m_den = denominador / g;
}

Fracao Fracao::Porcentagem(double porcento)
{
    qint64 escalado = 0;
    // A percentage that roundToScaled refuses becomes the factor 0.
    if (!roundToScaled(porcento, 6, escalado))
        escalado = 0;
    return Fracao(__int128(escalado), __int128(100000000), true);
}

Fracao Fracao::DeValor(Currency valor)
{
    return Fracao(__int128(valor.raw()), __int128(Currency::Scale), true);
}

Fracao Fracao::operator*(const Fracao &o) const
{
    return Fracao(m_num * o.m_num, m_den * o.m_den, true);
}

Fracao Fracao::operator-(const Fracao &o) const
{
    return Fracao(m_num * o.m_den - o.m_num * m_den, m_den * o.m_den, true);
}

Currency Fracao::Aplicar(Currency valor) const
{
    // raw is in ten-thousandths; cents = raw × num / (den × 100).
    return Currency::fromCents(dividirArredondando(__int128(valor.raw()) * m_num, m_den * 100));
}

Currency ParteIgual(Currency total, int partes, int indice)
{
    const Currency parte = Fracao(1, partes).Aplicar(total);
    // indice counts from 1; the line numbered partes takes the remainder.
    return indice < partes ? parte : total - parte * qint64(partes - 1);
}
