/*
 * Repays the same principal in each row before the last, fixed once by Preparar.
 */
#include "client/sales/financiamento/TabelaSAC.h"

#include "client/sales/financiamento/FinanciamentoValores.h"

Currency TTabelaSAC::GetValorPrimeiraParcela() const
{
    return CountParcelas() > 0 ? GetParcela(1).Valor : Currency();
}

Currency TTabelaSAC::GetValorUltimaParcela() const
{
    // ParcelaQuantidade may have been raised since Simular; the result is then 0, not GetParcela's
    // error.
    return CountParcelas() >= ParcelaQuantidade && ParcelaQuantidade > 0 ? GetParcela(ParcelaQuantidade).Valor : Currency();
}

void TTabelaSAC::Preparar()
{
    m_amortizacao = DinheiroArredondar(ValorFinanciado.toDouble() / ParcelaQuantidade);
}

Currency TTabelaSAC::Amortizacao(int, Currency, Currency) const
{
    return m_amortizacao;
}
