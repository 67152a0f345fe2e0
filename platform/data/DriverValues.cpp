#include "platform/data/DriverValues.h"

#include "platform/data/DatabaseError.h"


namespace {

// 15 significant digits of ten-thousandths: what survives the driver's double both ways.
constexpr qint64 firebirdExactLimit = 1'000'000'000'000'000;

bool withinFirebirdExactRange(Currency value)
{
    return value.raw() > -firebirdExactLimit && value.raw() < firebirdExactLimit;
}

DatabaseError outOfRange(const QString &what)
{
    return DatabaseError(
        QStringLiteral("O valor de %1 está fora da faixa que o banco de dados guarda com exatidão.")
            .arg(what));
}

// "1.123400" -> "1.1234": a decimal column of larger scale holds money when its extra digits are 0.
QStringView withoutTrailingFractionZeros(QStringView text)
{
    if (!text.contains(u'.') || text.contains(u'e', Qt::CaseInsensitive))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

std::optional<Currency> fromDriverText(QStringView text, DatabaseKind kind)
{
    if (const auto exact = Currency::fromInvariantText(withoutTrailingFractionZeros(text)))
        return exact;
    if (kind != DatabaseKind::Firebird)
        return std::nullopt;
    // The Firebird driver writes the double it made of the scaled integer ("0.29000000000000004",
    // "1e-04"); its shortest decimal form is the stored amount.
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? Currency::fromDouble(number) : std::nullopt;
}

} // namespace

namespace DriverValues {

QVariant toDriver(const QVariant &value, DatabaseKind kind)
{
    if (value.metaType() != QMetaType::fromType<Currency>())
        return value;
    const Currency amount = value.value<Currency>();
    if (kind != DatabaseKind::Firebird)
        return amount.toInvariantText(4);
    if (!withinFirebirdExactRange(amount))
        throw outOfRange(amount.toInvariantText(4));
    // The Firebird driver binds the amount's scaled integer itself: no text to make and parse. A
    // null amount is its zero, as on MySQL.
    return value.isNull() ? QVariant::fromValue(amount) : value;
}

void toDriver(QVariantList &values, DatabaseKind kind)
{
    // Read through at() first: the list is often shared with the caller's, and writing would copy it
    // (a Firebird amount mostly stays as it is, and then the list is only read).
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values.at(i).metaType() == QMetaType::fromType<Currency>()) {
            QVariant bound = toDriver(values.at(i), kind);
            if (kind != DatabaseKind::Firebird || values.at(i).isNull())
                values[i] = std::move(bound);
        }
}

Currency toCurrency(const QVariant &value, DatabaseKind kind, const QString &fieldName)
{
    if (value.isNull())
        return Currency();
    std::optional<Currency> amount;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        amount = Currency::fromUnits(value.toLongLong());
        break;
    case QMetaType::Double:
        amount = Currency::fromDouble(value.toDouble());
        break;
    case QMetaType::QString:
        amount = fromDriverText(*static_cast<const QString *>(value.constData()), kind);
        break;
    default:
        if (value.metaType() == QMetaType::fromType<Currency>())
            amount = value.value<Currency>();
        break;
    }
    if (!amount)
        throw DatabaseError(QStringLiteral("O campo %1 não contém um valor monetário: \"%2\".")
                                .arg(fieldName, value.toString()));
    if (kind == DatabaseKind::Firebird && !withinFirebirdExactRange(*amount))
        throw outOfRange(QStringLiteral("campo ") + fieldName);
    return *amount;
}

} // namespace DriverValues
