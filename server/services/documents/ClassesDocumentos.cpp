/*
 * Pairs each document class's name with its Registrar function and hands the list to the caller,
 * which decides when to run them.
 */
#include "server/services/documents/ClassesDocumentos.h"

#include "server/services/documents/ModelosDocumentos.h"
#include "server/services/documents/TServidorRelatorioBoleto.h"
#include "server/services/documents/TServidorRelatorioDimob.h"
#include "server/services/documents/TServidorRelatorioRecibo.h"
#include "server/services/documents/TServidorRelatorioRepasse.h"

QList<ClasseServidor> ClassesDocumentos()
{
    // Runs on each call, before the list is built, so the templates are registered by the time the
    // caller gets the classes.
    ModelosDocumentosRegistrar();
    return {{QStringLiteral("TServidorRelatorioBoleto"), &TServidorRelatorioBoleto::Registrar},
            {QStringLiteral("TServidorRelatorioDimob"), &TServidorRelatorioDimob::Registrar},
            {QStringLiteral("TServidorRelatorioRecibo"), &TServidorRelatorioRecibo::Registrar},
            {QStringLiteral("TServidorRelatorioRepasse"), &TServidorRelatorioRepasse::Registrar}};
}
