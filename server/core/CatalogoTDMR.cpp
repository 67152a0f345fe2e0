#include "server/core/DMDR.h"

const CatalogoProviders &CatalogoTDMR()
{
    static const CatalogoProviders catalogo{};
    return catalogo;
}
