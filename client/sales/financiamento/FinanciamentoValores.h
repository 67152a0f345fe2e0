#pragma once

#include "platform/core/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

class ClientDataSet;

// The arithmetic the sale's financing shares: money rounded to cents as the contracts state it,
// powers, and amounts split into instalments or among owners without losing a cent.

// A computed amount in cents, rounded half away from zero on the value as it reads in decimal
// (2,345 is 2,35), never through binary truncation.
Currency DinheiroArredondar(double valor);

// Exp(e × Ln(b)), the power the financing formulas are written with.
double Potencia(double base, double expoente);

// The total in n instalments: each r2(total / n), the last the rest, so they add up to the total
// (1.000,00 in 3: 333,33, 333,33, 333,34). Empty for n < 1.
QList<Currency> ParcelasDividir(Currency total, int n);

// A value shared by percentages: r2(value × share / 100) each; when the shares add up to 100 % the
// last takes what the others leave, so the parts add up to the value.
QList<Currency> PartilhasDividir(Currency valor, const QList<double> &porcentagens);

// Fields of the current record: money (0 when null), numbers (0 when null), whole numbers.
Currency CampoDinheiro(const ClientDataSet &dataSet, const QString &campo);
double CampoReal(const ClientDataSet &dataSet, const QString &campo);
int CampoInteiro(const ClientDataSet &dataSet, const QString &campo);
// A number read from a field or a lookup, a decimal column's (money-typed) value included; 0 when null.
double ValorReal(const QVariant &valor);
QVariant DinheiroValor(Currency valor);
// A money column added up over the rows shown; 0 while the data set is closed.
Currency SomaColuna(const ClientDataSet &dataSet, const QString &campo);

// Sets a parameter under the name the data set declares it with, whatever the case written here.
void ParametroDefinir(ClientDataSet &dataSet, const QString &nome, const QVariant &valor);

// Puts the record in edit when it is browsed (an insert or an edit goes on).
void RegistroEditar(ClientDataSet &dataSet);
void RegistroPostar(ClientDataSet &dataSet);
