/*
 * Holds two fixed SELECTs that sum the open instalments due in a date range, one for receivables
 * and one for payables. Each list is built on the first call and then shared by reference.
 */
#include "server/shared/TotaisEmAberto.h"

const QStringList &TotalGradeRecebimentoAberto()
{
    static const QStringList linhas{
        QStringLiteral("SELECT SUM(valorparcela) AS valorparcela"),
        QStringLiteral("FROM contarecebers INNER JOIN contareceber_parcelas"),
        QStringLiteral("ON contarecebers.id = contareceber_parcelas.contareceber_id"),
        QStringLiteral("WHERE ok = 'Não' AND (vencimento) BETWEEN (:datainicial) AND (:datafinal)"),
        QStringLiteral("AND (contarecebers.locacao_evento_id IS NULL);")};
    return linhas;
}

const QStringList &TotalGradePagamentoAberto()
{
    // The RIGHT JOIN keeps payables without an event, which the IS NULL test needs. AND binds
    // before OR, so a payable with an event counts only when pagamentoadministrado is 'Sim' and
    // valor is above 0.
    static const QStringList linhas{
        QStringLiteral("SELECT SUM(valorparcela) AS valorparcela"),
        QStringLiteral("FROM locacao_eventos RIGHT JOIN (contapagars INNER JOIN contapagar_parcelas"),
        QStringLiteral("ON contapagars.id = contapagar_parcelas.contapagar_id)"),
        QStringLiteral("ON locacao_eventos.id = contapagars.locacao_evento_id"),
        QStringLiteral("WHERE ok = 'Não' AND (vencimento) BETWEEN (:datainicial) AND (:datafinal)"),
        QStringLiteral("AND (contapagars.locacao_evento_id IS NULL"),
        QStringLiteral("OR pagamentoadministrado = 'Sim' AND valor > 0);")};
    return linhas;
}
