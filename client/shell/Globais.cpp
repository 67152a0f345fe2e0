/*
 * Holds the client-wide values in one object; GlobaisLimpar assigns over it, so references already
 * taken from Globais() stay good.
 */
#include "client/shell/Globais.h"

namespace {
ClienteGlobais globais;
}

ClienteGlobais &Globais()
{
    return globais;
}

void GlobaisLimpar()
{
    globais = ClienteGlobais();
}
