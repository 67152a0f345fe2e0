/*
 * Pairs each class's registration name with the static function that registers its methods and
 * their rights.
 */
#include "server/services/property/ClassesImoveis.h"

#include "server/services/property/TServidorBairro.h"
#include "server/services/property/TServidorImovel.h"

QList<ClasseServidor> ClassesImoveis()
{
    return {{QStringLiteral("TServidorImovel"), &TServidorImovel::Registrar},
            {QStringLiteral("TServidorBairro"), &TServidorBairro::Registrar}};
}
