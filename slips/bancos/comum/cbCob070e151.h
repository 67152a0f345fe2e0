#pragma once

#include <QString>
#include <QStringView>

// What banks 070 and 151 compute alike for the two check digits of their 23-digit keys. Each bank
// keeps its own rule for a second-digit remainder of 1 (151 raises the first digit and applies its
// whole rule again; 070 raises it once and takes 11 minus the new remainder).

// The digits times the weights of `pesos`, taken from the LEFT and repeated; with `menos9`, a
// product above 9 counts as the product minus 9. A character that is not a digit raises
// SlipConversionError.
int SomaPesosDaEsquerda(QStringView digitos, QStringView pesos, bool menos9);
// The same with the weights taken from the RIGHT.
int SomaPesosDaDireita(QStringView digitos, QStringView pesos);

// First digit of a key: weights 2, 1, 2, 1... from the left, products above 9 minus 9; 10 minus the
// sum modulo 10, 0 when the sum is a multiple of 10.
int PrimeiroDigitoAsbace(QStringView chave);
// Remainder by 11 of the key and its first digit weighed 7, 6, 5, 4, 3, 2... from the left.
int RestoSegundoDigitoAsbace(QStringView chaveComPrimeiroDigito);
