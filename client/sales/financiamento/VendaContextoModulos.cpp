/*
 * Points the context at data sets of the two client modules and supplies its Reabrir and ObterId
 * services. Focar, the SAC schedule, the transfer and the settled flag keep the values they had.
 * The context receives plain pointers and a reference to sm, so the modules and sm must outlive
 * it.
 */
#include "client/sales/financiamento/VendaContextoModulos.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"

void VendaContextoLigar(VendaContexto &c, ModulosCliente &modulos, TSM &sm)
{
    ModuloDados &dma = modulos.DMA();
    ModuloDados &dmo = modulos.DMO();
    c.venda = &dma.dataSet(QStringLiteral("cdsVenda"));
    c.imovel = &dma.dataSet(QStringLiteral("cdsVendaImovel"));
    c.proprietarios = &dma.dataSet(QStringLiteral("cdsVendaProprietario"));
    c.compradores = &dma.dataSet(QStringLiteral("cdsVendaComprador"));
    c.avalistas = &dma.dataSet(QStringLiteral("cdsVendaAvalista"));
    c.contas = &dma.dataSet(QStringLiteral("cdsVendaProprietarioContaBancaria"));
    c.comissoes = &dma.dataSet(QStringLiteral("cdsVendaComissao"));
    c.parcelamentos = &dma.dataSet(QStringLiteral("cdsVendaParcelamento"));
    c.configuracoes = &dmo.dataSet(QStringLiteral("cdsConfiguracoes"));
    c.corretores = &dmo.dataSet(QStringLiteral("cdsLookupCorretor"));
    c.planos = &dmo.dataSet(QStringLiteral("cdsLookupParcelamentoVenda"));
    c.indices = &dmo.dataSet(QStringLiteral("cdsLookupIndiceReajuste"));
    // The parameter is set while the data set is closed, so that open() fetches the rows of the
    // new value.
    c.Reabrir = [](ClientDataSet &ds, const QString &parametro, const QVariant &valor) {
        ds.close();
        ParametroDefinir(ds, parametro, valor);
        ds.open();
    };
    // The server's id is narrowed to qint32, the width the context uses for ids.
    c.ObterId = [&sm](const QString &tabela) { return qint32(sm.Utils().ObterId(tabela)); };
}
