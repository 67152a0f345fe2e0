#pragma once

#include "server/shared/ModuloFinanceiro.h"

#include <QString>

// A finance record as the JSON text that travels as a server method's single text parameter:
//
//   {"type":"ModuloFinanceiro.TContaPagar","id":1,"fields":{"FTipoDespesa":"REPASSE","FId":7,...}}
//
// "fields" holds every field of the class, its own first, then its parent's. Texts are written as
// they are (UTF-8); integers as JSON integers; amounts and dates as numbers in general form with at
// most 15 significant digits and a point whatever the locale (1234.5; a date is its day count since
// 30/12/1899, 42522 for 01/06/2016, no date 0). Nothing here depends on a process-wide setting, so
// any thread may read and write at once.
template <class T>
QString FinanceiroParaJson(const T &registro);

// Reads the text back into a T. Refused with an AppError, nothing read: a text that is not JSON;
// a "type" other than "ModuloFinanceiro." and T's class (its message names both); a member of
// "fields" that T has no field for (the message names the member and the class); a value of the
// wrong kind (a text for a number, a fraction for an integer or a date) or out of range. A field
// without a member keeps its default. Amounts are taken through the number's shortest decimal text,
// so 1234.5 is exactly 1.234,50.
template <class T>
T FinanceiroDeJson(const QString &texto);
