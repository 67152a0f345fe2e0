#pragma once

#include "slips/cbCobranca.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>

// The titles of the golden remittances of banks 033, 341, 748 and 756: the same assignor and two
// payers; each bank's test adds its account, carteira and our numbers.
namespace AmostrasCooperativasEPrivados {

// The moment the golden files were written (header dates, the year of the our numbers).
inline const QDateTime momento(QDate(2026, 3, 15), QTime(10, 20, 30));

void PreencherCedente(TcbCedente &cedente, const QString &banco);
// José da Conceição, 1.234,56 due 10/04/2026, with interest and fine and two instruction lines.
void PreencherTitulo1(TcbTitulo &titulo);
// Comércio Aurora S/A, 850,00 due 20/04/2026, with a discount and one instruction line.
void PreencherTitulo2(TcbTitulo &titulo);
// A collection dated like the golden files, file number 7.
void PrepararCobranca(TcbCobranca &cobranca, TLayoutArquivo layout);

} // namespace AmostrasCooperativasEPrivados
