/*
 * Turns a table of fields and rows into CBOR or JSON and back. The CBOR path leaves the layout to
 * PacketStream: encode writes head, rows and end, and decode reads the bytes through a
 * PacketCollector into a new packet, while toCbor and fromCbor pass through those same bytes. The
 * JSON path converts each cell here, choosing the form by the type of the field at the same
 * position. Fields must therefore be known before rows are read, and a row must have one cell per
 * field.
 */
#include "platform/packet/DataPacket.h"

#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/packet/PacketStream.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <QCborMap>

namespace {

// The one table behind both directions of the name mapping. The names are part of the wire form,
// so changing one breaks reading of packets written with the old name, and a new FieldType needs
// an entry here to be written and read back.
constexpr std::pair<FieldType, const char *> TypeNames[] = {
    {FieldType::Integer, "Integer"}, {FieldType::LargeInt, "LargeInt"}, {FieldType::SmallInt, "SmallInt"},
    {FieldType::String, "String"}, {FieldType::FixedString, "FixedString"}, {FieldType::Currency, "Currency"},
    {FieldType::Bcd, "Bcd"}, {FieldType::Float, "Float"}, {FieldType::Date, "Date"}, {FieldType::Time, "Time"},
    {FieldType::DateTime, "DateTime"}, {FieldType::Memo, "Memo"}, {FieldType::Blob, "Blob"},
    {FieldType::Boolean, "Boolean"},
};

// The match is exact, case included. A field definition without a type arrives here as an empty
// name and throws, since no entry has one.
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

// Null cells become JSON null whatever the field type. The cell is converted by QVariant without a
// check that the conversion worked, so it is expected to hold the type DataPacket.h lists for the
// field.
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
        // JSON carries times in whole seconds: 10:15:30.250 goes out as "10:15:30". cellFromJson
        // parses with the same pattern, so the two must change together.
        return cell.toTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
    case FieldType::Blob:
        return ValueCodec<QByteArray>::toJson(cell.toByteArray());
    case FieldType::Boolean:
        return cell.toBool();
    // The text types and Bcd. Bcd stays decimal text so that its digits do not pass through a
    // double.
    default:
        return cell.toString().toStdString();
    }
}

// The inverse of cellToJson. Each branch returns the QVariant type that DataPacket.h promises for
// the field, which callers rely on when they take the value out again.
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
        // fromString reports failure through an invalid QTime, so text such as "25:00:00" must be
        // caught here or it would enter the packet as an invalid time.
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

// Gives an empty string for a value that is not in the table, where the reverse lookup throws.
QString fieldTypeName(FieldType type)
{
    for (const auto &[t, text] : TypeNames)
        if (t == type)
            return QLatin1String(text);
    return {};
}

// A linear search that returns the first match, so of two fields whose names differ in case alone
// the later one cannot be reached by name.
int DataPacket::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QCborMap fieldDefToCbor(const FieldDef &f)
{
    return QCborMap{{QStringLiteral("name"), f.name},
                    {QStringLiteral("type"), fieldTypeName(f.type)},
                    {QStringLiteral("size"), f.size},
                    {QStringLiteral("precision"), f.precision},
                    {QStringLiteral("scale"), f.scale},
                    {QStringLiteral("required"), f.required},
                    {QStringLiteral("inKey"), f.inKey}};
}

// Missing keys read as empty text, 0 or false, so a sparse definition is accepted as long as it
// has a known type.
FieldDef fieldDefFromCbor(const QCborMap &m)
{
    FieldDef def;
    def.name = m.value(QStringLiteral("name")).toString();
    def.type = fieldTypeFromName(m.value(QStringLiteral("type")).toString());
    def.size = int(m.value(QStringLiteral("size")).toInteger());
    def.precision = int(m.value(QStringLiteral("precision")).toInteger());
    def.scale = int(m.value(QStringLiteral("scale")).toInteger());
    def.required = m.value(QStringLiteral("required")).toBool();
    def.inKey = m.value(QStringLiteral("inKey")).toBool();
    return def;
}

// The call order is the layout: the head with the field list must come first, then the rows, then
// the end that closes what the head opened.
QByteArray DataPacket::encode() const
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    PacketStream::writePacketHead(writer, fields);
    for (const QVariantList &row : rows)
        PacketStream::writeRow(writer, fields, row);
    PacketStream::writePacketEnd(writer);
    return bytes;
}

// Built by parsing the encoded bytes, so the value tree and the byte form cannot drift apart; the
// cost is a full encode and parse.
QCborValue DataPacket::toCbor() const
{
    return QCborValue::fromCbor(encode());
}

DataPacket DataPacket::decode(const QByteArray &bytes)
{
    DataPacket packet;
    // The collector is bound to the local packet and fills it while readPacket runs, so both have
    // to outlive that call.
    PacketCollector collector(packet);
    QCborStreamReader reader(bytes);
    PacketStream::readPacket(reader, collector);
    return packet;
}

DataPacket DataPacket::fromCbor(const QCborValue &value)
{
    // The map check comes first so that a plain value such as a number is refused before being
    // encoded again for decode.
    if (!value.isMap())
        notAPacket();
    return decode(value.toCbor());
}

nlohmann::ordered_json DataPacket::toJson() const
{
    nlohmann::ordered_json fieldList = nlohmann::ordered_json::array();
    for (const FieldDef &f : fields) {
        // A braced list in which each element is a pair starting with a string becomes a JSON
        // object, not an array. The same holds for the value returned at the end.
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
        // Cells are paired with fields by position, so a row of another width would index past the
        // field list or lose its last columns.
        if (row.size() != fields.size())
            notAPacket();
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (int i = 0; i < row.size(); ++i)
            cells.push_back(cellToJson(fields[i], row[i]));
        rowList.push_back(std::move(cells));
    }
    return {{"fields", std::move(fieldList)}, {"rows", std::move(rowList)}};
}

// Reads the field list completely before the rows, because each cell is decoded by its field's
// type. An unknown type, or a row that is not an array of the right width, throws and no partial
// packet is returned.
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
        // value() takes the given default when the key is absent. An absent name or size is thus
        // tolerated, while an absent type fails in fieldTypeFromName.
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
        // With three fields, a row of two or four cells is refused; a missing cell is not filled
        // in as null.
        if (!r.is_array() || qsizetype(r.size()) != packet.fields.size())
            notAPacket();
        QVariantList row;
        for (qsizetype i = 0; i < packet.fields.size(); ++i)
            row.append(cellFromJson(packet.fields[i], r[i]));
        packet.rows.append(row);
    }
    return packet;
}
