#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// The rules of a bank or cash account's entries, free of screens: the sign an entry takes from its
// type, the dates an entry may carry, the transfer's checks and histories, and the running balance.
namespace LancamentoRegras {

enum class Tipo { Nenhum, Entrada, Saida }; // "Entrada (Positivo)", "Saída (Negativo)"

// The amount as typed (its sign ignored) signed by the type: money in positive, out negative.
Currency ValorAssinado(Currency valor, Tipo tipo);
// The type a stored amount shows.
Tipo TipoDoValor(Currency valor);

// The refusal of an entry's date (empty when it may be used): before the account was opened, or
// after today. digitada is the date as the user typed it.
QString DataRecusa(const QString &digitada, const QDate &data, const QDate &abertura, const QDate &hoje);
// The refusal of a transfer's destination (empty when it may be used).
QString TransferenciaRecusa(const QString &destino, const QString &origem);
QString HistoricoSaida(const QString &destino);  // "Transf. p/a conta " + destination
QString HistoricoEntrada(const QString &origem); // "Transf. da conta " + the first 12 characters of the source

// The balance before each entry, the entries given oldest first, from the balance before the first.
QList<Currency> SaldosAnteriores(Currency inicial, const QList<Currency> &valores);

} // namespace LancamentoRegras
