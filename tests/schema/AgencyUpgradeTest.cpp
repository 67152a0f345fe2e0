#include "platform/data/SqlScript.h"
#include "schema/AgencySchema.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/schema/SchemaCatalog.h"

#include <QHash>
#include <QSemaphore>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

const QString Agencia = QStringLiteral("6/agencia.sql");

// Every row of every table: by table, by id, the values by column name.
using Row = QMap<QString, QVariant>;
using Rows = QMap<QString, QMap<QString, Row>>;

Rows allRows(Connection &connection)
{
    Rows rows;
    for (const QString &table : SchemaCatalog::tables(connection)) {
        Reader r = connection.query(QStringLiteral("SELECT * FROM ") + table);
        while (r.next()) {
            Row row;
            for (int i = 0; i < r.fieldCount(); ++i)
                row.insert(r.fieldName(i).toLower(), r.value(i));
            rows[table].insert(row.value(QStringLiteral("id")).toString(), row);
        }
    }
    return rows;
}

bool sameValue(const QVariant &value, const QString &expected)
{
    if (value.isNull() || expected.isNull())
        return value.isNull() == expected.isNull();
    bool isNumber = false, expectedIsNumber = false;
    const double number = value.toString().toDouble(&isNumber);
    const double expectedNumber = expected.toDouble(&expectedIsNumber);
    return isNumber && expectedIsNumber ? number == expectedNumber : value.toString() == expected;
}

// What the upgrade lost or changed of the rows `before` held: a row gone, a value changed, a column
// dropped, or a column the upgrade added holding anything but its default. The upgraded database
// may hold more rows and tables.
QStringList lostOrChanged(const Rows &before, const Rows &after, const QHash<QString, QString> &defaults)
{
    // Columns whose values an upgrade changes or moves on purpose: the version it raises, and the old
    // column of a step that renames or splits one (its test checks where the values went).
    static const QSet<QString> onPurpose{QStringLiteral("parametrizacaos.versaobancodados")};
    QStringList faults;
    for (auto table = before.cbegin(); table != before.cend(); ++table) {
        for (auto row = table->cbegin(); row != table->cend(); ++row) {
            const QString where = table.key() + QStringLiteral(" id ") + row.key();
            if (!after.value(table.key()).contains(row.key())) {
                faults << where + QStringLiteral(": row lost");
                continue;
            }
            const Row now = after.value(table.key()).value(row.key());
            for (auto value = row->cbegin(); value != row->cend(); ++value) {
                if (onPurpose.contains(table.key() + QLatin1Char('.') + value.key()))
                    continue;
                // Settings an agency never filled in get the payment methods' document (version 8).
                if (table.key() == QLatin1String("parametrizacaos") && value.key() == QLatin1String("configuracoes")
                    && value->toString().trimmed().isEmpty())
                    continue;
                if (!now.contains(value.key()))
                    faults << where + QStringLiteral(": column %1 dropped").arg(value.key());
                else if (now.value(value.key()) != value.value())
                    faults << where + QStringLiteral(": %1 was %2, is %3")
                                          .arg(value.key(), value->toString(), now.value(value.key()).toString());
            }
            for (auto added = now.cbegin(); added != now.cend(); ++added) {
                const QString expected = defaults.value(table.key() + QLatin1Char('.') + added.key());
                if (!row->contains(added.key()) && !sameValue(added.value(), expected))
                    faults << where + QStringLiteral(": new column %1 holds %2, not its default %3")
                                          .arg(added.key(), added->toString(), expected.isNull() ? QStringLiteral("(null)") : expected);
            }
        }
    }
    return faults;
}

// Where two definition lists differ, one line per object.
QStringList differences(const QMap<QString, QString> &fresh, const QMap<QString, QString> &upgraded)
{
    QStringList lines;
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        if (!upgraded.contains(it.key()))
            lines << it.key() + QStringLiteral(": missing after the upgrade");
        else if (upgraded.value(it.key()) != it.value())
            lines << it.key() + QStringLiteral(":\n  fresh:    ") + it.value() + QStringLiteral("\n  upgraded: ") + upgraded.value(it.key());
    for (auto it = upgraded.cbegin(); it != upgraded.cend(); ++it)
        if (!fresh.contains(it.key()))
            lines << it.key() + QStringLiteral(": only after the upgrade");
    return lines;
}

// Fails with the lines when there are any.
#define EXPECT_NONE(lines)                                                                         \
    do {                                                                                           \
        const QStringList found_ = (lines);                                                        \
        EXPECT_TRUE(found_.isEmpty()) << found_.join(u'\n').toStdString();                       \
    } while (false)

QString storedText(Connection &connection)
{
    Reader r = connection.query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos WHERE id = 1"));
    return r.next() ? r.value(0).toString() : QString();
}

// A fresh database of the current version and one of another, holding the small agency, checked
// against each other after the upgrade: the same schema, and every row of the agency kept.
class UpgradeFixture {
public:
    UpgradeFixture(DatabaseKind kind, int start) : fresh(kind), old(kind, start, Agencia) {}

    // Upgrades `old` and reports where it differs from `fresh` and from the rows it held before.
    void upgradeAndCompare(const AgencySchema::UpgradeHooks &hooks = {})
    {
        const auto db = old.connect();
        const Rows before = allRows(*db);
        AgencySchema::upgrade(*db, hooks);
        expectLikeFresh(*db, before);
    }

    void expectLikeFresh(Connection &db, const Rows &before)
    {
        const auto created = fresh.connect();
        EXPECT_NONE(differences(SchemaCatalog::definitions(*created), SchemaCatalog::definitions(db)));
        const Rows after = allRows(db);
        EXPECT_NONE(lostOrChanged(before, after, SchemaCatalog::defaultValues(db)));
        // The fixed rows a new database starts with are there too (the settings row is the agency's).
        Rows seed = allRows(*created);
        seed.remove(QStringLiteral("parametrizacaos"));
        EXPECT_NONE(lostOrChanged(seed, after, {}));
        EXPECT_EQ(storedText(db), AgencySchema::versionText());
    }

    AgencyTestDatabase fresh;
    AgencyTestDatabase old;
};

using StartParam = std::tuple<DatabaseKind, int>;

std::string startName(const testing::TestParamInfo<StartParam> &info)
{
    return (std::get<0>(info.param) == DatabaseKind::Firebird ? "Firebird_from" : "MySQL_from") + std::to_string(std::get<1>(info.param));
}

// Every supported starting version, on both databases.
class AgencyUpgradeTest : public testing::TestWithParam<StartParam> {
protected:
    void SetUp() override { SKIP_WITHOUT_MYSQL(kind()); }
    DatabaseKind kind() const { return std::get<0>(GetParam()); }
    int start() const { return std::get<1>(GetParam()); }
};

TEST_P(AgencyUpgradeTest, BringsTheAgencyToTheCurrentVersionEqualToAFreshDatabaseKeepingEveryRow)
{
    UpgradeFixture fixture(kind(), start());
    QList<int> found, reached;
    fixture.upgradeAndCompare({[&](int version) { found << version; }, [&](int version) { reached << version; }});
    EXPECT_EQ(found, QList<int>{start()});
    QList<int> steps;
    for (int step = start() + 1; step <= AgencySchema::version; ++step)
        steps << step;
    EXPECT_EQ(reached, steps);

    // At the current version there is nothing more to do, and nothing waits.
    const auto db = fixture.old.connect();
    found.clear();
    EXPECT_EQ(AgencySchema::upgrade(*db, {[&](int version) { found << version; }, {}}), AgencySchema::version);
    EXPECT_TRUE(found.isEmpty());
}

// A server killed in the middle of a step left some of its statements done (each DDL commits on its
// own in MySQL, and at every COMMIT of the step in Firebird): the step runs again from its start.
// Every cut is tried at once: the step's first statement, then its first two, and so on, each run
// again over what the previous ones did, then the whole upgrade.
TEST_P(AgencyUpgradeTest, AStepCutAfterAnyOfItsStatementsRunsAgainToTheSameDatabase)
{
    UpgradeFixture fixture(kind(), start());
    const auto db = fixture.old.connect();
    const Rows before = allRows(*db);
    const QList<SqlScript::Statement> statements = SqlScript::split(AgencySchema::upgradeStep(kind(), start() + 1), kind());
    ASSERT_FALSE(statements.isEmpty());
    for (qsizetype cut = 1; cut < statements.size(); ++cut) {
        for (qsizetype i = 0; i < cut; ++i) {
            if (statements[i].text.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0) {
                ASSERT_NO_THROW(db->execute(statements[i].text)) << "line " << statements[i].line << " after a cut at " << cut;
            }
        }
    }
    EXPECT_EQ(storedText(*db), QString::number(start())) << "the cut steps never reached their last statement";
    EXPECT_EQ(AgencySchema::upgrade(*db), start());
    fixture.expectLikeFresh(*db, before);
}

// Two servers starting on one database at once: the second waits for the first's upgrade and then
// finds nothing left to do.
TEST_P(AgencyUpgradeTest, ASecondUpgraderWaitsForTheFirstAndThenHasNothingToDo)
{
    UpgradeFixture fixture(kind(), start());
    QSemaphore firstHolds, secondStarted, firstMayGoOn;
    std::atomic<bool> secondDone = false;
    std::atomic<int> secondFound = 0, secondHooks = 0;
    QThread *first = QThread::create([&] {
        const auto db = fixture.old.connect();
        AgencySchema::upgrade(*db, {[&](int) {
                                        firstHolds.release();
                                        firstMayGoOn.acquire();
                                    },
                                    {}});
    });
    QThread *second = QThread::create([&] {
        const auto db = fixture.old.connect();
        secondStarted.release();
        secondFound = AgencySchema::upgrade(*db, {[&](int) { ++secondHooks; }, [&](int) { ++secondHooks; }});
        secondDone = true;
    });
    first->start();
    ASSERT_TRUE(firstHolds.tryAcquire(1, 60000));
    second->start();
    ASSERT_TRUE(secondStarted.tryAcquire(1, 60000));
    QThread::msleep(1500);
    EXPECT_FALSE(secondDone) << "the second upgrader ran while the first held the database";
    firstMayGoOn.release();
    ASSERT_TRUE(first->wait(120000));
    ASSERT_TRUE(second->wait(120000));
    delete first;
    delete second;
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(secondFound, AgencySchema::version);
    EXPECT_EQ(secondHooks, 0);
    const auto db = fixture.old.connect();
    fixture.expectLikeFresh(*db, allRows(*db));
}

// A step that fails (here: what it alters is gone) names itself and the database's message, and
// leaves the database at the version before it; an error before the first step (the backup) stops
// the upgrade with nothing changed.
TEST_P(AgencyUpgradeTest, AFailedStepOrBackupStopsAtTheLastCompletedVersion)
{
    AgencyTestDatabase old(kind(), start(), Agencia);
    const auto db = old.connect();
    const auto definitions = SchemaCatalog::definitions(*db);
    try {
        AgencySchema::upgrade(*db, {[](int) { throw AppError(QStringLiteral("Disco cheio.")); }, {}});
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Disco cheio."));
    }
    EXPECT_EQ(storedText(*db), QString::number(start()));
    QMap<QString, QString> withLock = definitions;
    // The lock table came first, and stays: every database of the current version has it.
    for (auto [key, value] : SchemaCatalog::definitions(*db).asKeyValueRange())
        if (key.contains(QLatin1String("atualizacao_trava"), Qt::CaseInsensitive))
            withLock.insert(key, value);
    EXPECT_NONE(differences(withLock, SchemaCatalog::definitions(*db)));

    // What the next step works on, taken away so that the step fails, and the name the engine reports
    // (for the properties' step, the code's generator or trigger).
    struct Quebra {
        QString sql;
        QString nome;
    };
    static const QHash<int, Quebra> quebraDoPasso{
        {7, {QStringLiteral("DROP TABLE recibos"), QStringLiteral("recibos")}},
        {8, {QStringLiteral("DROP TABLE precadastros"), QStringLiteral("precadastros")}},
        {9, {QStringLiteral("DROP TABLE imovels"), QStringLiteral("imovel")}},
        {10, {QStringLiteral("ALTER TABLE parametrizacaos DROP configuracoes"), QStringLiteral("configuracoes")}},
        {11, {QStringLiteral("ALTER TABLE locacaos DROP contratonumero"), QStringLiteral("contratonumero")}},
        {12, {QStringLiteral("DROP TABLE vendas"), QStringLiteral("vendas")}},
        {13, {QStringLiteral("CREATE TABLE fluxocaixa_contas (id INTEGER NOT NULL)"), QStringLiteral("sessao")}},
        {14, {QStringLiteral("ALTER TABLE locacao_eventos DROP brevedescricao"), QStringLiteral("brevedescricao")}},
        {15, {QStringLiteral("ALTER TABLE contareceber_parcelas DROP vencimento"), QStringLiteral("vencimento")}},
        {16, {QStringLiteral("DROP TABLE municipios"), QStringLiteral("municipios")}},
        {17, {QStringLiteral("ALTER TABLE contareceber_parcelas DROP vencimento"), QStringLiteral("vencimento")}}};
    // Firebird's step 17 only raises the version: nothing of it can be taken away.
    if (kind() == DatabaseKind::Firebird && start() + 1 == 17)
        return;
    ASSERT_TRUE(quebraDoPasso.contains(start() + 1)) << "say what step " << start() + 1 << " needs";
    const Quebra quebra = quebraDoPasso.value(start() + 1);
    db->execute(quebra.sql);
    try {
        AgencySchema::upgrade(*db);
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A atualização do banco de dados falhou no passo %1 (da versão %2 para a %1): ")
                                               .arg(start() + 1)
                                               .arg(start())))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("O banco de dados continua na versão %1").arg(start()))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(quebra.nome, Qt::CaseInsensitive)) << e.message().toStdString();
    }
    EXPECT_EQ(storedText(*db), QString::number(start()));
}

std::vector<StartParam> starts()
{
    std::vector<StartParam> params;
    for (DatabaseKind kind : {DatabaseKind::Firebird, DatabaseKind::MySQL})
        for (int start = AgencySchema::oldestUpgradable; start < AgencySchema::version; ++start)
            params.emplace_back(kind, start);
    return params;
}

INSTANTIATE_TEST_SUITE_P(Versions, AgencyUpgradeTest, testing::ValuesIn(starts()), startName);

class AgencyUpgradeRefusalTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override { SKIP_WITHOUT_MYSQL(GetParam()); }
};

// Databases this program must not touch are refused with their version named, and left as they were.
TEST_P(AgencyUpgradeRefusalTest, NewerOlderOrUnknownVersionsAreRefusedUntouched)
{
    const struct {
        QString stored;
        QString message;
    } cases[] = {
        {QString::number(AgencySchema::version + 1),
         QStringLiteral("O banco de dados está na versão %1, mais nova que a versão %2 deste programa. Atualize o Tavrel para usar "
                        "este banco de dados. Nada foi alterado no banco de dados.")
             .arg(AgencySchema::version + 1)
             .arg(AgencySchema::version)},
        {QString::number(AgencySchema::oldestUpgradable - 1),
         QStringLiteral("O banco de dados está na versão %1, de uma versão de desenvolvimento que este programa (versão %2) não "
                        "atualiza: ele atualiza a partir da versão %3. Nada foi alterado no banco de dados.")
             .arg(AgencySchema::oldestUpgradable - 1)
             .arg(AgencySchema::version)
             .arg(AgencySchema::oldestUpgradable)},
        {QStringLiteral("2.0.1.45"),
         QStringLiteral("A versão do banco de dados, \"2.0.1.45\", não é reconhecida por este programa (versão %1). Nada foi "
                        "alterado no banco de dados.")
             .arg(AgencySchema::version)},
        {QString(),
         QStringLiteral("A versão do banco de dados, \"\", não é reconhecida por este programa (versão %1). Nada foi alterado no "
                        "banco de dados.")
             .arg(AgencySchema::version)},
    };
    AgencyTestDatabase database(GetParam(), AgencySchema::oldestUpgradable, Agencia);
    const auto db = database.connect();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        db->execute(QStringLiteral("UPDATE parametrizacaos SET versaobancodados = :v WHERE id = 1"),
                    {{QStringLiteral("v"), c.stored.isNull() ? QVariant() : QVariant(c.stored)}});
        const auto definitions = SchemaCatalog::definitions(*db);
        const Rows rows = allRows(*db);
        bool hooked = false;
        try {
            AgencySchema::upgrade(*db, {[&](int) { hooked = true; }, {}});
            ADD_FAILURE() << "accepted " << c.stored.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_FALSE(hooked);
        EXPECT_NONE(differences(definitions, SchemaCatalog::definitions(*db)));
        EXPECT_TRUE(allRows(*db) == rows);
    }
}

TAVREL_ON_BOTH_DATABASES(AgencyUpgradeRefusalTest);

// Whether the receivables' instalments have an index on their due date alone (the catalogue joins the
// columns of one index by "; ").
bool IndexadoPorVencimento(Connection &db)
{
    const QMap<QString, QString> definicoes = SchemaCatalog::definitions(db);
    for (auto [chave, definicao] : definicoes.asKeyValueRange())
        if (chave.startsWith(QLatin1String("index ")) && (chave + definicao).contains(QLatin1String("contareceber_parcelas"))
            && definicao.endsWith(QLatin1String("column vencimento")) && !definicao.contains(QLatin1String("; ")))
            return true;
    return false;
}

class DueDateIndexTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override { SKIP_WITHOUT_MYSQL(GetParam()); }
};

// A month's slips find the instalments due in it among every schedule by their due date on MariaDB:
// a new database has that index, and one of version 16 holding an agency gains it by the upgrade.
// Firebird has none: its planner would start the slips' other selections from it.
TEST_P(DueDateIndexTest, OnMariaDbANewDatabaseHasItAndAnUpgradedOneGainsIt)
{
    const bool indexado = GetParam() == DatabaseKind::MySQL;
    EXPECT_EQ(IndexadoPorVencimento(*AgencyTestDatabase(GetParam()).connect()), indexado);
    AgencyTestDatabase antigo(GetParam(), 16, Agencia);
    const auto db = antigo.connect();
    ASSERT_FALSE(IndexadoPorVencimento(*db));
    AgencySchema::upgrade(*db);
    EXPECT_EQ(IndexadoPorVencimento(*db), indexado);
}

TAVREL_ON_BOTH_DATABASES(DueDateIndexTest);

// The steps run from the oldest upgradable version up to the current one, one per version in each
// dialect, and each raises versaobancodados to its own number as its last statement; there is no
// step past the current version (a step added raises AgencySchema::version with it).
TEST(AgencyUpgradeSteps, OneStepPerVersionEachRaisingTheVersionLast)
{
    for (DatabaseKind kind : {DatabaseKind::Firebird, DatabaseKind::MySQL}) {
        for (int step = AgencySchema::oldestUpgradable + 1; step <= AgencySchema::version; ++step) {
            const QList<SqlScript::Statement> statements = SqlScript::split(AgencySchema::upgradeStep(kind, step), kind);
            ASSERT_FALSE(statements.isEmpty()) << step;
            EXPECT_EQ(statements.last().text,
                      QStringLiteral("UPDATE parametrizacaos SET versaobancodados = '%1' WHERE id = 1").arg(step))
                << "step " << step;
        }
        EXPECT_THROW(AgencySchema::upgradeStep(kind, AgencySchema::version + 1), AppError);
    }
}

} // namespace
