#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>
#include <QStringList>

class ClientDataSet;

// Where a field's value comes from: the row's own data, the data set's calculation handler, or
// another data set looked up by key.
enum class FieldKind { Data, Calculated, Lookup };

// A lookup field shows resultField of the row of dataSet whose lookupKeyFields equal this row's
// keyFields ("A;B" lists, in the same order). While dataSet is closed the field is null.
struct LookupSpec {
    ClientDataSet *dataSet = nullptr;
    QString keyFields;
    QString lookupKeyFields;
    QString resultField;
};

// One field of a client data set: the packet's definition plus what the client adds to it.
struct ClientField {
    FieldDef def;
    QString displayLabel;  // empty: the name
    QString displayFormat; // "#,##0.00", "dd/mm/yyyy"; empty: the type's usual form
    FieldKind kind = FieldKind::Data;
    LookupSpec lookup;
    bool visible = true;

    const QString &name() const { return def.name; }
    QString label() const { return displayLabel.isEmpty() ? def.name : displayLabel; }

    static ClientField data(const QString &name, FieldType type, int size = 0);
    static ClientField calculated(const QString &name, FieldType type, int size = 0);
    static ClientField lookupOf(const QString &name, FieldType type, const LookupSpec &definition, int size = 0);
};

// "A;B" as its parts, blanks around each removed.
QStringList fieldNameList(const QString &names);
