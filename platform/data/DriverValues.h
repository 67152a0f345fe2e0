#pragma once

#include "platform/core/Currency.h"
#include "platform/packet/DatabaseKind.h"

#include <QVariant>

// Conversions between the values the system works with and what Qt's SQL drivers take and give.
//
// Money. MySQL decimals travel as exact text. Firebird amounts go to its driver as they are, which
// binds their scaled integer (ten-thousandths) and lets the engine scale it to the column; a column
// read may have come through a double, which is exact for every amount below 100 billion (15
// significant digits of ten-thousandths); beyond that a Firebird amount is refused rather than bound
// or read wrong.
namespace DriverValues {

// The value to bind: a Currency becomes its text with four decimals on MySQL and stays a Currency
// (checked against the exact range) on Firebird; everything else is unchanged (QString, integers,
// bool, double, QDate, QDateTime, QByteArray, null).
QVariant toDriver(const QVariant &value, DatabaseKind kind);
// toDriver of each value, in place.
void toDriver(QVariantList &values, DatabaseKind kind);

// A column's value as money, exactly. Null is zero. Decimal text with more than four significant
// decimals, or a value that is not a number, is refused (DatabaseError naming the field).
Currency toCurrency(const QVariant &value, DatabaseKind kind, const QString &fieldName);

} // namespace DriverValues
