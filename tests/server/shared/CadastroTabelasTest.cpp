/*
 * Checks, through tables of cases, how a table name gives its key field and how a record's fields
 * lead back to a table.
 */
#include "server/shared/CadastroTabelas.h"

#include <gtest/gtest.h>

namespace {

TEST(CadastroTabelasTest, ForeignKeyNameDropsTheLastLetterOfTheTrimmedName)
{
    // " OUTROS " is trimmed, loses its S and gains _ID; an empty name falls back to CORRETOR_ID.
    const std::pair<const char *, const char *> casos[] = {
        {"PROPRIETARIOS", "PROPRIETARIO_ID"}, {"CORRETORS", "CORRETOR_ID"}, {" OUTROS ", "OUTRO_ID"}, {"", "CORRETOR_ID"}};
    for (const auto &[tabela, campo] : casos)
        EXPECT_EQ(ChaveEstrangeiraNome(QString::fromUtf8(tabela)), QString::fromUtf8(campo)) << tabela;
}

TEST(CadastroTabelasTest, PersonTableIsTheFirstWithAnIdOrTheFirstTableWhenNoneHasOne)
{
    struct Caso {
        QVariantMap campos;
        const char *tabela;
    };
    // An id of 0 or null does not count, and field names match in either case. With key fields but
    // no usable id the answer is CORRETORS; without key fields it is empty.
    const Caso casos[] = {
        {{{"PROPRIETARIO_ID", 12}, {"CORRETOR_ID", 0}}, "PROPRIETARIOS"},
        {{{"CORRETOR_ID", 0}}, "CORRETORS"},
        {{{"INQUILINOCOMPRADOR_ID", 0}}, "CORRETORS"},
        {{{"inquilinocomprador_id", 5}, {"outro_id", 7}}, "INQUILINOCOMPRADORS"},
        {{{"FIADORAVALISTA_ID", QVariant()}, {"PRECADASTRO_ID", 3}}, "PRECADASTROS"},
        {{{"ID", 4}, {"NOME", "x"}}, ""},
        {{}, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CadastroTabelaObter(c.campos), QString::fromUtf8(c.tabela)) << c.tabela;
}

} // namespace
