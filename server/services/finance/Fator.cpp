#include "server/services/finance/Fator.h"

#include "platform/core/Errors.h"

#include <QRegularExpression>

namespace {

constexpr int CasasMaximas = 9;

__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Fator Fator::Ler(const QString &texto, const QString &nome)
{
    const QString t = texto.trimmed();
    if (t.contains(u','))
        throw AppError(QStringLiteral("O fator %1 \"%2\" deve ser escrito com ponto decimal, não vírgula.").arg(nome, texto));
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,2})(?:\\.([0-9]{1,%1}))?$").arg(CasasMaximas));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        throw AppError(QStringLiteral("O fator %1 \"%2\" não é um número válido (de 0 a 99, até %3 casas decimais).")
                           .arg(nome, texto)
                           .arg(CasasMaximas));
    const QString decimais = m.captured(2);
    return Fator(__int128((m.captured(1) + decimais).toLongLong()), int(decimais.size()));
}

Fator Fator::operator*(const Fator &outro) const
{
    return Fator(m_mantissa * outro.m_mantissa, m_casas + outro.m_casas);
}

Currency Fator::aplicar(Currency valor) const
{
    // valor in ten-thousandths × mantissa / 10^casas, then to cents: / 100.
    const __int128 numerador = __int128(valor.raw()) * m_mantissa;
    const __int128 divisor = potencia10(m_casas) * 100;
    __int128 centavos = numerador / divisor;
    const __int128 resto = numerador % divisor;
    if ((resto < 0 ? -resto : resto) * 2 >= divisor)
        centavos += numerador < 0 ? -1 : 1;
    return Currency::fromCents(qint64(centavos));
}
