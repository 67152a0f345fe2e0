/*
 * Loads the lines that share the rental, instalment and event of a given line.
 */
#include "client/finance/EventoLinhas.h"

#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"

ClientDataSet &EventoLinhasAbrir(ModulosCliente &modulos, const QString &nome, const ClientDataSet &evento)
{
    ClientDataSet &linhas = modulos.DMF().dataSet(nome);
    // Closed before the keys are read, so evento must be a different data set.
    linhas.close();
    for (const QString &campo : {QStringLiteral("LOCACAO_ID"), QStringLiteral("PARCELA"), QStringLiteral("LOCACAO_EVENTO_ID")})
        linhas.setParam(campo, evento.value(campo).toInt());
    linhas.open();
    return linhas;
}
