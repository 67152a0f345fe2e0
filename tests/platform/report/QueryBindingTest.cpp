/*
 * Checks that SQL with :name parameters turns into a statement plus bound values, with the data
 * kept out of the SQL text. The first tests call bindQuery directly, with a lookup function built
 * from a map, and another reads record keys out of dialog lines. The last prepares a whole report
 * and captures what the engine passes to the data resolver, so variables, key lists and parameter
 * expressions are followed through to the final bound parameters.
 */
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/report/DialogKeys.h"
#include "platform/report/QueryBinding.h"
#include "platform/report/ReportEngine.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The keys of map must be in upper case, because the requested name is upper-cased before the
// search: :CHAVES and :chaves both find "CHAVES". The lambda holds its own copy, so it outlives
// the caller's temporary map. An unknown name gives nullopt, which differs from a value that is
// null.
std::function<std::optional<QVariant>(const QString &)> values(const QHash<QString, QVariant> &map)
{
    return [map](const QString &name) -> std::optional<QVariant> {
        const auto it = map.constFind(name.toUpper());
        return it == map.constEnd() ? std::nullopt : std::optional<QVariant>(*it);
    };
}

} // namespace

TEST(QueryBinding, ListValuesBindOneParameterPerItemAndNothingIsSpliced)
{
    // No value is supplied for NAO, so taking a :NAO from a comment or a string literal as a
    // parameter would raise an error. The ::int cast must also stay as it is.
    const BoundQuery q = bindQuery(
        QStringLiteral("Lista"),
        QStringLiteral("SELECT * FROM pessoas -- :NAO\nWHERE id IN (:CHAVES) AND nome <> ':NAO' /* :NAO */ "
                       "AND tipo = :TIPO AND x::int = 1 OR id IN (:chaves)"),
        values({{"CHAVES", QVariantList{4711, 12}}, {"TIPO", QStringLiteral("O'Neil'); DROP TABLE pessoas; --")}}));
    // The two keys give :CHAVES_1 and :CHAVES_2, and the later :chaves reuses those names, hence
    // three parameters and not five.
    EXPECT_EQ(q.sql.toStdString(),
              "SELECT * FROM pessoas -- :NAO\nWHERE id IN (:CHAVES_1, :CHAVES_2) AND nome <> ':NAO' /* :NAO */ "
              "AND tipo = :TIPO AND x::int = 1 OR id IN (:CHAVES_1, :CHAVES_2)");
    ASSERT_EQ(q.parameters.size(), 3);
    EXPECT_EQ(q.parameters[0], (BoundParameter{"CHAVES_1", 4711}));
    EXPECT_EQ(q.parameters[1], (BoundParameter{"CHAVES_2", 12}));
    EXPECT_EQ(q.parameters[2].value.toString(), QStringLiteral("O'Neil'); DROP TABLE pessoas; --"));
}

TEST(QueryBinding, AnEmptyListMatchesNothingAndAMissingValueIsRefused)
{
    const BoundQuery q = bindQuery(QStringLiteral("Lista"), QStringLiteral("SELECT 1 WHERE id IN (:K)"),
                                   values({{"K", QStringList{}}}));
    // One null parameter keeps the IN list well formed, and id IN (NULL) is true for no row.
    EXPECT_EQ(q.sql, QStringLiteral("SELECT 1 WHERE id IN (:K_1)"));
    ASSERT_EQ(q.parameters.size(), 1);
    EXPECT_TRUE(q.parameters[0].value.isNull());
    try {
        bindQuery(QStringLiteral("Lista"), QStringLiteral("SELECT :FALTA"), values({}));
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A consulta \"Lista\" usa o parâmetro :FALTA, que não tem valor."));
    }
}

TEST(QueryBinding, DialogKeysAreReadAtTheirPosition)
{
    DialogList list;
    // Positions count from 1, so 4 is the character after "Pr ". Ten characters are taken from
    // there: "0000004711" becomes the number 4711, "AB12 | Out" stays text, and the line "Pr", too
    // short to reach the key, is left out.
    list.keyStart = 4;
    const QVariantList keys = dialogKeys(list, {QStringLiteral("Pr 0000004711 | Ana | Centro"),
                                                QStringLiteral("Pr 0000000012"), QStringLiteral("Pr"),
                                                QStringLiteral("Pr AB12 | Outro")});
    EXPECT_EQ(keys, (QVariantList{qlonglong(4711), qlonglong(12), QStringLiteral("AB12 | Out")}));
}

// The report's variables and the dialog's keys reach the resolver only as bound values.
TEST(QueryBinding, TheEngineHandsTheResolverBoundValues)
{
    reporttest::application();
    ReportTemplate t;
    DataSource pessoas;
    pessoas.name = QStringLiteral("Pessoas");
    pessoas.sql = QStringLiteral("SELECT NOME FROM pessoas WHERE id IN (:ListaCadastroChaves) AND criado_por = :Usuario");
    // ListaCadastroChaves has no entry here, so its value comes from the report variable of that
    // name.
    pessoas.parameters = {{QStringLiteral("Usuario"), QStringLiteral("SessaoNome + '!'")}};
    t.sources = {pessoas};
    Band dados;
    dados.name = QStringLiteral("Dados");
    dados.source = QStringLiteral("Pessoas");
    ReportObject nome;
    nome.text = QStringLiteral("[NOME]");
    dados.objects = {nome};
    t.bands = {dados};

    ReportData data;
    data.setVariable(QStringLiteral("SessaoNome"), QStringLiteral("D'Ávila"));
    data.setVariable(QStringLiteral("ListaCadastroChaves"), QVariantList{qlonglong(4711)});
    QString seenSql;
    QList<BoundParameter> seenParameters;
    int calls = 0;
    data.setResolver([&](const QString &sql, const QList<BoundParameter> &parameters) {
        ++calls;
        seenSql = sql;
        seenParameters = parameters;
        return std::make_unique<MemoryRowSource>(QStringList{"NOME"}, QList<QVariantList>{{QStringLiteral("Ana")}});
    });
    const PreparedReport prepared = prepareReport(t, data);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenSql, QStringLiteral("SELECT NOME FROM pessoas WHERE id IN (:ListaCadastroChaves_1) AND criado_por = :Usuario"));
    EXPECT_EQ(seenParameters, (QList<BoundParameter>{{"ListaCadastroChaves_1", qlonglong(4711)},
                                                     {"Usuario", QStringLiteral("D'Ávila!")}}));
    ASSERT_EQ(prepared.pages.size(), 1);
    EXPECT_EQ(prepared.pages[0].items.value(0).text(), QStringLiteral("Ana"));
}
