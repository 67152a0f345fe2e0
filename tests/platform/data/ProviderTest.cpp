/*
 * Drives providers through opening, fetching in packets, applying deltas, loading blobs and
 * executing commands, then checks the tables with direct queries. Most requests and answers are
 * encoded and decoded on the way, so the wire format is exercised too. An open that leaves rows
 * behind returns a cursor, which the next request must bring back; a delta is built from the
 * fields of an open and goes to apply with an error limit. A derived fixture repeats the writing
 * with hand-written statements instead of generated ones, and a last test covers the delta's
 * encoding without a database.
 */
#include "tests/support/ProviderAnswers.h"
#include "platform/data/ProviderDeclaration.h"
#include "tests/support/TestDatabases.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCborMap>

namespace {

// Requests go through their wire form, as they arrive from a client.
class ProviderTest : public DatabaseTest {
protected:
    // The tests count on these five rows: ids 1 to 5, valor 10 to 50 in steps of ten, obs and foto
    // null. The e-mail table starts empty and serves the tests with hand-written statements.
    void prepare() override
    {
        createTable("CREATE TABLE pessoas (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(50) NOT NULL,"
                    " valor DECIMAL(15,2), obs {memo}, foto {blob})");
        db().execute("CREATE TABLE pessoa_emails (pessoa_id INTEGER NOT NULL PRIMARY KEY, email VARCHAR(50))");
        for (int id = 1; id <= 5; ++id)
            insertPessoa(id, QString("Pessoa %1").arg(id), Currency::fromUnits(id * 10));
    }

    void insertPessoa(int id, const QString &nome, const Currency &valor)
    {
        db().execute("INSERT INTO pessoas (id, nome, valor) VALUES (:id, :nome, :valor)",
                     {{"id", id}, {"nome", nome}, {"valor", QVariant::fromValue(valor)}});
    }

    // The field order fixes the indexes used in all rows and flags below: id 0, nome 1, valor 2,
    // obs 3, foto 4. Returning the definition rather than a provider lets a test alter it first,
    // as the incremental one does.
    static Provider::Definition pessoas(UpdateMode mode, int options = AllowCommandText)
    {
        ProviderDeclaration d = ProviderDeclaration::named("dspPessoas")
                                    .select("SELECT id, nome, valor, obs, foto FROM pessoas WHERE id >= :desde ORDER BY id")
                                    .fields({ProviderField::key("id", FieldType::Integer),
                                             ProviderField::column("nome", FieldType::String, 50),
                                             ProviderField::column("valor", FieldType::Currency, 0, 15, 2),
                                             ProviderField::column("obs", FieldType::Memo),
                                             ProviderField::column("foto", FieldType::Blob)})
                                    .writes("pessoas")
                                    .options(options);
        d.definition.updateMode = mode;
        return d.definition;
    }

    // Takes the provider over, ties it to the fixture's connection and hands it back. A provider
    // therefore sees the transactions that a test begins on db().
    std::unique_ptr<Provider> bound(std::unique_ptr<Provider> provider)
    {
        provider->bind(&db());
        return provider;
    }
    std::unique_ptr<Provider> provider(UpdateMode mode = UpdateMode::KeyOnly, int options = AllowCommandText)
    {
        return bound(std::make_unique<Provider>(pessoas(mode, options)));
    }

    static OpenAnswer open(Provider &p, const OpenRequest &request) { return openDecoded(p, request); }
    // Encodes the request and decodes the answer, so a value lost in CBOR would fail the test just
    // as a wrong write would.
    static ApplyAnswer apply(Provider &p, const Delta &delta, int maxErrors)
    {
        return ApplyAnswer::fromCbor(p.handle(ProviderOp::Apply, ApplyRequest{delta, maxErrors}.toCbor()));
    }

    // Asks for 0 rows because the field list is all a delta needs; the records are added by the
    // test.
    Delta deltaOf(Provider &p)
    {
        Delta delta;
        delta.fields = open(p, {{{"desde", 1}}, {}, 0, {}}).packet.fields;
        return delta;
    }

    // Returns an empty list when the row does not exist, which the tests use to check deletes and
    // undone inserts. Null obs and foto become invalid variants; to check valor for null, use
    // valueOf, which asks isNull first.
    QVariantList rowOf(int id)
    {
        Reader r = db().query("SELECT id, nome, valor, obs, foto FROM pessoas WHERE id = :id", {{"id", id}});
        if (!r.next())
            return {};
        return {r.value(0).toInt(), r.value(1).toString(), QVariant::fromValue(r.currency("valor")),
                r.isNull("obs") ? QVariant() : r.value(3), r.isNull("foto") ? QVariant() : r.value(4)};
    }
    // A missing row and a null value both give an invalid variant, so a test for null should also
    // check that the row is there.
    QVariant valueOf(int id, const QString &column)
    {
        Reader r = db().query(QString("SELECT %1 FROM pessoas WHERE id = :id").arg(column), {{"id", id}});
        return r.next() && !r.isNull(column) ? r.value(0) : QVariant();
    }
    int count()
    {
        Reader r = db().query("SELECT COUNT(*) FROM pessoas");
        r.next();
        return r.value(0).toInt();
    }

    // Gives a fixture row as a client would have received it, to serve as a record's old values;
    // obs and foto are null in all of them.
    static QVariantList asRead(int id, const QString &nome, int valor)
    {
        return {id, nome, QVariant::fromValue(Currency::fromUnits(valor)), QVariant(), QVariant()};
    }
    // Inverts the list, because a delta flags what did not change: changedOnly({1}) gives true,
    // false, true, true, true. An index above 4 would be out of range.
    static QList<bool> changedOnly(std::initializer_list<int> changed)
    {
        QList<bool> unchanged(5, true);
        for (int i : changed)
            unchanged[i] = false;
        return unchanged;
    }
};

TEST_P(ProviderTest, OpensWithParametersInPacketsAndExactMoney)
{
    auto p = provider();
    // From id 2 on there are four rows, so packets of two deliver 2 and 3, then 4 and 5. The
    // second packet is full and still ends the result: the provider must know that nothing follows
    // without an extra empty fetch.
    OpenAnswer first = open(*p, {{{"desde", 2}}, {}, 2, {}});
    ASSERT_EQ(first.packet.rows.size(), 2);
    EXPECT_EQ(first.packet.rows[0][0].toInt(), 2);
    EXPECT_EQ(first.packet.rows[0][2].value<Currency>(), Currency::fromUnits(20));
    EXPECT_TRUE(first.packet.fields[0].inKey);
    ASSERT_TRUE(first.cursor);

    // A following request carries the cursor and no parameters; the provider still has the
    // statement of the open.
    const OpenAnswer second = open(*p, {{}, {}, 2, first.cursor});
    ASSERT_EQ(second.packet.rows.size(), 2);
    EXPECT_EQ(second.packet.rows[1][0].toInt(), 5);
    EXPECT_FALSE(second.cursor) << "no row remains after the fourth";

    EXPECT_THROW(open(*p, {{}, {}, 2, first.cursor}), AppError) << "a finished result cannot be fetched again";
    EXPECT_EQ(open(*p, {{{"desde", 1}}, {}, -1, {}}).packet.rows.size(), 5);
}

// An open in packets keeps its rows in the database and reads each packet where the last ended: the
// rows of the moment of the open, whatever the provider itself or another connection writes
// meanwhile.
TEST_P(ProviderTest, PacketsReadTheRowsOfTheOpen)
{
    auto p = provider();
    const OpenAnswer first = open(*p, {{{"desde", 1}}, {}, 2, {}});
    ASSERT_EQ(first.packet.rows.size(), 2);
    ASSERT_TRUE(first.cursor);
    EXPECT_TRUE(p->holdsRows());

    // Changes row 4, which has not been fetched yet, through the same provider that holds the open
    // result.
    Delta delta;
    delta.fields = first.packet.fields;
    delta.addModify(asRead(4, "Pessoa 4", 40), {QVariant(), "Quatro", QVariant(), QVariant(), QVariant()}, changedOnly({1}));
    ASSERT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    auto other = database().connect();
    other->execute("DELETE FROM pessoas WHERE id = 5");
    other->execute("INSERT INTO pessoas (id, nome) VALUES (6, 'Pessoa 6')");
    // The table already has the new name at this point, so "Pessoa 4" in the next packet can come
    // just from the state at the open.
    EXPECT_EQ(rowOf(4).value(1).toString(), "Quatro");

    const OpenAnswer rest = open(*p, {{}, {}, 10, first.cursor});
    QStringList nomes;
    for (const QVariantList &row : rest.packet.rows)
        nomes.append(row[1].toString());
    // Row 4 keeps its old name, the deleted row 5 is still delivered and the inserted row 6 is
    // not.
    EXPECT_EQ(nomes, (QStringList{"Pessoa 3", "Pessoa 4", "Pessoa 5"}));
    EXPECT_FALSE(rest.cursor);
    EXPECT_FALSE(p->holdsRows()) << "the last packet lets the rows go";
}

// The rows wait until the client data set closes them, the provider opens anew or the idle limit
// passes; a cursor that is not the provider's (another open's, another session's) reads nothing.
TEST_P(ProviderTest, KeptRowsGoWhenClosedReplacedOrIdle)
{
    auto p = provider();
    // True just for the "no longer open" message. A fetch that succeeds and an error of another
    // kind both give false, so an unrelated failure cannot pass for the expected one.
    const auto notOpen = [&](qint64 cursor) {
        try {
            open(*p, {{}, {}, 2, cursor});
            return false;
        } catch (const AppError &e) {
            return e.message() == "A consulta do provedor dspPessoas não está mais aberta: abra-a de novo.";
        }
    };
    const qint64 first = *open(*p, {{{"desde", 1}}, {}, 2, {}}).cursor;
    p->handle(ProviderOp::Close, CloseRequest{first + 1000}.toCbor());
    EXPECT_TRUE(p->holdsRows()) << "another cursor's close left these alone";
    p->handle(ProviderOp::Close, CloseRequest{first}.toCbor());
    EXPECT_FALSE(p->holdsRows());
    EXPECT_TRUE(notOpen(first));
    p->handle(ProviderOp::Close, CloseRequest{first}.toCbor()); // closing twice is no error

    const qint64 second = *open(*p, {{{"desde", 1}}, {}, 2, {}}).cursor;
    // The new open drops the rows of the one before. The cursors must differ, or a client still
    // holding the second would read the third's rows without noticing.
    const qint64 third = *open(*p, {{{"desde", 1}}, {}, 2, {}}).cursor;
    EXPECT_NE(second, third);
    EXPECT_TRUE(notOpen(second));

    if (!QCoreApplication::instance()) { // the idle limit is a timer of the thread's event loop
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, which
        // is why these are static and not locals of the test.
        static int argc = 1;
        static char name[] = "teste";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const auto limit = Provider::idleLimit();
    // The limit is shared by all providers, so it is shortened for this one open and put back at
    // once. The wait below therefore relies on the open having taken up the 50 ms.
    Provider::setIdleLimit(std::chrono::milliseconds(50));
    const qint64 idle = *open(*p, {{{"desde", 1}}, {}, 2, {}}).cursor;
    Provider::setIdleLimit(limit);
    QElapsedTimer waited;
    waited.start();
    // The timer fires just while events are processed, so sleeping here would not do. Five seconds
    // is the cap in case it does not fire.
    while (p->holdsRows() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(p->holdsRows());
    EXPECT_TRUE(notOpen(idle));
}

// Rows that cannot wait in the database are read at the open and handed out from memory: inside a
// transaction of the session (its end would take them along), and for a provider that says so. Kept
// rows go with their connection.
TEST_P(ProviderTest, RowsReadAtOnceWhereTheyCannotWait)
{
    // survivesReopen tells where the remaining rows are: in memory they outlive the connection, in
    // the database they end with it.
    struct Case {
        const char *name;
        int options;
        bool inTransaction;
        bool survivesReopen;
    };
    for (const Case &c : {Case{"kept", AllowCommandText, false, false}, Case{"reads at once", AllowCommandText | ReadsAtOnce, false, true},
                          Case{"in a transaction", AllowCommandText, true, true}}) {
        SCOPED_TRACE(c.name);
        auto p = provider(UpdateMode::KeyOnly, c.options);
        if (c.inTransaction)
            db().begin();
        const OpenAnswer first = open(*p, {{{"desde", 1}}, {}, 2, {}});
        ASSERT_TRUE(first.cursor);
        // The transaction ends before the next fetch, so rows tied to it would be gone by then.
        if (c.inTransaction)
            db().commit();
        // Closing and reopening separates the two ways of keeping rows: whatever is still
        // delivered afterwards was already in memory.
        db().close();
        db().open();
        if (!c.survivesReopen) {
            EXPECT_THROW(open(*p, {{}, {}, 10, first.cursor}), AppError);
            continue;
        }
        const OpenAnswer rest = open(*p, {{}, {}, 10, first.cursor});
        // Two of the five rows went out in the first packet, so three are left.
        EXPECT_EQ(rest.packet.rows.size(), 3);
        EXPECT_FALSE(rest.cursor);
    }
}

// Running totals carry on over the rows of one open however they are read: at once, in packets
// kept in the database (the sum goes on from packet to packet) or read at once in a transaction. A
// null value stays null and its step still counts; a null step counts as nothing. The step columns
// are read, not delivered; a client's own text gets no running total.
TEST_P(ProviderTest, RunningTotalsCarryOnOverTheRowsOfAnOpen)
{
    // Row 4 gets a null step, while the SELECT below makes the balance of row 3 null, so both
    // kinds of null occur inside one run.
    db().execute("UPDATE pessoas SET valor = NULL WHERE id = 4");
    auto p = bound(ProviderDeclaration::named("dspSaldos")
                       .select("SELECT id, CASE WHEN id = 3 THEN NULL ELSE CAST(100 AS DECIMAL(15, 2)) END AS saldo,"
                               " 1000 AS numero, valor AS movimento, 1 AS passo FROM pessoas")
                       .fields({ProviderField::named("SALDO").decimal(15, 2)})
                       .orderBy("id")
                       .running({{"SALDO", "MOVIMENTO"}, {"NUMERO", "PASSO"}})
                       .create());
    const auto money = [](int units) { return QVariant::fromValue(Currency::fromUnits(units)); };
    // The balance starts at 100 and adds 10, 20, 30, nothing and 50. Row 3 shows null, but its 30
    // still counts, so row 4 shows 160 and row 5 shows 210. The number grows by 1 per row from
    // 1000.
    const QList<QVariantList> expected{{1, money(110), 1001}, {2, money(130), 1002}, {3, QVariant(), 1003},
                                       {4, money(160), 1004}, {5, money(210), 1005}};
    const struct {
        const char *how;
        int packetRows;
        bool inTransaction;
    } cases[] = {{"at once", -1, false}, {"in packets of 2", 2, false}, {"in packets in a transaction", 2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        if (c.inTransaction)
            db().begin();
        OpenAnswer answer = open(*p, {{}, {}, c.packetRows, {}});
        QStringList names;
        for (const FieldDef &f : answer.packet.fields)
            names.append(f.name.toUpper());
        EXPECT_EQ(names, (QStringList{"ID", "SALDO", "NUMERO"}));
        QList<QVariantList> rows = answer.packet.rows;
        // The packets are joined before comparing, so a total that started again at a packet's
        // border would show as a wrong row.
        while (answer.cursor) {
            answer = open(*p, {{}, {}, c.packetRows, answer.cursor});
            rows += answer.packet.rows;
        }
        if (c.inTransaction)
            db().commit();
        ASSERT_EQ(rows.size(), expected.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r][0].toInt(), expected[r][0].toInt()) << r;
            EXPECT_EQ(rows[r][1], expected[r][1]) << r;
            EXPECT_EQ(rows[r][2].toLongLong(), expected[r][2].toLongLong()) << r;
        }
    }
    // The text has no step columns at all, and numero stays at 1000 on the fifth row, where the
    // provider's own SELECT gives 1005.
    const OpenAnswer own = open(*p, {{}, "SELECT id, 100 AS saldo, 1000 AS numero FROM pessoas ORDER BY id", -1, {}});
    ASSERT_EQ(own.packet.rows.size(), 5);
    EXPECT_EQ(own.packet.rows[4][2].toLongLong(), 1000) << "a client's text is delivered as read";
}

TEST_P(ProviderTest, CommandTextIsOneStatementReturningEveryField)
{
    auto p = provider();
    // The semicolon at the end is accepted, as no second statement follows it. The extra column is
    // read but not delivered.
    const OpenAnswer answer = open(*p, {{{"nome", "Pessoa 3"}},
                                        "SELECT id, nome, valor, obs, foto, 1 AS extra FROM pessoas WHERE nome = :nome;",
                                        -1, {}});
    ASSERT_EQ(answer.packet.rows.size(), 1);
    EXPECT_EQ(answer.packet.fields.size(), 5) << "the provider's fields, not the extra column";

    try {
        open(*p, {{}, "SELECT id, nome, obs, foto FROM pessoas", -1, {}});
        FAIL() << "a command text without valor was accepted";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "O texto de comando do provedor dspPessoas não retorna o campo valor.");
    }
    // The SELECT in front is valid by itself, so the refusal is due to the second statement; the
    // count after it shows that the DELETE did not run.
    EXPECT_THROW(open(*p, {{}, "SELECT id, nome, valor, obs, foto FROM pessoas; DELETE FROM pessoas", -1, {}}), AppError);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(open(*p, {{}, "SELECT id, nome, valor, obs, foto FROM pessoas WHERE nome <> 'a;b' -- ;x", -1, {}})
                  .packet.rows.size(), 5) << "a ';' in a text or comment is no second statement";

    // Without AllowCommandText even a text that returns every field is refused.
    auto closed = provider(UpdateMode::KeyOnly, 0);
    EXPECT_THROW(open(*closed, {{}, "SELECT id, nome, valor, obs, foto FROM pessoas", -1, {}}), AppError);
}

TEST_P(ProviderTest, InsertModifyDeleteRoundTripInBothUpdateModes)
{
    for (UpdateMode mode : {UpdateMode::KeyOnly, UpdateMode::AllFields}) {
        SCOPED_TRACE(mode == UpdateMode::KeyOnly ? "key only" : "all fields");
        auto p = provider(mode);
        Delta delta = deltaOf(*p);
        // The four records cover an insert, a changed text, a value set to null and a delete.
        // Index 4 is not listed for the insert, so foto is flagged as not given.
        delta.addInsert({10, "Nova", QVariant::fromValue(Currency::fromRaw(123400)), "linha 1\nlinha 2", QVariant()},
                        changedOnly({0, 1, 2, 3}));
        delta.addModify(asRead(2, "Pessoa 2", 20), {QVariant(), "Dois", QVariant(), QVariant(), QVariant()},
                        changedOnly({1}));
        // Null flagged as changed means "write NULL". In the record before, the same null in valor
        // is flagged as unchanged and means "leave it alone"; the flags, not the values, tell them
        // apart.
        delta.addModify(asRead(3, "Pessoa 3", 30), {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                        changedOnly({2}));
        delta.addDelete(asRead(4, "Pessoa 4", 40));
        const ApplyAnswer answer = apply(*p, delta, 0);
        EXPECT_TRUE(answer.errors.isEmpty()) << answer.errors.value(0).message.toStdString();
        EXPECT_EQ(answer.applied, 4);

        EXPECT_EQ(rowOf(10).value(2).value<Currency>(), Currency::fromRaw(123400));
        EXPECT_EQ(rowOf(10).value(3).toString(), "linha 1\nlinha 2");
        EXPECT_EQ(rowOf(2).value(1).toString(), "Dois");
        EXPECT_EQ(rowOf(2).value(2).value<Currency>(), Currency::fromUnits(20)) << "an unchanged field keeps its value";
        EXPECT_FALSE(valueOf(3, "valor").isValid()) << "NULL given is NULL written";
        EXPECT_EQ(rowOf(3).value(1).toString(), "Pessoa 3");
        EXPECT_TRUE(rowOf(4).isEmpty());

        // Back to the fixture's rows for the other mode.
        db().execute("DELETE FROM pessoas WHERE id = 10");
        db().execute("UPDATE pessoas SET nome = 'Pessoa 2' WHERE id = 2");
        db().execute("UPDATE pessoas SET valor = 30 WHERE id = 3");
        insertPessoa(4, "Pessoa 4", Currency::fromUnits(40));
    }
}

TEST_P(ProviderTest, ConcurrentChangeFailsAllFieldsButNotKeyOnly)
{
    db().execute("UPDATE pessoas SET valor = 99 WHERE id = 2"); // another user, after our read
    // AllFields goes first because it must leave the row untouched; KeyOnly then overwrites the
    // name. In the first mode the old valor of 20 no longer matches the stored 99 and no row is
    // found, while the second looks for the id alone.
    for (UpdateMode mode : {UpdateMode::AllFields, UpdateMode::KeyOnly}) {
        auto p = provider(mode);
        Delta delta = deltaOf(*p);
        delta.addModify(asRead(2, "Pessoa 2", 20), {QVariant(), "Dois", QVariant(), QVariant(), QVariant()},
                        changedOnly({1}));
        const ApplyAnswer answer = apply(*p, delta, -1);
        if (mode == UpdateMode::AllFields) {
            ASSERT_EQ(answer.errors.size(), 1);
            EXPECT_EQ(answer.errors[0].record, 0);
            EXPECT_EQ(answer.errors[0].kind, DeltaKind::Modify);
            EXPECT_EQ(answer.errors[0].message, "Registro não encontrado ou alterado por outro usuário.");
            EXPECT_EQ(rowOf(2).value(1).toString(), "Pessoa 2");
        } else {
            EXPECT_TRUE(answer.errors.isEmpty());
            EXPECT_EQ(rowOf(2).value(1).toString(), "Dois");
        }
    }
}

TEST_P(ProviderTest, IncrementalColumnAddsTheChangeToWhatIsStored)
{
    Provider::Definition d = pessoas(UpdateMode::KeyOnly);
    // The name is given in capitals although the field is valor, so the match must ignore case.
    d.incrementalColumns = {"VALOR"};
    auto p = bound(std::make_unique<Provider>(d));
    db().execute("UPDATE pessoas SET valor = NULL WHERE id = 3");
    // Two writers read 20,00 (and a null) and each adds its own amount.
    for (const auto &[id, lido, novo] : {std::tuple{2, QVariant::fromValue(Currency::fromUnits(20)), Currency::fromCents(2550)},
                                         std::tuple{2, QVariant::fromValue(Currency::fromUnits(20)), Currency::fromCents(1000)},
                                         std::tuple{3, QVariant(), Currency::fromCents(-125)}}) {
        Delta delta = deltaOf(*p);
        delta.addModify({id, QString("Pessoa %1").arg(id), lido, QVariant(), QVariant()},
                        {QVariant(), QVariant(), QVariant::fromValue(novo), QVariant(), QVariant()}, changedOnly({2}));
        EXPECT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    }
    EXPECT_EQ(rowOf(2).value(2).value<Currency>(), Currency::fromCents(1550)) << "20 + 5,50 - 10";
    EXPECT_EQ(rowOf(3).value(2).value<Currency>(), Currency::fromCents(-125)) << "a null counts as 0";
}

// In SQL a comparison with NULL using = is not true even when the column is null, so a null old
// value has to be tested with IS NULL or the row would not be found.
TEST_P(ProviderTest, AllFieldsComparesNullAsIsNull)
{
    auto p = provider(UpdateMode::AllFields);
    db().execute("UPDATE pessoas SET valor = NULL WHERE id = 1");
    Delta delta = deltaOf(*p);
    delta.addModify({1, "Pessoa 1", QVariant(), QVariant(), QVariant()}, {QVariant(), "Um", QVariant(), QVariant(), QVariant()},
                    changedOnly({1}));
    EXPECT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    EXPECT_EQ(rowOf(1).value(1).toString(), "Um");
}

TEST_P(ProviderTest, MaximumErrorsDecideWhatIsWritten)
{
    // maxErrors is the number of errors tolerated, with -1 for no limit. The other two members are
    // the expected rows written and errors reported.
    struct Case {
        int maxErrors;
        int written;
        int errors;
    };
    // One of the five inserts fails. A limit of 0 is passed by that one error and nothing is kept;
    // limits of 1 and -1 keep the other four.
    for (const Case c : {Case{0, 0, 1}, Case{-1, 4, 1}, Case{1, 4, 1}}) {
        SCOPED_TRACE(c.maxErrors);
        auto p = provider();
        Delta delta = deltaOf(*p);
        for (int id : {20, 21, 1, 22, 23}) // the third repeats an existing key
            delta.addInsert({id, "Nova", QVariant(), QVariant(), QVariant()}, changedOnly({0, 1}));
        const ApplyAnswer answer = apply(*p, delta, c.maxErrors);
        ASSERT_EQ(answer.errors.size(), c.errors);
        // Records are numbered from 0, so the repeated id 1 in third place is record 2.
        EXPECT_EQ(answer.errors[0].record, 2);
        EXPECT_NE(answer.errors[0].nativeCode, 0) << "the engine's duplicate-key code travels";
        EXPECT_EQ(answer.applied, c.written);
        EXPECT_EQ(count(), 5 + c.written);
        // Removes the rows of this case, so the next one can insert the same ids and again starts
        // from five.
        db().execute("DELETE FROM pessoas WHERE id >= 20");
    }
}

TEST_P(ProviderTest, ApplyInsideAnOpenTransactionBelongsToIt)
{
    auto p = provider();
    ASSERT_TRUE(db().begin());
    db().execute("UPDATE pessoas SET nome = 'antes' WHERE id = 5");
    Delta failing = deltaOf(*p);
    failing.addInsert({30, "Nova", QVariant(), QVariant(), QVariant()}, changedOnly({0, 1}));
    // Fails on the existing key 1 after the insert of 30 has already run, so there is something to
    // undo inside the transaction.
    failing.addInsert({1, "Repetida", QVariant(), QVariant(), QVariant()}, changedOnly({0, 1}));
    EXPECT_EQ(apply(*p, failing, 0).errors.size(), 1);
    EXPECT_TRUE(db().inTransaction()) << "the provider does not end a transaction it did not begin";
    EXPECT_TRUE(rowOf(30).isEmpty()) << "the failed apply is undone";
    EXPECT_EQ(rowOf(5).value(1).toString(), "antes") << "the transaction's earlier work stays";

    Delta good = deltaOf(*p);
    good.addInsert({31, "Nova", QVariant(), QVariant(), QVariant()}, changedOnly({0, 1}));
    // This apply succeeds, but its row is not final until the caller commits; the rollback below
    // takes it away.
    EXPECT_TRUE(apply(*p, good, 0).errors.isEmpty());
    db().rollback();
    EXPECT_TRUE(rowOf(31).isEmpty()) << "ending the transaction ends the apply with it";
}

TEST_P(ProviderTest, BlobsOnDemandTravelOnlyWhenAskedAndUnchanged)
{
    QByteArray photo;
    // 70000 bytes are more than a 16-bit length can count, and the pattern holds every byte value,
    // zero included. A cut at 64 KB or a detour through text would change the result.
    for (int i = 0; i < 70000; ++i)
        photo.append(char(i % 256));
    db().execute("UPDATE pessoas SET foto = :foto, obs = :obs WHERE id = 2", {{"foto", photo}, {"obs", "ótimo"}});

    auto p = provider(UpdateMode::KeyOnly, FetchBlobsOnDemand);
    const OpenAnswer answer = open(*p, {{{"desde", 2}}, {}, 1, {}});
    // The field stays in the packet with a null value, so the list of deferred names is what tells
    // the client that the null may not be the real content.
    EXPECT_EQ(answer.deferredBlobs, QStringList({"obs", "foto"}));
    EXPECT_FALSE(answer.packet.rows[0][4].isValid());

    // The row is found by its key, and the values come back by name, so the order in which the
    // fields are asked for does not matter.
    const BlobsAnswer blobs = BlobsAnswer::fromCbor(
        p->handle(ProviderOp::Blobs, BlobsRequest{{{"id", 2}}, {"foto", "obs"}}.toCbor()));
    EXPECT_EQ(blobs.values.value("foto").toByteArray(), photo);
    EXPECT_EQ(blobs.values.value("obs").toString(), "ótimo");

    auto eager = provider();
    EXPECT_EQ(open(*eager, {{{"desde", 2}}, {}, 1, {}}).packet.rows[0][4].toByteArray(), photo);
}

TEST_P(ProviderTest, ProviderWithoutFieldsDeliversTheResultsOwn)
{
    // Nothing but the name is declared, so the fields have to come from the result of the client's
    // text.
    auto p = bound(ProviderDeclaration::named("dspSQL").create());
    EXPECT_THROW(open(*p, {}), AppError) << "nothing to run without a command text";
    const OpenAnswer answer = open(*p, {{{"id", 2}}, "SELECT id, nome, valor FROM pessoas WHERE id = :id", -1, {}});
    ASSERT_EQ(answer.packet.fields.size(), 3);
    EXPECT_EQ(answer.packet.fields[0].type, FieldType::Integer);
    EXPECT_EQ(answer.packet.fields[1].type, FieldType::String);
    EXPECT_EQ(answer.packet.fields[2].type, FieldType::Currency) << "money alike from both databases";
    EXPECT_EQ(answer.packet.rows[0][2].value<Currency>(), Currency::fromUnits(20));
}

TEST_P(ProviderTest, ExecuteRunsTheCommandTextOfExecutableProvidersOnly)
{
    // AllowCommandText covers texts that open a result; running one needs the Executable option as
    // well. The count shows that the refusal came before the DELETE.
    EXPECT_THROW(provider()->execute(ExecuteRequest{{{"id", 3}}, "DELETE FROM pessoas WHERE id >= :id"}), AppError);
    EXPECT_EQ(count(), 5);
    auto p = provider(UpdateMode::KeyOnly, AllowCommandText | Executable);
    const ExecuteAnswer answer = ExecuteAnswer::fromCbor(p->handle(
        ProviderOp::Execute, ExecuteRequest{{{"id", 3}}, "DELETE FROM pessoas WHERE id >= :id"}.toCbor()));
    // Ids 3, 4 and 5 match, and the count of deleted rows travels back in the answer.
    EXPECT_EQ(answer.rowsAffected, 3);
}

// Own statements: the person and its e-mail written together.
class MelroProviderTest : public ProviderTest {
protected:
    // The statements are given in the order modify, insert, delete. Index 4 is the joined e-mail
    // here, not foto as in the base fixture; it is declared as derived because it belongs to
    // another table.
    std::unique_ptr<Provider> melro(TMelroDataSetProvider::Statements statements)
    {
        ProviderDeclaration d =
            ProviderDeclaration::named("MdspPessoa")
                .select("SELECT p.id, p.nome, p.valor, p.obs, e.email FROM pessoas p LEFT JOIN pessoa_emails e ON e.pessoa_id = p.id")
                .fields({ProviderField::key("id", FieldType::Integer), ProviderField::column("nome", FieldType::String, 50),
                         ProviderField::column("valor", FieldType::Currency, 0, 15, 2),
                         ProviderField::column("obs", FieldType::Memo), ProviderField::derived("email", FieldType::String, 50)})
                .writes("pessoas")
                .keyOnly()
                .options(AllowCommandText | FetchBlobsOnDemand);
        d.ownStatements = statements;
        return bound(d.create());
    }
    // A person without an e-mail row gives an empty string, the same as a stored empty one.
    QString emailOf(int id)
    {
        Reader r = db().query("SELECT email FROM pessoa_emails WHERE pessoa_id = :id", {{"id", id}});
        return r.next() ? r.value(0).toString() : QString();
    }
    // Old values of a record in this provider's field order. obs is null whatever the table holds,
    // because blobs are fetched on demand here.
    static QVariantList read(int id, const QString &nome, int valor, const QString &email)
    {
        return {id, nome, QVariant::fromValue(Currency::fromUnits(valor)), QVariant(), email};
    }
};

TEST_P(MelroProviderTest, TwoStatementsRunInOrderWithTheirOwnParameters)
{
    // Each statement takes from the record just the parameters it names, and :id serves both. The
    // person goes first, then the e-mail. The line break after the last semicolon must not count
    // as a third statement.
    auto p = melro({{}, "INSERT INTO pessoas (id, nome) VALUES (:id, :nome);\r\n"
                        "INSERT INTO pessoa_emails (pessoa_id, email) VALUES (:id, :email);\r\n", {}});
    Delta delta = deltaOf(*p);
    delta.addInsert({40, "Quarenta", QVariant(), QVariant(), "q@x.br"}, changedOnly({0, 1, 4}));
    EXPECT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    EXPECT_EQ(rowOf(40).value(1).toString(), "Quarenta");
    EXPECT_EQ(emailOf(40), "q@x.br");
}

TEST_P(MelroProviderTest, TextWithoutSemicolonAndLastStatementWithoutOne)
{
    // The OLD_ prefix asks for the value the field had before the change. Neither the single
    // UPDATE nor the second INSERT ends in a semicolon, and both must still run whole.
    auto p = melro({"UPDATE pessoas SET nome = :nome WHERE id = :OLD_ID",
                    "INSERT INTO pessoas (id, nome) VALUES (:id, :nome);\nINSERT INTO pessoa_emails (pessoa_id, email) VALUES (:id, :email)",
                    {}});
    Delta delta = deltaOf(*p);
    delta.addModify(read(1, "Pessoa 1", 10, {}), {QVariant(), "Um", QVariant(), QVariant(), QVariant()}, changedOnly({1}));
    delta.addInsert({41, "Nova", QVariant(), QVariant(), "n@x.br"}, changedOnly({0, 1, 4}));
    EXPECT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    EXPECT_EQ(rowOf(1).value(1).toString(), "Um");
    EXPECT_EQ(emailOf(41), "n@x.br");
}

TEST_P(MelroProviderTest, PieceWithoutTheVerbIsAReconcileErrorAndUndoesTheRecord)
{
    // The text for modified records also holds an INSERT, and each piece is expected to begin with
    // the verb of its kind. The UPDATE in front is valid, so the test can see whether its effect
    // is undone.
    auto p = melro({"UPDATE pessoas SET nome = :nome WHERE id = :id;\n"
                    "INSERT INTO pessoa_emails (pessoa_id, email) VALUES (:id, :email);\n", {}, {}});
    Delta delta = deltaOf(*p);
    delta.addModify(read(1, "Pessoa 1", 10, {}), {QVariant(), "Um", QVariant(), QVariant(), "u@x.br"}, changedOnly({1, 4}));
    // No error limit is set, so what undoes the first statement is the failure of its own record
    // and not a stop of the whole apply.
    const ApplyAnswer answer = apply(*p, delta, -1);
    ASSERT_EQ(answer.errors.size(), 1);
    EXPECT_TRUE(answer.errors[0].message.contains("sem UPDATE"));
    EXPECT_EQ(rowOf(1).value(1).toString(), "Pessoa 1") << "the record's first statement is undone with it";
    EXPECT_TRUE(emailOf(1).isEmpty());
}

TEST_P(MelroProviderTest, OldValuesUnassignedValuesAndMemoKeptByTheClient)
{
    db().execute("UPDATE pessoas SET obs = :obs WHERE id = 2", {{"obs", "nota guardada"}});
    // The UPDATE assigns every column, although the client changed just the id. The parameters of
    // unchanged fields must therefore carry the old values, or nome and valor would be overwritten
    // with null.
    auto p = melro({"UPDATE pessoas SET id = :id, nome = :nome, valor = :valor, obs = :obs WHERE id = :old_Id", {}, {}});
    Delta delta = deltaOf(*p);
    // The memo never travelled (blobs on demand): its old value is null, the table's is kept.
    delta.addModify(read(2, "Pessoa 2", 20, {}), {200, QVariant(), QVariant(), QVariant(), QVariant()}, changedOnly({0}));
    EXPECT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    const QVariantList row = rowOf(200);
    ASSERT_FALSE(row.isEmpty()) << "the key changed through :id while :old_Id found the row";
    EXPECT_EQ(row[1].toString(), "Pessoa 2");
    EXPECT_EQ(row[2].value<Currency>(), Currency::fromUnits(20));
    EXPECT_EQ(row[3].toString(), "nota guardada");
}

TEST_P(MelroProviderTest, EmptyKindFallsBackToGeneratedStatement)
{
    // A lone semicolon holds no statement and counts as empty, so the delete is generated from the
    // table and key, like that of a provider without own statements.
    auto p = melro({{}, {}, ";"});
    Delta delta = deltaOf(*p);
    delta.addDelete(read(3, "Pessoa 3", 30, {}));
    EXPECT_TRUE(apply(*p, delta, 0).errors.isEmpty());
    EXPECT_TRUE(rowOf(3).isEmpty());
}

// A derived fixture does not inherit the instantiation of its base: without a line of its own, its
// TEST_P cases would not run.
TAVREL_ON_BOTH_DATABASES(ProviderTest);
TAVREL_ON_BOTH_DATABASES(MelroProviderTest);

TEST(DeltaTest, WireFormKeepsUnchangedApartFromNull)
{
    Delta delta;
    delta.fields = {FieldDef{"id", FieldType::Integer}, FieldDef{"nome", FieldType::String, 50},
                    FieldDef{"valor", FieldType::Currency}};
    // The middle field is changed to null and its neighbours are merely unchanged. All three new
    // values are null, so after the round trip just the flags can tell the cases apart.
    delta.addModify({1, "a", QVariant::fromValue(Currency::fromUnits(5))}, {QVariant(), QVariant(), QVariant()},
                    {true, false, true});
    delta.addInsert({2, "b", QVariant()}, {false, false, true});
    delta.addDelete({3, "c", QVariant::fromValue(Currency::fromRaw(1))});

    const Delta back = Delta::fromCbor(QCborValue::fromCbor(delta.toCbor().toCbor()));
    ASSERT_EQ(back.records.size(), 3);
    EXPECT_EQ(back.records[0].unchanged, QList<bool>({true, false, true}));
    EXPECT_FALSE(back.records[0].newValues[1].isValid());
    // currentValue gives the old value for an unchanged field and the new one for a changed field:
    // 5 for valor, null for nome.
    EXPECT_EQ(back.records[0].currentValue(2).value<Currency>(), Currency::fromUnits(5));
    EXPECT_FALSE(back.records[0].currentValue(1).isValid());
    EXPECT_EQ(back.records[1].kind, DeltaKind::Insert);
    EXPECT_EQ(back.records[2].oldValues[2].value<Currency>(), Currency::fromRaw(1));
    // A delete takes no flags from the caller; it comes back with all its fields marked as
    // unchanged.
    EXPECT_EQ(back.records[2].unchanged, QList<bool>(3, true));

    // The negative code checks that the sign of a native error survives the encoding.
    const ReconcileErrors errors{{2, DeltaKind::Delete, "falhou", -803}};
    EXPECT_EQ(reconcileErrorsFromCbor(reconcileErrorsToCbor(errors)), errors);
    // A record kind that is not known is refused as an AppError, so a malformed message is not
    // read as some other kind of change.
    EXPECT_THROW(Delta::fromCbor(QCborMap{{"fields", QCborArray()}, {"kinds", QCborArray{"x"}}}), AppError);
}

} // namespace
