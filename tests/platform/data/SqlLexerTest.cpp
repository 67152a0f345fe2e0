/*
 * Runs statements through SqlLexer::withoutQuotedValues and compares the result with the text
 * expected in a log, for each database's quoting rules.
 */
#include "platform/data/SqlLexer.h"

#include <gtest/gtest.h>

namespace {

// A statement as a log keeps it: every quoted value one "?", names and comments as written.
TEST(SqlLexerTest, QuotedValuesLeaveALoggedStatement)
{
    // Double quotes enclose a name in Firebird, so "NOME" stays, but a value in MySQL, so that
    // becomes ?. Doubled and backslashed quotes don't end a value.
    const struct {
        const char *sql;
        DatabaseKind kind;
        const char *logged;
    } cases[] = {
        {"UPDATE usuarios SET senha = 'pbkdf2$abc''d' WHERE id = 1", DatabaseKind::Firebird,
         "UPDATE usuarios SET senha = ? WHERE id = 1"},
        {"SELECT \"NOME\" FROM t WHERE a = 'x' -- 'y'", DatabaseKind::Firebird, "SELECT \"NOME\" FROM t WHERE a = ? -- 'y'"},
        {"SELECT `nome` FROM t WHERE a = \"se\\\"gredo\" AND b = 'x\\'y'", DatabaseKind::MySQL,
         "SELECT `nome` FROM t WHERE a = ? AND b = ?"},
        {"SELECT 1", DatabaseKind::MySQL, "SELECT 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SqlLexer::withoutQuotedValues(QString::fromUtf8(c.sql), c.kind), QString::fromUtf8(c.logged)) << c.sql;
}

} // namespace
