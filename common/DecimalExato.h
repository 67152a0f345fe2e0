#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

// A decimal number kept exact: its digits and how many of them are decimals. Rates typed into the
// registers arrive as doubles and come in through their shortest text (0,033 is 33/1000, not the
// binary value nearest it); money through its ten-thousandths. Sums and products are exact, so a
// formula rounds once, at its end: 10 % of 128,45 is 12,845 and gives 12,85.
//
//   const DecimalExato juros = DecimalExato::deCurrency(base) * DecimalExato::deDouble(taxaDia) * dias;
//   parcela.JUROS = juros.porcento().centavos();
class DecimalExato {
public:
    DecimalExato() = default;
    static DecimalExato deInteiro(qint64 valor) { return DecimalExato(valor, 0); }
    // The double's shortest round-trip text; not finite gives 0.
    static DecimalExato deDouble(double valor);
    static DecimalExato deCurrency(Currency valor) { return DecimalExato(valor.raw(), 4); }
    // A field's value as the data sets give it: money columns (DECIMAL) arrive as Currency, rates
    // typed as DOUBLE as doubles; text is read as deTexto reads it. Null, or anything else, gives 0.
    static DecimalExato deVariant(const QVariant &valor);
    // "0,5", "-1.234,56" (pt_BR) or "0.5" when the text has a point and no comma; nullopt otherwise.
    static std::optional<DecimalExato> deTexto(QStringView texto);

    DecimalExato operator+(const DecimalExato &o) const;
    DecimalExato operator-(const DecimalExato &o) const { return *this + (-o); }
    DecimalExato operator-() const { return DecimalExato(-m_digitos, m_casas); }
    DecimalExato operator*(const DecimalExato &o) const;
    DecimalExato operator*(qint64 n) const { return *this * deInteiro(n); }
    // Divided by 100, exactly.
    DecimalExato porcento() const { return DecimalExato(m_digitos, m_casas + 2); }
    bool negativo() const { return m_digitos < 0; }
    bool zero() const { return m_digitos == 0; }
    bool operator==(const DecimalExato &o) const { return (*this - o).zero(); }
    bool operator<(const DecimalExato &o) const { return (*this - o).negativo(); }

    // Rounded half away from zero to that many decimals.
    DecimalExato arredondado(int casas) const;
    // This divided by a divisor that is not zero, rounded half away from zero to that many decimals
    // (an adjustment undone: the value over its factor).
    DecimalExato divididoPor(const DecimalExato &divisor, int casas) const;
    Currency centavos() const;
    // Rounded to the ten-thousandths money keeps (a share before its tax is computed).
    Currency paraCurrency() const;
    double paraDouble() const;
    // "1029,2137" with every decimal it holds (trailing zeros dropped), point when asked for.
    QString texto(bool ponto = false) const;

private:
    DecimalExato(__int128 digitos, int casas) : m_digitos(digitos), m_casas(casas) { limitar(); }
    static std::optional<DecimalExato> lerDigitos(bool negativo, const QString &inteiro, const QString &fracao);
    // Products of long rates grow their decimals: past 20 the rest is rounded off, far below a cent.
    void limitar();

    __int128 m_digitos = 0;
    int m_casas = 0;
};
