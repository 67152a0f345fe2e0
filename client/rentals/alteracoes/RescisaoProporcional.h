#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The last rent of a rescinded rental charged pro rata: the open rent whose period holds the
// rescission date is charged (days from its period start to the date, both counted) × rent / 30,
// never more than the rent itself; the owners get their shares of it and of the penalty, adding up
// to the tenant's amount.
namespace RescisaoProporcional {

struct Aluguel {
    qint32 Id = 0;
    int Parcela = 0;
    QDate Vencimento;
    QDate PeriodoInicio;
    QDate PeriodoFim;
    Currency Valor;
};

// The first open rent, in number order, whose period holds the date (both ends included).
std::optional<Aluguel> AluguelDaData(const QList<Aluguel> &abertos, const QDate &data);

// (days from the period start to the date + 1) × rent / 30, to the cent, at most the rent.
Currency Valor(const Aluguel &aluguel, const QDate &data);

// Each share of `valor` to the cent, the last taking the rest (60/40 of 33,33: 20,00 and 13,33).
QList<Currency> Partes(Currency valor, const QList<double> &porcentagens);

extern const QString DataForaDosPeriodos;

} // namespace RescisaoProporcional
