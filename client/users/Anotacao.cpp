/*
 * Runs the notes dialog over the cdsAnotacao data set, which comes from the client modules and is
 * not created here. The constructor hands the data set, the caller's controllers and the widgets
 * to Anotacao, opens the notes, binds the widgets and connects the buttons. The record work of the
 * buttons, of the first showing and of closing passes through acao, which makes this dialog's
 * exception handler current and guards the call. Before saving or closing, the description editor
 * must hand over its text with enviar().
 */
#include "client/users/Anotacao.h"
#include "client/users/AnotacaoControles.h"
#include "client/users/AnotacaoDescricao.h"

#include "ui_Anotacao.h"
#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QApplication>
#include <QHeaderView>

namespace {

const QString ID = QStringLiteral("ID");

// The main window's authorisation prompt; false without a main window.
bool autorizarNaPrincipal(ClientDataSet &anotacoes)
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<TfrmPrincipal *>(janela))
            return principal->PermissaoAlteracao(anotacoes, QStringLiteral("Anotacao"));
    return false;
}

} // namespace

TfrmAnotacao::TfrmAnotacao(TSM &sm, ModulosCliente &modulos, TCadastro &cadastro, TUtils &utils, QWidget *parent)
    : QDialog(parent), Autorizar(autorizarNaPrincipal), m_sm(sm), m_ui(std::make_unique<Ui::TfrmAnotacao>())
{
    // The dialog deletes itself once closed, so it has to be created with new and not touched
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    ClientDataSet &anotacoes = modulos.DMC().dataSet(QStringLiteral("cdsAnotacao"));
    Anotacao.DataSetAnotacao = &anotacoes;
    Anotacao.ForeignKeys = {QStringLiteral("corretor_id"),       QStringLiteral("fiadoravalista_id"),
                            QStringLiteral("inquilinocomprador_id"), QStringLiteral("outro_id"),
                            QStringLiteral("precadastro_id"),    QStringLiteral("proprietario_id"),
                            QStringLiteral("imovel_id"),         QStringLiteral("contapagar_id"),
                            QStringLiteral("contareceber_id"),   QStringLiteral("locacao_id"),
                            QStringLiteral("venda_id"),          QStringLiteral("contacorrente_lancamento_id"),
                            QStringLiteral("contacorrente_id")};
    // Only the addresses of the caller's objects are stored, so these must outlive the dialog.
    Anotacao.Cadastro = &cadastro;
    Anotacao.Utils = &utils;
    Anotacao.ConexaoBD = &sm;
    Anotacao.ComboBoxUsuarioDe = m_ui->cbxDe;
    Anotacao.ComboBoxAssunto = m_ui->cbxAssunto;
    Exception.Ligar(utils, anotacoes);

    m_rica = AnotacaoControles::DescricaoEscolher(sm, m_ui->txtDescricao, m_ui->memDescricao);
    AnotacaoControles::UsuariosLigar(modulos, *m_ui->cbxPara, *m_ui->cbxDe);

    // The notes as the caller's record has them, before the widgets are bound to their fields.
    Anotacao.AbrirAnotacao(0, 0, QString());
    new DataBinder(this, anotacoes);
    Anotacao.BuscarAssuntosParametrizados();
    m_ui->grdAnotacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdAnotacao->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the grid gain focus, which locks the author again.
    m_ui->grdAnotacao->installEventFilter(this);

    m_descricao = std::make_unique<AnotacaoDescricao>(m_ui->txtDescricao, anotacoes, this);
    connect(m_ui->btnNovo, &QPushButton::clicked, this, [this] { acao([this] { Novo(); }); });
    connect(m_ui->btnGravar, &QPushButton::clicked, this, [this] { acao([this] { Gravar(); }); });
    connect(m_ui->btnExcluir, &QPushButton::clicked, this, [this] { acao([this] { Excluir(); }); });
    connect(m_ui->btnAlterar, &QPushButton::clicked, this, [this] { acao([this] { Alterar(); }); });
    // Needs no acao here: close() reaches reject() through QDialog's close event, and the guard is
    // there.
    connect(m_ui->btnSair, &QPushButton::clicked, this, [this] { close(); });
}

TfrmAnotacao::~TfrmAnotacao()
{
    // The current handler is shared between screens. It is cleared only if it is still this
    // dialog's member, which is about to vanish; another screen's handler stays in place.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

bool TfrmAnotacao::acao(const std::function<void()> &trabalho)
{
    // Set on every action, because another window may have made its own handler current since the
    // last one.
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void TfrmAnotacao::Novo()
{
    // Sent first so that text just typed in the description counts when the data set is checked
    // for changes. If GravarConfirmar raises, no new note is begun.
    m_descricao->enviar();
    if (DataSetAlterado(*Anotacao.DataSetAnotacao))
        Anotacao.GravarConfirmar();
    Anotacao.Novo();
    // Read once, so the note's date and its warning date start out identical.
    const QDateTime agora = Clock::now();
    Anotacao.DataSetAnotacao->setValue(QStringLiteral("DATA"), agora);
    Anotacao.DataSetAnotacao->setValue(QStringLiteral("DATAEMITIRAVISO"), agora);
    Anotacao.DataSetAnotacao->post(); // the widgets show a new note once it is posted
    // A new note keeps its author locked; Alterar is what unlocks the field.
    m_ui->cbxDe->setEnabled(false);
    m_descricao->mostrar();
    m_ui->dtpData->setFocus();
}

void TfrmAnotacao::Gravar()
{
    m_descricao->enviar();
    Anotacao.GravarConfirmar();
}

void TfrmAnotacao::Excluir()
{
    Anotacao.Excluir();
}

void TfrmAnotacao::Alterar()
{
    ClientDataSet &ds = *Anotacao.DataSetAnotacao;
    // Without a current note that has an ID there is nothing to authorise, so no prompt appears.
    if (!ds.isActive() || ds.isEmpty() || ds.isNull(ID))
        return;
    // Authorisation opens the author field alone, and an empty Autorizar leaves it locked.
    if (Autorizar && Autorizar(ds))
        m_ui->cbxDe->setEnabled(true);
}

void TfrmAnotacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_ativada)
        return;
    // Show events can come more than once. The flag is set before Novo runs, so one arriving
    // meanwhile does not start a second note.
    m_ativada = true;
    const QString tela = Anotacao.Utils ? Anotacao.Utils->Tela : QString();
    if (tela == QLatin1String("Central de Relacionamento"))
        setWindowTitle(QStringLiteral("Mensagens"));
    // With no notes yet, the user lands directly in a new one, except when the caller's screen is
    // "ImovelVisita".
    if (Anotacao.DataSetAnotacao->isEmpty() && tela != QLatin1String("ImovelVisita"))
        acao([this] { Novo(); });
}

bool TfrmAnotacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Moving to the grid withdraws what Alterar granted, so the permission does not carry over to
    // the next note chosen. The event still goes on to the base class.
    if (objeto == m_ui->grdAnotacao && evento->type() == QEvent::FocusIn)
        m_ui->cbxDe->setEnabled(false);
    return QDialog::eventFilter(objeto, evento);
}

void TfrmAnotacao::reject()
{
    // False means that the work did not complete, for instance because the question was cancelled;
    // the base reject(), which hides the dialog, is then skipped and the typing stays on screen.
    const bool fechou = acao([this] {
        m_descricao->enviar();
        Anotacao.Fechar();
    });
    if (fechou)
        QDialog::reject();
}
