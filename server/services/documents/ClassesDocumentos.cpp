#include "server/services/documents/ClassesDocumentos.h"

#include "server/services/documents/TServidorRelatorioBoleto.h"
#include "server/services/documents/TServidorRelatorioDimob.h"

QList<ClasseServidor> ClassesDocumentos()
{
    return {{QStringLiteral("TServidorRelatorioBoleto"), &TServidorRelatorioBoleto::Registrar},
            {QStringLiteral("TServidorRelatorioDimob"), &TServidorRelatorioDimob::Registrar}};
}
