#include "server/core/DMDA.h"

const CatalogoProviders &CatalogoTDMA()
{
    static const CatalogoProviders catalogo{};
    return catalogo;
}
