/*
 * Drives the account window over cdsCtaCorrente, a data set the statement window works on as well.
 * Buttons run their methods through acao; moving to a record or saving one ends in mostrar, which
 * fills the number box, works out the lock again and reloads the bound controls. Password checks,
 * saving and the search by number are handed to ContaCorrenteCadastro. m_nova marks an appended
 * account not yet saved, and m_bloqueada makes saving, deleting, entries and notes refuse until
 * the password is typed. A refusal is thrown, so the steps after it do not run.
 */
#include "client/finance/contas/ContaCorrente.h"

#include "ui_ContaCorrente.h"
#include "client/finance/contas/LancamentoBancario.h"
#include "client/finance/FormularioDialogo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QCloseEvent>

namespace {
// Ends the refusals of saving, entries and notes, after the words that say what was refused;
// Excluir has a text of its own.
const QString Travada = QStringLiteral("\r\nPara continuar é necessário digitar a senha!");
}

TfrmContaCorrente::TfrmContaCorrente(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), Cadastro(UtilsContas), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmContaCorrente>()),
      m_cadastro(sm, modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrente")), modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet")))
{
    m_ui->setupUi(this);
    Ui::TfrmContaCorrente &u = *m_ui;
    const struct {
        TUtils *utils;
        const char *tela;
    } gates[] = {{&UtilsContas, "Contas"}, {&UtilsBancos, "Bancos"}, {&UtilsMoeda, "Moeda"}};
    // Each helper gets its own screen name, so BancoAbrir and MoedaAbrir ask their permission
    // through "Bancos" and "Moeda" and not through "Contas".
    for (const auto &g : gates) {
        g.utils->Tela = QString::fromUtf8(g.tela);
        g.utils->Ligar(modulos.DMO(), sm);
    }
    UtilsContas.FieldLog = QStringLiteral("CONTA");
    UtilsContas.DataSetTela = &contas();
    Cadastro.NomeTabela = QStringLiteral("contacorrentes");
    Cadastro.DataSetTela = &contas();
    // The lists may point at data sets that are still closed here; showEvent opens them before the
    // first record is shown.
    u.cbBanco->setLista(&modulos.DMC().dataSet(QStringLiteral("cdsBanco")));
    u.cbMoeda->setLista(&modulos.DMC().dataSet(QStringLiteral("cdsMoeda")));
    m_binder = std::make_unique<DataBinder>(this, contas());
    // The methods refuse by throwing, and Qt does not support an exception leaving a slot, so each
    // click goes through acao.
    const auto botao = [this](QAbstractButton *b, void (TfrmContaCorrente::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(u.btnNovo, &TfrmContaCorrente::Novo);
    botao(u.btnGravar, &TfrmContaCorrente::Gravar);
    botao(u.btnExcluir, &TfrmContaCorrente::Excluir);
    botao(u.btnLancamentos, &TfrmContaCorrente::Lancamentos);
    botao(u.btnAnotacao, &TfrmContaCorrente::Anotacoes);
    botao(u.btnBanco, &TfrmContaCorrente::BancoAbrir);
    botao(u.btnMoeda, &TfrmContaCorrente::MoedaAbrir);
    botao(u.btnImprimir, &TfrmContaCorrente::Imprimir);
    botao(u.btnSenhaOk, &TfrmContaCorrente::SenhaOk);
    botao(u.btnSenhaRemover, &TfrmContaCorrente::SenhaRemover);
    connect(u.btnProximo, &QToolButton::clicked, this, [this] { acao([this] { ProximoAnterior(true); }); });
    connect(u.btnAnterior, &QToolButton::clicked, this, [this] { acao([this] { ProximoAnterior(false); }); });
    // Needs no acao: closeEvent guards its own work.
    connect(u.btnSair, &QPushButton::clicked, this, &QWidget::close);
    // Lets another window ask for an account by this name, with the id as first argument. A
    // missing argument reads as 0, and the answer is the result of acao.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmContaCorrente.ContaCorrenteLocalizar"), [this](const QVariantList &a) -> QVariant {
        return acao([this, a] { ContaLocalizar(a.value(0).toInt()); });
    });
}

// Defined here because the header only declares Ui::TfrmContaCorrente and DataBinder, and their
// unique_ptr members need the complete types to delete them.
TfrmContaCorrente::~TfrmContaCorrente() = default;

bool TfrmContaCorrente::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

ClientDataSet &TfrmContaCorrente::contas()
{
    return m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrente"));
}

void TfrmContaCorrente::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reads the flag and lowers it in one step, so only the first show opens the data sets and
    // chooses a record; a later show keeps the current one.
    if (!std::exchange(m_primeiroShow, false))
        return;
    acao([this] {
        // Only closed sets are opened: one already in use elsewhere keeps its rows and its
        // position.
        for (ClientDataSet *ds : {&contas(), &m_modulos.DMC().dataSet(QStringLiteral("cdsBanco")), &m_modulos.DMC().dataSet(QStringLiteral("cdsMoeda"))})
            if (!ds->isActive())
                ds->open();
        if (contas().isEmpty()) {
            Novo();
            return;
        }
        mostrar();
    });
}

void TfrmContaCorrente::closeEvent(QCloseEvent *event)
{
    acao([this] {
        // Sent before the test, so that a value still held only by a control counts as a change.
        m_binder->enviar();
        if (DataSetAlterado(contas()) && UtilsContas.VerificaPermissao(QStringLiteral("Sair")))
            Gravar();
    });
    // The data set outlives this window, so what was not saved is dropped here and the next window
    // to use it does not find it pending.
    contas().cancel();
    contas().cancelUpdates();
    event->accept();
}

// The opening date and balance can be typed only for a new account, because the opening entry is
// written from them once, when that account is first saved.
void TfrmContaCorrente::abertura(bool editavel)
{
    m_ui->txtDataAbertura->setReadOnly(!editavel);
    m_ui->txtSaldoInicial->setReadOnly(!editavel);
}

// The number box is filled by hand because it is also the search text of ProximoAnterior. m_nova
// must already be right on entry, since SenhaConta reads it.
void TfrmContaCorrente::mostrar()
{
    ClientDataSet &c = contas();
    m_ui->txtConta->setText(c.value(QStringLiteral("CONTA")).toString());
    m_ui->txtSenha->clear();
    abertura(false);
    SenhaConta();
    m_binder->recarregar();
}

void TfrmContaCorrente::SenhaConta()
{
    // A new account skips the question to the server. The remembered password is cleared below in
    // either case, so it never passes from one account to the next.
    m_bloqueada = !m_nova && m_cadastro.Bloqueada();
    m_senhaAberta.clear();
    m_ui->btnSenhaRemover->setEnabled(false);
    m_ui->pnConta->setVisible(!m_bloqueada);
    m_ui->pnSenha->setVisible(m_bloqueada);
    if (m_bloqueada) {
        m_ui->txtSenhaDigitada->clear();
        m_ui->txtSenhaDigitada->setFocus();
    }
}

void TfrmContaCorrente::SenhaOk()
{
    // The server compares the password. On a refusal the box is emptied and the account panel
    // stays hidden.
    if (!m_cadastro.SenhaConfere(m_ui->txtSenhaDigitada->text())) {
        m_ui->txtSenhaDigitada->clear();
        throw AppError(QStringLiteral("Senha inválida!\r\nDigite novamente para continuar..."));
    }
    m_bloqueada = false;
    // Copied before the box is cleared, because SenhaRemover has to send the same password to the
    // server again.
    m_senhaAberta = m_ui->txtSenhaDigitada->text();
    m_ui->txtSenhaDigitada->clear();
    m_ui->btnSenhaRemover->setEnabled(true);
    m_ui->pnSenha->hide();
    m_ui->pnConta->show();
}

void TfrmContaCorrente::SenhaRemover()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Alteração"));
    // The button is enabled only by SenhaOk, so its state also tells that the account was opened
    // with a password. An account without one stops here.
    if (m_bloqueada || !m_ui->btnSenhaRemover->isEnabled())
        return;
    if (MensagemSimNao(QStringLiteral("Deseja remover a senha desta conta corrente?")) != PromptButton::Yes)
        return;
    m_cadastro.SenhaRemover(m_senhaAberta);
    m_senhaAberta.clear();
    m_ui->btnSenhaRemover->setEnabled(false);
    MensagemInformacao(QStringLiteral("A senha desta conta corrente foi removida."));
}

void TfrmContaCorrente::ProximoAnterior(bool proximo)
{
    UtilsContas.VerificaPermissao(QStringLiteral("Consulta"));
    ClientDataSet &c = contas();
    c.cancel();
    c.cancelUpdates();
    // The unsaved account went with the cancelled edits. Left true, m_nova would make mostrar
    // treat the next account as new and show it without asking its password.
    m_nova = false;
    const QString digitada = m_ui->txtConta->text().trimmed();
    // A changed number wins over the direction. With "123" shown, typing "45" looks for an account
    // beginning with 45 whichever button was pressed; leaving "123" or an empty box moves one row.
    if (!digitada.isEmpty() && digitada != c.value(QStringLiteral("CONTA")).toString()) {
        m_cadastro.Localizar(digitada);
    } else if (proximo) {
        c.next();
    } else {
        c.prior();
    }
    // The balance as the account's entries make it now.
    const QVariant id = c.value(QStringLiteral("ID"));
    if (id.isValid()) {
        m_sm.ContaCorrente().AtualizarSaldoServidor(id.toInt());
        // The server recomputed the balance, so the rows held here are stale until read again.
        // Reopening loses the position, and the id taken before brings it back.
        DataSetReabrir(c);
        c.locate(QStringLiteral("ID"), {id});
    }
    mostrar();
    UtilsContas.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmContaCorrente::ContaLocalizar(qint32 id)
{
    ClientDataSet &c = contas();
    // Read again first, so an account added since the last load is found too. An id that is not
    // there leaves the controls as they were.
    DataSetReabrir(c);
    if (c.locate(QStringLiteral("ID"), {id}))
        mostrar();
}

void TfrmContaCorrente::Novo()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Inclusão"));
    m_binder->enviar();
    ClientDataSet &c = contas();
    if (DataSetAlterado(c) && UtilsContas.VerificaPermissao(QStringLiteral("Sair")))
        Gravar();
    if (!c.isActive())
        c.open();
    c.append();
    // ID stays empty until ContaCorrenteCadastro::Gravar asks the server for one. SALDOINICIAL
    // starts at zero rather than null, and that is the opening entry's amount if the user leaves
    // it.
    c.setValue(QStringLiteral("INATIVO"), QStringLiteral("Não"));
    c.setValue(QStringLiteral("DATAABERTURA"), Clock::today());
    c.setValue(QStringLiteral("SALDOINICIAL"), QVariant::fromValue(Currency()));
    // Raised before SenhaConta, which then shows the account panel without asking for a password.
    m_nova = true;
    m_ui->txtConta->clear();
    m_ui->txtSenha->clear();
    abertura(true);
    SenhaConta();
    m_binder->recarregar();
    m_ui->txtConta->setFocus();
}

void TfrmContaCorrente::Gravar()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Alteração"));
    m_binder->enviar();
    const PromptButton resposta = GravacaoPerguntar();
    // Cancel ends the action with the edits kept, No discards them and begins a new account, and
    // only Yes goes on to the checks below.
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    ClientDataSet &c = contas();
    if (resposta == PromptButton::No) {
        c.cancel();
        c.cancelUpdates();
        Novo();
        return;
    }
    if (m_bloqueada)
        throw AppError(QStringLiteral("Não é possível alterar esta conta!") + Travada);
    if (m_ui->txtConta->text().trimmed().isEmpty())
        throw AppError(QStringLiteral("O valor '' inserido no campo 'Nº da Conta Corrente' não é válido!\r\nValor nulo, em branco ou inválido."
                                      "\r\nPor favor, verifique para continuar..."));
    // With only the number or the password typed, the record may still be in browse state, and it
    // must be in edit before a field is set.
    if (c.state() == ClientDataSet::State::Browse)
        c.edit();
    c.setValue(QStringLiteral("CONTA"), m_ui->txtConta->text().trimmed());
    // An empty password box leaves the stored password alone. m_nova falls only after this call
    // returns, so an account refused by its checks is still new at the next attempt.
    m_cadastro.Gravar(m_nova, m_ui->txtSenha->text());
    m_nova = false;
    mostrar();
}

void TfrmContaCorrente::Excluir()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Exclusão"));
    ClientDataSet &c = contas();
    // A new account exists only in this window, so there is nothing to delete on the server.
    if (!c.isActive() || c.isEmpty() || m_nova)
        return;
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    if (m_bloqueada)
        throw AppError(QStringLiteral("Não foi possível excluir esta conta!\r\nPara excluir esta conta é necessário digitar a senha!"));
    const QVariant id = c.value(QStringLiteral("ID"));
    c.deleteRecord();
    // No error is tolerated: one refusal is enough to put the deleted row back and return to it,
    // and the action then ends without a further message from here.
    if (c.applyUpdates(0) > 0) {
        c.cancelUpdates();
        c.locate(QStringLiteral("ID"), {id});
        throw SilentAbort();
    }
    if (c.isEmpty())
        Novo();
    else
        mostrar();
}

void TfrmContaCorrente::Lancamentos()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Consulta"));
    ClientDataSet &c = contas();
    if (!c.isActive() || c.isEmpty() || m_nova || c.isNull(QStringLiteral("ID")))
        return;
    if (m_bloqueada)
        throw AppError(QStringLiteral("Não é possível acessar os lançamentos desta conta!") + Travada);
    UtilsContas.LogUsuario(QStringLiteral("Consulta"));
    TfrmLancamentoBancario lancamentos(m_sm, m_modulos, this);
    lancamentos.AtualizarSaldoDescrescente(Clock::today().addDays(-3));
    lancamentos.exec();
    // The statement reopens the accounts itself after an entry, so the id is taken from the record
    // current when it closes.
    const QVariant id = c.value(QStringLiteral("ID"));
    DataSetReabrir(c);
    c.locate(QStringLiteral("ID"), {id});
    // Only the bound controls are refreshed. mostrar would run SenhaConta again and lock an
    // account whose password was just typed.
    m_binder->recarregar();
}

void TfrmContaCorrente::Anotacoes()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Consulta"));
    if (!contas().isActive() || contas().isEmpty() || m_nova)
        return;
    if (m_bloqueada)
        throw AppError(QStringLiteral("Não é possível acessar as anotações desta conta!") + Travada);
    TfrmAnotacao anotacoes(m_sm, m_modulos, Cadastro, UtilsContas, this);
    anotacoes.exec();
}

void TfrmContaCorrente::BancoAbrir()
{
    UtilsBancos.VerificaPermissao(QStringLiteral("Consulta"));
    // The window is opened by its registered class name, with "ContaCorrente" passed as the
    // context of the choice.
    Formularios::AbrirExecutar(QStringLiteral("TfrmBanco"), QStringLiteral("TfrmBanco.EscolhaContexto"), {QStringLiteral("ContaCorrente")});
}

void TfrmContaCorrente::MoedaAbrir()
{
    UtilsMoeda.VerificaPermissao(QStringLiteral("Consulta"));
    Formularios::AbrirExecutar(QStringLiteral("TfrmMoeda"), QStringLiteral("TfrmMoeda.EscolhaContexto"), {QStringLiteral("ContaCorrente")});
}

void TfrmContaCorrente::Imprimir()
{
    UtilsContas.VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Contas"));
}
