/*
 * Hands ModelosPadrao one entry per document template, each with two texts, the path of a .trel
 * file among the program's Qt resources, and a last text that is a field name or empty.
 */
#include "server/services/documents/ModelosDocumentos.h"

#include "server/core/ModelosPadrao.h"

void ModelosDocumentosRegistrar()
{
    // The receipt and the bank slip carry a field name in last place; the other entries leave it
    // empty.
    ModelosPadrao::Registrar({QStringLiteral("Recibos"), QStringLiteral("Recibo"), QStringLiteral(":/modelos/Recibo.trel"),
                              QStringLiteral("relatoriorecibo_id")});
    ModelosPadrao::Registrar({QStringLiteral("Demonstrativo de Repasse"), QStringLiteral("Demonstrativo de Repasse"),
                              QStringLiteral(":/modelos/Repasse.trel"), QString()});
    // Shares its first text with the test slip below, so the second text is what tells the two
    // apart.
    ModelosPadrao::Registrar({QStringLiteral("Boletos bancários"), QStringLiteral("Boleto"), QStringLiteral(":/modelos/Boleto.trel"),
                              QStringLiteral("relatorioboleto_id")});
    // The slip account set-up's test slip: its values come as variables, not from a run of slips.
    ModelosPadrao::Registrar({QStringLiteral("Boletos bancários"), QStringLiteral("BoletoTeste"),
                              QStringLiteral(":/modelos/BoletoTeste.trel"), QString()});
    ModelosPadrao::Registrar({QStringLiteral("Cheque"), QStringLiteral("Cheque"), QStringLiteral(":/modelos/Cheque.trel"), QString()});
    ModelosPadrao::Registrar({QStringLiteral("Impressão de Contratos"), QStringLiteral("Contrato"),
                              QStringLiteral(":/modelos/Contrato.trel"), QString()});
}
