#pragma once

#include "platform/packet/DataPacket.h"
#include "platform/packet/DatabaseKind.h"

#include <QVariant>

class Reader;

// What a statement's rows become on the wire: a packet whose fields describe the result's columns.

// A driver's value as the field's type holds it in a packet (see DataPacket.h).
QVariant cellOf(const QVariant &value, const FieldDef &field, DatabaseKind kind);

// Every remaining row of the reader, with the fields of its columns as ResultFields describes them.
DataPacket readPacket(Reader &reader);
