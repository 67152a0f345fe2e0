/*
 * Pairs each user server class's name with the static Registrar function that registers its remote
 * methods.
 */
#include "server/services/users/ClassesUsuarios.h"

#include "server/services/users/TServidorNotificacoes.h"
#include "server/services/users/TServidorUsuario.h"

QList<ClasseServidor> ClassesUsuarios()
{
    return {{QStringLiteral("TServidorUsuario"), &TServidorUsuario::Registrar},
            {QStringLiteral("TServidorNotificacoes"), &TServidorNotificacoes::Registrar}};
}
