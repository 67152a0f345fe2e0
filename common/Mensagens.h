#pragma once

#include "platform/core/Prompts.h"

#include <QString>

// The caption of every message box of the process: "Torvanell Tavrel" in the client, empty in the server.
QString MensagemTitulo();
void MensagemTituloDefinir(const QString &titulo);

void MensagemInformacao(const QString &Texto);
// The information box, then the action ends silently (SilentAbort): a refusal that needs no more.
[[noreturn]] void MensagemRecusar(const QString &Texto);
void MensagemAtencao(const QString &Texto);
// "Dados Incluídos ou Alterados. Deseja Gravar?" with Yes, No and Cancel.
PromptButton GravacaoPerguntar();
// "Confirma exclusão?" with Yes and No; No is the default so a hurried Enter deletes nothing.
PromptButton ExclusaoConfirmar();
PromptButton MensagemSimNao(const QString &Texto, PromptIcon Icone = PromptIcon::Question,
                            PromptButton BotaoPadrao = PromptButton::Yes);
PromptButton MensagemSimNaoCancelar(const QString &Texto, PromptIcon Icone = PromptIcon::Question,
                                    PromptButton BotaoPadrao = PromptButton::Yes);
