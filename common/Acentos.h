#pragma once

#include <QString>

// Accented Latin letters (Windows-1252 codes 192 to 252) to their plain letters, case kept:
// ÀÁÂÃÄ -> A, Ç -> C, ÈÉÊË -> E, ÌÍÎÏ -> I, Ñ -> N, ÒÓÔÕÖ -> O, ÙÚÛÜ -> U and the same in lower
// case. Every other character stays.
QString AcentosSubstituir(const QString &texto);

// Letters, digits and blanks only, for names used as keys and file names: the common accented
// letters become plain, ",/-\_" become blanks, the apostrophe and every other character are dropped.
QString AcentosRemover(const QString &texto);

// The first character upper-cased (accented letters included), the rest untouched: what the
// name edits apply as the user types.
QString PrimeiraMaiuscula(const QString &texto);
