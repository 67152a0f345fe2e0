#include "platform/core/Currency.h"
#include "platform/data/RowsInsert.h"
#include "tests/support/TestDatabases.h"

#include <QDateTime>

namespace {

// Values of every kind bound over and over to the statements the connection keeps prepared: what
// one execution bound (a longer text, a null, a large blob) must not reach the next, which binds
// other lengths, nulls or nothing at all in the same places.
class BoundValuesTest : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable("CREATE TABLE valores (id INTEGER NOT NULL PRIMARY KEY, curto VARCHAR(12), fixo CHAR(4), memo {memo},"
                    " dados {blob}, quantia NUMERIC(15,2), inteiro INTEGER, grande BIGINT, dia DATE, momento {timestamp})");
    }

    static QByteArray bytes(int size, int step)
    {
        QByteArray result(size, '\0');
        for (int i = 0; i < size; ++i)
            result[i] = char(i * step);
        return result;
    }

    // The rows to write, one field per column after the id.
    static std::vector<QVariantMap> rows()
    {
        const QString accented = QString::fromUtf8("Observação à vista – 100 € ");
        const QVariant noDateTime(QMetaType::fromType<QDateTime>());
        return {
            {{"curto", QString::fromUtf8("Açaí")}, {"fixo", "Sim"}, {"memo", QString::fromUtf8("Ref. ao imóvel\r\n")},
             {"dados", QByteArray("\x00\x01\xff", 3)}, {"quantia", QVariant::fromValue(*Currency::fromInvariantText(u"1500.29"))},
             {"inteiro", 7}, {"grande", qlonglong(1) << 40}, {"dia", QDate(2024, 2, 29)},
             {"momento", QDateTime(QDate(2026, 3, 10), QTime(12, 34, 56, 789))}},
            // Long contents, past what any single message of the engine takes.
            {{"curto", "abc"}, {"fixo", "N"}, {"memo", accented.repeated(1500)}, {"dados", bytes(70000, 7)},
             {"quantia", QVariant::fromValue(*Currency::fromInvariantText(u"-0.05"))}, {"inteiro", -1},
             {"grande", -(qlonglong(1) << 40)}, {"dia", QDate(1900, 1, 1)}, {"momento", QDateTime(QDate(2000, 1, 1), QTime(0, 0))}},
            {{"curto", QVariant()}, {"fixo", QVariant()}, {"memo", QVariant()}, {"dados", QVariant()}, {"quantia", QVariant()},
             {"inteiro", QVariant()}, {"grande", QVariant()}, {"dia", QVariant()}, {"momento", noDateTime}},
            {{"curto", ""}, {"fixo", ""}, {"memo", ""}, {"dados", QByteArray("")},
             {"quantia", QVariant::fromValue(Currency())}, {"inteiro", 0}, {"grande", 0}, {"dia", QDate(2026, 12, 31)},
             {"momento", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))}},
            // Twelve characters of two bytes each fill the column; contents of the most one parameter takes.
            {{"curto", QString(12, QChar(0xC7))}, {"fixo", QString::fromUtf8("ãõé")}, {"memo", QString(32767, u'x')},
             {"dados", bytes(32767, 3)}, {"quantia", QVariant::fromValue(*Currency::fromInvariantText(u"99999999999.99"))},
             {"inteiro", std::numeric_limits<int>::max()}, {"grande", std::numeric_limits<qlonglong>::min()},
             {"dia", QDate(2026, 1, 1)}, {"momento", QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3, 4))}},
            {{"curto", "x"}, {"fixo", "A"}, {"memo", accented.left(200)}, {"dados", bytes(300, 11)},
             {"quantia", QVariant::fromValue(*Currency::fromInvariantText(u"0.01"))}, {"inteiro", 1}, {"grande", 1},
             {"dia", QDate(2026, 6, 15)}, {"momento", QDateTime(QDate(2026, 6, 15), QTime(8, 0))}},
        };
    }

    void expectRow(int id, const QVariantMap &expected)
    {
        SCOPED_TRACE(id);
        Reader reader = db().query("SELECT * FROM valores WHERE id = :id", {{"id", id}});
        ASSERT_TRUE(reader.next());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            if (it.value().isNull()) {
                EXPECT_TRUE(reader.isNull(it.key()));
                continue;
            }
            const QVariant read = reader.value(it.key());
            EXPECT_FALSE(read.isNull());
            if (it.key() == "dados")
                EXPECT_EQ(read.toByteArray(), it.value().toByteArray());
            else if (it.key() == "quantia")
                EXPECT_EQ(reader.currency("quantia"), it.value().value<Currency>());
            else if (it.key() == "fixo") // CHAR comes padded from Firebird, trimmed from MySQL
                EXPECT_EQ(read.toString().trimmed(), it.value().toString());
            else if (it.key() == "dia")
                EXPECT_EQ(read.toDate(), it.value().toDate());
            else if (it.key() == "momento")
                EXPECT_EQ(read.toDateTime(), it.value().toDateTime());
            else if (it.key() == "inteiro" || it.key() == "grande")
                EXPECT_EQ(read.toLongLong(), it.value().toLongLong());
            else
                EXPECT_EQ(read.toString(), it.value().toString());
        }
        EXPECT_FALSE(reader.next());
    }
};

TEST_P(BoundValuesTest, EveryKindOfValueRoundTripsThroughReusedStatements)
{
    const std::vector<QVariantMap> written = rows();
    const QString insert = "INSERT INTO valores (id, curto, fixo, memo, dados, quantia, inteiro, grande, dia, momento)"
                           " VALUES (:id, :curto, :fixo, :memo, :dados, :quantia, :inteiro, :grande, :dia, :momento)";
    for (int i = 0; i < int(written.size()); ++i) {
        QVariantMap values = written[std::size_t(i)];
        values.insert("id", i + 1);
        db().execute(insert, values);
    }
    for (int i = 0; i < int(written.size()); ++i)
        expectRow(i + 1, written[std::size_t(i)]);

    // Each row takes the next one's values through one UPDATE, inside a transaction this time.
    const QString update = "UPDATE valores SET curto = :curto, fixo = :fixo, memo = :memo, dados = :dados, quantia = :quantia,"
                           " inteiro = :inteiro, grande = :grande, dia = :dia, momento = :momento WHERE id = :id";
    db().begin();
    for (int i = 0; i < int(written.size()); ++i) {
        QVariantMap values = written[(std::size_t(i) + 1) % written.size()];
        values.insert("id", i + 1);
        EXPECT_EQ(db().execute(update, values), 1);
    }
    db().commit();
    for (int i = 0; i < int(written.size()); ++i)
        expectRow(i + 1, written[(std::size_t(i) + 1) % written.size()]);
}

TEST_P(BoundValuesTest, ABoundValueFindsItsRow)
{
    const std::vector<QVariantMap> written = rows();
    for (int i = 0; i < int(written.size()); ++i) {
        QVariantMap values = written[std::size_t(i)];
        values.insert("id", i + 1);
        db().execute("INSERT INTO valores (id, curto, fixo, quantia, inteiro, grande, dia)"
                     " VALUES (:id, :curto, :fixo, :quantia, :inteiro, :grande, :dia)",
                     values);
    }
    for (int i = 0; i < int(written.size()); ++i) {
        const QVariantMap &values = written[std::size_t(i)];
        if (values["curto"].isNull())
            continue;
        SCOPED_TRACE(i);
        Reader reader = db().query("SELECT id FROM valores WHERE curto = :curto AND quantia = :quantia AND inteiro = :inteiro"
                                   " AND grande = :grande AND dia = :dia",
                                   values);
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value("id").toInt(), i + 1);
        EXPECT_FALSE(reader.next());
    }
}

// Bytes given to a blob, short or long: a binary one keeps them all as given, a text one keeps UTF-8
// as given and refuses anything else (MySQL's text columns check their encoding by the server's
// SQL mode).
TEST_P(BoundValuesTest, ABinaryBlobKeepsAnyBytesATextBlobOnlyUtf8)
{
    if (kind() == DatabaseKind::MySQL)
        GTEST_SKIP() << "MySQL checks the encoding of its text columns by the server's SQL mode";
    const QByteArray latin1("\xff Latin-1: \xe7\xe3o", 12);
    const QList<QByteArray> contents = {latin1, bytes(300, 13), bytes(32767, 17), bytes(32768, 19), latin1.repeated(4000),
                                        QString::fromUtf8("São João").toUtf8(), QString::fromUtf8("São João").toUtf8().repeated(5000)};
    int id = 0;
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.size());
        const bool utf8 = QString::fromUtf8(content).toUtf8() == content;
        db().execute("INSERT INTO valores (id, dados) VALUES (:id, :dados)", {{"id", ++id}, {"dados", content}});
        Reader binary = db().query("SELECT dados FROM valores WHERE id = :id", {{"id", id}});
        ASSERT_TRUE(binary.next());
        EXPECT_EQ(binary.value("dados").toByteArray(), content);
        const QString insert = "INSERT INTO valores (id, memo) VALUES (:id, :memo)";
        if (!utf8) {
            EXPECT_THROW(db().execute(insert, {{"id", ++id}, {"memo", content}}), DatabaseError);
            continue;
        }
        db().execute(insert, {{"id", ++id}, {"memo", content}});
        Reader text = db().query("SELECT memo FROM valores WHERE id = :id", {{"id", id}});
        ASSERT_TRUE(text.next());
        EXPECT_EQ(text.value("memo").toByteArray(), content);
    }
}

TEST_P(BoundValuesTest, TextLongerThanItsColumnIsRefusedNotCut)
{
    if (kind() == DatabaseKind::MySQL)
        GTEST_SKIP() << "MySQL cuts or refuses by the server's SQL mode";
    const QString insert = "INSERT INTO valores (id, curto) VALUES (:id, :curto)";
    db().execute(insert, {{"id", 1}, {"curto", "cabe"}});
    // Thirteen characters; twelve of two bytes each fit, as the first row above showed.
    EXPECT_THROW(db().execute(insert, {{"id", 2}, {"curto", QString(13, u'a')}}), DatabaseError);
    EXPECT_THROW(db().execute(insert, {{"id", 3}, {"curto", QString(13, QChar(0xC7))}}), DatabaseError);
    db().execute(insert, {{"id", 4}, {"curto", QString(12, QChar(0xC7))}});
    // Thirteen characters of four bytes each: past the most the column's twelve may take in bytes.
    EXPECT_THROW(db().execute(insert, {{"id", 5}, {"curto", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(13)}}), DatabaseError);
    Reader reader = db().query("SELECT COUNT(*) FROM valores");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 2);
}

// Texts of every length one after another in a column's place, through one kept statement and
// through many rows written at once: each row keeps exactly its own text (no byte of a longer one
// before it, its own spaces at the end), up to characters of four bytes filling the column; half of
// a surrogate pair, which is no character, is written as '?'.
TEST_P(BoundValuesTest, EachTextKeepsExactlyItsOwnContentWhateverCameBefore)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // four bytes in UTF-8
    struct Caso {
        QVariant escrito;
        QVariant lido; // null: as written
    };
    const Caso casos[] = {
        {QString(12, QChar(0xC7)), {}},
        {"", {}},
        {"a  ", {}},
        {emoji.repeated(12), {}},
        {QString::fromUtf8("São João"), {}},
        {" ", {}},
        {QVariant(), {}},
        {emoji + "x", {}},
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), "a?b"},
        {QString::fromUtf8("Observação à"), {}},
        {"x", {}},
    };
    std::vector<QVariantList> rows;
    int id = 0;
    for (const Caso &caso : casos) {
        db().execute("INSERT INTO valores (id, curto) VALUES (:id, :curto)", {{"id", ++id}, {"curto", caso.escrito}});
        rows.push_back({-id, caso.escrito});
    }
    db().begin();
    RowsInsert::insert(db(), "valores", {"id", "curto"}, rows);
    db().commit();
    for (const int sinal : {1, -1})
        for (int i = 0; i < int(std::size(casos)); ++i)
            expectRow(sinal * (i + 1), {{"curto", casos[i].lido.isNull() ? casos[i].escrito : casos[i].lido}});
}

// Rows of wide texts (columns of thousands of characters, full or nearly empty, of one to three
// bytes each) written many at once: every row keeps each of its texts whole.
TEST_P(BoundValuesTest, WideRowsKeepEveryTextWhole)
{
    createTable("CREATE TABLE largas (id INTEGER NOT NULL PRIMARY KEY, longo VARCHAR(3000), medio VARCHAR(1000), memo {memo})");
    const QString padrao = QString::fromUtf8("Ação à vista – 100 € ");
    const auto texto = [&](int caracteres, int desde) { return padrao.repeated(caracteres / int(padrao.size()) + 2).mid(desde % 7, caracteres); };
    std::vector<QVariantList> rows;
    for (int i = 0; i < RowsInsert::RowsPerStatement + 2; ++i)
        rows.push_back({i, i % 4 == 0 ? QString(3000, QChar(0x20AC)) : i % 2 == 0 ? texto(3000, i) : texto(i % 5, i),
                        i % 3 == 0 ? QString(1000, QChar(0x20AC)) : texto(999 - i, i), texto(5000 + i, i)});
    db().begin();
    RowsInsert::insert(db(), "largas", {"id", "longo", "medio", "memo"}, rows);
    db().commit();
    Reader reader = db().query("SELECT id, longo, medio, memo FROM largas ORDER BY id");
    for (const QVariantList &row : rows) {
        SCOPED_TRACE(row[0].toInt());
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value("id").toInt(), row[0].toInt());
        EXPECT_EQ(reader.value("longo").toString(), row[1].toString());
        EXPECT_EQ(reader.value("medio").toString(), row[2].toString());
        EXPECT_EQ(reader.value("memo").toString(), row[3].toString());
    }
    EXPECT_FALSE(reader.next());
}

// An amount bound to a column of any numeric kind or scale keeps its exact value, rounded to the
// column's scale as the engine rounds a literal (half away from zero), and a text column takes its
// text with four decimals; a null amount is null. The same through a statement's named values and
// through many rows written at once.
TEST_P(BoundValuesTest, AnAmountKeepsItsExactValueInColumnsOfEveryKindAndScale)
{
    createTable("CREATE TABLE quantias (id INTEGER NOT NULL, coluna VARCHAR(12) NOT NULL, centavos NUMERIC(15,2), decimos NUMERIC(4,1),"
                " milesimos NUMERIC(9,3), fina NUMERIC(18,4), inteira INTEGER, grande BIGINT, dupla DOUBLE PRECISION, texto VARCHAR(30))");
    struct Caso {
        const char *coluna;
        const char *dado; // nullptr: a null amount
        const char *lido; // the column's value as text; nullptr: null
    };
    const Caso casos[] = {
        {"centavos", "1500.29", "1500.29"},
        {"centavos", "0", "0"},
        {"centavos", "-0.05", "-0.05"},
        {"centavos", "99999999999.99", "99999999999.99"},
        {"centavos", "-99999999999.99", "-99999999999.99"},
        {"centavos", "0.0049", "0"},
        {"centavos", "0.005", "0.01"},
        {"centavos", "-0.005", "-0.01"},
        {"centavos", "1.2349", "1.23"},
        {"centavos", nullptr, nullptr},
        {"decimos", "12.34", "12.3"},
        {"decimos", "-12.35", "-12.4"},
        {"decimos", "999.9", "999.9"},
        {"decimos", "-0.0001", "0"},
        {"milesimos", "123456.789", "123456.789"},
        {"milesimos", "-0.0005", "-0.001"},
        {"milesimos", "0.0004", "0"},
        {"fina", "99999999999.9999", "99999999999.9999"},
        {"fina", "-0.0001", "-0.0001"},
        {"fina", "0.29", "0.29"},
        {"fina", nullptr, nullptr},
        {"inteira", "1500.5", "1501"},
        {"inteira", "-1500.5", "-1501"},
        {"inteira", "1500.4999", "1500"},
        {"grande", "99999999999", "99999999999"},
        {"grande", "-7.5", "-8"},
        {"dupla", "0.29", "0.29"},
        {"dupla", "-4.35", "-4.35"},
        {"texto", "1500.29", "1500.2900"},
        {"texto", "-0.05", "-0.0500"},
        {"texto", "0", "0.0000"},
    };
    const auto amount = [](const Caso &caso) {
        return caso.dado ? QVariant::fromValue(*Currency::fromInvariantText(QString::fromLatin1(caso.dado)))
                         : QVariant();
    };
    std::vector<QVariantList> rows;
    int id = 0;
    for (const Caso &caso : casos) {
        ++id;
        db().execute(QStringLiteral("INSERT INTO quantias (id, coluna, %1) VALUES (:id, :coluna, :valor)").arg(caso.coluna),
                     {{"id", id}, {"coluna", caso.coluna}, {"valor", amount(caso)}});
        rows.push_back({-id, caso.coluna, amount(caso)});
    }
    // The same amounts written many rows at once, each in its own column, in one transaction.
    db().begin();
    for (const Caso &caso : casos) {
        const QVariantList &row = rows[std::size_t(&caso - casos)];
        RowsInsert::insert(db(), "quantias", {"id", "coluna", caso.coluna}, {row});
    }
    db().commit();
    for (const int sinal : {1, -1}) {
        for (const Caso &caso : casos) {
            const int linha = sinal * int(&caso - casos + 1);
            SCOPED_TRACE(QStringLiteral("%1 %2 in %3").arg(linha).arg(caso.dado ? caso.dado : "null", caso.coluna).toStdString());
            Reader reader = db().query(QStringLiteral("SELECT %1 AS valor FROM quantias WHERE id = :id").arg(caso.coluna), {{"id", linha}});
            ASSERT_TRUE(reader.next());
            if (!caso.lido) {
                EXPECT_TRUE(reader.isNull("valor"));
                continue;
            }
            const QString coluna = QString::fromLatin1(caso.coluna);
            if (coluna == "texto")
                EXPECT_EQ(reader.value("valor").toString(), QString::fromLatin1(caso.lido));
            else if (coluna == "dupla")
                EXPECT_EQ(reader.value("valor").toDouble(), QString::fromLatin1(caso.lido).toDouble());
            else if (coluna == "inteira" || coluna == "grande")
                EXPECT_EQ(reader.value("valor").toLongLong(), QString::fromLatin1(caso.lido).toLongLong());
            else
                EXPECT_EQ(reader.currency("valor"), *Currency::fromInvariantText(QString::fromLatin1(caso.lido)));
        }
    }
}

TAVREL_ON_BOTH_DATABASES(BoundValuesTest);

} // namespace
