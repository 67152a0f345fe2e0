/*
 * Tests SqlScript in two stages. The split cases need no database: they compare the statement
 * texts and starting lines found in a script with the expected ones. The run tests execute whole
 * scripts on a real connection and look at what is left there: a callable routine, an error that
 * points to its line, or the rows that survive a rollback.
 */
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlScript.h"
#include "tests/support/TestDatabases.h"

namespace {

struct SplitCase {
    const char *name;
    DatabaseKind kind;
    QString script;
    QStringList statements;
    // Line on which each statement starts, counted from 1 in the whole script; left empty, it
    // skips that check.
    QList<int> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

class SqlScriptSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SqlScriptSplit, FindsEachStatement)
{
    const SplitCase &c = GetParam();
    const QList<SqlScript::Statement> found = SqlScript::split(c.script, c.kind);
    QStringList texts;
    QList<int> lines;
    for (const auto &statement : found) {
        texts << statement.text;
        lines << statement.line;
    }
    EXPECT_EQ(texts, c.statements);
    if (!c.lines.isEmpty()) {
        EXPECT_EQ(lines, c.lines);
    }
}

// The semicolons inside the body must not split it, because ^ is the terminator there. The SET
// TERM lines are consumed and yield no statement but still count as lines, so the statements start
// on 1, 3 and 9.
const QString firebirdProcedure = QStringLiteral(
    "CREATE TABLE t (id INTEGER);\n"
    "SET TERM ^ ;\n"
    "CREATE PROCEDURE p RETURNS (n INTEGER) AS\n"
    "BEGIN\n"
    "  n = 1; /* ; in a comment */\n"
    "  SUSPEND;\n"
    "END^\n"
    "SET TERM ; ^\n"
    "INSERT INTO t VALUES (1);\n");

const QString mysqlFunction = QStringLiteral(
    "CREATE TABLE t (id INTEGER);\n"
    "DELIMITER $$\n"
    "CREATE FUNCTION f() RETURNS INTEGER\n"
    "BEGIN\n"
    "  RETURN 1; -- ; in a comment\n"
    "END$$\n"
    "DELIMITER ;\n"
    "INSERT INTO t VALUES (1);\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScriptSplit,
    ::testing::Values(
        SplitCase{"Plain", DatabaseKind::Firebird, "A;\nB ;\n\n  C", {"A", "B", "C"}, {1, 2, 4}},
        SplitCase{"SemicolonInQuotes", DatabaseKind::Firebird,
                  "INSERT INTO t VALUES ('a;b', 'it''s;');SELECT \"x;y\" FROM t;",
                  {"INSERT INTO t VALUES ('a;b', 'it''s;')", "SELECT \"x;y\" FROM t"}, {1, 1}},
        SplitCase{"CommentsOnly", DatabaseKind::Firebird, "-- nada;\n/* nada; */\n;;", {}, {}},
        SplitCase{"LeadingCommentsDropped", DatabaseKind::Firebird, "/* cabeçalho */\n-- x\nA;",
                  {"A"}, {3}},
        SplitCase{"FirebirdSetTerm", DatabaseKind::Firebird, firebirdProcedure,
                  {"CREATE TABLE t (id INTEGER)",
                   "CREATE PROCEDURE p RETURNS (n INTEGER) AS\nBEGIN\n  n = 1; /* ; in a comment */\n"
                   "  SUSPEND;\nEND",
                   "INSERT INTO t VALUES (1)"},
                  {1, 3, 9}},
        SplitCase{"FirebirdSetTermWithoutBlank", DatabaseKind::Firebird, "set term !! ;\nA; B!!\nSET TERM ;!!\nC;",
                  {"A; B", "C"}, {2, 4}},
        SplitCase{"MySqlDelimiter", DatabaseKind::MySQL, mysqlFunction,
                  {"CREATE TABLE t (id INTEGER)",
                   "CREATE FUNCTION f() RETURNS INTEGER\nBEGIN\n  RETURN 1; -- ; in a comment\nEND",
                   "INSERT INTO t VALUES (1)"},
                  {1, 3, 8}},
        SplitCase{"MySqlBackslashAndHashComment", DatabaseKind::MySQL,
                  "INSERT INTO t VALUES ('a\\';b');# c;\nSELECT `a;b` FROM t;",
                  {"INSERT INTO t VALUES ('a\\';b')", "SELECT `a;b` FROM t"}, {1, 2}},
        SplitCase{"FirebirdBackslashIsPlain", DatabaseKind::Firebird, "INSERT INTO t VALUES ('a\\');B;",
                  {"INSERT INTO t VALUES ('a\\')", "B"}, {1, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

class SqlScriptRun : public DatabaseTest {};

TEST_P(SqlScriptRun, RunsRoutinesDefinedInTerminatorBlocks)
{
    // Both variants define dobro with semicolons in its body and store 21, so a split in the wrong
    // place would break the routine's creation.
    const QString script = kind() == DatabaseKind::Firebird
        ? QStringLiteral("CREATE TABLE t (id INTEGER);\n"
                         "COMMIT WORK;\n"
                         "SET TERM ^ ;\n"
                         "CREATE PROCEDURE dobro (n INTEGER) RETURNS (r INTEGER) AS\n"
                         "BEGIN\n"
                         "  r = :n * 2;\n"
                         "  SUSPEND;\n"
                         "END^\n"
                         "SET TERM ; ^\n"
                         "INSERT INTO t VALUES (21);\n")
        : QStringLiteral("CREATE TABLE t (id INTEGER);\n"
                         "DELIMITER $$\n"
                         "CREATE FUNCTION dobro(n INTEGER) RETURNS INTEGER DETERMINISTIC\n"
                         "BEGIN\n"
                         "  DECLARE r INTEGER;\n"
                         "  SET r = n * 2;\n"
                         "  RETURN r;\n"
                         "END$$\n"
                         "DELIMITER ;\n"
                         "INSERT INTO t VALUES (21);\n");
    SqlScript::run(db(), script);

    // Firebird selects from the procedure, whose SUSPEND emits the row, while MySQL calls a
    // function for each row of t. Both name the result r, so one check serves: 21 * 2 = 42.
    const QString call = kind() == DatabaseKind::Firebird ? "SELECT r FROM dobro((SELECT id FROM t))"
                                                          : "SELECT dobro(id) AS r FROM t";
    Reader reader = db().query(call);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value("r").toInt(), 42);
}

TEST_P(SqlScriptRun, FailureNamesTheLineAndKeepsTheCode)
{
    const auto error = databaseErrorOf([&] {
        SqlScript::run(db(), "CREATE TABLE t (id INTEGER PRIMARY KEY);\n"
                             "INSERT INTO t VALUES (1);\n"
                             "\n"
                             "INSERT INTO t VALUES (1);\n");
    });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message().startsWith("Erro no comando da linha 4 do script")) << error->what();
    // Each database's own code for a duplicate key must survive the rewording of the message.
    EXPECT_EQ(error->nativeCode(), kind() == DatabaseKind::Firebird ? -803 : 1062);
}

TEST_P(SqlScriptRun, CommitInsideACallersTransactionCommitsAndGoesOn)
{
    // Created before begin() because MySQL commits implicitly on CREATE TABLE, which would end the
    // caller's transaction.
    db().execute("CREATE TABLE t (id INTEGER)");
    ASSERT_TRUE(db().begin());
    SqlScript::run(db(), "INSERT INTO t VALUES (1);\nCOMMIT;\nINSERT INTO t VALUES (2);");
    // The script's COMMIT makes row 1 permanent, yet a transaction must be open afterwards, so
    // that the caller's rollback still has row 2 to undo. Only row 1 is then left.
    EXPECT_TRUE(db().inTransaction());
    db().rollback();
    Reader reader = db().query("SELECT id FROM t");
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 1);
    EXPECT_FALSE(reader.next());
}

TAVREL_ON_BOTH_DATABASES(SqlScriptRun);

} // namespace
