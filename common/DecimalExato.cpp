/*
 * Keeps a number as an integer, m_digitos, and a count of decimal places, m_casas, so 12.34 is
 * 1234 with 2. Variants, doubles and text are brought to this form, the operations work on the
 * integers and round half away from zero when digits must go, and the last methods give Currency,
 * double or text. Intermediate values live in 128 bits, about 38 digits, which is what the limits
 * on digits guard.
 */
#include "common/DecimalExato.h"

#include "platform/core/BrFormat.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int CasasMaximas = 20;

__int128 potencia10(int n)
{
    // n must not pass 38, the largest power of ten that fits; zero or less gives 1.
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n / 10^casas rounded half away from zero.
__int128 dividirArredondando(__int128 n, int casas)
{
    if (casas <= 0)
        return n * potencia10(-casas);
    const __int128 d = potencia10(casas);
    __int128 q = n / d;
    // The remainder has the sign of n, so the test uses its size: -125 with one digit to drop
    // gives q -12 and r -5, then -13.
    const __int128 r = n % d;
    if ((r < 0 ? -r : r) * 2 >= d)
        q += n < 0 ? -1 : 1;
    return q;
}

} // namespace

std::optional<DecimalExato> DecimalExato::lerDigitos(bool negativo, const QString &inteiro, const QString &fracao)
{
    // The 30 digits include leading zeros. One side may be empty: "" and "5" read as 0.5.
    if (inteiro.size() + fracao.size() > 30 || (inteiro.isEmpty() && fracao.isEmpty()))
        return std::nullopt;
    __int128 n = 0;
    for (const QChar c : inteiro + fracao) {
        if (!c.isDigit())
            return std::nullopt;
        n = n * 10 + c.digitValue();
    }
    return DecimalExato(negativo ? -n : n, int(fracao.size()));
}

void DecimalExato::limitar()
{
    if (m_casas > CasasMaximas) {
        m_digitos = dividirArredondando(m_digitos, m_casas - CasasMaximas);
        m_casas = CasasMaximas;
    }
    // Runs after the rounding, which may itself leave zeros at the end. 1.50 becomes 15 with 1
    // place; the zeros of a whole number stay.
    while (m_casas > 0 && m_digitos % 10 == 0) {
        m_digitos /= 10;
        --m_casas;
    }
}

DecimalExato DecimalExato::deVariant(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Currency and text are taken first, so that they do not pass through a binary fraction.
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return deCurrency(valor.value<Currency>());
    if (valor.metaType().id() == QMetaType::QString)
        return deTexto(valor.toString()).value_or(DecimalExato());
    return deDouble(valor.toDouble());
}

DecimalExato DecimalExato::deDouble(double valor)
{
    if (!std::isfinite(valor))
        return {};
    // The shortest text that reads back as the same double.
    const QString texto = QString::number(valor, 'g', QLocale::FloatingPointShortest);
    const qsizetype e = texto.indexOf(QLatin1Char('e'));
    const QString mantissa = e < 0 ? texto : texto.left(e);
    const int expoente = e < 0 ? 0 : texto.mid(e + 1).toInt();
    const bool negativo = mantissa.startsWith(QLatin1Char('-'));
    const QString semSinal = negativo ? mantissa.mid(1) : mantissa;
    const qsizetype ponto = semSinal.indexOf(QLatin1Char('.'));
    std::optional<DecimalExato> d = lerDigitos(negativo, ponto < 0 ? semSinal : semSinal.left(ponto), ponto < 0 ? QString() : semSinal.mid(ponto + 1));
    if (!d)
        return {};
    // A positive exponent scales the number up; a negative one adds places: 1.5e-7 is 15 with 1 +
    // 7 = 8.
    if (expoente >= 0)
        return *d * DecimalExato(potencia10(expoente), 0);
    return DecimalExato(d->m_digitos, d->m_casas - expoente);
}

std::optional<DecimalExato> DecimalExato::deTexto(QStringView texto)
{
    const QString t = texto.trimmed().toString();
    // A point without a comma is the decimal mark, so "1.234" is a little over one. "1.234.567"
    // leaves a point in the fraction, which lerDigitos refuses.
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(','))) {
        const bool negativo = t.startsWith(QLatin1Char('-'));
        const QString semSinal = negativo || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
        const qsizetype ponto = semSinal.indexOf(QLatin1Char('.'));
        return lerDigitos(negativo, semSinal.left(ponto), semSinal.mid(ponto + 1));
    }
    const std::optional<BrFormat::NumberDigits> partes = BrFormat::splitNumber(t);
    if (!partes)
        return std::nullopt;
    return lerDigitos(partes->negative, partes->whole, partes->fraction);
}

DecimalExato DecimalExato::operator+(const DecimalExato &o) const
{
    const int casas = qMax(m_casas, o.m_casas);
    // 1.5 + 0.25 becomes 150 + 25 = 175 with 2 places.
    return DecimalExato(m_digitos * potencia10(casas - m_casas) + o.m_digitos * potencia10(casas - o.m_casas), casas);
}

DecimalExato DecimalExato::operator*(const DecimalExato &o) const
{
    // Cut both to what the product can hold before multiplying (38 digits).
    DecimalExato a = *this;
    DecimalExato b = o;
    const auto digitos = [](__int128 v) {
        int n = 0;
        for (v = v < 0 ? -v : v; v > 0; v /= 10)
            ++n;
        return n;
    };
    // Each round gives up the last place of the factor that has more of them. A product has at
    // most as many digits as both factors together, so 36 fits; the loop also ends when no places
    // are left.
    while (digitos(a.m_digitos) + digitos(b.m_digitos) > 36 && (a.m_casas > 0 || b.m_casas > 0)) {
        DecimalExato &maior = a.m_casas >= b.m_casas ? a : b;
        maior.m_digitos = dividirArredondando(maior.m_digitos, 1);
        --maior.m_casas;
    }
    return DecimalExato(a.m_digitos * b.m_digitos, a.m_casas + b.m_casas);
}

DecimalExato DecimalExato::arredondado(int casas) const
{
    if (casas >= m_casas)
        return *this;
    return DecimalExato(dividirArredondando(m_digitos, m_casas - casas), casas);
}

DecimalExato DecimalExato::divididoPor(const DecimalExato &divisor, int casas) const
{
    if (divisor.zero())
        throw std::domain_error("divisão por zero");
    // a/10^ca ÷ b/10^cb = (a × 10^(cb − ca + casas + 1) / b) / 10^(casas + 1).
    const int escala = divisor.m_casas - m_casas + casas + 1;
    __int128 numerador = m_digitos;
    __int128 denominador = divisor.m_digitos;
    // When the dividend has places to spare, the divisor is scaled instead, so no digit is cut
    // early: 1.23456 / 1 to 2 places is 123456 / 100.
    if (escala >= 0)
        numerador *= potencia10(escala);
    else
        denominador *= potencia10(-escala);
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    // The quotient truncated with one digit more than asked: half away from zero on that digit.
    const __int128 q = numerador / denominador;
    __int128 inteiro = q / 10;
    // 2 / 3 to 2 places: 2000 / 3 = 666 splits into 66 and 6, giving 0.67. Digits past this one
    // cannot change the rounding.
    const __int128 guarda = q % 10;
    if (guarda >= 5)
        ++inteiro;
    else if (guarda <= -5)
        --inteiro;
    return DecimalExato(inteiro, casas);
}

Currency DecimalExato::centavos() const
{
    const DecimalExato d = arredondado(2);
    // The raw value counts ten-thousandths: 12.345 rounds to 12.35 and becomes 123500. It must fit
    // in 64 bits.
    return Currency::fromRaw(qint64(d.m_digitos * potencia10(4 - d.m_casas)));
}

Currency DecimalExato::paraCurrency() const
{
    const DecimalExato d = arredondado(4);
    return Currency::fromRaw(qint64(d.m_digitos * potencia10(4 - d.m_casas)));
}

double DecimalExato::paraDouble() const
{
    return texto(true).toDouble();
}

QString DecimalExato::texto(bool ponto) const
{
    const bool negativo = m_digitos < 0;
    __int128 v = negativo ? -m_digitos : m_digitos;
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v > 0);
    // Zeros are added until a whole digit stands before the places: 5 with 2 places grows to "005"
    // and reads "0,05".
    while (digitos.size() <= m_casas)
        digitos.prepend(QLatin1Char('0'));
    QString saida = digitos.left(digitos.size() - m_casas);
    if (m_casas > 0)
        saida += (ponto ? QLatin1Char('.') : QLatin1Char(',')) + digitos.right(m_casas);
    return negativo ? QLatin1Char('-') + saida : saida;
}
