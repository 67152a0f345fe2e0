#pragma once

#include <QDate>
#include <QString>

bool AnoBissexto(int Ano);

// Whole years from Anterior to Posterior, as an age: one less before the day of the year is reached.
int AnosEntreDatas(const QDate &Posterior, const QDate &Anterior);
// Calendar months between the two dates; the days are ignored (31/01 to 01/02 is 1).
int MesesEntreDatas(const QDate &Posterior, const QDate &Anterior);

int DataDiaObter(const QDate &Data);
int DataMesObter(const QDate &Data);
int DataAnoObter(const QDate &Data);

// "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo": the texts the broker queue
// keeps per weekday, without accents.
QString DiaSemanaNome(const QDate &Data);
