#pragma once

#include "client/finance/DecimalExato.h"
#include "platform/core/Dates.h"

#include <QDate>

// The period's columns of a contract.
struct PeriodoReajuste {
    int ReajusteApos = 12;       // months between readjustments
    int ReajusteAposProximo = 0; // instalment number after which the next readjustment applies
    QDate ReajusteProximo;       // date of the next readjustment
};

// What a rental's and a sale's readjustments share: a period of ReajusteApos months that moves
// ReajusteAposProximo (the instalment after which the next readjustment applies) and ReajusteProximo
// (its date) forward by a readjustment and back by its cancel, and the amounts to the cent. Each
// contract's own rules (when it is offered, the periods gone by, the factor's rounding) derive from it.
class ReajustePeriodico {
public:
    // The contract after a readjustment / after its cancel (any contract with the period's columns).
    template <class Contrato = PeriodoReajuste>
    static Contrato Avancar(Contrato c)
    {
        c.ReajusteAposProximo += c.ReajusteApos;
        c.ReajusteProximo = Dates::addMonths(c.ReajusteProximo, c.ReajusteApos);
        return c;
    }
    template <class Contrato = PeriodoReajuste>
    static Contrato Recuar(Contrato c)
    {
        c.ReajusteAposProximo -= c.ReajusteApos;
        c.ReajusteProximo = Dates::addMonths(c.ReajusteProximo, -c.ReajusteApos);
        return c;
    }

    // 1 + p / 100.
    static DecimalExato Fator(const DecimalExato &percentual) { return DecimalExato::deInteiro(1) + percentual.porcento(); }
    // The percentage that takes a value to the value typed, kept to 9 decimals (value × factor gives
    // the typed value to the cent).
    static DecimalExato PercentualDoValor(const DecimalExato &valor, const DecimalExato &novoValor)
    {
        return (novoValor - valor).divididoPor(valor, 11) * 100;
    }
    // An amount readjusted / the readjustment undone, to the cent, half away from zero.
    static DecimalExato Reajustar(const DecimalExato &valor, const DecimalExato &fator) { return (valor * fator).arredondado(2); }
    static DecimalExato Desfazer(const DecimalExato &valor, const DecimalExato &fator) { return valor.divididoPor(fator, 2); }
};
