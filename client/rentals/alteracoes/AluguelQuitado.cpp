/*
 * Finds a rental's rent receivable among the documents the server returns for it and checks that
 * some money has come in on it. Verificar builds on AluguelId and either returns a usable id or
 * ends the action with a message, so its callers need no test for 0.
 */
#include "client/rentals/alteracoes/AluguelQuitado.h"

#include "client/finance/Financeiro.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace AluguelQuitado {

qint32 AluguelId(TSM &sm, qint32 locacao)
{
    ClientDataSet documentos;
    documentos.loadPacket(sm.Locacao().AluguelBonificacao(locacao));
    for (documentos.first(); !documentos.eof(); documentos.next())
        if (documentos.value(QStringLiteral("TIPORECEITA")).toString() == QLatin1String("LOCACAO"))
            return documentos.value(QStringLiteral("ID")).toInt();
    return 0;
}

qint32 Verificar(TSM &sm, qint32 locacao)
{
    const qint32 aluguel = AluguelId(sm, locacao);
    // The id is tested first, so no total is asked for when there is no receivable.
    if (aluguel == 0 || ValorServidorLer(sm.Locacao().TotalAluguelRecebido(aluguel)) <= Currency()) {
        MensagemInformacao(QStringLiteral("Não há aluguel(is) quitados para este contrato!\r\n"
                                          "Favor excluir/alterar este contrato na tela de 'Locação de Imóvel'."));
        throw SilentAbort();
    }
    return aluguel;
}

} // namespace AluguelQuitado
