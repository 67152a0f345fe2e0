#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

// Field kinds a packet can carry. Each cell is held as one QVariant type:
// Integer/SmallInt int, LargeInt qlonglong, String/FixedString/Memo QString, Currency Currency,
// Bcd QString (exact decimal text with a point, e.g. "1234.567"), Float double, Date QDate,
// Time QTime, DateTime QDateTime, Blob QByteArray, Boolean bool; a null cell is an invalid QVariant.
enum class FieldType {
    Integer, LargeInt, SmallInt, String, FixedString, Currency, Bcd, Float,
    Date, Time, DateTime, Memo, Blob, Boolean
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    int precision = 0;
    int scale = 0;
    bool required = false;
    bool inKey = false;

    bool operator==(const FieldDef &) const = default;
};

// A table of rows with its field definitions: what readers and provider data travel as.
struct DataPacket {
    QList<FieldDef> fields;
    QList<QVariantList> rows;

    int fieldIndex(const QString &name) const; // case-insensitive; -1 when missing

    // The packet as it travels (see PacketStream.h); encode and decode give and take the bytes.
    QCborValue toCbor() const;
    QByteArray encode() const;
    // Throw AppError when the value is not a packet or a cell does not fit its field.
    static DataPacket fromCbor(const QCborValue &value);
    static DataPacket decode(const QByteArray &bytes);
    nlohmann::ordered_json toJson() const;
    static DataPacket fromJson(const nlohmann::ordered_json &value);
};

QString fieldTypeName(FieldType type);

// A field definition as a packet's field list holds it; fromCbor throws AppError for an unknown type.
QCborMap fieldDefToCbor(const FieldDef &field);
FieldDef fieldDefFromCbor(const QCborMap &map);
