// The closing of the property search: the property form, when a property was picked for it, shows
// that property (a partner network's one read from the network).
#include "client/property/PesquisaImovel.h"

#include "client/property/Imovel.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"

namespace {

const QString AbrirImovel = QStringLiteral("TfrmImovel.AbrirImovel");
const QString AbrirImovelRede = QStringLiteral("TfrmImovel.AbrirImovelRede");

} // namespace

void TfrmPesquisaImovel::FormClose()
{
    m_pesquisaRedes->hide();
    const QString destino = Globais().PesquisaImovelDestino;
    const QString origem = Globais().PesquisaImovelOrigem;
    const bool paraImovel = destino == QLatin1String("Imovel") || origem == QLatin1String("Pre-Cadastro")
                            || origem == QLatin1String("ImovelNotificacoes");
    // Nothing picked, the form keeps what it shows (and any change not saved yet).
    if (m_escolheu && paraImovel && FormulariosAbertos::Existe(AbrirImovel))
        imovelMostrar();
    if (m_escolheu)
        UltimaEscolhaDestino = destino;
    Globais().PesquisaImovelOrigem.clear();
    Globais().PesquisaImovelDestino.clear();
}

void TfrmPesquisaImovel::imovelMostrar()
{
    const qint32 id = TfrmImovel::ImovelAtualId;
    const bool daRede = RedeSelecionada();
    if (daRede) {
        // The network knows the property by that read only.
        ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
        DataSetDesconectarDoServidor(imovel);
        imovel.close();
        m_sm.Redes().AlterarRedeConexao(m_pesquisaRedes->RedeSelecionada);
        imovel.setProvider(&m_sm.dpcDMRedes(), QStringLiteral("dspImovel"));
        imovel.setCommandText(QStringLiteral("SELECT * FROM imovels WHERE imovels.id = ") + QString::number(id));
        imovel.open();
        for (const char *dados : {"cdsImovelMultimidia", "qryImovelMultimidia", "cdsImovelAnuncio"})
            m_modulos.DMC().dataSet(QLatin1String(dados)).close();
    }
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.BloquearControles"),
                                 {QVariantList{2, 3, 5, 22, 6, 11, 1, 1, 8, 34, 38}, true, true});
    // A network's property is the property form's to show through the network: its own opening would
    // read owners, shares and pictures of the agency's property with the same id. Until the form
    // offers that, the data set alone holds the network's row.
    if (daRede)
        FormulariosAbertos::Executar(AbrirImovelRede, {m_pesquisaRedes->RedeSelecionada, id});
    else
        FormulariosAbertos::Executar(AbrirImovel, {id});
}
