/*
 * Runs a Connection against real Firebird and MySQL databases and checks what callers may rely on
 * in both. The tests write to one table through db() and read back through a Reader. Where it
 * matters what was really committed, a second connection to the same database looks at the table.
 * Where the engines differ, in error codes, sequences or exact amounts, a test branches on kind().
 * Expected counts and ids assume that a test starts with an empty table.
 */
#include "platform/data/DatabaseError.h"
#include "platform/data/RowsInsert.h"
#include "platform/packet/SqlTexto.h"
#include "tests/support/TestDatabases.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QTcpServer>
#include <thread>

namespace {

class ConnectionTest : public DatabaseTest {
protected:
    // Only id is required, so a test can insert a row with nothing else. The four decimals of
    // valor match the ten-thousandths that the amounts below go down to. The names in braces are
    // not SQL; createTable has to put a type of the engine in their place.
    void prepare() override
    {
        createTable("CREATE TABLE contas (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60),"
                    " valor NUMERIC(18,4), vencimento DATE, registro {timestamp}, arquivo {blob})");
    }

    // Counts on the connection under test, so inside a transaction it includes rows not yet
    // committed. COUNT(*) gives one row even for an empty table, so the result of next() needs no
    // check.
    int countRows()
    {
        Reader reader = db().query("SELECT COUNT(*) AS n FROM contas");
        reader.next();
        return reader.value("n").toInt();
    }
};

TEST_P(ConnectionTest, RepeatedNamedParameterTakesOneValue)
{
    db().execute("INSERT INTO contas (id, nome) VALUES (:id, :nome)", {{"id", 1}, {"nome", "um"}});
    db().execute("INSERT INTO contas (id, nome) VALUES (:id, :nome)", {{"id", 2}, {"nome", "dois"}});

    // With 2 in both places, row 1 matches through id + 1 and row 2 through id. If the second :id
    // were left without the value, only row 2 would come back.
    Reader reader = db().query("SELECT nome FROM contas WHERE id = :id OR id + 1 = :id ORDER BY id",
                               {{"id", 2}});
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("nome").toString(), "um");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("NOME").toString(), "dois");
    EXPECT_FALSE(reader.next());
}

TEST_P(ConnectionTest, ParameterNamesMatchWithoutCaseAndQuotedColonsAreText)
{
    // The :nome inside the quotes has no value in the map. If it were taken for a placeholder, the
    // insert would be refused as in the next test.
    db().execute("INSERT INTO contas (id, nome) VALUES (:ID, '10:30 :nome')", {{"id", 1}});
    Reader reader = db().query("SELECT nome FROM contas WHERE id = :Id", {{"iD", 1}});
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("nome").toString(), "10:30 :nome");
}

TEST_P(ConnectionTest, PlaceholderWithoutValueIsRefusedAndWritesNothing)
{
    EXPECT_THROW(db().execute("INSERT INTO contas (id, nome) VALUES (:id, :nome)", {{"id", 1}}),
                 DatabaseError);
    EXPECT_EQ(countRows(), 0);
}

// Rows written in statements of many rows (MySQL) or one each (Firebird): every row with its own
// values, whether the last statement is full, short, or the only one, and none for no rows.
TEST_P(ConnectionTest, RowsInsertWritesEachRowWithItsValues)
{
    // With N rows per statement, the sizes give no statement, a single row, one short of full,
    // exactly full, a full one followed by a single row, and two full ones followed by three rows.
    for (const int quantidade : {0, 1, RowsInsert::RowsPerStatement - 1, RowsInsert::RowsPerStatement, RowsInsert::RowsPerStatement + 1,
                                 2 * RowsInsert::RowsPerStatement + 3}) {
        db().execute("DELETE FROM contas");
        std::vector<QVariantList> linhas;
        // Every third row has a null date, so a shift of values between rows or columns would
        // show. Ids rise from 1 in the order of the list, which lets the loop below pair the n-th
        // row read with the n-th row written.
        for (int i = 1; i <= quantidade; ++i)
            linhas.push_back({i, QStringLiteral("conta %1").arg(i), i % 3 == 0 ? QVariant() : QVariant(QDate(2026, 1, 1).addDays(i))});
        db().begin();
        RowsInsert::insert(db(), "contas", {"id", "nome", "vencimento"}, linhas);
        db().commit();
        Reader reader = db().query("SELECT id, nome, vencimento FROM contas ORDER BY id");
        int lidas = 0;
        while (reader.next()) {
            const QVariantList &esperada = linhas[std::size_t(lidas++)];
            EXPECT_EQ(reader.value("id").toInt(), esperada[0].toInt()) << quantidade;
            EXPECT_EQ(reader.value("nome").toString(), esperada[1].toString()) << quantidade;
            // For a null, both sides convert to an invalid QDate, and two invalid dates compare
            // equal.
            EXPECT_EQ(reader.value("vencimento").toDate(), esperada[2].toDate()) << quantidade;
        }
        EXPECT_EQ(lidas, quantidade);
    }
}

// A row refused anywhere (a repeated id: in the first statement, at the start of a later one, the
// last row) fails the whole write, and the caller's rollback leaves none of its rows; the connection
// writes afterwards as before.
TEST_P(ConnectionTest, RowsInsertRefusedInTheMiddleLeavesNothingAfterTheRollback)
{
    constexpr int Quantidade = RowsInsert::RowsPerStatement + 5;
    // The row at this index gets id 1, which row 0 already has; the others get their index plus 1.
    // The three positions are the middle of the first statement, the first row of the second and
    // the last row of all.
    for (const int repetida : {RowsInsert::RowsPerStatement / 2, RowsInsert::RowsPerStatement, Quantidade - 1}) {
        SCOPED_TRACE(repetida);
        std::vector<QVariantList> linhas;
        for (int i = 0; i < Quantidade; ++i)
            linhas.push_back({i == repetida ? 1 : i + 1, QStringLiteral("conta %1").arg(i)});
        db().begin();
        EXPECT_THROW(RowsInsert::insert(db(), "contas", {"id", "nome"}, linhas), DatabaseError);
        db().rollback();
        // Where rows go many to a statement, a repeat at index RowsPerStatement is met after the
        // whole first statement went in, so zero here shows that the rollback also undid the
        // statements that had succeeded.
        EXPECT_EQ(countRows(), 0);
    }
    db().begin();
    RowsInsert::insert(db(), "contas", {"id", "nome"}, {{1, "um"}, {2, "dois"}});
    db().commit();
    EXPECT_EQ(countRows(), 2);
}

TEST_P(ConnectionTest, ValuesInOrderTakeThePlaceholdersOneEachAndNoOtherCount)
{
    // Here :id stands twice on purpose. By name both places would take one value, but in order
    // they take 1 and 7, so id becomes 1 and valor 7. Three places accept neither two values nor
    // four, and a refused call writes no row.
    const QString insert = "INSERT INTO contas (id, nome, valor) VALUES (:id, :nome, :id)";
    EXPECT_THROW(db().executeInOrder(insert, {1, "um"}), DatabaseError);
    EXPECT_THROW(db().executeInOrder(insert, {1, "um", 7, 8}), DatabaseError);
    EXPECT_EQ(countRows(), 0);
    EXPECT_EQ(db().executeInOrder(insert, {1, "um", 7}), 1);
    Reader reader = db().query("SELECT id, nome, valor FROM contas");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("id").toInt(), 1);
    EXPECT_EQ(reader.value("nome").toString(), "um");
    EXPECT_EQ(reader.currency("valor"), Currency::fromUnits(7));
}

TEST_P(ConnectionTest, NullsRoundTrip)
{
    // Nulls are bound both without a type and, for registro, as a typed null QDateTime, since a
    // QVariant can carry a null either way.
    db().execute("INSERT INTO contas (id, nome, valor, vencimento, registro, arquivo)"
                 " VALUES (:id, :nome, :valor, :vencimento, :registro, :arquivo)",
                 {{"id", 1}, {"nome", QVariant()}, {"valor", QVariant()}, {"vencimento", QVariant()},
                  {"registro", QVariant(QMetaType::fromType<QDateTime>())}, {"arquivo", QVariant()}});

    // The engine does the first test: a null stored as an empty text or a zero would not match IS
    // NULL, and no row would come.
    Reader reader = db().query("SELECT * FROM contas WHERE nome IS NULL AND valor IS NULL"
                               " AND vencimento IS NULL AND registro IS NULL AND arquivo IS NULL");
    ASSERT_TRUE(reader.next());
    for (const char *field : {"nome", "valor", "vencimento", "registro", "arquivo"})
        EXPECT_TRUE(reader.isNull(field)) << field;
    // A null amount reads as a zero Currency without an error, so a caller that must tell null
    // from zero has to ask isNull.
    EXPECT_EQ(reader.currency("valor"), Currency());
}

TEST_P(ConnectionTest, CurrencyRoundTripsExactly)
{
    // Amounts whose double is not exact (0,29; 4,35; 1,15) would come back a ten-thousandth off
    // through a careless conversion.
    const QList<Currency> amounts = {
        *Currency::fromInvariantText(u"12345678.9012"), *Currency::fromInvariantText(u"-12345678.9012"),
        *Currency::fromInvariantText(u"0.29"),          *Currency::fromInvariantText(u"4.35"),
        *Currency::fromInvariantText(u"1.15"),          *Currency::fromInvariantText(u"-0.0003"),
        *Currency::fromInvariantText(u"0.0001"),        *Currency::fromInvariantText(u"99999999999.9999"),
        Currency(),
    };
    // The index serves as id, so ORDER BY id returns the amounts in the order of the list, and
    // amounts[3], which is 4.35, is found again below as id 3.
    for (int i = 0; i < amounts.size(); ++i)
        db().execute("INSERT INTO contas (id, valor) VALUES (:id, :valor)",
                     {{"id", i}, {"valor", QVariant::fromValue(amounts[i])}});

    // Read through a prepared statement too: MySQL sends its rows in another form then.
    Reader reader = db().query("SELECT id, valor FROM contas WHERE id >= :desde ORDER BY id", {{"desde", 0}});
    for (const Currency expected : amounts) {
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.currency("valor"), expected) << expected.toInvariantText(4).toStdString();
    }
    // A bound amount compares exactly in the engine too.
    Reader match = db().query("SELECT id FROM contas WHERE valor = :valor",
                              {{"valor", QVariant::fromValue(amounts[3])}});
    ASSERT_TRUE(match.next());
    EXPECT_EQ(match.value("id").toInt(), 3);
}

TEST_P(ConnectionTest, AmountBeyondTheExactRangeIsRefusedNotRounded)
{
    // Qt's Firebird driver passes amounts through a double: from 100 billion on it cannot keep
    // every ten-thousandth, so the amount is refused there; MySQL keeps it exactly.
    const Currency huge = *Currency::fromInvariantText(u"100000000000.0001");
    const QVariantMap row{{"id", 1}, {"valor", QVariant::fromValue(huge)}};
    if (kind() == DatabaseKind::Firebird) {
        EXPECT_THROW(db().execute("INSERT INTO contas (id, valor) VALUES (:id, :valor)", row), DatabaseError);
        // Written as a literal in the SQL, the amount reaches the column without being bound. That
        // puts a value in the table on which the refusal when reading can be tested apart from the
        // refusal when writing.
        db().execute("INSERT INTO contas (id, valor) VALUES (1, 100000000000.0001)");
        Reader reader = db().query("SELECT valor FROM contas");
        ASSERT_TRUE(reader.next());
        EXPECT_THROW(reader.currency("valor"), DatabaseError);
    } else {
        db().execute("INSERT INTO contas (id, valor) VALUES (:id, :valor)", row);
        Reader reader = db().query("SELECT valor FROM contas");
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.currency("valor"), huge);
    }
}

TEST_P(ConnectionTest, DecimalsAreNeverReadAsDoubles)
{
    db().execute("INSERT INTO contas (id, valor) VALUES (1, 0.29)");
    Reader reader = db().query("SELECT valor FROM contas");
    ASSERT_TRUE(reader.next());
    // 0.29 has no exact double, so a driver that delivered the column as a double would already
    // have lost the exact value before currency() saw it.
    EXPECT_NE(reader.value("valor").typeId(), QMetaType::Double);
}

TEST_P(ConnectionTest, DatesAndDateTimesRoundTrip)
{
    const QDate due(2026, 2, 28);
    // The 123 milliseconds are there to show that neither the column type nor the binding cuts the
    // time to whole seconds.
    const QDateTime stamp(QDate(2026, 12, 31), QTime(23, 59, 58, 123));
    db().execute("INSERT INTO contas (id, vencimento, registro) VALUES (1, :vencimento, :registro)",
                 {{"vencimento", due}, {"registro", stamp}});

    Reader reader = db().query("SELECT vencimento, registro FROM contas WHERE vencimento = :d",
                               {{"d", due}});
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("vencimento").toDate(), due);
    EXPECT_EQ(reader.value("registro").toDateTime(), stamp);
}

TEST_P(ConnectionTest, TextAndBytesRoundTrip)
{
    const QString name = QString::fromUtf8("Ação São João – 100 € 'aspas'");
    // 70000 bytes are more than the 65535 a plain MySQL BLOB holds, so the column needs a larger
    // type there. As 7 shares no factor with 256, the filling runs through all 256 byte values,
    // zero included, and would show a cut at a zero byte or a conversion as text.
    QByteArray bytes(70000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    db().execute("INSERT INTO contas (id, nome, arquivo) VALUES (1, :nome, :arquivo)",
                 {{"nome", name}, {"arquivo", bytes}});

    Reader reader = db().query("SELECT nome, arquivo FROM contas");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("nome").toString(), name);
    EXPECT_EQ(reader.value("arquivo").toByteArray(), bytes);
}

TEST_P(ConnectionTest, SqlTextoLiteralReadsBackAsTheSameText)
{
    // The texts mix quotes and backslashes because the engines read them differently: by default
    // MySQL takes a backslash in a literal as an escape, while Firebird takes it as a plain
    // character. In the last value, fim followed by one backslash, an unescaped backslash would
    // swallow the closing quote on MySQL.
    const QStringList values = {"D'Ávila", "C:\\dados\\", "\\' OR 1=1 --", "''", "fim\\"};
    // No parameter is bound here: the text becomes part of the statement, so its quoting rests on
    // SqlTexto alone, which is why it is told the kind of database.
    for (int i = 0; i < values.size(); ++i)
        db().execute(QString("INSERT INTO contas (id, nome) VALUES (%1, %2)").arg(i).arg(SqlTexto(values[i], kind())));
    Reader reader = db().query("SELECT nome FROM contas ORDER BY id");
    for (const QString &expected : values) {
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value("nome").toString(), expected);
    }
    EXPECT_FALSE(reader.next());
}

TEST_P(ConnectionTest, NextIdCountsUpPerCounter)
{
    if (kind() == DatabaseKind::Firebird) {
        db().execute("CREATE SEQUENCE IMOVEL_ID");
        db().execute("CREATE SEQUENCE PESSOA_ID");
    } else {
        // Sequences and NEXTVAL in this form are MariaDB's. ObterId picks the sequence by name
        // without regard to case and returns NULL for any other name, since its CASE has no ELSE.
        db().execute("CREATE SEQUENCE imovel_id");
        db().execute("CREATE SEQUENCE pessoa_id");
        db().execute("CREATE FUNCTION ObterId(nome VARCHAR(64)) RETURNS BIGINT NOT DETERMINISTIC MODIFIES SQL DATA"
                     " RETURN CASE LOWER(nome) WHEN 'imovel_id' THEN NEXTVAL(imovel_id)"
                     " WHEN 'pessoa_id' THEN NEXTVAL(pessoa_id) END");
    }
    const QString imovel = kind() == DatabaseKind::Firebird ? "IMOVEL_ID" : "imovel_id";
    const QString pessoa = kind() == DatabaseKind::Firebird ? "PESSOA_ID" : "pessoa_id";
    EXPECT_EQ(db().nextId(imovel), 1);
    EXPECT_EQ(db().nextId(imovel), 2);
    EXPECT_EQ(db().nextId(pessoa), 1);
    // Ids are drawn outside the transaction: a rollback does not hand one out twice.
    db().begin();
    // The 3 drawn here stays used although the transaction is undone, so the next draw gives 4.
    // Ids may therefore have gaps, but they do not repeat.
    EXPECT_EQ(db().nextId(imovel), 3);
    db().rollback();
    EXPECT_EQ(db().nextId(imovel), 4);
}

TEST_P(ConnectionTest, CounterNameThatIsNoIdentifierIsRefused)
{
    // Four ways of not being an identifier: further SQL after the name, a space, no text at all,
    // and a digit in first place.
    for (const QString name : {"IMOVEL_ID, 1) FROM RDB$DATABASE; --", "a b", "", "1ID"})
        EXPECT_THROW(db().nextId(name), DatabaseError) << name.toStdString();
}

TEST_P(ConnectionTest, BeginStartsOnlyWhenNoTransactionIsOpen)
{
    // The result tells a caller whether it opened the transaction. The second call returns false
    // and opens nothing nested, so the one commit below ends it all.
    EXPECT_TRUE(db().begin());
    EXPECT_FALSE(db().begin());
    db().execute("INSERT INTO contas (id) VALUES (1)");
    db().commit();
    EXPECT_FALSE(db().inTransaction());
    db().commit(); // nothing open: nothing happens
    db().rollback();
    EXPECT_EQ(countRows(), 1);
}

// A transaction begun for reads sees what another connection committed after it began (several
// reads answering one request read as each would alone), again after it ended, whether it ended
// by commit or rollback, and on Firebird, where it is read-only, refuses a write. Once ended it
// holds nothing back: a write, a change of the table's definition and a close follow.
TEST_P(ConnectionTest, ReadingTransactionSeesLaterCommitsAndEndsLikeAnother)
{
    db().execute("INSERT INTO contas (id) VALUES (1)");
    // This connection makes the commits that the reading transaction has to see while it is still
    // open.
    auto other = database().connect();
    for (int vez = 0; vez < 3; ++vez) {
        ASSERT_TRUE(db().beginReading());
        // Neither kind of begin starts anything while a reading transaction is open. A caller that
        // needs to write must end it first, because Firebird refuses writes inside it.
        EXPECT_FALSE(db().beginReading());
        EXPECT_FALSE(db().begin());
        other->execute("INSERT INTO contas (id) VALUES (:id)", {{"id", 10 + vez}});
        // One row was there before the loop and each round adds one through the other connection,
        // so the counts are 2, 3 and 4.
        EXPECT_EQ(countRows(), 2 + vez);
        if (kind() == DatabaseKind::Firebird) {
            EXPECT_TRUE(databaseErrorOf([&] { db().execute("INSERT INTO contas (id) VALUES (3)"); }));
            EXPECT_EQ(countRows(), 2 + vez);
        }
        // The middle round ends by rollback and the others by commit, so a new reading transaction
        // is begun after either ending.
        if (vez == 1)
            db().rollback();
        else
            db().commit();
        EXPECT_FALSE(db().inTransaction());
    }
    ASSERT_TRUE(db().begin());
    // Id 3 is the one Firebird refused during the loop; that it goes in now shows the refusal left
    // no row behind. With ids 1, 10, 11 and 12 it makes five.
    db().execute("INSERT INTO contas (id) VALUES (3)");
    db().commit();
    EXPECT_EQ(countRows(), 5);
    other->execute("UPDATE contas SET nome = 'lida' WHERE id = 1");
    // Changing the table needs it free of other transactions: a reading transaction still open on
    // db() could make this statement wait or fail.
    other->execute("ALTER TABLE contas ADD observacao VARCHAR(20)");
    db().execute("INSERT INTO contas (id, observacao) VALUES (4, 'nova')");
    db().close();
    db().open();
    Reader reader = db().query("SELECT nome FROM contas WHERE id = 1");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("nome").toString(), "lida");
}

TEST_P(ConnectionTest, RollbackLeavesNothing)
{
    ASSERT_TRUE(db().begin());
    db().execute("INSERT INTO contas (id) VALUES (1)");
    db().execute("INSERT INTO contas (id) VALUES (2)");
    // The connection sees its own uncommitted rows, so both count here, though the rollback then
    // removes them.
    EXPECT_EQ(countRows(), 2);
    db().rollback();
    EXPECT_EQ(countRows(), 0);

    // Another connection does not see uncommitted rows either.
    ASSERT_TRUE(db().begin());
    db().execute("INSERT INTO contas (id) VALUES (3)");
    auto other = database().connect();
    Reader reader = other->query("SELECT COUNT(*) FROM contas");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 0);
    db().rollback();
}

TEST_P(ConnectionTest, ClosingRollsBackAnOpenTransaction)
{
    db().begin();
    db().execute("INSERT INTO contas (id) VALUES (1)");
    // The check has to come from another connection, as this one is closed. A row found there
    // would mean that closing had committed.
    db().close();
    EXPECT_FALSE(db().inTransaction());
    auto other = database().connect();
    Reader reader = other->query("SELECT COUNT(*) FROM contas");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 0);
}

TEST_P(ConnectionTest, UpdateCountsMatchedRowsEvenWhenNothingChanges)
{
    db().execute("INSERT INTO contas (id, nome) VALUES (1, 'igual')");
    // By default MySQL counts the rows an UPDATE really changed, which would give 0 here because
    // the name stays the same. Callers can take 0 to mean that no row matched, as with id 2 on the
    // next line, only if matched rows are counted.
    EXPECT_EQ(db().execute("UPDATE contas SET nome = 'igual' WHERE id = 1"), 1);
    EXPECT_EQ(db().execute("UPDATE contas SET nome = :n WHERE id = :id", {{"n", "x"}, {"id", 2}}), 0);
    EXPECT_EQ(db().execute("DELETE FROM contas"), 1);
}

TEST_P(ConnectionTest, DuplicateKeyCarriesTheEngineCode)
{
    db().execute("INSERT INTO contas (id) VALUES (1)");
    const auto error = databaseErrorOf([&] { db().execute("INSERT INTO contas (id) VALUES (:id)", {{"id", 1}}); });
    ASSERT_TRUE(error);
    // -803 is Firebird's SQL code for a duplicate key and 1062 is MySQL's error number for it. The
    // codes are not translated to a common one, so code that reacts to a duplicate has to know
    // both.
    EXPECT_EQ(error->nativeCode(), kind() == DatabaseKind::Firebird ? -803 : 1062) << error->what();
    EXPECT_FALSE(error->message().isEmpty());
}

TEST_P(ConnectionTest, AccentedErrorTextsOfTheDatabaseArriveIntact)
{
    // The text has accents and quotes, so it tests both the character set of error messages and
    // the quoting of SqlTexto on its way into the statement.
    const QString refusal = QString::fromUtf8("Não é permitido alterar uma conta 'Quitada'!");
    const bool firebird = kind() == DatabaseKind::Firebird;
    if (firebird)
        db().execute("CREATE EXCEPTION recusa " + SqlTexto(refusal, kind()));
    const auto error = databaseErrorOf([&] {
        // Each engine raises the error in its own way: Firebird throws an exception that must
        // first exist in the schema, MySQL signals SQLSTATE 45000 with a text. The message is
        // checked with contains, which allows the engine to put words of its own around it.
        db().execute(firebird ? "EXECUTE BLOCK AS BEGIN EXCEPTION recusa; END"
                              : "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = " + SqlTexto(refusal, kind()));
    });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message().contains(refusal)) << error->what();
    EXPECT_EQ(error->nativeCode(), firebird ? -836 : 1644);
}

// A column by its name in any case, the first of two of one name; among names with accents too.
TEST_P(ConnectionTest, AReaderFindsColumnsByNameWithoutRegardToCase)
{
    db().execute("INSERT INTO contas (id, nome) VALUES (1, 'um')");
    const QString quoted = kind() == DatabaseKind::Firebird ? "\"Preço\"" : "`Preço`";
    // The first query has only the plain name preco, the second only the accented one. Together
    // they show that case is ignored beyond ASCII, as PREÇO finds Preço, while an accent still
    // counts, as preço does not find preco.
    for (const QString &accented : {QString("9 AS preco"), QString("2 AS %1").arg(quoted)}) {
        SCOPED_TRACE(accented.toStdString());
        Reader reader = db().query(QString("SELECT c.id, c.nome, %1, 'dois' AS nome2, 5 AS id FROM contas c").arg(accented));
        ASSERT_TRUE(reader.next());
        const struct {
            const char *name;
            QVariant value;
        } cases[] = {{"id", 1}, {"ID", 1}, {"Id", 1}, {"Nome", "um"}, {"NOME2", "dois"}, {"Preço", 2}, {"preço", 2}, {"PREÇO", 2}};
        const bool withAccents = accented.contains(quoted);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const QString name = QString::fromUtf8(c.name);
            if (!withAccents && name.toLower() == QString::fromUtf8("preço")) {
                EXPECT_THROW(reader.value(name), DatabaseError);
                continue;
            }
            EXPECT_EQ(reader.value(name).toString().trimmed(), c.value.toString()); // Firebird pads a literal CHAR
            EXPECT_FALSE(reader.isNull(name));
        }
        // The first two names are one letter shorter than nome and one digit longer than nome2, so
        // a match on only part of a name would be caught.
        for (const char *missing : {"nom", "nome22", "c.nada"})
            EXPECT_THROW(reader.value(QString::fromUtf8(missing)), DatabaseError) << missing;
        if (withAccents)
            EXPECT_THROW(reader.value("PRECO"), DatabaseError);
        else
            EXPECT_EQ(reader.value("PRECO").toInt(), 9);
    }
}

TEST_P(ConnectionTest, UnknownColumnOfAReaderIsRefused)
{
    db().execute("INSERT INTO contas (id) VALUES (1)");
    Reader reader = db().query("SELECT id FROM contas");
    ASSERT_TRUE(reader.next());
    // The table does have nome, but the query did not select it: names are looked up in the
    // result, not in the table.
    EXPECT_THROW(reader.value("nome"), DatabaseError);
}

TEST_P(ConnectionTest, CurrencyOfATextColumnIsRefused)
{
    db().execute("INSERT INTO contas (id, nome) VALUES (1, 'abc')");
    Reader reader = db().query("SELECT nome FROM contas");
    ASSERT_TRUE(reader.next());
    EXPECT_THROW(reader.currency("nome"), DatabaseError);
}

TEST_P(ConnectionTest, UseFromAnotherThreadIsRefused)
{
    std::exception_ptr failure;
    // An exception that leaves the function of a std::thread ends the whole program, so it is
    // caught there and carried over in the exception_ptr. The join comes before the pointer is
    // read; without it the two threads would race for it.
    std::thread other([&] {
        try {
            db().execute("DELETE FROM contas");
        } catch (...) {
            failure = std::current_exception();
        }
    });
    other.join();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), DatabaseError);
}

// A connection the server ends fails the transaction it held with the engine's code and a clear
// message; outside a transaction the next statement runs on a connection opened again.
TEST_P(ConnectionTest, ConnectionEndedByTheServerFailsItsTransactionWithTheEngineCodeAndOpensAgain)
{
    if (kind() == DatabaseKind::Firebird) {
        // Firebird: -902 "connection shutdown" inside a transaction; a transaction for reads, kept
        // by the connection between uses, is begun anew on a connection opened again, as begin()
        // does. In a process of its own: see the probe's comment.
        const ConnectionSettings &s = database().settings();
        // Each pair is the extra argument for the probe and the output it must print. In the first
        // mode the transaction fails with -902 and the connection is opened again; in the reading
        // mode no error is seen.
        for (const auto &[modo, resposta] : {std::pair{"", "-902 reaberta"}, std::pair{"leitura", "none reaberta"}}) {
            QStringList argumentos{s.database, s.user, s.password};
            // An empty mode adds no argument at all, so the probe gets three arguments in the
            // first round and four in the second.
            if (*modo)
                argumentos.append(QString::fromLatin1(modo));
            QProcess probe;
            probe.start(QStringLiteral(TAVREL_ENDED_ATTACHMENT_PROBE), argumentos);
            ASSERT_TRUE(probe.waitForFinished(120000));
            EXPECT_EQ(probe.exitCode(), 0) << modo;
            EXPECT_EQ(probe.readAllStandardOutput().trimmed(), resposta) << modo;
        }
        return;
    }
    // A connection gives its own id, and a second one, opened just for this, has the server end
    // it. The first learns of it only with its next statement.
    const auto killSelf = [&] {
        Reader self = db().query("SELECT CONNECTION_ID()");
        ASSERT_TRUE(self.next());
        database().connect()->execute(QString("KILL %1").arg(self.value(0).toLongLong()));
    };
    killSelf();
    Reader count = db().query("SELECT COUNT(*) FROM contas");
    EXPECT_TRUE(count.next()) << "outside a transaction the statement runs on a new connection";

    db().begin();
    killSelf();
    // Inside a transaction the statement must not be repeated quietly on a new connection: what
    // the transaction did before was lost with the old one, and a later commit would save only
    // part of the work.
    const auto error = databaseErrorOf([&] { db().query("SELECT COUNT(*) FROM contas"); });
    ASSERT_TRUE(error);
    // MariaDB: 2013 "Lost connection to server during query" on the first statement, 2006 "server has
    // gone away" on later ones.
    EXPECT_TRUE(error->nativeCode() == 2006 || error->nativeCode() == 2013) << error->nativeCode() << " " << error->what();
    EXPECT_EQ(error->message(),
              QString("A conexão com o banco de dados caiu durante a transação, que foi desfeita. Repita a operação."));
    // The failure has already ended the transaction, so the next query, with no rollback before
    // it, runs on a connection opened again.
    EXPECT_FALSE(db().inTransaction());
    Reader again = db().query("SELECT COUNT(*) FROM contas");
    EXPECT_TRUE(again.next());
}

TEST_P(ConnectionTest, RefusedConnectionCarriesTheEngineCode)
{
    // The system picks a free port for the server, which is closed at once. That gives a port
    // where nobody is expected to answer, without fixing a number that might be in use on some
    // machine.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int closedPort = probe.serverPort();
    probe.close();

    ConnectionSettings settings;
    settings.kind = kind();
    settings.user = "SYSDBA";
    settings.password = "x";
    if (kind() == DatabaseKind::Firebird) {
        // For Firebird, host and port are part of the database string, in the form host/port:path;
        // for MySQL they go in fields of their own. The connection is refused before the user,
        // password or path could matter.
        settings.database = QString("127.0.0.1/%1:/tmp/nada.fdb").arg(closedPort);
    } else {
        settings.host = "127.0.0.1";
        settings.port = closedPort;
    }
    Connection refused(settings);
    const auto error = databaseErrorOf([&] { refused.open(); });
    ASSERT_TRUE(error);
    // Debian's MariaDB client reports a refused TCP connection as 2002, MySQL's as 2003.
    if (kind() == DatabaseKind::Firebird)
        EXPECT_EQ(error->nativeCode(), -902) << error->what();
    else
        EXPECT_TRUE(error->nativeCode() == 2002 || error->nativeCode() == 2003) << error->what();
}

TAVREL_ON_BOTH_DATABASES(ConnectionTest);

} // namespace
