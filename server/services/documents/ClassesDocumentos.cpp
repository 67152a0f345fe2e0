#include "server/services/documents/ClassesDocumentos.h"

#include "server/services/documents/TServidorRelatorioBoleto.h"
#include "server/services/documents/TServidorRelatorioRecibo.h"

QList<ClasseServidor> ClassesDocumentos()
{
    return {{QStringLiteral("TServidorRelatorioBoleto"), &TServidorRelatorioBoleto::Registrar},
            {QStringLiteral("TServidorRelatorioRecibo"), &TServidorRelatorioRecibo::Registrar}};
}
