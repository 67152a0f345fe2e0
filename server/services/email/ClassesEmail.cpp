/*
 * Lists the e-mail area's single server class with its registration function.
 */
#include "server/services/email/ClassesEmail.h"

#include "server/services/email/TServidorEmail.h"

QList<ClasseServidor> ClassesEmail()
{
    return {{QStringLiteral("TServidorEmail"), &TServidorEmail::Registrar}};
}
