/*
 * Builds field definitions in layers: the data form sets name, type and size, and the calculated
 * and lookup forms start from it, adding the kind and the lookup, so label, format and visibility
 * keep their defaults.
 */
#include "platform/dataset/ClientField.h"

ClientField ClientField::data(const QString &name, FieldType type, int size)
{
    ClientField f;
    f.def.name = name;
    f.def.type = type;
    f.def.size = size;
    return f;
}

ClientField ClientField::calculated(const QString &name, FieldType type, int size)
{
    ClientField f = data(name, type, size);
    f.kind = FieldKind::Calculated;
    return f;
}

ClientField ClientField::lookupOf(const QString &name, FieldType type, const LookupSpec &definition, int size)
{
    ClientField f = data(name, type, size);
    f.kind = FieldKind::Lookup;
    f.lookup = definition;
    return f;
}

QStringList fieldNameList(const QString &names)
{
    QStringList list;
    for (const QString &part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // "A; ;B" still has a blank part after the split; trimmed to nothing, it is dropped here.
        if (!name.isEmpty())
            list.append(name);
    }
    return list;
}
