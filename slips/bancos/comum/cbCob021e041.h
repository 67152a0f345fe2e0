#pragma once

#include <QString>
#include <QStringView>

// The double check digit that bank 041 puts after its our number and bank 021 after the key of its
// free field, computed alike by both: D1 is the Modulo10 digit of the digits; r is the Modulo11
// remainder (weights 2 to 7 from the right) of the digits followed by D1; while r is 1, D1 moves on
// by one (9 becomes 0) and r is taken again; D2 is 0 for r = 0, else 11 - r. Answers D1 and D2.
QString DigitoDuploModulo10e11(QStringView digitos);
