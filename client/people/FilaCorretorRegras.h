#pragma once

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

// The rules of the broker queue and duty roster that are not about the screen.
namespace FilaCorretorRegras {

// Monday to Sunday.
using Semana = std::array<QDate, 7>;

// The week (Monday to Sunday) of a day.
Semana SemanaDe(const QDate &dia);
// "Março - 03/03 à 09/03": Monday's month, Monday and Sunday.
QString SemanaPeriodo(const Semana &semana);
// The date of a weekday name ("Segunda" ... "Domingo") in the week; invalid for another name.
QDate SemanaDiaData(const Semana &semana, const QString &diaSemana);

// The weekday names of the roster, Sunday first ("Domingo", "Segunda", "Terca" ...).
const QStringList &DiasSemana();
// {"SemanaDias":{"Domingo":"Sim"|"Não", ... "Sabado":...}} from the boxes, Sunday first.
QString SemanaJson(const std::array<bool, 7> &plantao);
// The days of such a text, Sunday first ("Sim" on duty).
std::array<bool, 7> SemanaLer(const QString &json);

// A name as the queue's lists and cards show it: the first names, at most 18 characters.
QString NomeCurto(const QString &nome);

// The footer of a queue list.
QString FilaRodape(int corretores);

// Where the n-th card (from 0) of a day panel goes: three to a line, 206 apart, 38 between lines,
// from (10, 30); and the panel's height for that many cards.
QPoint CartaoPosicao(int indice);
int PainelAltura(int cartoes);

} // namespace FilaCorretorRegras
