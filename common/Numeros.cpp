/*
 * Rounding, sign and parity helpers, and the conversion of a displayed amount to dot-decimal text,
 * done on the digits as characters and never through a double.
 */
#include "common/Numeros.h"

#include "platform/core/BrFormat.h"
#include "platform/core/DecimalRounding.h"
#include "platform/core/Errors.h"

#include <algorithm>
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

QString ValorFormatoPonto(const QString &TextoExibido)
{
    const std::optional<BrFormat::NumberDigits> numero = BrFormat::splitNumber(TextoExibido);
    if (!numero)
        throw AppError(QStringLiteral("O valor \"") + TextoExibido + QStringLiteral("\" não é um número válido."));
    // On the digits themselves, so the amount is exact at any size: cents, rounded half away from zero.
    QString digitos = numero->whole + (numero->fraction + QStringLiteral("00")).left(2);
    // The third decimal alone decides the rounding, and the carry runs left through the nines:
    // "9,995" starts as 999, becomes 000 and gains a leading 1, giving "10.00".
    if (numero->fraction.size() > 2 && numero->fraction[2] >= u'5') {
        qsizetype i = digitos.size() - 1;
        for (; i >= 0 && digitos[i] == u'9'; --i)
            digitos[i] = u'0';
        if (i < 0)
            digitos.prepend(u'1');
        else
            digitos[i] = QChar(digitos[i].unicode() + 1);
    }
    // At least three digits stay, so that an amount below one keeps its zero before the point, as
    // in "0.05".
    while (digitos.size() > 3 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    digitos = digitos.rightJustified(3, u'0');
    // A small negative such as "-0,001" rounds to zero and must not come out as "-0.00".
    const bool zero = std::all_of(digitos.cbegin(), digitos.cend(), [](QChar c) { return c == u'0'; });
    return (numero->negative && !zero ? QStringLiteral("-") : QString()) + digitos.left(digitos.size() - 2) + u'.'
           + digitos.right(2);
}
