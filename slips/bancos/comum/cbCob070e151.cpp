/*
 * Computes weighted digit sums and the two check digits built on them. The order matters: the
 * remainder for the second digit is taken over a key that already ends in its first digit.
 */
#include "slips/bancos/comum/cbCob070e151.h"

#include "slips/cbRotinas.h"

namespace {

int produto(QChar digito, QChar peso, bool menos9)
{
    const int p = int(ConverterInteiro(QStringView(&digito, 1))) * (peso.unicode() - u'0');
    return menos9 && p > 9 ? p - 9 : p;
}

} // namespace

int SomaPesosDaEsquerda(QStringView digitos, QStringView pesos, bool menos9)
{
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += produto(digitos[i], pesos[i % pesos.size()], menos9);
    return soma;
}

int SomaPesosDaDireita(QStringView digitos, QStringView pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += produto(digitos[digitos.size() - 1 - i], pesos[i % pesos.size()], false);
    return soma;
}

int PrimeiroDigitoAsbace(QStringView chave)
{
    // For "59", 5 x 2 = 10 counts as 1 and 9 x 1 = 9, so the sum is 10 and the digit 0.
    const int resto = SomaPesosDaEsquerda(chave, u"21", true) % 10;
    return resto == 0 ? 0 : 10 - resto;
}

int RestoSegundoDigitoAsbace(QStringView chaveComPrimeiroDigito)
{
    return SomaPesosDaEsquerda(chaveComPrimeiroDigito, u"765432", false) % 11;
}
