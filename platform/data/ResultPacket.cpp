/*
 * Reads a result into a packet held in memory, converting each driver value to the type its field
 * declares. readPacket describes the fields first and then passes each value with its field to
 * cellOf, so the two agree on type by position.
 */
#include "platform/data/ResultPacket.h"

#include "platform/data/DriverValues.h"
#include "platform/data/Reader.h"
#include "platform/data/ResultFields.h"

QVariant cellOf(const QVariant &value, const FieldDef &field, DatabaseKind kind)
{
    // A typed null from the driver becomes an invalid QVariant, so nulls look the same whatever
    // the field's type.
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return value.toInt();
    case FieldType::LargeInt:
        return value.toLongLong();
    case FieldType::Currency:
        return QVariant::fromValue(DriverValues::toCurrency(value, kind, field.name));
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Date:
        return value.toDate();
    case FieldType::Time:
        return value.toTime();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Blob:
        return value.toByteArray();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Memo:
        // A long text may come as bytes, which are decoded as UTF-8.
        if (value.metaType().id() == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        return value.toString();
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Bcd:
        return value.toString();
    }
    return value;
}

DataPacket readPacket(Reader &reader)
{
    DataPacket packet;
    // Described before the first row is fetched, so an empty result still yields its fields.
    packet.fields = ResultFields::of(reader.record(), reader.kind());
    while (reader.next()) {
        QVariantList row;
        row.reserve(packet.fields.size());
        for (int i = 0; i < packet.fields.size(); ++i)
            row.append(cellOf(reader.value(i), packet.fields[i], reader.kind()));
        packet.rows.append(std::move(row));
    }
    return packet;
}
