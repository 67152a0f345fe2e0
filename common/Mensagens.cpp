/*
 * Message boxes in fixed Portuguese wording or with the caller's text, handed to Prompts, which
 * also holds the caption, so nothing is stored here. The question functions return the chosen
 * button and leave acting on it to the caller.
 */
#include "common/Mensagens.h"

#include "platform/core/Errors.h"

QString MensagemTitulo()
{
    return Prompts::caption();
}

void MensagemTituloDefinir(const QString &titulo)
{
    Prompts::setCaption(titulo);
}

void MensagemInformacao(const QString &Texto)
{
    Prompts::information(Texto);
}

void MensagemRecusar(const QString &Texto)
{
    // The box must come first, because the throw leaves at once and no statement after a call to
    // this function runs.
    MensagemInformacao(Texto);
    throw SilentAbort();
}

void MensagemAtencao(const QString &Texto)
{
    Prompts::warning(Texto);
}

PromptButton GravacaoPerguntar()
{
    return Prompts::question(QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?"), PromptButtons::YesNoCancel,
                             PromptButton::Yes, PromptIcon::Information);
}

PromptButton ExclusaoConfirmar()
{
    return Prompts::question(QStringLiteral("Confirma exclusão?"), PromptButtons::YesNo, PromptButton::No,
                             PromptIcon::Warning);
}

PromptButton MensagemSimNao(const QString &Texto, PromptIcon Icone, PromptButton BotaoPadrao)
{
    return Prompts::question(Texto, PromptButtons::YesNo, BotaoPadrao, Icone);
}

PromptButton MensagemSimNaoCancelar(const QString &Texto, PromptIcon Icone, PromptButton BotaoPadrao)
{
    return Prompts::question(Texto, PromptButtons::YesNoCancel, BotaoPadrao, Icone);
}
