/*
 * Checks on both kinds of database that the guard on settled instalments refuses changes to the
 * settlement, and that switching it off affects one session only. SetUp() opens two sessions on a
 * new database: "reversing" switches the guard and does the work, "other" shows what a bystander
 * session sees. settle() stores two settled instalments, so that a test can reverse the first and
 * still have the second to try the guard on.
 */
#include "platform/data/DatabaseError.h"
#include "schema/UpdateTrigger.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The error translator recognises the guard by this text.
const QString refused = QStringLiteral("Não é permitido alterar uma conta 'Quitada'!");

struct InstalmentTable {
    const char *table;
    const char *document; // the column naming the instalment's document
};

const InstalmentTable instalmentTables[] = {
    {"contareceber_parcelas", "contareceber_id"},
    {"contapagar_parcelas", "contapagar_id"},
};

class UpdateTriggerTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        // The macro returns from SetUp() when it skips or fails, so the pointers below stay null;
        // the test body does not run in that case.
        SKIP_WITHOUT_MYSQL(GetParam());
        database = std::make_unique<AgencyTestDatabase>(GetParam());
        reversing = database->connect();
        other = database->connect();
    }

    // Instalment 1 settled into bank entry 70 and instalment 2 settled into entry 71.
    void settle(const InstalmentTable &t)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the values are bound. The id doubles as the instalment number, and 69 + id gives
        // the bank entry: 70 for instalment 1 and 71 for instalment 2.
        for (int id : {1, 2})
            reversing->execute(QStringLiteral("INSERT INTO %1 (id, %2, parcela, valorparcela, vencimento, ok, "
                                              "contacorrente_id, contacorrente_lancamento_id) "
                                              "VALUES (:id, 9, :id, 100.00, '2026-02-10', 'Sim', 3, :entry)")
                                   .arg(QLatin1String(t.table), QLatin1String(t.document)),
                               {{QStringLiteral("id"), id}, {QStringLiteral("entry"), 69 + id}});
    }

    // What a reversal writes into a settled instalment.
    static qint64 reverse(Connection &connection, const InstalmentTable &t, int id)
    {
        // Gives back the number of rows changed, so a caller expecting 1 also notices an update
        // that matched nothing.
        return connection.execute(QStringLiteral("UPDATE %1 SET ok = 'Não', contacorrente_lancamento_id = NULL "
                                                 "WHERE id = :id")
                                      .arg(QLatin1String(t.table)),
                                  {{QStringLiteral("id"), id}});
    }

    // Passes only when the update throws a DatabaseError carrying the guard's text. The text may
    // have other words around it, but an error of another origin, such as a wrong column name,
    // does not count as a refusal.
    static void expectRefused(Connection &connection, const InstalmentTable &t, int id)
    {
        try {
            reverse(connection, t, id);
            ADD_FAILURE() << t.table << ": a settled instalment was changed with the guard on";
        } catch (const DatabaseError &error) {
            EXPECT_TRUE(error.message().contains(refused)) << error.message().toStdString();
        }
    }

    // Reads through the "reversing" session. A missing row gives an empty string, which differs
    // from both 'Sim' and 'Não' and so fails the comparisons made with it.
    QString okOf(const InstalmentTable &t, int id)
    {
        Reader row = reversing->query(QStringLiteral("SELECT ok FROM %1 WHERE id = :id").arg(QLatin1String(t.table)),
                                      {{QStringLiteral("id"), id}});
        return row.next() ? row.value(0).toString() : QString();
    }

    // Members are destroyed in reverse order, so both connections go before the database they are
    // open on. Keep the database declared first.
    std::unique_ptr<AgencyTestDatabase> database;
    std::unique_ptr<Connection> reversing;
    std::unique_ptr<Connection> other;
};

TEST_P(UpdateTriggerTest, ASettledInstalmentRefusesChangesToItsSettlement)
{
    for (const InstalmentTable &t : instalmentTables) {
        settle(t);
        expectRefused(*reversing, t, 1);
        // Setting ok to NULL is a case of its own: in SQL a comparison with NULL is neither true
        // nor false, so a guard that only compared the new value with 'Sim' would let it through.
        for (const char *change : {"valorparcela = 90", "multa = 1", "contacorrente_id = 4", "ok = NULL"}) {
            EXPECT_THROW(reversing->execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = 1")
                                                .arg(QLatin1String(t.table), QLatin1String(change))),
                         DatabaseError)
                << t.table << ": " << change;
        }
        EXPECT_EQ(okOf(t, 1), QStringLiteral("Sim"));
    }
}

TEST_P(UpdateTriggerTest, OtherColumnsOfASettledInstalmentStayEditable)
{
    for (const InstalmentTable &t : instalmentTables) {
        settle(t);
        // The amount is written again as the same 100.00 that settle() stored: naming a guarded
        // column is allowed as long as its value does not change.
        EXPECT_EQ(reversing->execute(QStringLiteral("UPDATE %1 SET documentoparcela = '000123-4', "
                                                    "eventodescricao = 'Aluguel', valorparcela = 100.00 WHERE id = 1")
                                         .arg(QLatin1String(t.table))),
                  1);
    }
}

TEST_P(UpdateTriggerTest, SwitchedOffForOneSessionOnlyAndOnAgainAfterwards)
{
    for (const InstalmentTable &t : instalmentTables) {
        settle(t);
        const QString table = QString::fromLatin1(t.table);

        UpdateTrigger::setEnabled(*reversing, table, false);
        EXPECT_EQ(reverse(*reversing, t, 1), 1) << t.table;
        EXPECT_EQ(okOf(t, 1), QStringLiteral("Não"));
        expectRefused(*other, t, 2); // the other session keeps its guard

        // Instalment 1 is already reversed and no longer settled, so only instalment 2 can show
        // that the guard is back.
        UpdateTrigger::setEnabled(*reversing, table, true);
        expectRefused(*reversing, t, 2);
    }
}

TEST_P(UpdateTriggerTest, TheScopedSwitchTurnsTheGuardBackOnWhenTheWorkFails)
{
    const InstalmentTable &t = instalmentTables[0];
    settle(t);
    try {
        // The exception leaves the block while "off" is alive, so its destructor runs before the
        // catch is entered, and the check after it already meets the restored guard.
        UpdateTriggerOff off(*reversing, QString::fromLatin1(t.table));
        EXPECT_EQ(reverse(*reversing, t, 1), 1);
        throw std::runtime_error("reversal failed halfway");
    } catch (const std::runtime_error &) {
    }
    expectRefused(*reversing, t, 2);
}

TEST_P(UpdateTriggerTest, TheSwitchStaysWithTheSessionThatSetIt)
{
    const InstalmentTable &t = instalmentTables[1];
    settle(t);
    {
        // This session ends with its guard still off. The checks then try a session that was open
        // all along and one opened afterwards.
        auto shortLived = database->connect();
        UpdateTrigger::setEnabled(*shortLived, QString::fromLatin1(t.table), false);
    }
    expectRefused(*other, t, 1);
    auto next = database->connect();
    expectRefused(*next, t, 1);
}

TEST_P(UpdateTriggerTest, OnlyPlainTableNamesAreAccepted)
{
    // The first name begins with a real table's name, so looking only at the start of the text
    // would not be enough. The empty name has to be refused as well.
    for (const char *table : {"contareceber_parcelas; DROP TABLE usuarios", "x'", "", "a b"})
        EXPECT_THROW(UpdateTrigger::setEnabled(*reversing, QString::fromLatin1(table), false), DatabaseError) << table;
}

TAVREL_ON_BOTH_DATABASES(UpdateTriggerTest);

} // namespace
