#pragma once

#include <QDate>
#include <QString>

// The unavailability periods' rules: the end a new start proposes, and the periods refused.
namespace IndisponibilidadeRegras {

// The day after the start (a leap day included).
QDate DataFinalProposta(const QDate &inicio);
// Empty when the period may be saved, else the reason: an end before the start blocks no day.
QString PeriodoVerificar(const QDate &inicio, const QDate &fim);

} // namespace IndisponibilidadeRegras
