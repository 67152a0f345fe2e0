/*
 * Checks that SqlTexto turns a value into a quoted SQL literal for each database, running every
 * table row through both dialects.
 */
#include "platform/packet/SqlTexto.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    const char *name;
    QString value;
    QString firebird;
    QString mysql;
};

void PrintTo(const QuoteCase &c, std::ostream *out)
{
    *out << c.name;
}

class SqlTextoCases : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(SqlTextoCases, QuotesForEachDialect)
{
    const QuoteCase &c = GetParam();
    EXPECT_EQ(SqlTexto(c.value, DatabaseKind::Firebird), c.firebird);
    EXPECT_EQ(SqlTexto(c.value, DatabaseKind::MySQL), c.mysql);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTextoCases,
    ::testing::Values(QuoteCase{"Empty", "", "''", "''"},
                      QuoteCase{"Apostrophe", "D'Ávila", "'D''Ávila'", "'D''Ávila'"},
                      QuoteCase{"Backslashes", "C:\\dados\\", "'C:\\dados\\'", "'C:\\\\dados\\\\'"},
                      QuoteCase{"EscapeAttempt", "\\' OR 1=1 --", "'\\'' OR 1=1 --'", "'\\\\'' OR 1=1 --'"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
