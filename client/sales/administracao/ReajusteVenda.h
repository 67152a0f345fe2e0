#pragma once

#include "client/contracts/ReajustePeriodico.h"

#include <QDate>

// The rules of a financed sale's periodic readjustment, without a screen or a server: when it is
// offered, the periods gone by, the dates and thresholds it moves, and the amounts. A readjustment
// changes the open instalments numbered above ReajusteAposProximo; its cancel changes the same ones
// (numbered above ReajusteAposProximo − ReajusteApos once the readjustment advanced it).
class ReajusteVenda : public ReajustePeriodico {
public:
    using Contrato = PeriodoReajuste;

    // "Reajustar" is offered from the month of the next readjustment on (the day is not compared).
    static bool Disponivel(const Contrato &c, const QDate &hoje);
    // More than one period pending: today later than the next readjustment plus a period.
    static bool Atrasados(const Contrato &c, const QDate &hoje);
    // The periods gone by skipped ("Não" at the question): only the latest is readjusted.
    static Contrato AtrasadosPular(Contrato c, const QDate &hoje);
};
