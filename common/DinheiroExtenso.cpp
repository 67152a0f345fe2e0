/*
 * Hands TExtenso the absolute value as two-decimal text, because a negative number would leave its
 * result unchanged.
 */
#include "common/DinheiroExtenso.h"

#include "common/Extenso.h"

QString DinheiroExtenso(const Currency &valor)
{
    TExtenso extenso;
    // Set before the number, since setNumero writes the words at once.
    extenso.setExibirMoeda(true);
    extenso.setNumero((valor.isNegative() ? -valor : valor).toBrText(2, false));
    return extenso.ExtensoValor();
}
