#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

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
// The days of the server's answer (TServidorFluxoCaixa.Dias: the display rows summed per day by the
// database, the screen reading only the rows it shows); an answer that does not read: an error.
QList<Dia> DiasLer(const QString &resposta);

} // namespace FluxoCaixaRegras
