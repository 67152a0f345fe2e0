#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// Money as a 64-bit whole number of ten-thousandths. Sums and differences are exact; products and
// quotients are rounded back to ten-thousandths. Rounding to cents is done only by roundedToCents(),
// in the mode the caller names.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    enum class Rounding {
        HalfAwayFromZero, // 2,345 -> 2,35 and -2,345 -> -2,35
        HalfEven,         // 2,345 -> 2,34; 2,355 -> 2,36
        TowardZero,       // cuts the extra digits
    };

    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    static constexpr Currency fromUnits(qint64 units) { return Currency(units * Scale); }
    // The double's shortest decimal text rounded half away from zero to ten-thousandths.
    // Values out of range or not finite give std::nullopt.
    static std::optional<Currency> fromDouble(double value);
    // "1234.56", "-0.5", "1234" (invariant form, point as decimal separator, at most four decimals).
    static std::optional<Currency> fromInvariantText(QStringView text);
    // "1.234,56", "1234,56", "-1,5", "R$ 1.234,56" (pt_BR form; thousands points are optional).
    static std::optional<Currency> fromBrText(QStringView text);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Whole cents after rounding half away from zero.
    qint64 toCents() const { return roundedToCents().m_raw / 100; }

    Currency roundedToCents(Rounding mode = Rounding::HalfAwayFromZero) const;
    Currency roundedTo(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;

    // "1.234,56"; decimals 0 to 4 (rounded half away from zero), thousands points optional.
    QString toBrText(int decimals = 2, bool thousands = true) const;
    // "R$ 1.234,56"
    QString toBrMoney() const;
    // "1234.56" with the given decimals (rounded half away from zero).
    QString toInvariantText(int decimals = 2) const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator+(Currency o) const { return Currency(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return Currency(m_raw - o.m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr Currency operator*(qint64 n) const { return Currency(m_raw * n); }
    // Products and quotients are rounded half away from zero to ten-thousandths.
    Currency operator*(Currency o) const;
    Currency operator*(double factor) const;
    Currency operator/(Currency o) const;
    Currency operator/(qint64 n) const;
    Currency operator/(double divisor) const;
    double ratio(Currency divisor) const { return double(m_raw) / double(divisor.m_raw); }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}
    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
