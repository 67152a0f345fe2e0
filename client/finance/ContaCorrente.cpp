/*
 * Asks the server to recompute the balance of the account on the current row; without an open,
 * non-empty account data set it throws before calling.
 */
#include "client/finance/ContaCorrente.h"

#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

void TContaCorrente::AtualizarSaldo()
{
    if (!DataSetContaBaixa || !DataSetContaBaixa->isActive() || DataSetContaBaixa->isEmpty())
        throw AppError(QStringLiteral("Escolha a conta corrente."));
    Chamar(QStringLiteral("TServidorContaCorrente.AtualizarSaldoServidor"), qint32(DataSetContaBaixa->value(QStringLiteral("ID")).toInt()));
}
