#include "server/core/DMD.h"

const CatalogoProviders &CatalogoTDM()
{
    static const CatalogoProviders catalogo{};
    return catalogo;
}
