/*
 * Gives the server's start-up code the rental classes as pairs of name and registration function,
 * and registers the dspLocacaoAnexo attachment rule along the way.
 */
#include "server/services/rental/ClassesLocacao.h"

#include "server/core/AnexosRegras.h"
#include "server/services/rental/TServidorEventoLocacao.h"
#include "server/services/rental/TServidorLocacao.h"
#include "server/services/rental/TServidorReajusteLocacao.h"

QList<ClasseServidor> ClassesLocacao()
{
    // Runs on each call, before the list is returned.
    AnexosRegraRegistrar(QStringLiteral("dspLocacaoAnexo"));
    return {{QStringLiteral("TServidorEventoLocacao"), &TServidorEventoLocacao::Registrar},
            {QStringLiteral("TServidorLocacao"), &TServidorLocacao::Registrar},
            {QStringLiteral("TServidorReajusteLocacao"), &TServidorReajusteLocacao::Registrar}};
}
