#pragma once

#include <QString>

// The our number with its issue year, as banks 756 (cooperative carteiras) and 748 write it: yy
// followed by a five-digit number.
namespace Cooperativas {

struct NossoNumeroComAno {
    QString ano;
    QString numero;
};

// The slip job stores these our numbers as yy followed by the last five digits of the number it
// draws: a number of seven digits is that stored form and keeps the year it was issued in, so a slip
// printed or sent again in a later year keeps its number and bar code. Any other number (the
// configuration's starting number of a test slip, say) takes the current year and its last five
// digits, as the slip job forms the number it stores.
NossoNumeroComAno SepararAno(const QString &nossoNumero);

} // namespace Cooperativas
