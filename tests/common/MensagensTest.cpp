/*
 * Checks the message helpers by replacing the interactive prompts with scripted or server ones for
 * the length of a test. A helper's answer comes from the installed prompts, which also record or
 * log the question put to them.
 */
#include "common/Mensagens.h"

#include "platform/core/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

// Restores the process caption after a test changes it.
struct TituloRestaurado {
    // Reads the caption when the object is built, so it must be declared before the test sets its
    // own.
    QString anterior = MensagemTitulo();
    ~TituloRestaurado() { MensagemTituloDefinir(anterior); }
};

} // namespace

TEST(Mensagens, QuestionsCarryTheirTextsButtonsAndCaption)
{
    TituloRestaurado titulo;
    MensagemTituloDefinir(QStringLiteral("Torvanell Tavrel"));
    // Answers are handed out in call order. The fourth message offers only Ok and its result is
    // not used, so three are enough.
    auto roteiro = std::make_shared<ScriptedPrompts>(
        std::initializer_list<PromptButton>{PromptButton::Cancel, PromptButton::Yes, PromptButton::No});
    ScopedPrompts instalado(roteiro);

    EXPECT_EQ(GravacaoPerguntar(), PromptButton::Cancel);
    EXPECT_EQ(ExclusaoConfirmar(), PromptButton::Yes);
    EXPECT_EQ(MensagemSimNao(QStringLiteral("Continuar?"), PromptIcon::Warning, PromptButton::No), PromptButton::No);
    MensagemAtencao(QStringLiteral("Cuidado"));

    const QList<PromptRequest> pedidos = roteiro->requests();
    // ASSERT stops the test here, since the lines below index up to pedidos[3].
    ASSERT_EQ(pedidos.size(), 4);
    EXPECT_EQ(pedidos[0].text, u"Dados Incluídos ou Alterados. Deseja Gravar?");
    EXPECT_EQ(pedidos[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(pedidos[1].text, u"Confirma exclusão?");
    EXPECT_EQ(pedidos[1].buttons, PromptButtons::YesNo);
    EXPECT_EQ(pedidos[1].defaultButton, PromptButton::No);
    EXPECT_EQ(pedidos[2].icon, PromptIcon::Warning);
    EXPECT_EQ(pedidos[2].defaultButton, PromptButton::No);
    EXPECT_EQ(pedidos[3].buttons, PromptButtons::Ok);
    EXPECT_EQ(pedidos[3].icon, PromptIcon::Warning);
    for (const PromptRequest &p : pedidos)
        EXPECT_EQ(p.caption, u"Torvanell Tavrel");
}

TEST(Mensagens, WhereNobodyAnswersADeletionIsNotConfirmed)
{
    QStringList linhas;
    // The lambda holds linhas by reference, so the list is declared first and outlives the
    // installed prompts.
    ScopedPrompts servidor(std::make_shared<ServerPrompts>([&](const QString &linha) { linhas << linha; }));
    EXPECT_EQ(ExclusaoConfirmar(), PromptButton::No);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].contains(u"Confirma exclusão?"));
}
