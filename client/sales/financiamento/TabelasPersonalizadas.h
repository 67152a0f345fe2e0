#pragma once

#include "platform/core/Currency.h"

#include <QString>

class CalculoPagamento;
struct VendaContexto;

// The custom tables of a sale ("Tabela personalizada", and the instalment plan of a sale that only
// earns a commission): each a named part of the balance with its own value, count, interval, first
// due date, rate, price index and calculation base. The current row of the tables is the one
// edited; a refusal shows its message, puts the focus on the field (VendaContexto::Focar) and ends
// the action.
class TabelasPersonalizadas {
public:
    TabelasPersonalizadas(VendaContexto &contexto, CalculoPagamento &pagamento) : m_c(contexto), m_pagamento(pagamento) {}

    // How the edit panel shows a calculation base: the amount's caption, the last instalment's box,
    // whether the amount and the rate may be typed.
    struct BaseRegras {
        QString rotuloValor;
        bool ultimaParcelaVisivel = false;
        bool valorSomenteLeitura = false;
        bool taxaHabilitada = true;
    };
    static BaseRegras Regras(const QString &base);
    // The base chosen in the list: a SAC table is monthly, a table without base has no rate.
    void BaseAplicar();

    // The financing page.
    void Incluir();  // a new table of the whole balance left
    void Alterar();  // the current table edited; its value back in the balance
    void Remover();  // the current table deleted
    void Cancelar(); // the edit given up
    // A preset plan's name typed or picked: its base, rate, count, interval and index.
    void PlanoEscolher(const QString &nome);
    // Leaving the financed value, the rate or the count: the instalment and the total again (the
    // SAC schedule for a SAC table; the PRICE annuity and compound interest with a rate above 0;
    // else the plain division).
    void ValorFinanciadoSair();
    // Leaving the instalment amount (not of a SAC table): the financed value it implies.
    void ValorParcelaSair();
    enum class Resultado { Gravada, Duplicada };
    // OK: the checks, the table posted, a name already used removed again, the payment computed.
    Resultado Confirmar();
    // After OK: whether the whole balance is financed (the clause may be written again).
    bool SaldoFinanciado() const;

    // The instalment-plan page (its editor leaves the total alone).
    void ParcelamentoIncluir();
    // Leaving its count or financed value: the amount PV / n.
    void PlanoValorSair();
    // Leaving its amount: the financed value n × amount.
    void ValorFinanciadoCalcular();
    Resultado TabelaFinanciamentoInserir();
    // The balance less the tables' financed values.
    void CalcularParcelamento();

    // The SAC schedule of the current table; with exibir, its first instalment and total in the row.
    void TabelaSACAtualizar(bool exibir);
    // The last instalment of the current SAC table as the panel shows it ("1.234,56"); empty otherwise.
    QString UltimaParcelaTexto() const;
    bool Sac() const;

    // The checks of a table about to be stored, in order; sac: the SAC base needs two instalments.
    void ParcelamentoValidar(bool sac);

private:
    Resultado gravar(bool plano);
    void numeracaoReiniciar();
    int quantidade() const;

    VendaContexto &m_c;
    CalculoPagamento &m_pagamento;
};
