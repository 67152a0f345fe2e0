/*
 * Edits the register of instalment plans and keeps the controls for the interval in step with the
 * kind of plan on the current row. Row changes and edits lead through PainelVendaExibir to
 * IntervaloExibir, which alone decides what is visible, while the combo box and the fixed-day box
 * write the interval back into the row. The form also registers an operation through which other
 * forms run Parcelamento on their own data sets.
 */
#include "client/sales/parcelamento/ParcelamentoCadastro.h"

#include "client/finance/Parcelamento.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/SimNao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_ParcelamentoCadastro.h"

#include <QHeaderView>
#include <QTimer>

namespace {

RegistroParametro::Definicao definicao()
{
    return {QStringLiteral("Parcelamentos"), QStringLiteral("DESCRICAO"), QStringLiteral("parcelamentos"), {}, {}};
}

} // namespace

TfrmParcelamento::TfrmParcelamento(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroParametro(sm, modulos, modulos.DMC().dataSet(QStringLiteral("cdsParcelamento")), definicao(), parent),
      m_ui(std::make_unique<Ui::TfrmParcelamento>())
{
    m_ui->setupUi(this);
    ligar({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, *m_ui->grdParcelamento);
    m_ui->grdParcelamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdParcelamento->horizontalHeader()->setStretchLastSection(true);
    ClientDataSet &indices = modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajuste"));
    DataSetReabrir(indices);
    m_ui->cbIndiceReajuste->setLista(&indices);
    m_binder = new DataBinder(this, lista());
    // Two signals are needed: one for moving to another row, the other for changes in a row still
    // being inserted.
    connect(&lista(), &ClientDataSet::currentRowChanged, this, [this] { acao([this] { PainelVendaExibir(); }); });
    connect(&lista(), &ClientDataSet::insertBufferChanged, this, [this] { acao([this] { PainelVendaExibir(); }); });
    // clicked and activated fire for the user's actions and not when code sets the control, so
    // IntervaloExibir can select an entry without writing it back to the plan. The new tick is
    // passed on directly, without reading the field.
    connect(m_ui->ckbParcelamentoVenda, &QCheckBox::clicked, this, [this](bool marcado) { IntervaloExibir(marcado); });
    connect(m_ui->cbIntervaloVenda, &QComboBox::activated, this, [this] { acao([this] { cbIntervaloVendaChange(); }); });
    connect(m_ui->ckbVencimento, &QCheckBox::clicked, this, [this] { acao([this] { ckbVencimentoClick(); }); });
    PainelVendaExibir();

    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmParcelamento.Parcelamento"), [this](const QVariantList &a) -> QVariant {
        auto *det = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
        auto *documento = qobject_cast<ClientDataSet *>(a.value(1).value<QObject *>());
        // qobject_cast gives null for a missing argument or an object of another class; the call
        // then ends without running the plan.
        if (!det || !documento)
            return {};
        // Opened only to serve this call: it does not stay on the screen.
        const bool fechar = m_recemAberto;
        Parcelamento(m_sm, m_modulos).Executar(*det, *documento, a.value(2).toString(), a.value(3).toString(), a.value(4).toString());
        // Queued, so that the form closes after this handler has returned to its caller.
        if (fechar)
            QTimer::singleShot(0, this, &QWidget::close);
        return {};
    });
    // The flag stays true until the event loop turns for the first time. A call made right after
    // construction therefore counts as the reason for opening the form, while one on a form the
    // user already had open does not close it.
    QTimer::singleShot(0, this, [this] { m_recemAberto = false; });
}

TfrmParcelamento::~TfrmParcelamento() = default;

void TfrmParcelamento::Gravar()
{
    // Saving comes first, so that the reopened list of sale plans includes the change; if it
    // throws, the list is left alone.
    RegistroParametro::Gravar();
    DataSetReabrir(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupParcelamentoVenda")));
}

void TfrmParcelamento::PainelVendaExibir()
{
    const ClientDataSet &planos = lista();
    // Without a current row there is no field to ask, and the form shows the layout of an ordinary
    // plan.
    const bool linha = planos.isActive() && !planos.isEmpty();
    IntervaloExibir(linha && planos.value(QStringLiteral("PARCELAMENTOPARAVENDA")).toString() == Sim);
}

// Takes the kind as an argument because the tick box can be ahead of the stored field. The
// interval and the fixed-day flag are still read from the row.
void TfrmParcelamento::IntervaloExibir(bool venda)
{
    const ClientDataSet &planos = lista();
    const bool linha = planos.isActive() && !planos.isEmpty();
    m_ui->PanelFinanciamentoVendas->setVisible(venda);
    // A sale plan keeps its interval in months, chosen by name; any other in days.
    m_ui->txtIntervalo->setVisible(!venda);
    m_ui->unidade18->setVisible(!venda);
    m_ui->cbIntervaloVenda->setVisible(venda);
    const QVariant intervalo = linha ? planos.value(QStringLiteral("INTERVALO")) : QVariant();
    // A null interval selects nothing, and findText also gives -1 for a text the list lacks. Zero
    // is a real value and is looked up like any other.
    m_ui->cbIntervaloVenda->setCurrentIndex(intervalo.isNull() ? -1 : m_ui->cbIntervaloVenda->findText(ModosVenda::IntervaloTexto(intervalo.toInt())));
    const bool fixo = linha && planos.value(QStringLiteral("FIXARVENCTO")).toString() == Sim;
    m_ui->txtIntervalo->setEnabled(!fixo);
    m_ui->cbIntervaloVenda->setEnabled(!fixo);
}

void TfrmParcelamento::cbIntervaloVendaChange()
{
    ClientDataSet &planos = lista();
    if (!planos.isActive() || m_ui->cbIntervaloVenda->currentIndex() < 0)
        return;
    // Only a row at rest is put into edit; a row already being edited or inserted keeps its state
    // and its pending values.
    if (planos.state() == ClientDataSet::State::Browse)
        planos.edit();
    planos.setValue(QStringLiteral("INTERVALO"), ModosVenda::IntervaloMeses(m_ui->cbIntervaloVenda->currentText()));
    m_binder->recarregar();
}

void TfrmParcelamento::ckbVencimentoClick()
{
    const bool fixo = m_ui->ckbVencimento->isChecked();
    m_ui->txtIntervalo->setEnabled(!fixo);
    m_ui->cbIntervaloVenda->setEnabled(!fixo);
    // Unticking only enables the controls again. The interval stays at the 0 written when the box
    // was ticked until the user picks another.
    if (!fixo)
        return;
    ClientDataSet &planos = lista();
    if (planos.state() == ClientDataSet::State::Browse)
        planos.edit();
    planos.setValue(QStringLiteral("INTERVALO"), 0);
    m_binder->recarregar();
    // Selected by hand after the reload, using the name that belongs to the 0 just stored.
    m_ui->cbIntervaloVenda->setCurrentIndex(m_ui->cbIntervaloVenda->findText(ModosVenda::IntervaloTexto(0)));
}
