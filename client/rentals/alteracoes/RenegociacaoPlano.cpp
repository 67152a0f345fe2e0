/*
 * Works out the figures of a renegotiated rental without server or screen: which path a balance
 * and a count lead to, and the dated instalments. Rents and payouts share repartir, so equal
 * counts, dates and starting numbers give matching lines.
 */
#include "client/rentals/alteracoes/RenegociacaoPlano.h"

#include "platform/core/Dates.h"

namespace RenegociacaoPlano {

namespace {

// A total of 100,00 in 3 gives 33,33, 33,33 and 33,34; with ultimaQuitada 4 they are numbered 5, 6
// and 7. A count of 0 or less gives no lines and avoids the division.
QList<Linha> repartir(Currency total, int quantidade, const QDate &vencimento, int ultimaQuitada)
{
    QList<Linha> linhas;
    if (quantidade <= 0)
        return linhas;
    const Currency parte = (total / qint64(quantidade)).roundedToCents();
    for (int m = 0; m < quantidade; ++m) {
        const bool ultima = m == quantidade - 1;
        linhas.append({ultimaQuitada + 1 + m, Dates::addMonths(vencimento, m),
                       ultima ? (total.roundedToCents() - parte * qint64(quantidade - 1)) : parte});
    }
    return linhas;
}

} // namespace

Caminho Decidir(Currency saldo, int quantidade)
{
    // Tested first, so a negative balance with a count of 0 is refused and not settled.
    if (saldo.isNegative() || quantidade < 0)
        return Caminho::Recusar;
    if (saldo == Currency() || quantidade == 0)
        return Caminho::Quitar;
    return Caminho::Renegociar;
}

QList<Linha> Alugueis(Currency saldo, int quantidade, const QDate &vencimento, int ultimaQuitada)
{
    return repartir(saldo, quantidade, vencimento, ultimaQuitada);
}

QList<Linha> Repasses(Currency saldo, int quantidade, const QDate &vencimento, int ultimaQuitada, double porcentagem)
{
    return repartir(saldo * (porcentagem / 100), quantidade, vencimento, ultimaQuitada);
}

Currency RepasseTotal(Currency recebido, Currency saldo, double porcentagem)
{
    return ((recebido + saldo) * (porcentagem / 100)).roundedToCents();
}

} // namespace RenegociacaoPlano
