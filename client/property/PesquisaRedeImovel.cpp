/*
 * Switches the result and subtype data sets between the own server and a chosen network. The
 * providers are replaced only after the data sets involved are closed, and Exibicao runs last,
 * once the new rows are there.
 */
#include "client/property/PesquisaRedeImovel.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"

TPesquisaRedeImovel::TPesquisaRedeImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : TPesquisaRedes(sm, parent), m_modulos(modulos)
{
}

void TPesquisaRedeImovel::DataSetPesquisaSubstituir()
{
    ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaImovel"));
    ClientDataSet &subtipos = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo"));
    if (RedeSelecionada.isEmpty()) {
        subtipos.close();
        subtipos.setProvider(&m_modulos.DMO().conexao(), QStringLiteral("dspPesquisaSubTipo"));
        PesquisaLocal();
        subtipos.open();
        Exibicao(false);
        return;
    }
    // In SQL, NULL <> 7 is not true, so listings without a partner id would drop out if the IS
    // NULL branch were missing.
    SQL = RedeSqlMontar() + QStringLiteral(" AND ((rede_parceiro_id <> ")
          + QString::number(m_sm.Redes().RedeParceiroId(RedeSelecionada, ContaLogada))
          + QStringLiteral(") OR (rede_parceiro_id IS NULL))");
    resultado.close();
    subtipos.close();
    // The connection moves to the chosen network before either data set opens through dpcDMRedes.
    m_sm.Redes().AlterarRedeConexao(RedeSelecionada);
    resultado.setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspPesquisaImovel"));
    subtipos.setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspPesquisaSubTipo"));
    resultado.setCommandText(SQL);
    resultado.open();
    subtipos.open();
    Exibicao(true);
}
