#pragma once

#include "platform/packet/DataPacket.h"
#include "platform/packet/DatabaseKind.h"

#include <QSqlRecord>
#include <QVariant>

class Reader;

// What a statement's rows become on the wire: a packet whose fields describe the result's columns.

// A driver's value as the field's type holds it in a packet (see DataPacket.h).
QVariant cellOf(const QVariant &value, const FieldDef &field, DatabaseKind kind);

// The fields of a result read without declared fields (a reader, or a provider that runs whatever
// statement the client sends). Exact decimals of up to four places travel as money, so an amount
// reaches the client alike from both databases; wider ones as exact decimal text.
QList<FieldDef> fieldsOfResult(const QSqlRecord &record);

// Every remaining row of the reader, with the fields of its columns.
DataPacket readPacket(Reader &reader);
