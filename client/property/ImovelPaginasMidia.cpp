// The property form's map and history pages and its restricted views: built into their tabs,
// offered to other screens by operation, and hooked into the save.
#include "client/property/Imovel.h"
#include "client/property/ImovelPaginaHistorico.h"
#include "client/property/ImovelPaginaMapa.h"
#include "client/property/ImovelPaginaVisoes.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "ui_Imovel.h"

void TfrmImovel::paginasMidiaCriar()
{
    m_historico = new ImovelPaginaHistorico(*this, m_sm, m_modulos, m_ui->tabHistorico);
    m_ui->layouttabHistorico->addWidget(m_historico);
    m_mapa = new ImovelPaginaMapa(*this, m_sm, m_modulos, m_ui->tabMapa);
    m_ui->layouttabMapa->addWidget(m_mapa);
    m_visoes = new ImovelPaginaVisoes(*this, m_sm, m_modulos);

    connect(m_ui->pagImovel, &QTabWidget::currentChanged, this, [this](int pagina) {
        acao([this, pagina] {
            if (pagina == Historico && m_ui->pagImovel->isTabEnabled(Historico))
                m_historico->Mostrar();
            else if (pagina == Mapa && m_ui->pagImovel->isTabEnabled(Mapa)) {
                m_mapa->EnderecoOculto = m_visoes->Visao().enderecoOculto;
                m_mapa->MapaEnderecoBuscar();
            }
        });
    });
    m_gravacao.CoordenadasPerguntar = [this] { return m_mapa->CoordenadasPerguntar(); };
    m_gravacao.SomenteLeitura = [this] { return m_visoes->Visao().somenteLeitura; };

    // The property search shows a network's property here, and locks or frees the record's buttons.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.AbrirImovelRede"), [this](const QVariantList &a) {
        acao([this, a] { m_visoes->AbrirImovelRede(a.value(0).toString(), a.value(1).toInt()); });
        return QVariant();
    });
    // The tenant/buyer and guarantor forms' histories open their contracts through the same routine.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.HistoricoDuploClick"), [this](const QVariantList &a) {
        if (auto *dados = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>()))
            acao([this, dados] { m_historico->HistoricoDuploClick(*dados); });
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.BloquearControles"), [this](const QVariantList &a) {
        m_visoes->BloquearControles(a.value(0).toList(), a.value(1).toBool(), a.value(2).toBool());
        return QVariant();
    });
}
