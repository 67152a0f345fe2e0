#include "platform/data/ResultPacket.h"

#include "platform/data/DriverValues.h"
#include "platform/data/Reader.h"

#include <QSqlField>

QVariant cellOf(const QVariant &value, const FieldDef &field, DatabaseKind kind)
{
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

QList<FieldDef> fieldsOfResult(const QSqlRecord &record)
{
    constexpr int NotFixedDecimals = 31;
    QList<FieldDef> fields;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        FieldDef f;
        f.name = column.name();
        f.size = column.length() > 0 ? int(column.length()) : 0;
        const int scale = column.precision() > 0 ? column.precision() : 0;
        switch (column.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            f.type = FieldType::Integer;
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            f.type = scale > 0 ? FieldType::Currency : FieldType::LargeInt;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // MySQL gives a floating column 31 decimals (MariaDB 39): "not fixed", no exact decimal.
            f.type = scale > 0 && scale < NotFixedDecimals ? FieldType::Currency : FieldType::Float;
            break;
        case QMetaType::QDate:
            f.type = FieldType::Date;
            break;
        case QMetaType::QTime:
            f.type = FieldType::Time;
            break;
        case QMetaType::QDateTime:
            f.type = FieldType::DateTime;
            break;
        case QMetaType::QByteArray:
            f.type = FieldType::Blob;
            break;
        case QMetaType::Bool:
            f.type = FieldType::Boolean;
            break;
        default:
            f.type = scale > 0 ? FieldType::Currency : FieldType::String;
            break;
        }
        if (f.type == FieldType::Currency) {
            f.precision = f.size;
            f.scale = scale;
            f.size = 0;
            if (scale > 4)
                f.type = FieldType::Bcd;
        }
        fields.append(f);
    }
    return fields;
}

DataPacket readPacket(Reader &reader)
{
    DataPacket packet;
    packet.fields = fieldsOfResult(reader.record());
    while (reader.next()) {
        QVariantList row;
        row.reserve(packet.fields.size());
        for (int i = 0; i < packet.fields.size(); ++i)
            row.append(cellOf(reader.value(i), packet.fields[i], reader.kind()));
        packet.rows.append(std::move(row));
    }
    return packet;
}
