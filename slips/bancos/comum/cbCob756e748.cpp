/*
 * Splits an our number into year and number: "2400123" gives "24" and "00123", while "123" gives
 * the current year and "00123".
 */
#include "slips/bancos/comum/cbCob756e748.h"

#include "platform/core/Clock.h"
#include "slips/cbArquivosComuns.h"

namespace Cooperativas {

NossoNumeroComAno SepararAno(const QString &nossoNumero)
{
    using CobrancaComum::Zeros;
    if (nossoNumero.size() == 7)
        return {nossoNumero.left(2), nossoNumero.right(5)};
    return {Zeros(QString::number(Clock::today().year()), 2), Zeros(nossoNumero, 5)};
}

} // namespace Cooperativas
