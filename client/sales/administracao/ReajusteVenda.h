#pragma once

#include "client/finance/DecimalExato.h"

#include <QDate>

// The rules of a financed sale's periodic readjustment, without a screen or a server: when it is
// offered, the periods gone by, the dates and thresholds it moves, and the amounts. A readjustment
// changes the open instalments numbered above ReajusteAposProximo; its cancel changes the same ones
// (numbered above ReajusteAposProximo − ReajusteApos once the readjustment advanced it).
class ReajusteVenda {
public:
    struct Contrato {
        int ReajusteApos = 12;       // months between readjustments
        int ReajusteAposProximo = 0; // instalment number after which the next readjustment applies
        QDate ReajusteProximo;       // date of the next readjustment
    };

    // "Reajustar" is offered from the month of the next readjustment on (the day is not compared).
    static bool Disponivel(const Contrato &c, const QDate &hoje);
    // More than one period pending: today later than the next readjustment plus a period.
    static bool Atrasados(const Contrato &c, const QDate &hoje);
    // The periods gone by skipped ("Não" at the question): only the latest is readjusted.
    static Contrato AtrasadosPular(Contrato c, const QDate &hoje);
    static Contrato Avancar(Contrato c);
    static Contrato Recuar(Contrato c);

    // 1 + p / 100.
    static DecimalExato Fator(const DecimalExato &percentual);
    // The percentage that takes the instalment to the value typed, to 9 decimals.
    static DecimalExato PercentualDoValor(const DecimalExato &valor, const DecimalExato &novoValor);
    // To the cent, half away from zero.
    static DecimalExato Reajustar(const DecimalExato &valor, const DecimalExato &fator) { return (valor * fator).arredondado(2); }
    static DecimalExato Desfazer(const DecimalExato &valor, const DecimalExato &fator) { return valor.divididoPor(fator, 2); }
};
