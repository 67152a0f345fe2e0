#pragma once

#include <QString>

// Rounds half away from zero at the given decimal, on the value as it reads in decimal:
// Arredondar(2, 2.345) is 2.35 and Arredondar(2, -2.345) is -2.35.
double Arredondar(int Decimais, double Valor);

double ValorNegativo(double Valor);
double ValorPositivo(double Valor);
bool NumeroPar(long long Numero);

// A displayed amount ("1.234,56") as dot-decimal text with two decimals ("1234.56"), for texts that
// other programs read. A text that is not a number raises an error.
QString ValorFormatoPonto(const QString &TextoExibido);
