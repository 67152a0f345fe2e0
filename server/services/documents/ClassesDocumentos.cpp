#include "server/services/documents/ClassesDocumentos.h"

#include "server/services/documents/TServidorRelatorioBoleto.h"

QList<ClasseServidor> ClassesDocumentos()
{
    return {{QStringLiteral("TServidorRelatorioBoleto"), &TServidorRelatorioBoleto::Registrar}};
}
