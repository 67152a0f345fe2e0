#include "server/core/DMDF.h"

const CatalogoProviders &CatalogoTDMF()
{
    static const CatalogoProviders catalogo{};
    return catalogo;
}
