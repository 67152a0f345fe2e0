/*
 * Maintains the periods in which a property is unavailable, listed in a grid and entered in a
 * panel. Novo lifts the list's filter, adds a row and opens the panel; Ok saves it and Cancelar
 * undoes it, and both close the panel and filter the list again. The filter follows the current
 * property of the shared cdsImovel dataset. Other windows start a period or show a property's code
 * through the named actions registered in the constructor.
 */
#include "client/property/registros/ImovelIndisponibilidade.h"

#include "ui_ImovelIndisponibilidade.h"
#include "client/property/registros/IndisponibilidadeRegras.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/packet/DataPacket.h"
#include "platform/ui/DataBinder.h"

#include <QEvent>
#include <QHeaderView>
#include <QToolTip>

namespace {

RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("ImovelIndisponibilidade"), QStringLiteral("ID"), QStringLiteral("imovel_indisponibilidades"), {}, {}},
            QStringLiteral("cdsImovelIndisponibilidade"),
            false,
            {},
            false};
}

} // namespace

TfrmImovelIndisponibilidade::TfrmImovelIndisponibilidade(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmImovelIndisponibilidade>())
{
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdPeriodos;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    // The address identifies the row's property and is not typed in the grid.
    grade.setSomenteLeitura(QStringLiteral("IMOVELENDERECO"), true);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("IMOVELENDERECO")), QHeaderView::Stretch);
    for (const char *campo : {"DATAINICIO", "DATAFIM"})
        grade.setColumnWidth(grade.colunaDoCampo(QString::fromLatin1(campo)), 95);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("OBSERVACOES")), 200);
    connect(m_ui->chkSomenteImovel, &QCheckBox::toggled, this, [this] { acao([this] { ListaFiltrar(); }); });
    connect(m_ui->btnOk, &QAbstractButton::clicked, this, [this] { acao([this] { Ok(); }); });
    connect(m_ui->btnCancelar, &QAbstractButton::clicked, this, [this] { acao([this] { Cancelar(); }); });
    connect(m_ui->btnPesquisarImovel, &QAbstractButton::clicked, this, [this] { acao([this] { PesquisarImovel(); }); });
    // Leaving the start proposes the next day as the end.
    connect(m_ui->DataInicial, &QLineEdit::editingFinished, this, [this] {
        const QDate inicio = m_ui->DataInicial->valor().toDate();
        if (!inicio.isValid())
            return;
        // Both dates are sent explicitly, the start before the proposed end, so the dataset holds
        // the pair shown. An invalid start returns earlier and leaves the end alone.
        binder()->enviar(m_ui->DataInicial);
        m_ui->DataFinal->setValor(IndisponibilidadeRegras::DataFinalProposta(inicio));
        binder()->enviar(m_ui->DataFinal);
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovelIndisponibilidade.Novo"), [this] { acao([this] { Novo(); }); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovelIndisponibilidade.PeriodoNovo"), [this](const QVariantList &a) {
        // The first argument is the code to show and the second the property id to store. The
        // caller receives acao's result as the answer.
        const bool iniciado = acao([this, a] {
            Novo();
            m_ui->edtCodigo->setText(a.value(0).toString());
            // The id is written and posted after Novo, because the row has to exist before it can
            // receive its property.
            lista().edit();
            lista().setValue(QStringLiteral("IMOVEL_ID"), a.value(1));
            lista().post();
        });
        return QVariant(iniciado);
    });
    // The property search filled the row's property: its code is shown.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovelIndisponibilidade.ImovelMostrar"), [this](const QVariantList &a) {
        m_ui->edtCodigo->setText(a.value(0).toString());
        return QVariant();
    });
    painelMostrar(false);
    ListaFiltrar();
}

TfrmImovelIndisponibilidade::~TfrmImovelIndisponibilidade() = default;

void TfrmImovelIndisponibilidade::changeEvent(QEvent *event)
{
    RegistroCatalogo::changeEvent(event);
    // Back to the window: the current property's periods, unless a period is being typed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_ui->pnNovo->isHidden()) {
        // With signals blocked, ticking the box does not run ListaFiltrar through its toggled
        // handler. The explicit call below filters once, and also when the box was already ticked
        // and would emit nothing.
        const QSignalBlocker bloqueio(m_ui->chkSomenteImovel);
        m_ui->chkSomenteImovel->setChecked(true);
        acao([this] { ListaFiltrar(); });
    }
}

void TfrmImovelIndisponibilidade::ListaFiltrar()
{
    ClientDataSet &ds = lista();
    if (!m_ui->chkSomenteImovel->isChecked()) {
        // Unticked, the list shows the periods of all properties it holds.
        ds.setFiltered(false);
        return;
    }
    const ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
    // With no current property the id compared is 0, so the list is still filtered instead of
    // showing everyone's periods.
    const QVariant id = imovel.isActive() && !imovel.isEmpty() ? imovel.value(QStringLiteral("ID")) : QVariant(0);
    // The id is copied into the filter, which therefore stays on this property until ListaFiltrar
    // runs again.
    ds.setFilter([id](const RecordValues &linha) { return linha.value(QStringLiteral("IMOVEL_ID")) == id; });
    ds.setFiltered(true);
}

void TfrmImovelIndisponibilidade::painelMostrar(bool mostrar)
{
    m_ui->pnNovo->setVisible(mostrar);
    // While a period is typed, the list and the register's buttons are locked, so the current row
    // cannot be changed from them; Ok and Cancelar lead out.
    m_ui->grpPeriodos->setEnabled(!mostrar);
    for (QWidget *botao : {m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir})
        botao->setEnabled(!mostrar);
    // Focus can go to the grid only after its group is enabled again, since a disabled widget does
    // not accept it.
    if (!mostrar)
        m_ui->grdPeriodos->setFocus();
}

void TfrmImovelIndisponibilidade::Novo()
{
    // The new row is typed in the panel: the filter would hide it before it has its property.
    lista().setFiltered(false);
    Cadastro.IncluirParametro();
    m_ui->edtCodigo->clear();
    QStringList observacoes;
    // The remarks the server returns are offered as suggestions, blank ones left out.
    const DataPacket usadas = m_sm.Imovel().IndisponibilidadeObservacaos();
    for (const QVariantList &linha : usadas.rows)
        if (!linha.value(0).toString().isEmpty())
            observacoes << linha.value(0).toString();
    m_ui->cboObservacoes->clear();
    m_ui->cboObservacoes->addItems(observacoes);
    // No suggestion is preselected, so a remark is not given to the period by accident.
    m_ui->cboObservacoes->setCurrentIndex(-1);
    // Reread after the suggestions are rebuilt, so the panel shows the new row's values.
    binder()->recarregar();
    painelMostrar(true);
    m_ui->DataInicial->setFocus();
    QToolTip::showText(m_ui->btnPesquisarImovel->mapToGlobal(QPoint(m_ui->btnPesquisarImovel->width(), 0)),
                       QStringLiteral("Somente imóveis de temporada podem ser pesquisados."), m_ui->btnPesquisarImovel, {}, 5000);
}

void TfrmImovelIndisponibilidade::PesquisarImovel()
{
    m_ui->edtCodigo->setReadOnly(true);
    // Sending first keeps dates already typed: the search writes the property into the same row,
    // and the reload afterwards would otherwise replace them with the dataset's older values.
    binder()->enviar();
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"),
                               {QStringLiteral("ImovelIndisponivel")});
    binder()->recarregar();
}

// Checks the rows of the list, not just the current one. The first row with a reason against it
// stops the save, with that reason as the error text.
void TfrmImovelIndisponibilidade::periodosVerificar()
{
    const ClientDataSet &ds = lista();
    const int inicio = ds.fieldIndex(QStringLiteral("DATAINICIO")), fim = ds.fieldIndex(QStringLiteral("DATAFIM"));
    for (int linha = 0; linha < ds.recordCount(); ++linha) {
        // An empty reason means the period is accepted. A missing date arrives as an invalid
        // QDate, and the rule decides on it.
        const QString motivo = IndisponibilidadeRegras::PeriodoVerificar(ds.valueAt(linha, inicio).toDate(), ds.valueAt(linha, fim).toDate());
        if (!motivo.isEmpty())
            throw AppError(motivo);
    }
}

void TfrmImovelIndisponibilidade::Gravar()
{
    // The order matters: the controls are sent, the open record is closed, and then the periods
    // are checked, so the check sees the values about to be saved.
    binder()->enviar();
    lista().checkBrowseMode();
    periodosVerificar();
    RegistroCatalogo::Gravar();
}

void TfrmImovelIndisponibilidade::Excluir()
{
    // Pending changes go first, so the deletion sends only itself.
    if (DataSetAlterado(lista()))
        Gravar();
    // If Gravar throws on an invalid period, this line is not reached and nothing is deleted.
    RegistroCatalogo::Excluir();
}

void TfrmImovelIndisponibilidade::Ok()
{
    // An exception here leaves the panel open with the typed values, so the user can correct them.
    Gravar();
    painelMostrar(false);
    // Puts back the filter that Novo lifted, according to the checkbox.
    ListaFiltrar();
}

void TfrmImovelIndisponibilidade::Cancelar()
{
    ClientDataSet &ds = lista();
    // A row still being typed is closed first; cancelUpdates then drops the changes already posted
    // but not saved, which can include other rows edited in the grid.
    if (ds.state() != ClientDataSet::State::Browse)
        ds.cancel();
    ds.cancelUpdates();
    painelMostrar(false);
    ListaFiltrar();
    // The controls still show the discarded period until they are read again from the current row.
    binder()->recarregar();
}
