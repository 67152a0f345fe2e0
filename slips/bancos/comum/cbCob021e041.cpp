#include "slips/bancos/comum/cbCob021e041.h"

#include "slips/cbRotinas.h"

QString DigitoDuploModulo10e11(QStringView digitos)
{
    int d1 = Modulo10(digitos).toInt();
    for (;;) {
        // Moving D1 on changes the sum by twice the step, so a remainder of 1 never comes back twice running.
        const int resto = Modulo11(digitos.toString() + QString::number(d1), 7, true).toInt();
        if (resto != 1)
            return QString::number(d1) + QString::number(resto == 0 ? 0 : 11 - resto);
        d1 = (d1 + 1) % 10;
    }
}
