#include "common/Numeros.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/core/DecimalRounding.h"
#include "platform/core/Errors.h"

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
    const std::optional<double> numero = BrFormat::parseNumber(TextoExibido);
    const std::optional<Currency> valor = numero ? Currency::fromDouble(*numero) : std::nullopt;
    if (!valor)
        throw AppError(QStringLiteral("O valor \"") + TextoExibido + QStringLiteral("\" não é um número válido."));
    return valor->toInvariantText(2);
}
