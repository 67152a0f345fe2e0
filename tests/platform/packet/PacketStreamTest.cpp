// The streamed packet form: every field type's edge values through the writer and the reader, and
// damaged bytes refused with a clear error.
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/packet/PacketStream.h"
#include "platform/packet/ProviderMessages.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

DataPacket edgePacket()
{
    DataPacket p;
    p.fields = {{"ID", FieldType::Integer, 0, 0, 0, true, true},
                {"PEQUENO", FieldType::SmallInt},
                {"GRANDE", FieldType::LargeInt},
                {"NOME", FieldType::String, 60},
                {"ATIVO", FieldType::FixedString, 3},
                {"VALOR", FieldType::Currency, 0, 18, 4},
                {"TAXA", FieldType::Bcd, 0, 18, 6},
                {"PESO", FieldType::Float},
                {"DIA", FieldType::Date},
                {"HORA", FieldType::Time},
                {"MOMENTO", FieldType::DateTime},
                {"OBS", FieldType::Memo},
                {"FOTO", FieldType::Blob},
                {"OK", FieldType::Boolean}};
    const auto row = [](int id, qint64 big, const QString &name, Currency money, const QDate &day, const QTime &time,
                        const QDateTime &moment, const QByteArray &bytes, bool ok) {
        return QVariantList{id, qint16(id), qlonglong(big), name, QStringLiteral("Não"), QVariant::fromValue(money),
                            QStringLiteral("-0.000001"), -1e300, day, time, moment, name + QLatin1Char('\n'), bytes, ok};
    };
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    p.rows.append(row(std::numeric_limits<qint32>::max(), big, QStringLiteral("Ação São João ü € 日本"),
                      Currency::fromRaw(big), QDate(9999, 12, 31), QTime(23, 59, 59, 999),
                      QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QByteArray("\x00\xff\x01", 3), true));
    p.rows.append(row(std::numeric_limits<qint32>::min(), -big - 1, QStringLiteral(""), Currency::fromRaw(-big - 1),
                      QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(1, 1, 1), QTime(0, 0)), QByteArray(""), false));
    // Around the day count's origin and far from it, where a count in 32 bits would not do.
    p.rows.append(row(3, 0, QStringLiteral("x"), Currency(), QDate(1969, 12, 31), QTime(12, 0),
                      QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999)), QByteArray("a"), true));
    p.rows.append(row(4, 1, QStringLiteral("y"), Currency::fromCents(1), QDate::fromJulianDay(0), QTime(0, 0, 0, 1),
                      QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QByteArray("b"), false));
    p.rows.append(row(5, 2, QStringLiteral("z"), Currency::fromCents(-1), QDate(5874898, 1, 1), QTime(1, 2, 3),
                      QDateTime(QDate(1970, 1, 1), QTime(0, 0)), QByteArray("c"), true));
    QVariantList nulls(p.fields.size());
    nulls[0] = 6;
    p.rows.append(nulls);
    return p;
}

TEST(PacketStreamTest, EveryTypeAndItsEdgeValuesComeBackExactly)
{
    const DataPacket sent = edgePacket();
    const DataPacket back = DataPacket::decode(sent.encode());
    EXPECT_EQ(back.fields, sent.fields);
    ASSERT_EQ(back.rows.size(), sent.rows.size());
    for (qsizetype r = 0; r < sent.rows.size(); ++r)
        for (qsizetype c = 0; c < sent.fields.size(); ++c) {
            const QVariant &want = sent.rows[r][c];
            const QVariant &got = back.rows[r][c];
            EXPECT_EQ(got.isValid(), want.isValid()) << "row " << r << " " << sent.fields[c].name.toStdString();
            if (!want.isValid())
                continue;
            if (sent.fields[c].type == FieldType::SmallInt) // a packet holds small integers as int
                EXPECT_EQ(got.toInt(), want.toInt());
            else
                EXPECT_EQ(got, want) << "row " << r << " " << sent.fields[c].name.toStdString();
        }
    // Empty text and bytes stay values, not nulls.
    EXPECT_FALSE(back.rows[1][3].isNull());
    EXPECT_EQ(back.rows[1][3].toString(), QString());
    EXPECT_FALSE(back.rows[1][12].isNull());
}

TEST(PacketStreamTest, NoRowsStillCarryTheFields)
{
    DataPacket empty = edgePacket();
    empty.rows.clear();
    const DataPacket back = DataPacket::decode(empty.encode());
    EXPECT_EQ(back.fields, empty.fields);
    EXPECT_TRUE(back.rows.isEmpty());
}

TEST(PacketStreamTest, AnAnswerSplitIntoPacketsKeepsItsRowsInOrder)
{
    const DataPacket all = edgePacket();
    QList<QVariantList> received;
    for (qsizetype first = 0; first < all.rows.size(); first += 4) {
        OpenAnswer part;
        part.packet.fields = all.fields;
        for (const QVariantList &row : all.rows.mid(first, 4))
            PacketStream::appendRow(part.encodedRows, all.fields, row);
        if (first + 4 < all.rows.size())
            part.cursor = 7;
        const OpenAnswer back = OpenAnswer::decode(part.encode());
        EXPECT_EQ(back.cursor.has_value(), first + 4 < all.rows.size());
        received += back.packet.rows;
    }
    EXPECT_EQ(received.size(), all.rows.size());
    EXPECT_EQ(received.last(), all.rows.last());
}

TEST(PacketStreamTest, DamagedBytesAreRefusedWithAClearError)
{
    const QByteArray whole = edgePacket().encode();
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        try {
            DataPacket::decode(whole.left(cut));
            ADD_FAILURE() << "a packet cut at " << cut << " was taken";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Pacote de dados inválido.")) << "cut at " << cut;
        }
    }
    // A cell of another type than its field's: the first row's ID as text.
    DataPacket wrong;
    wrong.fields = {{"ID", FieldType::String}};
    wrong.rows = {{QStringLiteral("1")}};
    QByteArray bytes = wrong.encode();
    const qsizetype at = bytes.lastIndexOf("\x61" "1"); // text of length 1, "1"
    ASSERT_GT(at, 0);
    bytes[at] = char(0x01); // the integer 1
    bytes.remove(at + 1, 1);
    EXPECT_THROW(DataPacket::decode(bytes), AppError);
    EXPECT_THROW(OpenAnswer::decode(QByteArray("\xa1\x61x\x01", 4)), AppError);
}

// The client reads the same answer's field definitions over and over and keeps them: answers whose
// fields differ in one size or type alone still come back each with its own, and an answer cut
// short is refused however often its whole form was read before.
TEST(PacketStreamTest, EachAnswerComesBackWithItsOwnFieldsWhateverWasReadBefore)
{
    const auto answer = [](const QList<FieldDef> &fields, const QVariantList &row) {
        OpenAnswer a;
        a.packet.fields = fields;
        PacketStream::appendRow(a.encodedRows, fields, row);
        return a.encode();
    };
    const QList<FieldDef> texto{{"ID", FieldType::Integer}, {"NOME", FieldType::String, 60}};
    const QList<FieldDef> maior{{"ID", FieldType::Integer}, {"NOME", FieldType::String, 61}};
    const QList<FieldDef> memo{{"ID", FieldType::Integer}, {"NOME", FieldType::Memo}};
    const QList<FieldDef> numero{{"ID", FieldType::Integer}, {"NOME", FieldType::Float}};
    const QList<std::pair<QList<FieldDef>, QVariantList>> casos{
        {texto, {1, QStringLiteral("Ana")}}, {maior, {2, QStringLiteral("Bia")}}, {memo, {3, QStringLiteral("Caio\n")}}, {numero, {4, 2.5}}};
    for (int volta = 0; volta < 2; ++volta)
        for (const auto &[campos, linha] : casos) {
            const OpenAnswer back = OpenAnswer::decode(answer(campos, linha));
            EXPECT_EQ(back.packet.fields, campos) << "round " << volta << ", row " << linha.first().toInt();
            ASSERT_EQ(back.packet.rows.size(), 1);
            EXPECT_EQ(back.packet.rows.first(), linha);
        }

    const QByteArray inteira = answer(edgePacket().fields, edgePacket().rows.first());
    EXPECT_EQ(OpenAnswer::decode(inteira).packet.fields, edgePacket().fields);
    for (qsizetype cut = 0; cut < inteira.size(); ++cut)
        EXPECT_THROW(OpenAnswer::decode(inteira.left(cut)), AppError) << "an answer cut at " << cut << " was taken";
}

// The answer is walked by its items' heads, and field definitions read once before are stepped over
// unread: what a reader would refuse is still refused, after the same answer's sound form was read,
// and an answer's map of counted entries reads as the writer's of open length.
TEST(PacketStreamTest, AnAnswerWalkedByItsHeadsRefusesWhatAReaderWould)
{
    const QList<FieldDef> campos{{"ID", FieldType::Integer}, {"NOME", FieldType::String, 60}};
    const auto escrever = [&](const QString &nome) {
        QList<FieldDef> f = campos;
        f[1].name = nome;
        OpenAnswer a;
        a.packet.fields = f;
        PacketStream::appendRow(a.encodedRows, f, {7, QStringLiteral("Ana")});
        a.deferredBlobs = {QStringLiteral("FOTO")};
        a.cursor = 42;
        return a.encode();
    };
    const QByteArray sadia = escrever(QStringLiteral("NOMX"));
    const OpenAnswer lida = OpenAnswer::decode(sadia);
    EXPECT_EQ(lida.packet.rows, QList<QVariantList>{QVariantList({7, QStringLiteral("Ana")})});
    EXPECT_EQ(lida.deferredBlobs, QStringList{QStringLiteral("FOTO")});
    EXPECT_EQ(lida.cursor, std::optional<qint64>(42));

    // The same answer with its top map of counted entries (0xa3) instead of open length (0xbf ... 0xff).
    ASSERT_EQ(quint8(sadia.front()), 0xbf);
    ASSERT_EQ(quint8(sadia.back()), 0xff);
    const QByteArray contada = QByteArray(1, char(0xa3)) + sadia.mid(1, sadia.size() - 2);
    EXPECT_EQ(OpenAnswer::decode(contada).cursor, std::optional<qint64>(42));

    const auto trocar = [](QByteArray bytes, const QByteArray &de, const QByteArray &para) {
        const qsizetype at = bytes.indexOf(de);
        EXPECT_GE(at, 0) << de.toHex().constData();
        return bytes.replace(at, de.size(), para);
    };
    // A head nested far deeper than any answer: refused, not a stack gone.
    const QByteArray funda = QByteArray(1, char(0xbf)) + QByteArray("\x61x", 2) + QByteArray(200000, char(0x81)) + QByteArray(1, 0)
                             + sadia.mid(1);
    const QList<std::pair<const char *, QByteArray>> casos{
        {"a field's name that is no UTF-8", trocar(sadia, "NOMX", "NOM\xff")},
        {"the rows' array counting more items than the bytes hold",
         trocar(sadia, QByteArray("\x64rows\x9f", 6), QByteArray("\x64rows\x9a\xff\xff\xff\xff", 10))},
        {"a key the packet does not have", trocar(sadia, QByteArray("\x64rows", 5), QByteArray("\x64roes", 5))},
        {"an integer where the packet's key stands", trocar(sadia, QByteArray("\x66" "fields", 7), QByteArray("\x19\x01\x02\x60\x60\x60\x60", 7))},
        {"a deeply nested value of another key", funda},
        {"the top map's break missing", sadia.left(sadia.size() - 1)},
    };
    for (const auto &[caso, bytes] : casos)
        EXPECT_THROW(OpenAnswer::decode(bytes), AppError) << caso;
    // The sound form still reads after them.
    EXPECT_EQ(OpenAnswer::decode(sadia).packet.fields[1].name, QStringLiteral("NOMX"));
}

} // namespace
