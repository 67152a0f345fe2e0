/*
 * Answers questions about the sale's state without failing on an absent data set, and ends an
 * action whose value was refused.
 */
#include "client/sales/financiamento/VendaContexto.h"

#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

QVariant VendaContexto::Configuracao(const QString &campo) const
{
    return configuracoes && configuracoes->isActive() && !configuracoes->isEmpty() ? configuracoes->value(campo) : QVariant();
}

bool VendaContexto::VendaNova() const
{
    // No data set, a closed or empty one and a null ID all count as a new sale, so VendaId answers
    // 0 for each of them.
    return !venda || !venda->isActive() || venda->isEmpty() || venda->isNull(QStringLiteral("ID"));
}

qint32 VendaContexto::VendaId() const
{
    return VendaNova() ? 0 : venda->value(QStringLiteral("ID")).toInt();
}

void VendaContexto::Recusar(const QString &mensagem, const QString &campo) const
{
    MensagemInformacao(mensagem);
    if (!campo.isEmpty() && Focar)
        Focar(campo);
    // Control does not return to the caller, so no step after a refusal runs.
    throw SilentAbort();
}

QString CampoInvalidoMensagem(const QString &campo, const QString &valor)
{
    return QStringLiteral("O valor '%1' inserido no campo '%2' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                          "Por favor, verifique para continuar...")
        .arg(valor, campo);
}
