#pragma once

#include "platform/core/Currency.h"

#include <optional>

struct VendaContexto;

// The instalment and the total of a balance financed by one of the built-in modes.
struct PagamentoFinanciado {
    Currency valor; // FINANCIAMENTOVALOR
    Currency total; // FINANCIAMENTOVALORTOTAL
};

// S the balance, n the instalments, taxa the monthly rate in percent (i = taxa / 100):
//   1 "Tabela torvanell":          r2(S / n + S × i), total valor × n
//   2 "Tabela juros compostos":    r2(S × (1 + i)^n / n), total valor × n
//   3 "Série postecipada":         r2(S × i / (1 − (1 + i)^−n)) (r2(S / n) at rate 0), total valor × n
//   5 "Tabela juros acumulativos": V = r2(S / n); instalment k is r2(V × (1 + k × i)), total their sum
// Nothing for n < 1 or another mode: the stored values stay as they are.
std::optional<PagamentoFinanciado> FinanciamentoCalcular(int modo, Currency saldo, int n, double taxa);
// Instalment k (its position 1..n in the sale) of "Tabela juros acumulativos".
Currency ParcelaJurosAcumulativos(Currency valor, int k, double taxa);

// The financing of the sale record: the balance to pay, the instalment and the financed total kept
// up to date as the user changes the values, the financing mode or the payout mode.
class CalculoPagamento {
public:
    explicit CalculoPagamento(VendaContexto &contexto) : m_c(contexto) {}

    // MODOFINANCIAMENTO's and MODOREPASSEVENDA's positions in their lists.
    int Modo() const;
    int ModoRepasse() const;

    // CalcularPagamento: the balance (sale value less the down payment, or less the custom tables'
    // financed values), the fields a mode without them zeroes, the custom tables dropped outside
    // "Tabela personalizada", and the instalment and total of the built-in modes (a transfer's
    // instalment in force while it has one).
    void Calcular();
    // The custom tables' financed values added up; 0 while they are closed.
    Currency TabelasFinanciado() const;

    enum class Disposicao { Nenhum, Padrao, Personalizado };
    // A financing mode chosen in the list: "Tabela personalizada" is refused for an administered
    // sale (message, "(Nenhum)" again, the action ends); a new sale takes the settings' rate, index
    // and fines; then the payment is computed again. Answers the page's layout.
    Disposicao ModoEscolher(int indice);
    // The layout the mode stored in the record shows.
    Disposicao ModoDisposicao() const;
    // A payout mode chosen: only modes 2 and 3 finance the balance (any other sets "(Nenhum)"); the
    // financing mode is applied again. Answers whether the financing panel shows.
    bool ModoRepasseEscolher();
    // Leaving the down payment: the payment again, and one instalment when a value has none.
    void EntradaSair();
    // Whether the screen shows the agency fee on financing payouts (administered, built-in mode).
    bool TaxaVendaFinanciamentoExibir() const;

private:
    void configuracoesCopiar(bool todas);
    VendaContexto &m_c;
};
