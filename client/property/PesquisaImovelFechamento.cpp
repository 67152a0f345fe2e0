// The closing of the property search: the property form, when it is open, shows the property last
// picked for it (or the one it showed), read from the database it belongs to.
#include "client/property/PesquisaImovel.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"

namespace {

const QString AbrirImovel = QStringLiteral("TfrmImovel.AbrirImovel");

} // namespace

void TfrmPesquisaImovel::FormClose()
{
    m_pesquisaRedes->hide();
    if (Globais().PesquisaImovelDestino != QLatin1String("ImovelDestaque") && FormulariosAbertos::Existe(AbrirImovel))
        imovelReapontar();
    Globais().PesquisaImovelOrigem.clear();
    Globais().PesquisaImovelDestino.clear();
}

void TfrmPesquisaImovel::imovelReapontar()
{
    ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
    const QString destino = Globais().PesquisaImovelDestino;
    const QString origem = Globais().PesquisaImovelOrigem;
    const bool paraImovel = m_escolheu && (destino == QLatin1String("Imovel") || origem == QLatin1String("Pre-Cadastro")
                                           || origem == QLatin1String("ImovelNotificacoes"));
    // A property with changes not saved stays as it is, unless another was picked for the form.
    if (DataSetAlterado(imovel) && !paraImovel)
        return;
    if (imovel.isActive()) {
        if (imovel.state() != ClientDataSet::State::Browse)
            imovel.cancel();
        imovel.cancelUpdates();
    }
    // A partner network's property only when one was picked from the network: the remembered id is
    // otherwise the agency's own.
    const bool daRede = m_escolheu && RedeSelecionada();
    const qint32 id = Globais().ImovelIdAtual;
    imovel.close();
    if (daRede) {
        DataSetDesconectarDoServidor(imovel);
        imovel.close();
        m_sm.Redes().AlterarRedeConexao(m_pesquisaRedes->RedeSelecionada);
        imovel.setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspImovel"));
    } else {
        imovel.setProvider(&m_modulos.DMC().conexao(), QStringLiteral("dspImovel"));
    }
    imovel.setCommandText(QStringLiteral("SELECT * FROM imovels WHERE imovels.id = ") + QString::number(id));
    imovel.open();
    for (const char *dados : {"cdsImovelMultimidia", "qryImovelMultimidia", "cdsImovelAnuncio"})
        m_modulos.DMC().dataSet(QLatin1String(dados)).close();
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.BloquearControles"),
                                 {QVariantList{2, 3, 5, 22, 6, 11, 1, 1, 8, 34, 38}, true, true});
    FormulariosAbertos::Executar(AbrirImovel, {imovel.isEmpty() ? QVariant(id) : imovel.value(QStringLiteral("ID")), daRede});
}
