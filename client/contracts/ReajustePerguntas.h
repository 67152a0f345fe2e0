#pragma once

#include "platform/core/Prompts.h"

#include <QString>

// The questions and the refusal both readjustment pages put to the user, in the same words.
namespace ReajustePerguntas {

// "Confirma Reajuste?" / "Deseja cancelar o último reajuste?": true on Yes.
bool Confirmar();
bool CancelamentoConfirmar();
// The value typed in the field `campo` is not above the current one ("do aluguel", "da parcela"):
// true when the user goes on.
bool ValorMenorConfirmar(const QString &valor, const QString &campo, const QString &atual);
// Periods gone by without a readjustment: Yes readjusts one by one, No only the latest, Cancel stops.
PromptButton AtrasadosPerguntar();
// The contract's receivable is settled: nothing is readjusted.
void QuitadoInformar();

} // namespace ReajustePerguntas
