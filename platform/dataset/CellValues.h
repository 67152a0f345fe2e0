#pragma once

#include "platform/packet/DataPacket.h"

#include <QVariant>

// Cell values of client data sets, held as DataPacket describes (a null cell is an invalid QVariant).

// The value as the field's type holds it. Integers must fit, decimal texts must be decimals, money
// never passes through a double unless the value given is one. Throws AppError naming the field
// when the value does not fit.
QVariant cellAsFieldType(const QVariant &value, const FieldDef &field);

// Order of two cells of one field: nulls first; texts by Portuguese collation.
int compareCells(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive = false);

// Same value: two nulls are equal, a null and a value differ.
bool cellsEqual(const QVariant &a, const QVariant &b, FieldType type);

bool isNullCell(const QVariant &value);
