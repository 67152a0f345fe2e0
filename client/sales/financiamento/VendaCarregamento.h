#pragma once

#include <QtGlobal>

class CalculoPagamento;
class ComissoesVenda;
class TSM;
struct VendaContexto;

// A stored sale opened in the wizard to be changed (the sale administration's "Alterar"): the sale,
// its property, owners with their payout accounts, buyers, guarantors, commissions and, for
// "Tabela personalizada", its custom tables with the balance computed again. When a receivable or
// payable instalment of the sale is settled the context says so (ExisteParcelasQuitadas): the
// wizard then locks its controls and stores the sale without posting it again.
class VendaCarregamento {
public:
    VendaCarregamento(VendaContexto &contexto, CalculoPagamento &pagamento, ComissoesVenda &comissoes, TSM &sm)
        : m_c(contexto), m_pagamento(pagamento), m_comissoes(comissoes), m_sm(sm)
    {
    }

    // False when there is no such sale (nothing is left open then).
    bool Carregar(qint32 vendaId);
    // Whether any receivable or payable instalment of the sale is settled.
    bool ParcelaQuitada(qint32 vendaId);
    // The owners' payout accounts of the sale (DataSetVendaPropContaBancariaAbrir).
    void ContasAbrir();

private:
    VendaContexto &m_c;
    CalculoPagamento &m_pagamento;
    ComissoesVenda &m_comissoes;
    TSM &m_sm;
};
