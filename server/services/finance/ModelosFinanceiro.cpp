/*
 * Registers the finance area's print templates with ModelosPadrao, one call per template, each
 * giving a group, a name and the path of the template's file.
 */
#include "server/services/finance/ModelosFinanceiro.h"

#include "server/core/ModelosPadrao.h"

// The paths begin with ":/", Qt's resource prefix, so each .trel file has to be built into the
// program's resources under /modelos. A template moved or renamed there needs its path changed
// here as well.
void ModelosFinanceiroRegistrar()
{
    // The return panel's links open their template by file name.
    ModelosPadrao::Registrar({QStringLiteral("Arquivo Retorno"), QStringLiteral("ArquivoRetBaixado"),
                              QStringLiteral(":/modelos/ArquivoRetBaixado.trel"), QString()});
    ModelosPadrao::Registrar({QStringLiteral("Arquivo Retorno"), QStringLiteral("ArquivoRetRecusado"),
                              QStringLiteral(":/modelos/ArquivoRetRecusado.trel"), QString()});
    ModelosPadrao::Registrar({QStringLiteral("Contas"), QStringLiteral("Extrato de Conta Corrente"),
                              QStringLiteral(":/modelos/ExtratoContaCorrente.trel"), QString()});
    ModelosPadrao::Registrar({QStringLiteral("Fluxo de Caixa"), QStringLiteral("Fluxo de Caixa"), QStringLiteral(":/modelos/FluxoCaixa.trel"),
                              QString()});
    // One note per prepared row of the promissory-notes screen.
    ModelosPadrao::Registrar({QStringLiteral("Nota Promissória"), QStringLiteral("Nota Promissória"),
                              QStringLiteral(":/modelos/NotaPromissoria.trel"), QString()});
}
