/*
 * Shows the statement of the account current in cdsCtaCorrente and takes new entries for it. Loads
 * go through carregar, where ExtratoConta reads the entries and keeps the balance before each,
 * which the grid then asks for row by row. A new entry starts in Novo, gets its sign in
 * TipoAplicar, passes through TransferenciaConfirmar when it is a transfer, and is checked and
 * written by Confirmar. The caller must have the account positioned before a load, since the
 * window does not choose one.
 */
#include "client/finance/contas/LancamentoBancario.h"

#include "ui_LancamentoBancario.h"
#include "client/finance/Financeiro.h"
#include "client/finance/FormularioDialogo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QColor>

using namespace LancamentoRegras;

namespace {
// Compared with the text of the operation list, so it must equal that item exactly.
const QString Transferencia = QStringLiteral("Transferência");
// Added to the destination list without data, so an invalid currentData means that no account was
// chosen.
const QString Nenhum = QStringLiteral("(Nenhum)");
} // namespace

TfrmLancamentoBancario::TfrmLancamentoBancario(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), Cadastro(Utils), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmLancamentoBancario>()),
      m_lancamentos(modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet"))), m_extrato(sm, m_lancamentos)
{
    m_ui->setupUi(this);
    Ui::TfrmLancamentoBancario &u = *m_ui;
    // The same screen name as the account window's, so both ask their permissions under "Contas".
    Utils.Tela = QStringLiteral("Contas");
    Utils.FieldLog = QStringLiteral("CONTA");
    Utils.Ligar(modulos.DMO(), sm);
    Cadastro.NomeTabela = QStringLiteral("contacorrente_lancamentos");
    Cadastro.DataSetTela = &m_lancamentos;
    // The notes button is bold on an entry that has notes, looked up as the statement's row changes.
    Cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_ui->btnAnotacao->font();
        fonte.setBold(imagem == Cadastro.AnotacaoImageIndex1);
        m_ui->btnAnotacao->setFont(fonte);
    };
    // Lets the lookup of notes be asked for by name from outside, to bring the button's bold up to
    // date.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLancamentoBancario.ExisteAnotacao"), [this] { Cadastro.ExisteAnotacao(); });
    u.txtDataExtrato->setDate(Clock::today());
    u.gradeLancamentos->setDataSet(&m_lancamentos);
    // The balance column shows what the statement worked out, not what the table stores.
    u.gradeLancamentos->setAparencia([this](int linha, const QString &campo, int papel) -> QVariant {
        // Answers only for the text and the colour of the balance column; an empty value leaves
        // the rest to the grid. The grid may ask while the set is closed or being reloaded, hence
        // the tests of state and row.
        if (campo != QLatin1String("SALDOANTERIOR") || (papel != Qt::DisplayRole && papel != Qt::ForegroundRole) || !m_lancamentos.isActive()
            || linha >= m_lancamentos.recordCount())
            return {};
        // An entry that was not in the last load gives a zero balance.
        const Currency saldo = m_extrato.SaldoAnterior(m_lancamentos.valueAt(linha, m_lancamentos.fieldIndex(QStringLiteral("ID"))).toLongLong());
        if (papel == Qt::DisplayRole)
            return ValorExibir(saldo);
        return saldo.isNegative() ? QVariant(QColor(Qt::red)) : QVariant();
    });
    novoMostrar(false);
    connect(u.btnNovo, &QPushButton::clicked, this, [this] { acao([this] { Novo(); }); });
    connect(u.btnConfirmar, &QPushButton::clicked, this, [this] { acao([this] { Confirmar(); }); });
    connect(u.btnCancelar, &QPushButton::clicked, this, [this] { acao([this] { Cancelar(); }); });
    connect(u.btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(u.btnAnotacao, &QPushButton::clicked, this, [this] { acao([this] { Anotacoes(); }); });
    connect(u.btnImprimir, &QPushButton::clicked, this, [this] { acao([this] { Imprimir(); }); });
    // Sent only when the user chooses, not by setCurrentIndex, so the two AtualizarSaldo methods
    // can set the list without starting a second load.
    connect(u.cbkOrdenar, &QComboBox::activated, this, [this] { acao([this] { Recarregar(); }); });
    connect(u.txtDataExtrato, &QDateEdit::editingFinished, this, [this] { acao([this] { Recarregar(); }); });
    connect(u.cbOperacao, &QComboBox::activated, this, [this] { acao([this] { OperacaoEscolhida(); }); });
    connect(u.txtValor, &QLineEdit::editingFinished, this, [this] { acao([this] { TipoAplicar(); }); });
    // Sent by the user's click and not by setChecked, which is why TransferenciaConfirmar calls
    // TipoAplicar itself.
    connect(u.rbEntrada, &QRadioButton::clicked, this, [this] { acao([this] { TipoAplicar(); }); });
    connect(u.rbSaida, &QRadioButton::clicked, this, [this] { acao([this] { TipoAplicar(); }); });
    connect(u.btnTransferenciaOk, &QPushButton::clicked, this, [this] { acao([this] { TransferenciaConfirmar(); }); });
    connect(u.btnTransferenciaCancelar, &QPushButton::clicked, this, [this] { m_ui->grpTransferencia->hide(); });
    ClientDataSet &c = conta();
    if (c.isActive() && !c.isEmpty())
        u.txtConta->setText(c.value(QStringLiteral("CONTA")).toString());
}

TfrmLancamentoBancario::~TfrmLancamentoBancario()
{
    // The data set belongs to the module and outlives the window. Closed, it does not offer this
    // account's rows to the next one that writes an entry.
    m_lancamentos.close();
}

bool TfrmLancamentoBancario::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

ClientDataSet &TfrmLancamentoBancario::conta()
{
    return m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrente"));
}

void TfrmLancamentoBancario::AtualizarSaldoDescrescente(const QDate &DataInicial, bool)
{
    // Item 0 is newest first and item 1 oldest first; Recarregar reads the order back from this
    // index, so the items must keep their places.
    m_ui->cbkOrdenar->setCurrentIndex(0);
    m_ui->txtDataExtrato->setDate(DataInicial);
    carregar(DataInicial, ExtratoConta::Ordem::Decrescente);
}

void TfrmLancamentoBancario::AtualizarSaldoAscendente(const QDate &DataInicial, bool)
{
    m_ui->cbkOrdenar->setCurrentIndex(1);
    m_ui->txtDataExtrato->setDate(DataInicial);
    carregar(DataInicial, ExtratoConta::Ordem::Ascendente);
}

// Loads again with the date and order on screen, for a change of either and after an entry was
// saved or refused.
void TfrmLancamentoBancario::Recarregar()
{
    carregar(m_ui->txtDataExtrato->date(),
             m_ui->cbkOrdenar->currentIndex() == 0 ? ExtratoConta::Ordem::Decrescente : ExtratoConta::Ordem::Ascendente);
}

void TfrmLancamentoBancario::carregar(const QDate &data, ExtratoConta::Ordem ordem)
{
    ClientDataSet &c = conta();
    // Without a current account the number, the rows and the balance shown stay as they are.
    if (!c.isActive() || c.isEmpty())
        return;
    m_ui->txtConta->setText(c.value(QStringLiteral("CONTA")).toString());
    const Currency saldo = m_extrato.Carregar(c.value(QStringLiteral("ID")).toInt(), data, ordem);
    // The balance after the newest entry; the oldest-first view shows the account's own.
    saldoMostrar(ordem == ExtratoConta::Ordem::Decrescente ? saldo : CampoValor(c, QStringLiteral("SALDO")));
}

void TfrmLancamentoBancario::saldoMostrar(Currency saldo)
{
    m_ui->lblSaldo->setText(ValorExibir(saldo));
    m_ui->lblSaldo->setStyleSheet(saldo.isNegative() ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// The statement and the new entry's panel take turns: while one is being typed the rows and the
// new button are disabled. The transfer box starts hidden in both cases.
void TfrmLancamentoBancario::novoMostrar(bool mostrar)
{
    m_ui->grpNovo->setVisible(mostrar);
    m_ui->grpTransferencia->hide();
    m_ui->grpLancamentos->setEnabled(!mostrar);
    m_ui->btnNovo->setEnabled(!mostrar);
}

// Neither button is checked after Novo, so callers have to allow for Nenhum.
Tipo TfrmLancamentoBancario::tipo() const
{
    if (m_ui->rbEntrada->isChecked())
        return Tipo::Entrada;
    if (m_ui->rbSaida->isChecked())
        return Tipo::Saida;
    return Tipo::Nenhum;
}

void TfrmLancamentoBancario::Novo()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    Ui::TfrmLancamentoBancario &u = *m_ui;
    u.txtHistorico->clear();
    u.txtDocumento->clear();
    u.txtValor->clear();
    u.cbOperacao->setCurrentIndex(u.cbOperacao->findText(QStringLiteral("Dinheiro")));
    u.txtData->setText(BrFormat::date(Clock::today()));
    // No type until the user chooses one: the sign is never guessed.
    for (QRadioButton *r : {u.rbEntrada, u.rbSaida}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the exclusion
        // is lifted for a moment and then restored.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    u.cbDestino->clear();
    u.cbDestino->addItem(Nenhum);
    ClientDataSet &contas = m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    // Read again for each new entry, so the list has the accounts as they are now. Each item shows
    // the number and carries the id, which Confirmar passes on as the destination.
    DataSetReabrir(contas);
    for (int linha = 0; linha < contas.recordCount(); ++linha)
        u.cbDestino->addItem(contas.valueAt(linha, contas.fieldIndex(QStringLiteral("CONTA"))).toString(),
                             contas.valueAt(linha, contas.fieldIndex(QStringLiteral("ID"))));
    novoMostrar(true);
    u.txtHistorico->setFocus();
}

void TfrmLancamentoBancario::OperacaoEscolhida()
{
    // Only a transfer needs the box with the destination.
    if (m_ui->cbOperacao->currentText() != Transferencia)
        return;
    m_ui->grpTransferencia->show();
    m_ui->cbDestino->setFocus();
}

void TfrmLancamentoBancario::TipoAplicar()
{
    // Text that cannot be read counts as zero here; Confirmar is the one that refuses it.
    const Currency valor = Currency::fromBrText(m_ui->txtValor->text()).value_or(Currency());
    if (tipo() == Tipo::Nenhum)
        return;
    // Typing 150 with the outgoing type chosen leaves -150 with two decimals in the box. It runs
    // again at each change of value or type, so the amount given to ValorAssinado may already have
    // a sign.
    m_ui->txtValor->setText(ValorAssinado(valor, tipo()).toBrText(2, true));
}

void TfrmLancamentoBancario::TransferenciaConfirmar()
{
    // "(Nenhum)" is passed as an empty text, so the rule does not take it for an account number.
    const QString recusa = TransferenciaRecusa(m_ui->cbDestino->currentData().isValid() ? m_ui->cbDestino->currentText() : QString(),
                                               conta().value(QStringLiteral("CONTA")).toString());
    if (!recusa.isEmpty())
        throw AppError(recusa);
    m_ui->grpTransferencia->hide();
    m_ui->txtHistorico->setText(HistoricoSaida(m_ui->cbDestino->currentText()));
    // A transfer takes money out of this account, so the type is set for the user and the sign
    // applied at once.
    m_ui->rbSaida->setChecked(true);
    TipoAplicar();
    m_ui->txtData->setFocus();
}

void TfrmLancamentoBancario::Confirmar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    const PromptButton resposta = GravacaoPerguntar();
    // Cancel leaves the panel open with what was typed; No closes it and writes nothing.
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        novoMostrar(false);
        return;
    }
    Ui::TfrmLancamentoBancario &u = *m_ui;
    ClientDataSet &c = conta();
    const QString digitada = u.txtData->text();
    // A text that is not a date becomes an invalid QDate and goes on to DataRecusa with the text
    // as typed, the account's opening date and today.
    const QDate data = BrFormat::parseDate(digitada).value_or(QDate());
    const QString dataRecusa = DataRecusa(digitada, data, c.value(QStringLiteral("DATAABERTURA")).toDate(), Clock::today());
    if (!dataRecusa.isEmpty())
        throw AppError(dataRecusa);
    if (tipo() == Tipo::Nenhum)
        throw AppError(QStringLiteral("Não foi escolhido um Tipo de Lançamento.\r\nPor favor, verifique para continuar..."));
    const std::optional<Currency> valor = Currency::fromBrText(u.txtValor->text());
    // Text that cannot be read and zero are both refused, so no entry without an amount is
    // written.
    if (!valor || valor->isZero())
        throw AppError(QStringLiteral("O valor '%1' inserido no campo 'Valor' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                                      "Por favor, verifique para continuar...")
                           .arg(u.txtValor->text()));
    ExtratoConta::Lancamento l;
    l.conta = c.value(QStringLiteral("ID")).toInt();
    l.data = data;
    l.operacao = u.cbOperacao->currentText();
    l.documento = u.txtDocumento->text();
    l.historico = u.txtHistorico->text();
    // The sign follows the chosen type and not what the box shows.
    l.valor = ValorAssinado(*valor, tipo());
    if (l.operacao == Transferencia) {
        // Checked again because the operation can be a transfer without the box having been
        // confirmed. The box is shown again so that the destination can be chosen.
        const QString recusa = TransferenciaRecusa(u.cbDestino->currentData().isValid() ? u.cbDestino->currentText() : QString(),
                                                   c.value(QStringLiteral("CONTA")).toString());
        if (!recusa.isEmpty()) {
            u.grpTransferencia->show();
            throw AppError(recusa);
        }
        // The source's entry is always money out.
        l.valor = ValorAssinado(*valor, Tipo::Saida);
        // A valid id here is what makes ExtratoConta::Gravar write the counter-entry and recompute
        // the other account's balance.
        l.destinoId = u.cbDestino->currentData();
        l.destinoConta = u.cbDestino->currentText();
        l.origemConta = c.value(QStringLiteral("CONTA")).toString();
    }
    try {
        m_extrato.Gravar(l);
    } catch (...) {
        // Nothing was kept: the statement as the server holds it.
        m_lancamentos.cancelUpdates();
        // Also works the balances out again, since the failed write may have loaded or changed the
        // rows. The panel stays open with what was typed, because the throw comes before
        // novoMostrar.
        Recarregar();
        throw;
    }
    novoMostrar(false);
    const QVariant id = c.value(QStringLiteral("ID"));
    // The server has changed the account's SALDO, so the accounts are read again before
    // Recarregar, which takes the account from here and shows that SALDO in the oldest-first
    // order. The position is lost on reopening and found again by id.
    DataSetReabrir(c);
    c.locate(QStringLiteral("ID"), {id});
    Recarregar();
}

void TfrmLancamentoBancario::Cancelar()
{
    // Nothing to undo in the data set: what is typed reaches it only in ExtratoConta::Gravar.
    novoMostrar(false);
}

void TfrmLancamentoBancario::Anotacoes()
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    // Notes need an entry to belong to, so an empty statement or a row without ID opens nothing.
    if (!m_lancamentos.isActive() || m_lancamentos.isEmpty() || m_lancamentos.isNull(QStringLiteral("ID")))
        return;
    TfrmAnotacao anotacoes(m_sm, m_modulos, Cadastro, Utils, this);
    anotacoes.exec();
}

void TfrmLancamentoBancario::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // Opens the same report window, with the same argument, as the account window's print button.
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Contas"));
}
