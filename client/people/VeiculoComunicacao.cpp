/*
 * Adds to the generic register of RegistroParametro the rules for the system's own channels and
 * the picking of a channel for a lead. portal() reads the current row of the list; nomeTravar and
 * Excluir build on it, so both speak of the row the list stands on.
 */
#include "client/people/VeiculoComunicacao.h"

#include "ui_VeiculoComunicacao.h"
#include "client/shell/ModulosCliente.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QHeaderView>

namespace {

// The value of TIPO that marks a channel as a portal integration.
const QString Portal = QStringLiteral("integracaoportal");

} // namespace

TfrmVeiculoComunicacao::TfrmVeiculoComunicacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroParametro(sm, modulos, modulos.DMC().dataSet(QStringLiteral("cdsVeiculoComunicacao")),
                        {QStringLiteral("Veículo de Comunicação"), QStringLiteral("NOME"), QStringLiteral("veiculocomunicacaos"),
                         {QStringLiteral("FK1PRECADASTROS")}, {QStringLiteral("Pré-cadastros")}},
                        parent),
      m_ui(std::make_unique<Ui::TfrmVeiculoComunicacao>())
{
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdVeiculoComunicacao;
    ligar({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("NOME")), QHeaderView::Stretch);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("INATIVO")), 80);
    // A click on the name column explains the lock; a click on another column just refreshes it in
    // silence.
    connect(&grade, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) {
        acao([this, celula] { nomeTravar(m_ui->grdVeiculoComunicacao->campoDaColuna(celula.column()) == QLatin1String("NOME")); });
    });
    // Connected after ligar because a view gets a new selection model when its model is set, and
    // the connection would stay on the old one.
    connect(grade.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { nomeTravar(false); });
    nomeTravar(false);
}

TfrmVeiculoComunicacao::~TfrmVeiculoComunicacao() = default;

bool TfrmVeiculoComunicacao::portal() const
{
    const ClientDataSet &canais = lista();
    return canais.isActive() && !canais.isEmpty() && canais.value(QStringLiteral("TIPO")).toString() == Portal;
}

void TfrmVeiculoComunicacao::nomeTravar(bool avisar)
{
    const bool travado = portal();
    // Read-only is set for the column, not for a row, so it must be worked out again whenever the
    // current row changes.
    m_ui->grdVeiculoComunicacao->setSomenteLeitura(QStringLiteral("NOME"), travado);
    if (travado && avisar)
        MensagemInformacao(QStringLiteral("Este veículo é padrão, por tanto, não pode ser editado."));
}

void TfrmVeiculoComunicacao::Excluir()
{
    const ClientDataSet &canais = lista();
    // Id 1 is refused whatever its TIPO; its name, unlike that of a portal, stays editable.
    if (canais.isActive() && !canais.isEmpty() && (canais.value(QStringLiteral("ID")).toInt() == 1 || portal())) {
        MensagemInformacao(QStringLiteral("Este veículo é padrão, por tanto, não pode ser excluído."));
        return;
    }
    RegistroParametro::Excluir();
}

void TfrmVeiculoComunicacao::Selecionar()
{
    ClientDataSet &canais = lista();
    // A row without an ID yet has nothing the lead could refer to.
    if (!canais.isActive() || canais.isEmpty() || canais.isNull(QStringLiteral("ID")))
        return;
    ClientDataSet &lead = m_modulos.DMC().dataSet(QStringLiteral("cdsPreCadastro"));
    if (!lead.isActive() || lead.isEmpty())
        return;
    // A lead already being inserted or edited keeps its state, and the channel joins its pending
    // changes; nothing is posted here.
    if (lead.state() == ClientDataSet::State::Browse)
        lead.edit();
    lead.setValue(QStringLiteral("VEICULOCOMUNICACAO_ID"), canais.value(QStringLiteral("ID")));
    close();
}
