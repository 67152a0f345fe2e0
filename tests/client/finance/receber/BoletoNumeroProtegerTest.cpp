// The slip-number guard of the instalment grids: a changed document number that may be a slip's is
// only kept when the user says so.
#include "client/finance/ContaReceberServicos.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct Caso {
    // Also used as the name of the generated test, where only letters, digits and underscores are
    // allowed.
    const char *nome;
    const char *carregado;
    const char *digitado;
    // Whether the cursor is leaving the document number column. When it is not, the guard neither
    // asks nor calls back.
    bool colunaDocumento;
    std::optional<PromptButton> resposta; // none: nothing may be asked
    const char *esperado;
};

class BoletoNumeroProtegerTest : public testing::TestWithParam<Caso> {};

TEST_P(BoletoNumeroProtegerTest, AChangedNumberIsKeptOnlyWhenConfirmed)
{
    const Caso &caso = GetParam();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    if (caso.resposta)
        prompts->enqueue(*caso.resposta);

    ClientDataSet parcelas;
    parcelas.addField(ClientField::data(QStringLiteral("DOCUMENTOPARCELA"), FieldType::String, 40));
    parcelas.createDataSet();
    parcelas.append();
    parcelas.setValue(QStringLiteral("DOCUMENTOPARCELA"), QString::fromUtf8(caso.carregado));
    parcelas.post();
    // Makes the loaded text the unchanged state of the row. Without it the row would still count
    // as newly inserted, and the later edit would have no old value to be compared with.
    parcelas.mergeChangeLog();
    parcelas.edit();
    parcelas.setValue(QStringLiteral("DOCUMENTOPARCELA"), QString::fromUtf8(caso.digitado));
    parcelas.post();

    // Counts the calls of the callback. One is expected whenever the document column is left, even
    // if no question was asked.
    int focos = 0;
    ContaReceberServicos::BoletoNumeroProteger(parcelas, caso.colunaDocumento, [&] { ++focos; });

    EXPECT_EQ(parcelas.value(QStringLiteral("DOCUMENTOPARCELA")).toString(), QString::fromUtf8(caso.esperado));
    // Checks the number of questions as well as the result, so a needless question fails the test
    // even if the text comes out right.
    EXPECT_EQ(prompts->requests().size(), caso.resposta ? 1 : 0);
    EXPECT_EQ(prompts->answersLeft(), 0);
    EXPECT_EQ(focos, caso.colunaDocumento ? 1 : 0);
}

// A question needs three things together: the document column, a changed text, and a digit in the
// loaded text. The last three cases each take one away. "Dinheiro" has no digit, so "REC-7"
// replaces it unasked.
INSTANTIATE_TEST_SUITE_P(
    Casos, BoletoNumeroProtegerTest,
    testing::Values(Caso{"SlipNumberChangedAndRefused", "00190.00009 01234", "REC-7", true, PromptButton::No, "00190.00009 01234"},
                    Caso{"SlipNumberChangedAndConfirmed", "00190.00009 01234", "REC-7", true, PromptButton::Yes, "REC-7"},
                    Caso{"AnotherColumnLeft", "4471", "REC-7", false, std::nullopt, "REC-7"},
                    Caso{"NoDigitInTheLoadedText", "Dinheiro", "REC-7", true, std::nullopt, "REC-7"},
                    Caso{"NothingChanged", "4471", "4471", true, std::nullopt, "4471"}),
    [](const testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

} // namespace
