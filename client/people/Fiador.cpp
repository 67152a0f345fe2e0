/*
 * Shows a guarantor's register on top of the common person form and adds a history page. The
 * history query runs when its tab is turned to, using the id of the person then on screen.
 */
#include "client/people/Fiador.h"

#include "ui_Fiador.h"
#include "client/people/HistoricoContratos.h"
#include "client/people/PessoaDefinicao.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "common/HistoricoTipos.h"
#include "platform/ui/GradeCodigos.h"

TfrmFiador::TfrmFiador(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroPessoa(sm, modulos, PessoasDefinicoes::Fiador(), parent), m_ui(std::make_unique<Ui::TfrmFiador>())
{
    m_ui->setupUi(this);
    ligar();
    HistoricoContratosLigar(*m_ui->grdHistorico, historico());
    GradeCodigosPalavras(*m_ui->grdHistorico, QStringLiteral("TABELA"), HistoricoTipos());
    connect(m_ui->paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The page is matched by widget rather than by index, so reordering the tabs does not
        // break the loading.
        if (m_ui->paginas->widget(pagina) == m_ui->pgHistorico)
            acao([this] { HistoricoExibir(); });
    });
}

TfrmFiador::~TfrmFiador() = default;

ClientDataSet &TfrmFiador::historico() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsFiadorAvalistaHistorico"));
}

QHash<QString, ClientDataSet *> TfrmFiador::outrosDataSets()
{
    return {{QStringLiteral("historico"), &historico()}};
}

void TfrmFiador::HistoricoExibir()
{
    ClientDataSet &h = historico();
    // Closing before the parameter changes makes the next open fetch the rows of the current
    // person instead of keeping the previous one's.
    h.close();
    h.setParam(QStringLiteral("fiadoravalista_id"), idAtual());
    h.open();
}
