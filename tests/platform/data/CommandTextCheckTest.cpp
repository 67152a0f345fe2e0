/*
 * Feeds command texts to the check a provider's query must pass and compares the verdict with the
 * expected one. The helper turns the AppError thrown on refusal into false, so tables of text,
 * verdict and reason can drive the tests. One table holds for both databases. The MySQL-only
 * syntax and the protected columns have tests of their own, the latter adding a second check
 * against a list of columns. The last test reads the error itself, because the helper drops its
 * message.
 */
#include "platform/core/Errors.h"
#include "platform/data/CommandTextCheck.h"
#include "platform/data/ProviderSafeguards.h"

#include <gtest/gtest.h>

namespace {

// The reason takes no part in the verdict; it is printed when a case fails, to tell which rule
// gave way.
struct Caso {
    const char *sql;
    bool aceito;
    const char *porque;
};

// An exception other than AppError is not caught here, so it fails the test instead of counting as
// a refusal. With safeguards given, false may come from either check; the second runs only on a
// text the first let through.
bool aceito(const QString &sql, DatabaseKind kind, const ProviderSafeguards *salvaguardas = nullptr)
{
    try {
        CommandTextCheck::requireOneSelect("dspTeste", sql, kind, {"obterid"});
        if (salvaguardas)
            salvaguardas->checkCommandText("dspTeste", SqlWords::of(sql, kind));
        return true;
    } catch (const AppError &) {
        return false;
    }
}

// What both databases must refuse or accept alike.
const Caso Comuns[] = {
    {"SELECT id, nome FROM pessoas WHERE nome LIKE 'Insert%' OR nome = 'x;update'", true, "verbs inside texts"},
    {"select * from pessoas order by 1;", true, "a final semicolon"},
    {"(SELECT id FROM a) UNION (SELECT id FROM b)", true, "a parenthesised union"},
    {"WITH t AS (SELECT id FROM a) SELECT * FROM t", true, "a table expression"},
    {"SELECT COUNT(*), a * b FROM pessoas", true, "counting and multiplying"},
    {"SELECT id FROM pessoas -- update pessoas\n", true, "a verb inside a comment"},
    {"UPDATE pessoas SET nome = 'x'", false, "another verb"},
    {"DELETE FROM pessoas", false, "another verb"},
    {"EXECUTE BLOCK AS BEGIN END", false, "another verb"},
    {"SELECT 1 FROM pessoas; DELETE FROM pessoas", false, "two statements"},
    {"SELECT id INTO :x FROM pessoas", false, "INTO"},
    {"SELECT id FROM pessoas FOR UPDATE", false, "FOR UPDATE"},
    {"SELECT id FROM pessoas WITH LOCK", false, "WITH LOCK"},
    {"SELECT id FROM pessoas LOCK IN SHARE MODE", false, "LOCK IN SHARE MODE"},
    {"SELECT * FROM pessoas INTO OUTFILE '/tmp/x'", false, "a file"},
    {"SELECT GEN_ID(IMOVEL_ID, 1000) FROM RDB$DATABASE", false, "a generator moved"},
    {"SELECT NEXT VALUE FOR imovel_id FROM RDB$DATABASE", false, "a sequence moved"},
    {"SELECT RDB$SET_CONTEXT('USER_SESSION', 'TRIGGER_X', 'FALSE') FROM RDB$DATABASE", false, "a guard switched off"},
    {"SELECT SLEEP(60)", false, "a sleep"},
    {"SELECT ObterId('imovel_id')", false, "a routine of the schema"},
};

TEST(CommandTextCheck, OneReadingSelectOnlyInBothDialects)
{
    // Texts in one engine's own syntax, such as GEN_ID or SLEEP, must be refused under the other
    // kind too.
    for (DatabaseKind kind : {DatabaseKind::Firebird, DatabaseKind::MySQL})
        for (const Caso &c : Comuns)
            EXPECT_EQ(aceito(c.sql, kind), c.aceito) << databaseKindName(kind).toStdString() << ": " << c.porque << ": " << c.sql;
}

TEST(CommandTextCheck, MySqlVariablesAndCommentsItWouldRun)
{
    EXPECT_FALSE(aceito("SELECT @trigger_x := FALSE", DatabaseKind::MySQL));
    EXPECT_FALSE(aceito("SELECT @@version", DatabaseKind::MySQL));
    EXPECT_FALSE(aceito("SELECT id /*!50000 , senha */ FROM usuarios", DatabaseKind::MySQL));
    EXPECT_TRUE(aceito("SELECT id /* , senha */ FROM usuarios", DatabaseKind::MySQL));
    EXPECT_TRUE(aceito("SELECT id FROM pessoas WHERE email = 'a@b.com'", DatabaseKind::MySQL));
}

TEST(CommandTextCheck, ProtectedColumnsAreNeverNamedNorRenamedByPosition)
{
    ProviderSafeguards s;
    s.columns = {{"usuarios", "senha", Protection::Hidden},
                 {"cliente_area_acessos", "sessao", Protection::Masked},
                 {"proprietarios", "sitesenha", Protection::Restricted}};
    // A union takes its column names from the first SELECT: if senha were the third column of
    // usuarios, the union case would return it under the name nome. A column list after a table
    // expression or a derived table renames by position in the same way, hence a wildcard that is
    // accepted alone is refused there.
    const Caso casos[] = {
        {"SELECT senha FROM usuarios", false, "the column by name"},
        {"SELECT login, u.\"SENHA\" AS nome FROM usuarios u", false, "a quoted name under an alias"},
        {"SELECT login, (SELECT MAX(senha) FROM usuarios) AS nome FROM outros", false, "inside a subquery"},
        {"SELECT * FROM usuarios", true, "every column: the provider leaves the protected ones out"},
        {"SELECT id, login, nome FROM usuarios WHERE 1 = 0 UNION SELECT * FROM usuarios", false, "renamed by a union"},
        {"WITH u (a, b, c) AS (SELECT * FROM usuarios) SELECT a FROM u", false, "renamed by a table expression"},
        {"SELECT * FROM (SELECT * FROM usuarios) t (a, b, c)", false, "renamed by a column list"},
        {"SELECT COUNT(*) FROM usuarios UNION SELECT COUNT(*) FROM outros", true, "counting is no wildcard"},
        {"SELECT id, sessao FROM boletos WHERE sessao = :sessao", true, "another table's column of that name"},
        {"SELECT id, sessao FROM cliente_area_acessos", false, "the token"},
        {"SELECT sitesenha FROM proprietarios", true, "a restricted column is masked, not refused"},
    };
    for (DatabaseKind kind : {DatabaseKind::Firebird, DatabaseKind::MySQL})
        for (const Caso &c : casos)
            EXPECT_EQ(aceito(c.sql, kind, &s), c.aceito) << databaseKindName(kind).toStdString() << ": " << c.porque;
    // Backticks quote names in MySQL only, so this case stays out of the loop over both kinds.
    EXPECT_FALSE(aceito("SELECT `senha` FROM `usuarios`", DatabaseKind::MySQL, &s));
}

TEST(CommandTextCheck, RefusalNamesTheProvider)
{
    try {
        CommandTextCheck::requireOneSelect("dspTeste", "UPDATE usuarios SET senha = ''", DatabaseKind::Firebird);
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "O provedor dspTeste aceita como texto de comando apenas uma consulta (SELECT).");
    }
}

} // namespace
