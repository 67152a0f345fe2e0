/*
 * Computes the annuity once per schedule and derives each row's principal from it; PriceParcela
 * also serves callers that need the amount without a schedule.
 */
#include "client/sales/financiamento/TabelaPRICE.h"

#include "client/sales/financiamento/FinanciamentoValores.h"

Currency PriceParcela(Currency principal, int n, double taxa)
{
    if (n < 1)
        return {};
    // Without interest fator would be 1 and the annuity would divide by zero.
    if (taxa <= 0)
        return DinheiroArredondar(principal.toDouble() / n);
    const double i = taxa / 100.0;
    const double fator = Potencia(1 + i, n);
    return DinheiroArredondar(fator / (fator - 1) * (principal.toDouble() * i));
}

void TTabelaPRICE::Preparar()
{
    m_parcela = PriceParcela(ValorFinanciado, ParcelaQuantidade, TaxaJuros);
}

Currency TTabelaPRICE::Amortizacao(int, Currency, Currency juros) const
{
    // Row 1 of 1.000,00 in 3 at 1 %: 340,02 - 10,00 = 330,02.
    return m_parcela - juros;
}
