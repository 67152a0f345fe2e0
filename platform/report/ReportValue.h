#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Values inside report expressions: null, Boolean, whole number (qlonglong), number (double),
// amount (Currency, kept exact through sums), text, date, time, date and time. Texts for people
// are pt_BR, fixed here rather than taken from the machine's locale.
namespace report::value {

bool isNumeric(const QVariant &v);
bool isCurrency(const QVariant &v);
bool truth(const QVariant &v);

enum class Op { Add, Subtract, Multiply, Divide };
QVariant arithmetic(Op op, const QVariant &a, const QVariant &b);
QVariant negate(const QVariant &v);
// <0, 0, >0; std::nullopt when the values cannot be ordered (a null against a value)
std::optional<int> compare(const QVariant &a, const QVariant &b);

// Default text: 1234,5 / 1.234,56 for amounts / dd/mm/yyyy / "Sim" and "Não".
QString text(const QVariant &v);
// A display format: "number:N" (1.234,56 with N decimals), "currency" (R$ 1.234,56), "integer"
// (1.234), "date", "time", "shortTime", "dateTime", "upper"; empty means the default text.
// An unknown format is refused, so a typo shows at once rather than printing raw values.
QString formatted(const QVariant &v, const QString &format);
bool isKnownFormat(const QString &format);

} // namespace report::value
