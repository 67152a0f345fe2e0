#pragma once

#include <QDate>
#include <QString>

// The four-digit due-date factor of the bar code. The day count of FatorVencimento starts again at
// 1000 after 9999 (22/02/2025 -> 1000, 13/10/2049 -> 9999, 14/10/2049 -> 1000), as the interbank
// bar-code rule does, instead of keeping its last four digits ("0000" would read as payable on
// presentation, "0099" as a due date in 1998).
QString FatorCodigoBarra(const QDate &vencimento);

// A number of the free field at exactly `largura` digits, zero-filled on the left. A value with more
// digits is refused ("Código de barras inválido: <nome> com mais de N dígitos.") rather than cut,
// which would print a slip for another title.
QString NumeroCodigoBarra(const QString &valor, int largura, const QString &nome);
