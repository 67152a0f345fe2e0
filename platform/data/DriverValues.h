#pragma once

#include "platform/core/Currency.h"
#include "platform/packet/DatabaseKind.h"

#include <QVariant>

// Conversions between the values the system works with and what Qt's SQL drivers take and give.
//
// Money. MySQL decimals travel as exact text. Qt's Firebird driver converts scaled integers
// (NUMERIC/DECIMAL columns) through a double both ways, which is exact for every amount below
// 100 billion (15 significant digits of ten-thousandths); beyond that a Firebird amount is refused
// rather than bound or read wrong.
namespace DriverValues {

// The value to bind: a Currency becomes its text with four decimals; everything else is unchanged
// (QString, integers, bool, double, QDate, QDateTime, QByteArray, null).
QVariant toDriver(const QVariant &value, DatabaseKind kind);
// toDriver of each value, in place.
void toDriver(QVariantList &values, DatabaseKind kind);

// A column's value as money, exactly. Null is zero. Decimal text with more than four significant
// decimals, or a value that is not a number, is refused (DatabaseError naming the field).
Currency toCurrency(const QVariant &value, DatabaseKind kind, const QString &fieldName);

} // namespace DriverValues
