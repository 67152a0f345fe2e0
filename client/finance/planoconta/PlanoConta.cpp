/*
 * Shows the chart of accounts as a tree with a menu, shortcuts and an edit panel, and leaves the
 * record work to PlanoContaCadastro. Tree, panel binder and PlanoContaCadastro share one dataset
 * of the DMC module. Inserting creates the record first and then opens the panel on it through
 * Alterar; Ok sends the panel's values to the dataset and saves, Cancelar discards them. The tree
 * does not follow by itself, so the commands that change records rebuild it afterwards.
 */
#include "client/finance/planoconta/PlanoConta.h"

#include "ui_PlanoConta.h"
#include "client/finance/FormularioDialogo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QCloseEvent>
#include <QMenu>
#include <QShortcut>
#include <QStyle>

// Members are initialised in declaration order: m_planoContas must stay declared before
// m_cadastro, which is built from it.
TfrmPlanoConta::TfrmPlanoConta(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmPlanoConta>()),
      m_planoContas(modulos.DMC().dataSet(QStringLiteral("cdsPlanoConta"))), m_cadastro(sm, m_planoContas)
{
    m_ui->setupUi(this);
    Ui::TfrmPlanoConta &u = *m_ui;
    Utils.Tela = QStringLiteral("Plano de Contas");
    Utils.FieldLog = QStringLiteral("DESCRICAO");
    Utils.Ligar(modulos.DMO(), sm);
    Utils.DataSetTela = &m_planoContas;
    // A deletion the database refuses names the screen that still uses the account.
    Exception.ForeignKeyNome = {QStringLiteral("FK9CONTARECEBERS"), QStringLiteral("FK9CONTAPAGARS"), QStringLiteral("FK1LOCACAO_EVENTOS"),
                                QStringLiteral("FK6PARAMETRIZACAOS"), QStringLiteral("FK4PARAMETRIZACAOS"), QStringLiteral("FK1PLANOCONTAS")};
    // Runs parallel to ForeignKeyNome: the third constraint, FK1LOCACAO_EVENTOS, belongs to the
    // third screen, "Eventos de Locação". Add or remove entries in both lists at the same
    // position.
    Exception.ForeignKeyTela = {QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Pagar"), QStringLiteral("Eventos de Locação"),
                                QStringLiteral("Plano de Contas"), QStringLiteral("Plano de Contas"), QStringLiteral("Plano de Contas")};
    Exception.Ligar(Utils, m_planoContas);
    // Folder first, file second, in line with the ICONE values PlanoContaCadastro writes: 0 for a
    // root, 1 for a child.
    u.DBTreeView->setImagens({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    u.panNovo->hide();
    m_binder = std::make_unique<DataBinder>(u.panNovo, m_planoContas);
    connect(u.DBTreeView, &QWidget::customContextMenuRequested, this, &TfrmPlanoConta::menuExibir);
    connect(u.DBTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { acao([this] { Selecionar(); }); });
    connect(u.btnOk, &QPushButton::clicked, this, [this] { acao([this] { Ok(); }); });
    connect(u.btnCancelar, &QPushButton::clicked, this, [this] { acao([this] { Cancelar(); }); });
    connect(u.btnImprimir, &QPushButton::clicked, this, [this] { acao([this] { Imprimir(); }); });
    connect(u.btnSair, &QPushButton::clicked, this, &QWidget::close);
    const struct {
        QKeySequence tecla;
        void (TfrmPlanoConta::*f)();
    } atalhos[] = {{Qt::Key_F5, &TfrmPlanoConta::Inserir}, {Qt::Key_F6, &TfrmPlanoConta::Alterar},
                   {Qt::Key_F7, &TfrmPlanoConta::Apagar}, {Qt::Key_F8, &TfrmPlanoConta::InserirRaiz}};
    for (const auto &a : atalhos) {
        // A QShortcut works by default for the whole window, so these keys also act while the
        // focus is in the edit panel.
        auto *atalho = new QShortcut(a.tecla, u.DBTreeView);
        // The method pointer is copied into the lambda because the array it comes from is gone
        // once the constructor returns.
        connect(atalho, &QShortcut::activated, this, [this, f = a.f] { acao([this, f] { (this->*f)(); }); });
    }
    acao([this] { reabrir(); });
}

TfrmPlanoConta::~TfrmPlanoConta() = default;

bool TfrmPlanoConta::acao(const std::function<void()> &trabalho)
{
    // The current handler is static and shared between screens, so it is set anew before each job;
    // errors then use this form's constraint names.
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void TfrmPlanoConta::reabrir()
{
    DataSetReabrir(m_planoContas);
    m_ui->DBTreeView->setDataSet(&m_planoContas);
    m_ui->DBTreeView->reconstruir();
    m_ui->DBTreeView->expandAll();
}

void TfrmPlanoConta::menuExibir(const QPoint &ponto)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Recolher"), this, [this] { m_ui->DBTreeView->collapseAll(); });
    menu.addSeparator();
    menu.addSection(QStringLiteral("Ítem"));
    const struct {
        const char *texto;
        QKeySequence tecla;
        void (TfrmPlanoConta::*f)();
    } itens[] = {{"   Inserir", Qt::Key_F5, &TfrmPlanoConta::Inserir},
                 {"   Alterar", Qt::Key_F6, &TfrmPlanoConta::Alterar},
                 {"   Apagar", Qt::Key_F7, &TfrmPlanoConta::Apagar},
                 {"   Inserir Raiz", Qt::Key_F8, &TfrmPlanoConta::InserirRaiz}};
    for (const auto &i : itens) {
        QAction *a = menu.addAction(QString::fromUtf8(i.texto), this, [this, f = i.f] { acao([this, f] { (this->*f)(); }); });
        a->setShortcut(i.tecla);
    }
    // The point comes in viewport coordinates, hence the mapping from the viewport. exec waits
    // until the menu closes, so the local menu lives long enough.
    menu.exec(m_ui->DBTreeView->viewport()->mapToGlobal(ponto));
}

void TfrmPlanoConta::Inserir()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    // The child is posted in memory only; it reaches the database when Ok saves, and Cancelar
    // drops it.
    m_cadastro.InserirFilho();
    m_ui->DBTreeView->reconstruir();
    m_ui->DBTreeView->expandAll();
    Alterar();
}

void TfrmPlanoConta::InserirRaiz()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    // Unlike a child, the root is already in the database when this returns, so Cancelar takes
    // back later typing but not the root.
    m_cadastro.InserirRaiz();
    m_ui->DBTreeView->reconstruir();
    Alterar();
}

void TfrmPlanoConta::Alterar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    if (!m_planoContas.isActive() || m_planoContas.isEmpty())
        return;
    // Loads the current record into the panel before it is shown.
    m_binder->recarregar();
    m_ui->panNovo->show();
    m_ui->txtCodigo->setFocus();
}

void TfrmPlanoConta::Apagar()
{
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    if (!m_planoContas.isActive() || m_planoContas.isEmpty() || ExclusaoConfirmar() != PromptButton::Yes)
        return;
    // Recorded before the deletion, while the account is still the current record.
    Exception.ChaveValor = m_planoContas.value(QStringLiteral("ID")).toInt();
    m_cadastro.Excluir();
    m_ui->DBTreeView->reconstruir();
    m_ui->DBTreeView->expandAll();
}

void TfrmPlanoConta::Ok()
{
    // Must come before Gravar, which checks and saves what is in the dataset, not what is in the
    // panel. If Gravar throws, the lines below are skipped and the panel stays open.
    m_binder->enviar();
    m_cadastro.Gravar();
    m_ui->panNovo->hide();
    m_ui->DBTreeView->reconstruir();
    m_ui->DBTreeView->expandAll();
}

void TfrmPlanoConta::Cancelar()
{
    m_cadastro.Cancelar();
    m_ui->panNovo->hide();
    reabrir();
}

void TfrmPlanoConta::Selecionar()
{
    // Closes only when the account was handed over; opened without a calling screen, a double
    // click changes nothing.
    if (PlanoContaCadastro::Selecionar(m_modulos, PlanoContaOrigem, m_planoContas))
        close();
}

void TfrmPlanoConta::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Plano de Contas"));
}

void TfrmPlanoConta::closeEvent(QCloseEvent *event)
{
    // The right is asked only when changes are pending, and a true answer discards them.
    if (DataSetAlterado(m_planoContas) && Utils.VerificaPermissao(QStringLiteral("Sair")))
        m_cadastro.Cancelar();
    // The static name outlives the form; left set, it would send a later double click to the
    // previous caller's dataset.
    PlanoContaOrigem.clear();
    event->accept();
}
