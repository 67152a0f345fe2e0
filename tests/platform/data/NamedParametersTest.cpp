/*
 * Rewrites :name placeholders into ? marks and lines up a map of values with them, in memory and
 * without opening a connection. The table of cases covers the rewriting by toPositional, which
 * returns the positional SQL and the names in order of appearance. The two plain tests hand that
 * result to valuesInOrder, which builds the value list the ? marks expect.
 */
#include "platform/data/DatabaseError.h"
#include "platform/data/NamedParameters.h"
#include "tests/support/TestDatabases.h"

namespace {

struct ScanCase {
    const char *name;
    DatabaseKind kind;
    QString sql;
    QString positional;
    QStringList names;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of the struct's raw bytes.
void PrintTo(const ScanCase &c, std::ostream *out)
{
    *out << c.name;
}

class NamedParametersScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(NamedParametersScan, RewritesPlaceholdersOnly)
{
    const ScanCase &c = GetParam();
    const NamedParameters::Positional result = NamedParameters::toPositional(c.sql, c.kind);
    EXPECT_EQ(result.sql, c.positional);
    EXPECT_EQ(result.names, c.names);
}

// The closing lambda makes each case's name the test's suffix, so a new case needs a unique name
// of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParametersScan,
    ::testing::Values(
        ScanCase{"Repeated", DatabaseKind::Firebird, "WHERE a = :id OR b = :id AND c = :x_1",
                 "WHERE a = ? OR b = ? AND c = ?", {"id", "id", "x_1"}},
        ScanCase{"AtEdges", DatabaseKind::MySQL, ":a,:b", "?,?", {"a", "b"}},
        ScanCase{"InQuotesAndComments", DatabaseKind::Firebird,
                 "SELECT '10:30', \":nome\" -- :c\n/* :d */ FROM t WHERE x = :e",
                 "SELECT '10:30', \":nome\" -- :c\n/* :d */ FROM t WHERE x = ?", {"e"}},
        ScanCase{"MySqlAssignmentAndBackticks", DatabaseKind::MySQL, "SET @v := :valor, `a:b` = 1",
                 "SET @v := ?, `a:b` = 1", {"valor"}},
        ScanCase{"NotAfterNameOrColon", DatabaseKind::Firebird, "a::b x:y :1 :ok", "a::b x:y :1 ?",
                 {"ok"}},
        ScanCase{"AccentedName", DatabaseKind::MySQL, "= :descrição", "= ?", {"descrição"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NamedParametersValues, MatchWithoutCaseInPlaceholderOrder)
{
    const auto statement = NamedParameters::toPositional("a = :ID and b = :nome and c = :id",
                                                         DatabaseKind::Firebird);
    // :ID and :id both take 7 from "id", and :nome takes "x" from "Nome". The repeated name yields
    // its value twice, one per ? mark, and "extra", which no placeholder uses, is ignored.
    const QVariantList values = NamedParameters::valuesInOrder(statement, {{"id", 7}, {"Nome", "x"}, {"extra", 1}});
    EXPECT_EQ(values, (QVariantList{7, "x", 7}));
}

TEST(NamedParametersValues, MissingValueIsRefusedByName)
{
    const auto statement = NamedParameters::toPositional("a = :id and b = :nome", DatabaseKind::MySQL);
    const auto error = databaseErrorOf([&] { NamedParameters::valuesInOrder(statement, {{"id", 1}}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), QString::fromUtf8("O parâmetro :nome não recebeu valor."));
}

} // namespace
