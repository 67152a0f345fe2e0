#include "server/core/DMDO.h"

const CatalogoProviders &CatalogoTDMO()
{
    static const CatalogoProviders catalogo{};
    return catalogo;
}
