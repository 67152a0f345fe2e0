#include "client/sales/financiamento/TabelaFinanciamento.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "platform/core/Errors.h"

const TParcelaFinanciamento &TTabelaFinanciamento::GetParcela(int Numero) const
{
    const auto it = m_parcelas.find(Numero);
    if (it == m_parcelas.end())
        throw AppError(QStringLiteral("Parcela não existe"));
    return it->second;
}

void TTabelaFinanciamento::LimparParcelas()
{
    m_parcelas.clear();
    m_valorTotal = {};
}

void TTabelaFinanciamento::Simular()
{
    LimparParcelas();
    if (!Simulavel())
        return;
    Preparar();
    Currency saldo = ValorFinanciado;
    for (int k = 1; k <= ParcelaQuantidade; ++k) {
        TParcelaFinanciamento parcela;
        parcela.Numero = k;
        parcela.Juros = DinheiroArredondar(saldo.toDouble() * Taxa());
        parcela.Amortizacao = k == ParcelaQuantidade ? saldo : Amortizacao(k, saldo, parcela.Juros);
        parcela.Valor = parcela.Amortizacao + parcela.Juros;
        saldo -= parcela.Amortizacao;
        m_valorTotal += parcela.Valor;
        m_parcelas.emplace(k, parcela);
    }
}
