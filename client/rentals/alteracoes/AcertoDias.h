#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

// Moving a rental's due day: the days between the chosen rent's due date and the new one counted on
// 30-day months, the day-adjustment instalment they cost the tenant (rent / 30 × days), and how the
// rental periods move with them.
namespace AcertoDias {

struct Contagem {
    int Dias = 0;
    QString Recusa; // why the new date cannot be taken; empty when it can
};

// d = new − old in days; across a month end one day less after a 31-day month, two more after a
// common February, one more after a leap February. An earlier date or more than 30 days refused.
Contagem Contar(const QDate &vencimento, const QDate &novoVencimento);

// A period date moved by d days; a February date landing in March moves 2 days less (1 in a leap
// year), so 25/02 with d = 7 lands on 02/03.
QDate PeriodoMover(const QDate &data, int dias);

// The day-adjustment instalment: rent × d / 30, to the cent; 0 when d is 0.
Currency Acerto(Currency aluguel, int dias);

extern const QString DataAnterior;
extern const QString DataPosterior;

} // namespace AcertoDias
