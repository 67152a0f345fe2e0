/*
 * Shows the overdue receivable instalments in a window and, once after its first show, runs a pass
 * over them: late charges if the user agrees, then sale-plan readjustments, then income tax. The
 * rows live in cdsCalcularVencido, a data set of the shared data module, and the grid, the
 * receivable controller and the exception handler all work on that one set. User actions go
 * through acao, which installs this window's exception handler before running the work under
 * ActionGuard. The enabled state of btnSair doubles as the busy flag: closing and the refresh on
 * activation both test it.
 */
#include "client/finance/receber/AtualizarRecebimento.h"

#include "ui_AtualizarRecebimento.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/EncargosAtraso.h"
#include "client/finance/Financeiro.h"
#include "client/finance/IR.h"
#include "client/finance/ReajustePlanoVenda.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

namespace {

// Resting text of the status label, put back when the tax run ends.
const QString Aguarde = QStringLiteral("Aguarde, enquanto o Tavrel atualiza as parcelas...");

QStringList campos(std::initializer_list<const char *> nomes)
{
    QStringList lista;
    for (const char *n : nomes)
        lista << QString::fromLatin1(n);
    return lista;
}

} // namespace

// Document and instalment share one data set here: each row of m_vencidos carries both
// CONTARECEBER_ID and CONTARECEBER_PARCELA_ID, so the controller's header and detail pointers name
// the same object.
TfrmAtualizarRecebimento::TfrmAtualizarRecebimento(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), ContaReceberPagar(sm.Conexao()), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmAtualizarRecebimento>()),
      m_vencidos(modulos.DMF().dataSet(QStringLiteral("cdsCalcularVencido")))
{
    // Closing destroys the window. The connections and the queued first run use it as context
    // object, so Qt drops them with it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    UtilsContaReceber.Tela = QStringLiteral("Contas a Receber");
    UtilsContaReceber.DataSetTela = &m_vencidos;
    UtilsContaReceber.Ligar(modulos.DMO(), sm);
    Exception.Ligar(UtilsContaReceber, m_vencidos);
    TContaReceberPagar &c = ContaReceberPagar;
    c.Tela = QStringLiteral("Atualizar recebimentos");
    c.Chave = QStringLiteral("CONTARECEBER_ID");
    c.TabelaLancamento = QStringLiteral("contarecebers");
    c.TabelaLancamentoDet = QStringLiteral("contareceber_parcelas");
    c.DataSetLancamento = &m_vencidos;
    c.DataSetLancamentoDet = &m_vencidos;
    c.DataSetTrataErro = &m_vencidos;
    c.DataSetCadastro = &modulos.DMF().dataSet(QStringLiteral("cdsCadCtaReceber"));
    c.FieldsMovimentacaoChave = campos({"LOCACAO_ID", "VENDA_ID"});
    c.FieldsBaixaParcela = campos({"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "DESPESAOUTRA", "TARIFABANCARIA"});
    // The controller writes to the screen through this interface; RotuloMostrar receives its
    // texts.
    c.Visao = this;
    m_ui->DBgridRecebimentos->setDataSet(&m_vencidos);
    m_ui->DBgridRecebimentos->installEventFilter(this);
    m_ui->panelAtualizaReajuste->hide();
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(m_ui->DBgridRecebimentos, &QAbstractItemView::clicked, this, [this] { acao([this] { totalLinha(); }); });
    connect(m_ui->DBgridRecebimentos, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { AbrirEditor(); }); });
    connect(m_ui->DBgridRecebimentos, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (m_vencidos.isActive())
                DataSetOrdenar(m_vencidos, campo);
        });
    });
}

// Exception is a member and dies with the window, so the current-handler pointer must not go on
// naming it. A handler installed since by another window is left in place.
TfrmAtualizarRecebimento::~TfrmAtualizarRecebimento()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

// The handler is set on every call, because another window may have installed its own since the
// last one.
bool TfrmAtualizarRecebimento::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

// Of the controller's labels this window has just the total; texts for the others are dropped.
void TfrmAtualizarRecebimento::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    if (rotulo == Rotulo::TotalConta)
        m_ui->lblTotalConta->setText(texto);
}

void TfrmAtualizarRecebimento::totalLinha()
{
    if (m_vencidos.isActive() && !m_vencidos.isEmpty())
        ContaReceberPagar.CalculaConta(true);
}

// The flag falls before the run is queued, so hiding and showing the window again does not start a
// second one. Activations before the first show, or while btnSair is disabled, are ignored: ativar
// reopens the very set a run may be working on.
bool TfrmAtualizarRecebimento::event(QEvent *e)
{
    const bool tratado = QWidget::event(e);
    if (e->type() == QEvent::Show && m_primeiraPintura) {
        m_primeiraPintura = false;
        // The run starts once the window has painted.
        QTimer::singleShot(0, this, [this] { acao([this] { Atualizar(); }); });
    } else if (e->type() == QEvent::WindowActivate && !m_primeiraPintura && m_ui->btnSair->isEnabled()) {
        acao([this] { ativar(); });
    }
    return tratado;
}

// Brings the rows up to date when the user returns to the window, for example from the instalment
// editor. A set with pending changes is left as it stands.
void TfrmAtualizarRecebimento::ativar()
{
    if (!m_vencidos.isActive() || DataSetAlterado(m_vencidos))
        return;
    DataSetReabrir(m_vencidos);
    // Closing an empty result makes totalLinha do nothing now and later activations return at the
    // isActive test.
    if (m_vencidos.isEmpty())
        m_vencidos.close();
    totalLinha();
}

// Ctrl+Delete is swallowed on the press, before the grid sees it. The total follows the release
// instead, when the press has already moved the current row.
bool TfrmAtualizarRecebimento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->DBgridRecebimentos && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    } else if (objeto == m_ui->DBgridRecebimentos && evento->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Up)
            acao([this] { totalLinha(); });
    }
    return QWidget::eventFilter(objeto, evento);
}

// Refused while busy. Otherwise the edit in progress is dropped first, then the changes not yet
// applied, and the shared data set is left closed.
void TfrmAtualizarRecebimento::closeEvent(QCloseEvent *event)
{
    if (!m_ui->btnSair->isEnabled()) {
        event->ignore();
        return;
    }
    m_vencidos.cancel();
    m_vencidos.cancelUpdates();
    m_vencidos.close();
    QWidget::closeEvent(event);
}

// A plain switch, not a counter: the first ocupado(false) frees the window, so busy stretches must
// follow one another and not nest.
void TfrmAtualizarRecebimento::ocupado(bool sim)
{
    m_ui->btnSair->setEnabled(!sim);
    m_ui->panelAtualizaReajuste->setVisible(sim);
}

// The stages run in a fixed order, and an exception in one unwinds to acao and skips those after
// it.
void TfrmAtualizarRecebimento::Atualizar()
{
    EncargosAtraso encargos(m_sm, m_modulos);
    // With a minimum of 0, a maximum of 0 would turn a Qt progress bar into the endless busy
    // indicator; an empty set therefore reports 1.
    encargos.ProgressoMaximo = [this](int maximo) { m_ui->Progresso->setMaximum(qMax(1, maximo)); };
    encargos.ProgressoPosicao = [this](int linha) { m_ui->Progresso->setValue(linha); };
    // MULTA, JUROS and ATUALIZACAOMONETARIA are what this stage calculates, so they leave the list
    // meanwhile and return before the total is shown.
    ContaReceberPagar.FieldsBaixaParcela = campos({"VALORPARCELA", "DIFERENCA", "DESPESAOUTRA"});
    if (MensagemSimNao(QStringLiteral("Deseja calcular agora juros, multa e atualização monetária para os aluguéis e parcelamentos vencidos?"),
                       PromptIcon::Information, PromptButton::No)
        == PromptButton::Yes) {
        ocupado(true);
        // A destructor, so that an exception also enables "Sair" again; with the button left
        // disabled, closeEvent would refuse to close the window.
        struct Fim {
            TfrmAtualizarRecebimento *f;
            ~Fim() { f->ocupado(false); }
        } fim{this};
        const Currency total = encargos.AtualizarMultaJuros(ContaReceberPagar, m_vencidos);
        m_ui->lblTotalAtualizado->setText(ValorExibir(total));
    } else if (!m_vencidos.isActive()) {
        encargos.VerificaVencidos();
    }
    ContaReceberPagar.FieldsBaixaParcela = campos({"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "DESPESAOUTRA"});
    totalLinha();
    {
        // This block ends before the tax stage, so its release cannot undo the busy state that
        // AtualizarImpostoRenda sets for itself.
        ocupado(true);
        struct Fim {
            TfrmAtualizarRecebimento *f;
            ~Fim() { f->ocupado(false); }
        } fim{this};
        ReajustePlanoVenda reajuste(m_sm, m_modulos);
        reajuste.Status = [this](const QString &texto) { m_ui->lblStatusAtualizaReajuste->setText(texto); };
        // Here the 0 to 0 range is wanted: it shows the moving bar while the amount of work is
        // unknown.
        reajuste.Marquee = [this](bool sim) { m_ui->ProgressoReajuste->setRange(0, sim ? 0 : 1); };
        reajuste.ProgressoMaximo = [this](int maximo) { m_ui->ProgressoReajuste->setRange(0, qMax(1, maximo)); };
        reajuste.ProgressoPosicao = [this](int linha) { m_ui->ProgressoReajuste->setValue(linha); };
        reajuste.AtualizarVendaPersonalizada();
    }
    AtualizarImpostoRenda(QDateTime(Clock::today(), QTime::currentTime()));
}

// Just the date part of Data is used.
void TfrmAtualizarRecebimento::AtualizarImpostoRenda(const QDateTime &Data)
{
    // The user starts nothing else meanwhile: the main window's tool bar and the agenda wait.
    QList<QWidget *> parados;
    // If the top-level window is not a QMainWindow, parados stays empty and this window alone is
    // blocked.
    if (auto *principal = qobject_cast<QMainWindow *>(window())) {
        for (QToolBar *barra : principal->findChildren<QToolBar *>())
            parados << barra;
        // The agenda is recognised by its class name at run time, which avoids depending on its
        // header; renaming that class would silently end the match.
        if (auto *area = principal->findChild<QMdiArea *>())
            for (QMdiSubWindow *janela : area->subWindowList())
                if (janela->widget() && QLatin1String(janela->widget()->metaObject()->className()) == QLatin1String("TfrmAgenda"))
                    parados << janela;
    }
    for (QWidget *w : std::as_const(parados))
        w->setEnabled(false);
    ocupado(true);
    m_ui->lblStatusAtualizaReajuste->setText(QStringLiteral("Aguarde enquanto o Tavrel, inclui o Imposto de Renda nas parcelas..."));
    // Holds parados by reference, so the list has to be declared before it. As ir is declared
    // after it, ir is destroyed before the widgets are enabled again.
    struct Fim {
        TfrmAtualizarRecebimento *f;
        QList<QWidget *> &parados;
        ~Fim()
        {
            for (QWidget *w : std::as_const(parados))
                w->setEnabled(true);
            f->ocupado(false);
            f->m_ui->lblStatusAtualizaReajuste->setText(Aguarde);
        }
    } fim{this, parados};
    TIR ir(m_sm, m_modulos);
    ir.ProgressoMaximo = [this](int maximo) { m_ui->ProgressoReajuste->setRange(0, qMax(1, maximo)); };
    ir.ProgressoPosicao = [this](int linha) { m_ui->ProgressoReajuste->setValue(linha); };
    ir.Atualizar(ir, Data.date(), m_modulos.DMF().dataSet(QStringLiteral("cdsImpostoRendaAtualizar")));
}

// The log entry comes last, so an empty grid or an exception while opening leaves none.
void TfrmAtualizarRecebimento::AbrirEditor()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    if (!m_vencidos.isActive() || m_vencidos.isEmpty())
        return;
    // The column holding the person depends on the data set, hence PessoaChaveCampo. Person,
    // document and instalment go in the order TfrmContaReceber::AbrirParcelamento takes them.
    ContaReceberServicos::AbrirParcelamento(m_vencidos, m_vencidos.value(PessoaChaveCampo(m_vencidos)).toInt(),
                                            m_vencidos.value(QStringLiteral("CONTARECEBER_ID")).toInt(),
                                            m_vencidos.value(QStringLiteral("CONTARECEBER_PARCELA_ID")).toInt());
    UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
}
