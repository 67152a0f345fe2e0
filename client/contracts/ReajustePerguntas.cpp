/*
 * Puts the readjustment questions to the user in message boxes and hands back the answer; acting
 * on it is left to the caller. The yes/no questions become a bool that is true for Yes alone,
 * while the overdue question returns the button itself because its three answers lead to different
 * work.
 */
#include "client/contracts/ReajustePerguntas.h"

#include "common/Mensagens.h"

namespace ReajustePerguntas {

bool Confirmar()
{
    return MensagemSimNao(QStringLiteral("Confirma Reajuste?")) == PromptButton::Yes;
}

bool CancelamentoConfirmar()
{
    return MensagemSimNao(QStringLiteral("Deseja cancelar o último reajuste?")) == PromptButton::Yes;
}

bool ValorMenorConfirmar(const QString &valor, const QString &campo, const QString &atual)
{
    // Nothing is compared here, so the caller must already have found, say, 900 typed against a
    // current 1000.
    return MensagemSimNao(QStringLiteral("O valor '%1' inserido no campo '%2', é menor ou igual, ao valor atual %3. Tem certeza que deseja continuar?")
                              .arg(valor, campo, atual))
           == PromptButton::Yes;
}

PromptButton AtrasadosPerguntar()
{
    return MensagemSimNaoCancelar(
        QStringLiteral("Existem reajustes neste contrato que não foram feitos.\r\nDeseja fazer gradativamente, isto é, reajuste-por-reajuste?"
                       "\r\nCaso sua escolha seja não, o sistema fará apenas o último reajuste.\r\n\r\n"
                       "Para mais informações consulte a ajuda do sistema."));
}

void QuitadoInformar()
{
    MensagemInformacao(QStringLiteral("Não foi possível fazer o reajuste deste contrato,\r\npois este se encontra 'Quitado'."));
}

} // namespace ReajustePerguntas
