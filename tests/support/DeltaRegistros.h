#pragma once

#include "platform/packet/Delta.h"

#include <QVariantMap>

// A change record as a client data set sends it: `antigos` as the row was read (empty values for
// an insert), the named fields set to the values, every other field unchanged. An unknown field
// name fails the test.
DeltaRecord DeltaRegistro(DeltaKind tipo, const Delta &delta, const QVariantList &antigos, const QVariantMap &valores);
