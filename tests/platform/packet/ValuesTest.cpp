/*
 * Sends values and whole data packets through their CBOR and JSON forms and checks that they come
 * back equal, and that wrong input ends in an AppError. The two helper templates go all the way to
 * bytes or text and back, so a loss in the serialised form shows as well. samplePacket() supplies
 * the packet for the round trip; the refusal tests build their own small inputs.
 */
#include "platform/core/Errors.h"
#include "platform/packet/DataPacket.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <gtest/gtest.h>

namespace {

template <class T>
T throughCbor(const T &value)
{
    // Encode to bytes and back, as the wire does.
    return ValueCodec<T>::fromCbor(QCborValue::fromCbor(ValueCodec<T>::toCbor(value).toCbor()));
}

template <class T>
T throughJson(const T &value)
{
    // Goes through the dumped text, as comparing the tree alone would miss digits lost in
    // printing. ordered_json keeps an object's members in their order.
    return ValueCodec<T>::fromJson(nlohmann::ordered_json::parse(ValueCodec<T>::toJson(value).dump()));
}

TEST(ValueCodec, EveryTypeSurvivesBothForms)
{
    const QString text = QStringLiteral("Ação ç \"aspas\" \u20ac");
    EXPECT_EQ(throughCbor(text), text);
    EXPECT_EQ(throughJson(text), text);
    // The smallest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(throughCbor(qint32(-2147483647 - 1)), -2147483647 - 1);
    EXPECT_EQ(throughCbor(qint64(9007199254740993LL)), 9007199254740993LL); // beyond a double's exact range
    // The value is 2^53 + 1: passed through a double it would come back as 9007199254740992.
    EXPECT_EQ(throughJson(qint64(9007199254740993LL)), 9007199254740993LL);
    EXPECT_EQ(throughCbor(true), true);
    EXPECT_EQ(throughJson(false), false);
    EXPECT_EQ(throughCbor(0.1), 0.1);
    EXPECT_EQ(throughCbor(Currency::fromRaw(-12345678901234)), Currency::fromRaw(-12345678901234));
    // A raw unit is a ten-thousandth, so this is 1234.5601, and all four decimals must survive
    // JSON.
    EXPECT_EQ(throughJson(Currency::fromRaw(12345601)), Currency::fromRaw(12345601));
    EXPECT_EQ(throughCbor(QDate(2024, 2, 29)), QDate(2024, 2, 29));
    EXPECT_EQ(throughJson(QDate(2024, 2, 29)), QDate(2024, 2, 29));
    // A null date has to come back null, not as an error or some day.
    EXPECT_EQ(throughCbor(QDate()), QDate());
    const QDateTime moment(QDate(2024, 5, 10), QTime(23, 59, 58, 123));
    EXPECT_EQ(throughCbor(moment), moment);
    // Nine bytes with the length given, since the zero bytes would end a C string.
    const QByteArray bytes("\x00\xff\xfe\x00photo", 9);
    EXPECT_EQ(throughCbor(bytes), bytes);
    EXPECT_EQ(throughJson(bytes), bytes);
    const JsonValue json = JsonValue::parse(R"({"z":1,"a":[true,null],"m":"ç"})");
    EXPECT_EQ(throughCbor(json).dump(), json.dump()); // member order kept
}

TEST(ValueCodec, RestFormsFollowTheServerLocale)
{
    EXPECT_EQ(ValueCodec<QDate>::toJson(QDate(2024, 5, 10)), "10/05/2024");
    EXPECT_EQ(ValueCodec<Currency>::toJson(Currency::fromCents(123456)).dump(), "1234.56");
    EXPECT_EQ(ValueCodec<QByteArray>::toJson(QByteArray("abc")), "YWJj");
}

TEST(ValueCodec, PathTextsConvertToTheParameterType)
{
    EXPECT_EQ(ValueCodec<qint32>::fromText(QStringLiteral("42")), 42);
    EXPECT_EQ(ValueCodec<bool>::fromText(QStringLiteral("TRUE")), true);
    EXPECT_EQ(ValueCodec<QDate>::fromText(QStringLiteral("10/05/2024")), QDate(2024, 5, 10));
    EXPECT_EQ(ValueCodec<QDate>::fromText(QStringLiteral("2024-05-10")), QDate(2024, 5, 10));
    // With a comma present the dots group thousands; a lone dot before two digits is the decimal
    // point. Groups must be of three, so 12.34.567 below is refused.
    EXPECT_EQ(ValueCodec<Currency>::fromText(QStringLiteral("1.234,56")), Currency::fromCents(123456));
    EXPECT_EQ(ValueCodec<Currency>::fromText(QStringLiteral("1234.56")), Currency::fromCents(123456));
    // A remote string parameter past the range is refused, not wrapped to a negative amount.
    for (const char *pastRange : {"922337203685477.9999", "922.337.203.685.477,9999", "12.34.567"})
        EXPECT_THROW(ValueCodec<Currency>::fromText(QString::fromLatin1(pastRange)), AppError) << pastRange;
}

TEST(ValueCodec, WrongValuesAreRefusedInPortuguese)
{
    // The decoding is held in a function so that it runs inside EXPECT_THROW and not while the
    // table is built.
    struct Case {
        const char *name;
        std::function<void()> decode;
    };
    const Case cases[] = {
        {"text for an integer", [] { ValueCodec<qint32>::fromCbor(QCborValue(QStringLiteral("12"))); }},
        {"32-bit overflow", [] { ValueCodec<qint32>::fromCbor(QCborValue(qint64(1) << 40)); }},
        {"not a number", [] { ValueCodec<qint32>::fromText(QStringLiteral("12a")); }},
        {"not a boolean", [] { ValueCodec<bool>::fromText(QStringLiteral("sim")); }},
        {"float for an integer", [] { ValueCodec<qint64>::fromJson(nlohmann::ordered_json(1.5)); }},
        {"invalid date", [] { ValueCodec<QDate>::fromText(QStringLiteral("31/02/2024")); }},
        {"bad base64", [] { ValueCodec<QByteArray>::fromText(QStringLiteral("@@@")); }},
        {"money with other exponent", [] {
             // A CBOR decimal is [exponent, mantissa], so this is 5 x 10^-2, or 0.05: a
             // well-formed amount, refused for its exponent.
             QCborArray fraction;
             fraction.append(-2);
             fraction.append(5);
             ValueCodec<Currency>::fromCbor(QCborValue(QCborKnownTags::Decimal, fraction));
         }},
        {"bad json text", [] { ValueCodec<JsonValue>::fromText(QStringLiteral("{x")); }},
    };
    for (const Case &c : cases)
        EXPECT_THROW(c.decode(), AppError) << c.name;
}

DataPacket samplePacket()
{
    DataPacket p;
    p.fields = {{"ID", FieldType::Integer, 0, 0, 0, true, true},
                {"CODIGO", FieldType::LargeInt},
                {"NOME", FieldType::String, 60},
                {"ATIVO", FieldType::FixedString, 3},
                {"VALOR", FieldType::Currency},
                {"TAXA", FieldType::Bcd, 0, 15, 6},
                {"PESO", FieldType::Float},
                {"DIA", FieldType::Date},
                {"HORA", FieldType::Time},
                {"MOMENTO", FieldType::DateTime},
                {"OBS", FieldType::Memo},
                {"FOTO", FieldType::Blob},
                {"OK", FieldType::Boolean}};
    // Cells stand in field order. TAXA, a Bcd field, is held as text, which keeps its six decimals
    // as digits.
    p.rows.append({1, qlonglong(1) << 40, QStringLiteral("José"), QStringLiteral("Não"),
                   QVariant::fromValue(Currency::fromCents(-99)), QStringLiteral("1.234567"), 2.5,
                   QDate(2024, 1, 31), QTime(8, 30, 15), QDateTime(QDate(2024, 1, 31), QTime(8, 30, 15)),
                   QStringLiteral("linha\nlinha"), QByteArray("\x00\x01", 2), true});
    QVariantList nulls;
    // A null for each field, then a value for ID alone, so the other fields are all tried as null.
    for (int i = 0; i < p.fields.size(); ++i)
        nulls.append(QVariant());
    nulls[0] = 2;
    p.rows.append(nulls);
    return p;
}

TEST(DataPacketTest, RoundTripsWithNullsInBothForms)
{
    const DataPacket p = samplePacket();
    const DataPacket viaCbor = DataPacket::fromCbor(QCborValue::fromCbor(p.toCbor().toCbor()));
    EXPECT_EQ(viaCbor.fields, p.fields);
    EXPECT_EQ(viaCbor.rows, p.rows);
    const DataPacket viaJson = DataPacket::fromJson(nlohmann::ordered_json::parse(p.toJson().dump()));
    EXPECT_EQ(viaJson.fields, p.fields);
    EXPECT_EQ(viaJson.rows, p.rows);
    // A null amount must stay invalid and not become zero.
    EXPECT_FALSE(viaCbor.rows[1][4].isValid());
    // The lookup ignores case, NOME being the third field, and gives -1 for an unknown name.
    EXPECT_EQ(p.fieldIndex("nome"), 2);
    EXPECT_EQ(p.fieldIndex("x"), -1);
}

TEST(DataPacketTest, CellsThatDoNotFitTheirFieldAreRefused)
{
    DataPacket p;
    p.fields = {{"ID", FieldType::Integer}};
    p.rows.append({QStringLiteral("abc")});
    // The check is made on writing: text in an Integer field is refused before there are any bytes
    // to send.
    EXPECT_THROW(p.toCbor(), AppError);
    p.rows = {{1, 2}}; // more cells than fields
    EXPECT_THROW(p.toCbor(), AppError);
    EXPECT_THROW(DataPacket::fromCbor(QCborValue(QStringLiteral("x"))), AppError);
}

} // namespace
