#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>

class Connection;

// The realised cash flow of a period as the session's rows, so that the screen reads back only what
// it shows: the opening balance in fluxocaixas, then either one row per day summed by the database
// (grouped) or the accounts and period in fluxocaixa_contas, through which the screen reads one row
// per bank entry straight from the entries.
namespace FluxoRealizado {

// By bank entry dated in the period, the plain (not rental-event) receivable and payable
// instalment it settled (the lowest id when several; 0 for none); entries that settled neither
// are left out.
QHash<qint64, std::array<qint64, 2>> LancamentosParcelas(Connection &conexao, const QDate &inicio, const QDate &fim);

// Writes the rows in one transaction on the connection. `contas` are the accounts in the flow;
// `saldoInicial` the balance the period starts from.
void Gravar(Connection &conexao, const QString &sessao, const QDate &inicio, const QDate &fim, const QSet<qint64> &contas,
            bool agrupado, Currency saldoInicial);

// Removes the session's rows of both tables.
void Excluir(Connection &conexao, const QString &sessao);

} // namespace FluxoRealizado
