#include "platform/packet/DataPacket.h"

#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <QCborMap>

namespace {

constexpr std::pair<FieldType, const char *> TypeNames[] = {
    {FieldType::Integer, "Integer"}, {FieldType::LargeInt, "LargeInt"}, {FieldType::SmallInt, "SmallInt"},
    {FieldType::String, "String"}, {FieldType::FixedString, "FixedString"}, {FieldType::Currency, "Currency"},
    {FieldType::Bcd, "Bcd"}, {FieldType::Float, "Float"}, {FieldType::Date, "Date"}, {FieldType::Time, "Time"},
    {FieldType::DateTime, "DateTime"}, {FieldType::Memo, "Memo"}, {FieldType::Blob, "Blob"},
    {FieldType::Boolean, "Boolean"},
};

FieldType fieldTypeFromName(const QString &name)
{
    for (const auto &[type, text] : TypeNames)
        if (name == QLatin1String(text))
            return type;
    throw AppError(QStringLiteral("Tipo de campo desconhecido no pacote de dados: %1").arg(name));
}

[[noreturn]] void cellMismatch(const FieldDef &field)
{
    throw AppError(QStringLiteral("Valor inválido para o campo %1 (%2) no pacote de dados.")
                       .arg(field.name, fieldTypeName(field.type)));
}

QCborValue cellToCbor(const FieldDef &field, const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return QCborValue(QCborValue::Null);
    bool ok = true;
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt: {
        const qlonglong v = cell.toLongLong(&ok);
        if (!ok)
            cellMismatch(field);
        return QCborValue(qint64(v));
    }
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
    case FieldType::Bcd:
        return QCborValue(cell.toString());
    case FieldType::Currency:
        if (cell.metaType() != QMetaType::fromType<Currency>())
            cellMismatch(field);
        return ValueCodec<Currency>::toCbor(cell.value<Currency>());
    case FieldType::Float: {
        const double v = cell.toDouble(&ok);
        if (!ok)
            cellMismatch(field);
        return QCborValue(v);
    }
    case FieldType::Date:
        return ValueCodec<QDate>::toCbor(cell.toDate());
    case FieldType::Time:
        return QCborValue(cell.toTime().toString(Qt::ISODateWithMs));
    case FieldType::DateTime:
        return ValueCodec<QDateTime>::toCbor(cell.toDateTime());
    case FieldType::Blob:
        return QCborValue(cell.toByteArray());
    case FieldType::Boolean:
        return QCborValue(cell.toBool());
    }
    cellMismatch(field);
}

QVariant cellFromCbor(const FieldDef &field, const QCborValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return ValueCodec<qint32>::fromCbor(value);
    case FieldType::LargeInt:
        return qlonglong(ValueCodec<qint64>::fromCbor(value));
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
    case FieldType::Bcd:
        return ValueCodec<QString>::fromCbor(value);
    case FieldType::Currency:
        return QVariant::fromValue(ValueCodec<Currency>::fromCbor(value));
    case FieldType::Float:
        return ValueCodec<double>::fromCbor(value);
    case FieldType::Date:
        return ValueCodec<QDate>::fromCbor(value);
    case FieldType::Time: {
        const QTime t = QTime::fromString(ValueCodec<QString>::fromCbor(value), Qt::ISODateWithMs);
        if (!t.isValid())
            cellMismatch(field);
        return t;
    }
    case FieldType::DateTime:
        return ValueCodec<QDateTime>::fromCbor(value);
    case FieldType::Blob:
        return ValueCodec<QByteArray>::fromCbor(value);
    case FieldType::Boolean:
        return ValueCodec<bool>::fromCbor(value);
    }
    cellMismatch(field);
}

nlohmann::ordered_json cellToJson(const FieldDef &field, const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return nullptr;
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
        return cell.toLongLong();
    case FieldType::Currency:
        return ValueCodec<Currency>::toJson(cell.value<Currency>());
    case FieldType::Float:
        return cell.toDouble();
    case FieldType::Date:
        return ValueCodec<QDate>::toJson(cell.toDate());
    case FieldType::DateTime:
        return ValueCodec<QDateTime>::toJson(cell.toDateTime());
    case FieldType::Time:
        return cell.toTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
    case FieldType::Blob:
        return ValueCodec<QByteArray>::toJson(cell.toByteArray());
    case FieldType::Boolean:
        return cell.toBool();
    default:
        return cell.toString().toStdString();
    }
}

QVariant cellFromJson(const FieldDef &field, const nlohmann::ordered_json &value)
{
    if (value.is_null())
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return ValueCodec<qint32>::fromJson(value);
    case FieldType::LargeInt:
        return qlonglong(ValueCodec<qint64>::fromJson(value));
    case FieldType::Currency:
        return QVariant::fromValue(ValueCodec<Currency>::fromJson(value));
    case FieldType::Float:
        return ValueCodec<double>::fromJson(value);
    case FieldType::Date:
        return ValueCodec<QDate>::fromJson(value);
    case FieldType::DateTime:
        return ValueCodec<QDateTime>::fromJson(value);
    case FieldType::Time: {
        const QTime t = QTime::fromString(ValueCodec<QString>::fromJson(value), QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            cellMismatch(field);
        return t;
    }
    case FieldType::Blob:
        return ValueCodec<QByteArray>::fromJson(value);
    case FieldType::Boolean:
        return ValueCodec<bool>::fromJson(value);
    default:
        return ValueCodec<QString>::fromJson(value);
    }
}

[[noreturn]] void notAPacket()
{
    throw AppError(QStringLiteral("Pacote de dados inválido."));
}

} // namespace

QString fieldTypeName(FieldType type)
{
    for (const auto &[t, text] : TypeNames)
        if (t == type)
            return QLatin1String(text);
    return {};
}

int DataPacket::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QCborValue DataPacket::toCbor() const
{
    QCborArray fieldList;
    for (const FieldDef &f : fields) {
        fieldList.append(QCborMap{{QStringLiteral("name"), f.name},
                                  {QStringLiteral("type"), fieldTypeName(f.type)},
                                  {QStringLiteral("size"), f.size},
                                  {QStringLiteral("precision"), f.precision},
                                  {QStringLiteral("scale"), f.scale},
                                  {QStringLiteral("required"), f.required},
                                  {QStringLiteral("inKey"), f.inKey}});
    }
    QCborArray rowList;
    for (const QVariantList &row : rows) {
        if (row.size() != fields.size())
            notAPacket();
        QCborArray cells;
        for (int i = 0; i < row.size(); ++i)
            cells.append(cellToCbor(fields[i], row[i]));
        rowList.append(cells);
    }
    return QCborMap{{QStringLiteral("fields"), fieldList}, {QStringLiteral("rows"), rowList}};
}

DataPacket DataPacket::fromCbor(const QCborValue &value)
{
    if (!value.isMap())
        notAPacket();
    const QCborMap map = value.toMap();
    const QCborValue fieldList = map.value(QStringLiteral("fields"));
    const QCborValue rowList = map.value(QStringLiteral("rows"));
    if (!fieldList.isArray() || !rowList.isArray())
        notAPacket();
    DataPacket packet;
    for (const QCborValue &f : fieldList.toArray()) {
        const QCborMap m = f.toMap();
        FieldDef def;
        def.name = m.value(QStringLiteral("name")).toString();
        def.type = fieldTypeFromName(m.value(QStringLiteral("type")).toString());
        def.size = int(m.value(QStringLiteral("size")).toInteger());
        def.precision = int(m.value(QStringLiteral("precision")).toInteger());
        def.scale = int(m.value(QStringLiteral("scale")).toInteger());
        def.required = m.value(QStringLiteral("required")).toBool();
        def.inKey = m.value(QStringLiteral("inKey")).toBool();
        packet.fields.append(def);
    }
    for (const QCborValue &r : rowList.toArray()) {
        const QCborArray cells = r.toArray();
        if (cells.size() != packet.fields.size())
            notAPacket();
        QVariantList row;
        row.reserve(cells.size());
        for (qsizetype i = 0; i < cells.size(); ++i)
            row.append(cellFromCbor(packet.fields[i], cells[i]));
        packet.rows.append(row);
    }
    return packet;
}

nlohmann::ordered_json DataPacket::toJson() const
{
    nlohmann::ordered_json fieldList = nlohmann::ordered_json::array();
    for (const FieldDef &f : fields) {
        fieldList.push_back({{"name", f.name.toStdString()},
                             {"type", fieldTypeName(f.type).toStdString()},
                             {"size", f.size},
                             {"precision", f.precision},
                             {"scale", f.scale},
                             {"required", f.required},
                             {"inKey", f.inKey}});
    }
    nlohmann::ordered_json rowList = nlohmann::ordered_json::array();
    for (const QVariantList &row : rows) {
        if (row.size() != fields.size())
            notAPacket();
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (int i = 0; i < row.size(); ++i)
            cells.push_back(cellToJson(fields[i], row[i]));
        rowList.push_back(std::move(cells));
    }
    return {{"fields", std::move(fieldList)}, {"rows", std::move(rowList)}};
}

DataPacket DataPacket::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object() || !value.contains("fields") || !value.contains("rows")
        || !value["fields"].is_array() || !value["rows"].is_array())
        notAPacket();
    DataPacket packet;
    for (const auto &f : value["fields"]) {
        if (!f.is_object())
            notAPacket();
        FieldDef def;
        def.name = QString::fromStdString(f.value("name", std::string()));
        def.type = fieldTypeFromName(QString::fromStdString(f.value("type", std::string())));
        def.size = f.value("size", 0);
        def.precision = f.value("precision", 0);
        def.scale = f.value("scale", 0);
        def.required = f.value("required", false);
        def.inKey = f.value("inKey", false);
        packet.fields.append(def);
    }
    for (const auto &r : value["rows"]) {
        if (!r.is_array() || qsizetype(r.size()) != packet.fields.size())
            notAPacket();
        QVariantList row;
        for (qsizetype i = 0; i < packet.fields.size(); ++i)
            row.append(cellFromJson(packet.fields[i], r[i]));
        packet.rows.append(row);
    }
    return packet;
}
