/*
 * Builds a loan schedule row by row: the shared loop takes the interest on the balance, and the
 * derived class supplies the principal through Preparar and Amortizacao. The inputs must be set
 * before Simular, as changing them later leaves the rows as they were.
 */
#include "client/sales/financiamento/TabelaFinanciamento.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "platform/core/Errors.h"

const TParcelaFinanciamento &TTabelaFinanciamento::GetParcela(int Numero) const
{
    if (Numero < 1 || Numero > CountParcelas())
        throw AppError(QStringLiteral("Parcela não existe"));
    return m_parcelas[std::size_t(Numero - 1)];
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
    m_parcelas.reserve(std::size_t(ParcelaQuantidade));
    Currency saldo = ValorFinanciado;
    for (int k = 1; k <= ParcelaQuantidade; ++k) {
        TParcelaFinanciamento parcela;
        parcela.Numero = k;
        parcela.Juros = DinheiroArredondar(saldo.toDouble() * Taxa());
        // The last row takes the whole balance and so absorbs the rounding: 100,00 in 3 by SAC
        // without interest gives 33,33, 33,33 and 33,34.
        parcela.Amortizacao = k == ParcelaQuantidade ? saldo : Amortizacao(k, saldo, parcela.Juros);
        parcela.Valor = parcela.Amortizacao + parcela.Juros;
        saldo -= parcela.Amortizacao;
        m_valorTotal += parcela.Valor;
        m_parcelas.push_back(parcela);
    }
}
