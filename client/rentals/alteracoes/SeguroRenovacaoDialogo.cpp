/*
 * Takes a policy from the insurer search to the booking, with the current row of cdsLocacaoSeguro
 * as the shared state. The search's pick comes back through a registered callback into
 * SeguradoraEscolhida, which unlocks the fields and reloads them from the row. From then on
 * m_binder sends what is typed to the dataset, and both ResumoAtualizar and Confirmar read the
 * policy's figures from there, not from the widgets. Leaving without acceptance makes done discard
 * the row.
 */
#include "client/rentals/alteracoes/SeguroRenovacaoDialogo.h"

#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/finance/Financeiro.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_SeguroRenovacao.h"

namespace {

const QString Classe = QStringLiteral("TfrmSeguroRenovacao");

} // namespace

TfrmSeguroRenovacao::TfrmSeguroRenovacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmSeguroRenovacao>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    // Read once and kept by value, so the booking goes to the contract shown in the title even if
    // cdsAdmLocacao moves to another row later.
    m_contrato = SeguroRenovacao::ContratoDe(modulos);
    m_binder = new DataBinder(this, seguros());
    m_ui->grpApolice->setTitle(QStringLiteral(" Nova apólice do contrato %1 ").arg(m_contrato.ContratoNumero));
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(Classe), [this](const QVariantList &a) {
        SeguradoraEscolhida(PesquisaPadraoEscolhido::De(a));
        return QVariant();
    });
    // Qt does not support exceptions that leave a slot, and Confirmar throws SilentAbort to stop,
    // so the handlers run inside ActionGuard::run.
    connect(m_ui->btnSeguradora, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { SeguradoraPesquisar(); }); });
    connect(m_ui->btnOk, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { Confirmar(); }); });
    connect(m_ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The casts bring both edits to the common base type, which the braced list needs in order to
    // be iterated.
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_ui->edtValorSeguro), static_cast<QLineEdit *>(m_ui->edtParcelaQuantidade)})
        connect(e, &QLineEdit::editingFinished, this, [this] { ActionGuard::run([this] { ResumoAtualizar(); }); });
    // The policy's fields stay locked until an insurer is picked, because the search is what
    // starts the row they write to.
    m_ui->grpApolice->setEnabled(false);
    m_ui->btnSeguradora->setEnabled(true);
    m_ui->edtSeguradora->setEnabled(true);
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TfrmSeguroRenovacao::~TfrmSeguroRenovacao() = default;

ClientDataSet &TfrmSeguroRenovacao::seguros() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsLocacaoSeguro"));
}

void TfrmSeguroRenovacao::SeguradoraPesquisar()
{
    // A static member, so it has to be set before the search window is built.
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("RenovarSeguroIncendio");
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    // The result of exec is not used: a pick arrives through the callback registered in the
    // constructor.
    pesquisa.exec();
}

void TfrmSeguroRenovacao::SeguradoraEscolhida(const PesquisaPadraoEscolhido &escolhido)
{
    m_ui->edtSeguradora->setText(escolhido.NomeRazao);
    // Cleared first, so that picking a second insurer does not add its types to those of the
    // first.
    m_ui->cboSeguroTipo->clear();
    m_ui->cboSeguroTipo->addItems(escolhido.SeguroTipos);
    m_ui->grpApolice->setEnabled(true);
    ClientDataSet &s = seguros();
    // Posts to the local dataset only; the row is sent to the server by the callback that
    // Confirmar hands to Renovar.
    if (s.isActive() && s.state() != ClientDataSet::State::Browse)
        s.post();
    m_binder->recarregar();
    ResumoAtualizar();
    m_ui->edtNumeroApolice->setFocus();
}

void TfrmSeguroRenovacao::ResumoAtualizar()
{
    // The widgets go to the dataset first, since the figures below are read from it and would
    // otherwise lag behind what was just typed.
    m_binder->enviar();
    ClientDataSet &s = seguros();
    if (!s.isActive() || s.isEmpty()) {
        m_ui->lblResumo->clear();
        return;
    }
    // Only the three fields that the sentence and Parte need are filled. A premium of 1.200,00 in
    // 12 parts from rent 5 reads as 12 x 100,00 from rent 5; a zero amount or count leaves the
    // label blank.
    SeguroRenovacao::Apolice a;
    a.ValorSeguro = CampoValor(s, QStringLiteral("VALORSEGURO"));
    a.ParcelaQuantidade = s.value(QStringLiteral("PARCELAQUANTIDADE")).toInt();
    a.Parcela = s.value(QStringLiteral("PARCELA")).toInt();
    m_ui->lblResumo->setText(a.ParcelaQuantidade > 0 && !a.ValorSeguro.isZero()
                                 ? QStringLiteral("O inquilino pagará %1 x %2 a partir do aluguel %3; a seguradora receberá o mesmo, um mês depois de cada aluguel.")
                                       .arg(a.ParcelaQuantidade)
                                       .arg(SeguroRenovacao::Parte(a).toBrText())
                                       .arg(a.Parcela)
                                 : QString());
}

void TfrmSeguroRenovacao::Confirmar()
{
    ClientDataSet &s = seguros();
    if (!s.isActive() || s.isEmpty()) {
        MensagemInformacao(QStringLiteral("Pesquise a seguradora para continuar..."));
        throw SilentAbort();
    }
    // Widgets to row, then row out of edit state, then the policy read from the row: in another
    // order the Apolice could miss the last field typed.
    m_binder->enviar();
    if (s.state() != ClientDataSet::State::Browse)
        s.post();
    SeguroRenovacao::Apolice a;
    a.OutroId = s.value(QStringLiteral("OUTRO_ID")).toInt();
    a.Tipo = s.value(QStringLiteral("TIPO")).toString();
    a.NumeroApolice = s.value(QStringLiteral("NUMEROAPOLICE")).toString();
    a.VigenciaDe = s.value(QStringLiteral("VIGENCIADE")).toDate();
    a.ValorSeguro = CampoValor(s, QStringLiteral("VALORSEGURO"));
    a.Parcela = s.value(QStringLiteral("PARCELA")).toInt();
    a.ParcelaQuantidade = s.value(QStringLiteral("PARCELAQUANTIDADE")).toInt();
    // SilentAbort is caught only to move the focus, as its message has already been shown, and is
    // thrown again so that accept is not reached. Other exceptions pass straight through.
    try {
        // The write of the row is handed over as a callback, so that it runs within Renovar's
        // transaction and after its checks.
        SeguroRenovacao::Renovar(m_sm, m_modulos, a, m_contrato, [&] { DataSetAplicar(s, QStringLiteral("A apólice não foi gravada."), true); });
    } catch (const SilentAbort &) {
        // The row stays as typed, to be corrected and sent again.
        if (a.Parcela <= 0 || a.ParcelaQuantidade <= 0)
            m_ui->edtParcelaQuantidade->setFocus();
        else
            m_ui->edtParcela->setFocus();
        throw;
    }
    // Reached only once Renovar has returned; after a failure the change log is not merged here.
    s.mergeChangeLog();
    accept();
}

// QDialog ends both accept and reject here, so the cancel button and the Escape key take the same
// path. First cancel drops a row still being edited, then cancelUpdates drops changes posted
// locally but not applied.
void TfrmSeguroRenovacao::done(int resultado)
{
    ClientDataSet &s = seguros();
    if (resultado != QDialog::Accepted && s.isActive()) {
        s.cancel();
        s.cancelUpdates();
    }
    QDialog::done(resultado);
}
