#include "Numeros.h"

#include "platform/core/DecimalRounding.h"

#include <cmath>

double Arredondar(int Decimais, double Valor)
{
    return roundHalfAwayFromZero(Valor, Decimais);
}

double ValorNegativo(double Valor)
{
    return -std::fabs(Valor);
}

double ValorPositivo(double Valor)
{
    return std::fabs(Valor);
}

bool NumeroPar(long long Numero)
{
    return Numero % 2 == 0;
}
