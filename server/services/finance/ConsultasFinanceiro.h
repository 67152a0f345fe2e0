#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class Connection;

// What the finance methods share: amounts and dates as they travel as text (pt_BR whatever the
// machine's locale), and one-value reads.

// "1234,5", "0": the general form with a decimal comma.
QString ValorTexto(Currency valor);
// A date "dd/mm/yyyy", alone or followed by a time; AppError naming the text otherwise.
QDate DataTextoLer(const QString &texto);
// A number "50" or "33,5"; AppError naming the text otherwise.
double NumeroTextoLer(const QString &texto);

// The first row's first column; an invalid QVariant when there is no row.
QVariant ValorConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// The first row's first column as money; no row or null gives 0.
Currency SomaConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
bool LinhaExiste(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
