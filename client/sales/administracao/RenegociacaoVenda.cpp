/*
 * Computes the open balance of a sale, with or without its financing interest, and splits it into
 * new dated instalments with the owners' parts.
 */
#include "client/sales/administracao/RenegociacaoVenda.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "platform/core/Dates.h"

namespace RenegociacaoVenda {

Currency Saldo(const Totais &t)
{
    return t.aVencer + t.vencido + t.encargos();
}

Currency SaldoIsento(const Totais &t, int parcelasEmAberto, double taxaJurosPercentual, int financiamentoParcelado)
{
    if (parcelasEmAberto <= 0 || financiamentoParcelado <= 0 || taxaJurosPercentual <= 0)
        return Saldo(t);
    // At 1 percent over 20 instalments the divisor is 1.2: 1200.00 open plus 50.00 of charges
    // becomes 1000.00 + 50.00 = 1050.00.
    const double divisor = 1.0 + taxaJurosPercentual / 100.0 * financiamentoParcelado;
    return DinheiroArredondar((t.vencido + t.aVencer).toDouble() / divisor) + t.encargos();
}

QList<NovaParcela> Parcelas(Currency saldo, int n, int ultimaQuitada, const QDate &primeiroVencimento, const QList<double> &porcentagens)
{
    QList<NovaParcela> parcelas;
    const QList<Currency> valores = ParcelasDividir(saldo, n);
    // Each due date is counted from the first one, so a day shortened in one month does not carry
    // over to the next.
    for (int m = 0; m < valores.size(); ++m)
        parcelas.append({ultimaQuitada + 1 + m, Dates::addMonths(primeiroVencimento, m), valores[m], PartilhasDividir(valores[m], porcentagens)});
    return parcelas;
}

} // namespace RenegociacaoVenda
