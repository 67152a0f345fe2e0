/*
 * Points the lead search's one result data set at either a partner network or the own database.
 * Both paths reuse cdsPesquisaPreCadastro, so it is closed before its provider changes, and
 * Exibicao runs last, once the search has run.
 */
#include "client/people/PesquisaRedePreCadastro.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"

TPesquisaRedePreCadastro::TPesquisaRedePreCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : TPesquisaRedes(sm, parent), m_modulos(modulos)
{
}

void TPesquisaRedePreCadastro::DataSetPesquisaSubstituir()
{
    ClientDataSet &resultado = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPreCadastro"));
    DataSetDesconectarDoServidor(resultado);
    resultado.close();
    if (RedeSelecionada.isEmpty()) {
        resultado.setProvider(&m_modulos.DMO().conexao(), QStringLiteral("dspPesquisaPreCadastro"));
        PesquisaLocal();
        Exibicao(false);
        return;
    }
    // The appended AND needs RedeSqlMontar to end in a condition. In SQL a NULL id compared with
    // <> is not true, so IS NULL keeps leads that carry no partner id.
    SQL = RedeSqlMontar() + QStringLiteral(" AND ((rede_parceiro_id <> ")
          + QString::number(m_sm.Redes().RedeParceiroId(RedeSelecionada, ContaLogada))
          + QStringLiteral(") OR (rede_parceiro_id IS NULL))");
    // The network is chosen before open, which fetches through the network connection.
    m_sm.Redes().AlterarRedeConexao(RedeSelecionada);
    resultado.setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspPesquisaPreCadastro"));
    resultado.setCommandText(SQL);
    resultado.open();
    Exibicao(true);
}
