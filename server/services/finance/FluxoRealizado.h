#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>

class Connection;

// The realised cash flow of a period written straight into the session's rows of fluxocaixas, so
// that the screen reads back only what it shows: the opening balance, then one row per bank entry
// of the accounts in the flow (with the plain instalment it settled) written by one statement or,
// grouped, one per day summed by the database.
namespace FluxoRealizado {

// By bank entry dated in the period, the plain (not rental-event) receivable and payable
// instalment it settled (the lowest id when several; 0 for none); entries that settled neither
// are left out.
QHash<qint64, std::array<qint64, 2>> LancamentosParcelas(Connection &conexao, const QDate &inicio, const QDate &fim);

// Writes the rows in one transaction on the connection. `contas` are the accounts in the flow;
// `saldoInicial` the balance the period starts from.
void Gravar(Connection &conexao, const QString &sessao, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas,
            bool agrupado, Currency saldoInicial);

} // namespace FluxoRealizado
