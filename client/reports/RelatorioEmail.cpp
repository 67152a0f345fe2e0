/*
 * Keeps one e-mail function for the whole program, empty until registered; a later registration
 * replaces the earlier.
 */
#include "client/reports/RelatorioEmail.h"

namespace {

RelatorioEmailEnviar &registrado()
{
    static RelatorioEmailEnviar enviar;
    return enviar;
}

} // namespace

void RelatorioEmailRegistrar(RelatorioEmailEnviar enviar)
{
    registrado() = std::move(enviar);
}

const RelatorioEmailEnviar &RelatorioEmail()
{
    return registrado();
}
