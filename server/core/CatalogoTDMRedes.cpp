/*
 * Serves one value-initialised provider catalogue, built on the first call.
 */
#include "server/core/DMRedes.h"

const CatalogoProviders &CatalogoTDMRedes()
{
    static const CatalogoProviders catalogo{};
    return catalogo;
}
