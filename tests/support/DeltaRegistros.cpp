/*
 * Builds change records for tests, starting with every field unchanged and then marking the named
 * ones.
 */
#include "tests/support/DeltaRegistros.h"

#include <gtest/gtest.h>

DeltaRecord DeltaRegistro(DeltaKind tipo, const Delta &delta, const QVariantList &antigos, const QVariantMap &valores)
{
    DeltaRecord r{tipo, antigos, QVariantList(delta.fields.size()), QList<bool>(delta.fields.size(), true)};
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        const int i = delta.fieldIndex(it.key());
        if (i < 0) {
            ADD_FAILURE() << "no field " << it.key().toStdString();
            // Skipping keeps the index -1 away from the lists, and the remaining fields are still
            // set.
            continue;
        }
        r.newValues[i] = it.value();
        r.unchanged[i] = false;
    }
    return r;
}
