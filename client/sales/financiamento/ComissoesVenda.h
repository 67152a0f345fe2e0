#pragma once

#include <QList>
#include <QString>

class CalculoPagamento;
class TabelasPersonalizadas;
struct VendaContexto;

// The agency's fee on a sale and the commissions it shares with its collaborators: the fee as a
// percentage of the sale value or as an amount, the expenses deducted, each collaborator's share of
// what is left (from the broker's default percentage for the kind) in instalments, and the net
// commission left to the agency.
class ComissoesVenda {
public:
    ComissoesVenda(VendaContexto &contexto, CalculoPagamento &pagamento, TabelasPersonalizadas &tabelas)
        : m_c(contexto), m_pagamento(pagamento), m_tabelas(tabelas)
    {
    }

    // COMISSAOVENDALIQUIDA := r2(commission − expenses − the collaborators' commissions).
    void CalcularComissaoTotal();
    enum class Modo { ComissaoDaTaxa = 0, TaxaDaComissao = 1 };
    // The commission from the fee (r2(sale value × fee / 100)) or the fee from the commission (a sale
    // value of 0 keeps the fee); the net commission and the balance again; when a net commission
    // already stated changes, the user is asked whether to compute the collaborators' again (without
    // perguntar they are computed again).
    void ComissaoVendaCalcular(Modo modo, bool perguntar = true);
    // The current collaborator's commission: with kind 0, 1 or 2 ("Corretor", "Captador",
    // "Indicador") the broker's default percentage first; -1 and "Gerente" keep it. A count below 1
    // is refused with the 'Parcelas' message.
    void ComissaoCalcular(int tipo);

    // "Incluir": refused without an agency fee (the message; answers false); else a new row.
    bool Incluir();
    void Remover();
    void ValorSair();      // the percentage of the amount typed, then the commission
    void QuantidadeSair(); // the commission, then the instalment of the amount
    // A new sale starts with its property's listing and referring brokers ("Captador" id, "Indicador" id).
    struct Colaborador {
        QString tipo;
        qint32 corretorId = 0;
    };
    void ColaboradoresPreencher(const QList<Colaborador> &colaboradores);

private:
    void novaLinha(const QString &tipo);
    VendaContexto &m_c;
    CalculoPagamento &m_pagamento;
    TabelasPersonalizadas &m_tabelas;
};
