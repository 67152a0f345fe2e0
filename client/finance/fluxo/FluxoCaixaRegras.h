#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>

class ClientDataSet;
class TSM;

namespace FluxoCaixaRegras {

// What the flow to come adds to an open instalment (the current row of cdsFluxoRealizar): for a
// rent, the unsettled events of its rental, person and instalment number (those of the deposit
// for a deposit); nothing for an event's own instalment or a row without rental.
Currency EventosSomar(TSM &sm, const ClientDataSet &linha);

// One day of the flow as the chart draws it.
struct Dia {
    QDate data;
    Currency entradas, saidas; // saidas below zero
    Currency saldo;            // the running balance at the day's end
};
// The display rows (cdsExibeFluxoCaixa, in date order) summed per day; the opening row (without
// date) gives the balance the first day starts from and no day of its own.
QList<Dia> Dias(const ClientDataSet &exibe);

} // namespace FluxoCaixaRegras
