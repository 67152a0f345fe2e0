/*
 * Edits the notes of a payable or a receivable; Chave decides which, and with it the document and
 * instalment datasets used. The constructor wires the shared note dataset into the Anotacao
 * helper, and the first show opens the notes, since the caller's properties are set by then. The
 * long description lives in its own widget and is sent to the dataset before saving, starting a
 * new note or closing. Buttons run through acao, which puts this window's exception handler in
 * place first.
 */
#include "client/finance/pesquisa/AnotacaoFinanceiro.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/AnotacaoControles.h"
#include "client/users/AnotacaoDescricao.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_AnotacaoFinanceiro.h"

#include <QApplication>
#include <QHeaderView>

namespace {

const QString ContaPagar = QStringLiteral("contapagar_id");

} // namespace

TfrmAnotacaoFinanceiro::TfrmAnotacaoFinanceiro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmAnotacaoFinanceiro>())
{
    m_ui->setupUi(this);
    ClientDataSet &anotacoes = modulos.DMC().dataSet(QStringLiteral("cdsAnotacao"));
    m_utils.Ligar(modulos.DMO(), sm);
    // Anotacao is given raw pointers to members of this dialog and to a dataset of the data
    // module; it must not be used once either is gone.
    Anotacao.DataSetAnotacao = &anotacoes;
    Anotacao.ForeignKeys = {QStringLiteral("contapagar_id"), QStringLiteral("contareceber_id")};
    Anotacao.Cadastro = &m_cadastro;
    Anotacao.Utils = &m_utils;
    Anotacao.ConexaoBD = &sm;
    Anotacao.ComboBoxUsuarioDe = m_ui->cbxDe;
    Anotacao.ComboBoxAssunto = m_ui->cbxAssunto;

    AnotacaoControles::DescricaoEscolher(sm, m_ui->txtDescricao, m_ui->memDescricao);
    AnotacaoControles::UsuariosLigar(modulos, *m_ui->cbxPara, *m_ui->cbxDe);
    m_ui->gridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->gridData->horizontalHeader()->setStretchLastSection(true);
    m_ui->gridData->installEventFilter(this);

    connect(m_ui->btnNovo, &QPushButton::clicked, this, [this] { acao([this] { Novo(); }); });
    connect(m_ui->btnGravar, &QPushButton::clicked, this, [this] { acao([this] { Gravar(); }); });
    connect(m_ui->btnExcluir, &QPushButton::clicked, this, [this] { acao([this] { Excluir(); }); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, [this] { close(); });
}

// The current handler is global and may point at a member of this dialog. It is cleared only if it
// is still ours, as another window may have set its own since.
TfrmAnotacaoFinanceiro::~TfrmAnotacaoFinanceiro()
{
    if (TException::ExceptionAtual() == &m_exception)
        TException::ExceptionAtualDefinir(nullptr);
}

// Anything other than "contapagar_id", in any case, counts as a receivable, an empty key included.
bool TfrmAnotacaoFinanceiro::pagar() const
{
    return Chave.compare(ContaPagar, Qt::CaseInsensitive) == 0;
}

// Set again for each action, because another window may have replaced the handler in the meantime.
// The result tells reject() whether the work finished.
bool TfrmAnotacaoFinanceiro::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&m_exception);
    return ActionGuard::run(trabalho);
}

void TfrmAnotacaoFinanceiro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // Set before FormShow runs, so a later show does not fill the combo boxes or bind the widgets
    // a second time, even if the first attempt failed.
    m_mostrado = true;
    acao([this] { FormShow(); });
}

// The editor's properties are there once it shows: its document, screen and instalments.
void TfrmAnotacaoFinanceiro::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    ClientDataSet &documento = m_modulos.DMF().dataSet(pagar() ? QStringLiteral("cdsCtaPagar") : QStringLiteral("cdsCtaReceber"));
    // The cursor moves only when it stands on another document; without a valid ChaveValor the
    // current one is kept.
    if (ChaveValor.isValid() && documento.isActive() && documento.value(QStringLiteral("ID")) != ChaveValor)
        documento.locate(QStringLiteral("ID"), {ChaveValor});
    m_utils.Tela = pagar() ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber");
    m_utils.DataSetTela = &documento;
    m_cadastro.DataSetTela = &documento;
    ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    m_exception.Ligar(m_utils, anotacoes);
    m_ui->cbxParcela->addItems(Parcelas.isEmpty() ? QStringList{QStringLiteral("(Nenhuma)")} : Parcelas);
    m_ui->cbxOcorrencia->addItems(Ocorrencias);

    // A positive AnotacaoId opens that one note, with no key and no new notes allowed. Otherwise
    // the notes are opened by the lower-case key of the document.
    const bool umaNota = AnotacaoId > 0;
    Anotacao.AbrirAnotacao(AnotacaoId, 0, umaNota ? QString() : Chave.toLower());
    new DataBinder(this, anotacoes);
    Anotacao.BuscarAssuntosParametrizados();
    // Until this line m_descricao is null, which is why reject() tests it: opening the notes may
    // fail earlier.
    m_descricao = std::make_unique<AnotacaoDescricao>(m_ui->txtDescricao, anotacoes, this);
    m_descricao->mostrar();
    m_ui->btnNovo->setEnabled(!umaNota);
    if (anotacoes.isEmpty() && !umaNota)
        Novo();
}

void TfrmAnotacaoFinanceiro::Novo()
{
    ClientDataSet &anotacoes = *Anotacao.DataSetAnotacao;
    // Must precede the change test, or text still only in the description widget would go
    // unnoticed and be lost.
    m_descricao->enviar();
    if (DataSetAlterado(anotacoes))
        Anotacao.GravarConfirmar();
    Anotacao.Novo();
    // One clock reading serves both fields, so the note's date and its notice date start out
    // equal.
    const QDateTime agora = Clock::now();
    anotacoes.setValue(QStringLiteral("DATA"), agora);
    anotacoes.setValue(QStringLiteral("DATAEMITIRAVISO"), agora);
    const ClientDataSet &parcela = m_modulos.DMF().dataSet(pagar() ? QStringLiteral("cdsCtaPagarDet") : QStringLiteral("cdsCtaReceberDet"));
    // The note takes the number of the current instalment; with none open, the field is left as
    // Anotacao.Novo() set it.
    if (parcela.isActive() && !parcela.isEmpty() && !parcela.isNull(QStringLiteral("PARCELA")))
        anotacoes.setValue(QStringLiteral("PARCELA"), parcela.value(QStringLiteral("PARCELA")).toString());
    anotacoes.post(); // the widgets show a new note once it is posted
    m_ui->cbxDe->setEnabled(false);
    m_descricao->mostrar();
    m_ui->dtpData->setFocus();
}

void TfrmAnotacaoFinanceiro::Gravar()
{
    m_descricao->enviar();
    Anotacao.GravarConfirmar();
}

void TfrmAnotacaoFinanceiro::Excluir()
{
    Anotacao.Excluir();
}

bool TfrmAnotacaoFinanceiro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Moving into the list of notes locks the author, as starting a new note does.
    if (objeto == m_ui->gridData && evento->type() == QEvent::FocusIn)
        m_ui->cbxDe->setEnabled(false);
    return QDialog::eventFilter(objeto, evento);
}

// The exit button, the window's close box and Esc all arrive here through QDialog. The dialog
// closes only if sending the text and Anotacao.Fechar() went through; otherwise it stays open.
void TfrmAnotacaoFinanceiro::reject()
{
    const bool fechou = acao([this] {
        if (m_descricao)
            m_descricao->enviar();
        Anotacao.Fechar();
    });
    if (fechou)
        QDialog::reject();
}
