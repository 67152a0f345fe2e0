/*
 * Checks how Prompts builds a request and passes it to the current implementation: ServerPrompts,
 * which answers by itself and writes a line, or ScriptedPrompts, which takes prepared answers.
 * ScopedPrompts installs one of them and puts the previous one back when it is destroyed. The
 * caption is shared by the whole process, so the fixture clears it after each test. A last test
 * checks the text of an AppError.
 */
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/core/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

class PromptsTest : public ::testing::Test {
protected:
    void TearDown() override { Prompts::setCaption(QString()); }
};

} // namespace

TEST_F(PromptsTest, RequestCarriesTheProcessCaptionAndAnOfferedDefault)
{
    Prompts::setCaption(QStringLiteral("Torvanell Tavrel"));
    const PromptRequest r = Prompts::request(QStringLiteral("Confirma exclusão?"), PromptIcon::Warning,
                                             PromptButtons::YesNo, PromptButton::No);
    EXPECT_EQ(r.caption, u"Torvanell Tavrel");
    EXPECT_EQ(r.defaultButton, PromptButton::No);
    // A default the box does not have falls back to its first button.
    EXPECT_EQ(Prompts::request(QString(), PromptIcon::None, PromptButtons::YesNo, PromptButton::Cancel).defaultButton,
              PromptButton::Yes);
    EXPECT_EQ(Prompts::request(QString(), PromptIcon::None, PromptButtons::Ok, PromptButton::No).defaultButton,
              PromptButton::Ok);
}

TEST_F(PromptsTest, ServerAnswersTheDefaultAndWritesALine)
{
    // Declared before the scope that uses it: the callback holds a reference, so the list must be
    // destroyed later.
    QStringList lines;
    ScopedPrompts scoped(std::make_shared<ServerPrompts>([&lines](const QString &line) { lines.append(line); }));
    Prompts::setCaption(QStringLiteral("Servidor"));

    EXPECT_EQ(Prompts::question(QStringLiteral("Confirma exclusão?"), PromptButtons::YesNo, PromptButton::No),
              PromptButton::No);
    EXPECT_EQ(Prompts::question(QStringLiteral("Deseja Gravar?"), PromptButtons::YesNoCancel, PromptButton::Cancel),
              PromptButton::Cancel);
    // There is nothing to choose here, so the line carries no automatic answer.
    Prompts::information(QStringLiteral("Pronto."));

    EXPECT_EQ(lines, QStringList({QStringLiteral("Servidor: Confirma exclusão? [resposta automática: Não]"),
                                  QStringLiteral("Servidor: Deseja Gravar? [resposta automática: Cancelar]"),
                                  QStringLiteral("Servidor: Pronto.")}));
}

TEST_F(PromptsTest, ScriptedAnswersInOrderAndRecordsEveryRequest)
{
    // The answers are used from first to last, one for each question.
    auto scripted = std::make_shared<ScriptedPrompts>(std::initializer_list<PromptButton>{PromptButton::No, PromptButton::Cancel});
    ScopedPrompts scoped(scripted);

    // A warning uses up no answer: the question after it still gets the first one, No.
    Prompts::warning(QStringLiteral("Atenção"));
    EXPECT_EQ(Prompts::question(QStringLiteral("Um?"), PromptButtons::YesNo, PromptButton::Yes), PromptButton::No);
    EXPECT_EQ(Prompts::question(QStringLiteral("Dois?"), PromptButtons::YesNoCancel, PromptButton::Yes), PromptButton::Cancel);
    // Both answers are used by now, so a further question throws rather than falling back to its
    // default.
    EXPECT_THROW(Prompts::question(QStringLiteral("Três?"), PromptButtons::YesNo, PromptButton::Yes), std::logic_error);

    // The question that threw is listed as well, so a request is recorded before its answer is
    // looked for.
    EXPECT_EQ(scripted->texts(), QStringList({QStringLiteral("Atenção"), QStringLiteral("Um?"),
                                              QStringLiteral("Dois?"), QStringLiteral("Três?")}));
    EXPECT_EQ(scripted->requests().at(0).icon, PromptIcon::Warning);
    EXPECT_EQ(scripted->answersLeft(), 0);
}

TEST_F(PromptsTest, ScriptedRefusesAnAnswerTheQuestionDoesNotOffer)
{
    // Cancel is not among the buttons of a YesNo box, so the prepared answer is refused instead of
    // returned.
    auto scripted = std::make_shared<ScriptedPrompts>(std::initializer_list<PromptButton>{PromptButton::Cancel});
    ScopedPrompts scoped(scripted);
    EXPECT_THROW(Prompts::question(QStringLiteral("Sim ou não?"), PromptButtons::YesNo, PromptButton::Yes), std::logic_error);
}

TEST_F(PromptsTest, ScopeRestoresThePreviousImplementation)
{
    // Holding the implementation itself lets the check below prove that the same object is back,
    // not merely one of the same kind.
    const auto before = Prompts::current();
    {
        ScopedPrompts scoped(std::make_shared<ScriptedPrompts>());
        EXPECT_NE(Prompts::current(), before);
    }
    EXPECT_EQ(Prompts::current(), before);
}

TEST(Errors, MessageReadsBackInUtf8)
{
    try {
        throw AppError(QStringLiteral("Classe \"Windows\" não encontrada."));
    } catch (const std::exception &e) {
        // what() carries the message as UTF-8, so the accented letters survive for code that knows
        // only std::exception.
        EXPECT_EQ(QString::fromUtf8(e.what()), u"Classe \"Windows\" não encontrada.");
    }
    // SilentAbort is not caught as an error to show.
    EXPECT_FALSE((std::is_base_of_v<AppError, SilentAbort>));
}
