// The relationship centre's agenda pages: leads without return, birthdays, contracts to readjust
// or settle in the next 15 days, and what is due today or overdue with the accounts' balances.
#include "client/people/central/CentralRelacionamento.h"

#include "client/people/AgendaPeriodos.h"
#include "client/people/central/PreCadastrosSemRetorno.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/CadastroTabelas.h"
#include "ui_CentralRelacionamento.h"

#include <QDateTime>
#include <array>

namespace {

// A Currency value is formatted directly, without passing through a double. Other types go through
// text to a double, and a null, such as the total of an empty list may be, is shown as zero with
// two decimals.
QString dinheiro(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().toBrText(2, true);
    return BrFormat::number(v.isNull() ? 0.0 : v.toString().toDouble(), 2, true);
}

} // namespace

// Fills the period boxes, binds the nine grids to their lists and connects the page's controls. It
// is meant to run once: a second call would add the combo items again and make each click act
// twice.
void TfrmCentralRelacionamento::ligarAgenda()
{
    Ui::TfrmCentralRelacionamento &u = *m_ui;
    u.cboSemRetorno->addItems(AgendaPeriodos::SemRetornoItens());
    u.cbxAniversariantes->addItems(AgendaPeriodos::AniversariantesItens());
    u.DbGridPreCadastro->setDataSet(&lista("cdsPreCadastroNotificacao"));
    u.DbGridAniversariantes->setDataSet(&lista("cdsCentralRelacionamentoAniversario"));
    u.DbGridLocacaoReajuste->setDataSet(&lista("cdsLocacaoAgendaReajuste"));
    u.DbGridLocacaoLiquidar->setDataSet(&lista("cdsLocacaoAgendaLiquidar"));
    u.DbGridVendaReajuste->setDataSet(&lista("cdsVendaAgendaReajuste"));
    u.DbGridVendaLiquidar->setDataSet(&lista("cdsVendaAgendaLiquidar"));
    u.DbGridReceber->setDataSet(&lista("cdsAgendaCtaReceber"));
    u.DbGridPagar->setDataSet(&lista("cdsAgendaCtaPagar"));
    u.DbGridContas->setDataSet(&lista("cdsContaCorrenteAgenda"));
    for (DataGrid *g : {u.DbGridPreCadastro, u.DbGridAniversariantes, u.DbGridLocacaoReajuste, u.DbGridLocacaoLiquidar, u.DbGridVendaReajuste,
                        u.DbGridVendaLiquidar, u.DbGridReceber, u.DbGridPagar, u.DbGridContas}) {
        // Without editing in place, a double click is free to open the record.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(g, &DataGrid::tituloClicado, this, [this, g](const QString &campo) {
            acao([g, campo] {
                ClientDataSet *ds = g->dataSet();
                // Sorting is limited to fields of kind Data; a click on the title of another kind
                // of field does nothing.
                if (ds && ds->isActive() && ds->fieldByName(campo).kind == FieldKind::Data)
                    DataSetOrdenar(*ds, campo);
            });
        });
    }
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the broker
    // box in corretoresPreencher does not run the query.
    for (QComboBox *c : {u.cbxCorretor, u.cboSemRetorno})
        connect(c, &QComboBox::activated, this, [this] { acao([this] { PreCadastrosSemRetornoFiltrar(); }); });
    ActionGuard::connect(u.btnSemRetornoOk, [this] { PreCadastrosSemRetornoFiltrar(); });
    // Cancelling just hides the panel. The list was closed when the panel appeared and stays so
    // until another choice is made.
    connect(u.btnSemRetornoCancelar, &QPushButton::clicked, u.pnSemRetornoPeriodo, &QWidget::hide);
    connect(u.cbxAniversariantes, &QComboBox::activated, this, [this] { acao([this] { cbxAniversariantesCloseUp(); }); });
    connect(u.DbGridAniversariantes, &QAbstractItemView::clicked, this, [this] { IdadeExibir(); });
    connect(u.DbGridPreCadastro, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { PreCadastroAbrir(); }); });
    // The four contract grids share one handler; the flag says whether the row is a rental or a
    // sale, and the list is taken from the grid that was clicked.
    for (auto [grade, locacao] : {std::pair{u.DbGridLocacaoReajuste, true}, std::pair{u.DbGridLocacaoLiquidar, true},
                                  std::pair{u.DbGridVendaReajuste, false}, std::pair{u.DbGridVendaLiquidar, false}})
        connect(grade, &QAbstractItemView::doubleClicked, this,
                [this, grade, locacao] { acao([this, grade, locacao] { ContratoAbrir(locacao, *grade->dataSet()); }); });
    connect(u.DbGridReceber, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { ReceberAbrir(); }); });
    connect(u.DbGridPagar, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { PagarAbrir(); }); });
    for (DataGrid *g : {u.DbGridReceber, u.DbGridPagar, u.DbGridContas})
        g->setNegativosVermelhos({QStringLiteral("VALORPARCELA"), QStringLiteral("SALDO")});
}

// Fills the broker box and, beside it, the ids in m_corretores. An administrator's first two items
// have no id, so box position 3 belongs to m_corretores entry 1. For other users the list of ids
// stays empty and position 0 is the user's own name. PreCadastrosSemRetornoFiltrar hands over both
// the position and the ids, so their order must stay in step.
void TfrmCentralRelacionamento::corretoresPreencher()
{
    PreCadastroRegras::Usuario u;
    u.administrador = usuarioCampo(QStringLiteral("ADMINISTRADOR")).toString();
    u.administradorliberarfuncao = usuarioCampo(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString();
    m_ui->cbxCorretor->clear();
    m_corretores.clear();
    if (u.administrador != Sim && u.administradorliberarfuncao != Sim) {
        m_ui->cbxCorretor->addItems({usuarioCampo(QStringLiteral("NOME")).toString(), QStringLiteral("(Sem corretor)")});
    } else {
        m_ui->cbxCorretor->addItems({QStringLiteral("(Todos)"), QStringLiteral("(Sem corretor)")});
        ClientDataSet &corretores = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupCorretor"));
        // Closed before opening so that the brokers are read anew, even if the lookup was already
        // open.
        corretores.close();
        corretores.open();
        const int id = corretores.fieldIndex(QStringLiteral("ID")), nome = corretores.fieldIndex(QStringLiteral("NOMERAZAO"));
        for (int i = 0; i < corretores.recordCount(); ++i) {
            m_ui->cbxCorretor->addItem(corretores.valueAt(i, nome).toString());
            m_corretores.append(corretores.valueAt(i, id).toInt());
        }
    }
    m_ui->cbxCorretor->setCurrentIndex(0);
}

// Loads the data of the page being shown, so the lists of the other pages are not queried until
// someone goes there. For the contract and finance pages the permission test sits inside the
// function that opens them.
void TfrmCentralRelacionamento::paginaMostrar(int indice)
{
    QWidget *pagina = m_ui->paginas->widget(indice);
    Ui::TfrmCentralRelacionamento &u = *m_ui;
    // ContratosAbrir and FinanceiroAbrir switch printing off, so it has to be switched on again
    // for these two pages.
    if (pagina == u.tsAnotacoes || pagina == u.tsAniversariantes)
        u.btnImprimir->setEnabled(true);
    if (pagina == u.tsPreCadastro) {
        if (PaginaPermissaoVerificar(pagina))
            PreCadastrosSemRetornoFiltrar();
    }
    else if (pagina == u.tsAniversariantes)
        cbxAniversariantesCloseUp();
    else if (pagina == u.tsLocacao || pagina == u.tsVenda)
        ContratosAbrir(pagina == u.tsLocacao);
    else if (pagina == u.tsFinanceiro)
        FinanceiroAbrir();
    larguras();
}

// Lists the leads without return for the chosen broker and period. "Definir período" takes two
// passes: the first shows the date panel and stops, the second, started by the panel's OK button
// or a new choice in a box, reads the dates and runs the query.
void TfrmCentralRelacionamento::PreCadastrosSemRetornoFiltrar()
{
    ClientDataSet &l = lista("cdsPreCadastroNotificacao");
    l.close();
    // The statement and its parameters depend on the choices, so values left from the previous
    // query are dropped first.
    l.params().clear();
    const QString item = m_ui->cboSemRetorno->currentText();
    QDate inicial, final_;
    if (item == QStringLiteral("Definir período")) {
        // The panel's own state tells the passes apart: hidden means the dates have not been asked
        // for yet. Both dates start as today.
        if (m_ui->pnSemRetornoPeriodo->isHidden()) {
            m_ui->dtpSemRetornoInicial->setDate(Clock::today());
            m_ui->dtpSemRetornoFinal->setDate(Clock::today());
            m_ui->pnSemRetornoPeriodo->show();
            m_ui->lblPreCadastroTotal->setText(QStringLiteral("0 Pré-Cadastros"));
            return;
        }
        inicial = m_ui->dtpSemRetornoInicial->date();
        final_ = m_ui->dtpSemRetornoFinal->date();
        // Hiding it here makes the next choice of this item ask for the dates again.
        m_ui->pnSemRetornoPeriodo->hide();
    }
    PreCadastroRegras::Usuario u;
    u.administrador = usuarioCampo(QStringLiteral("ADMINISTRADOR")).toString();
    u.administradorliberarfuncao = usuarioCampo(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString();
    u.corretor_id = usuarioCampo(QStringLiteral("CORRETOR_ID"));
    l.setCommandText(PreCadastrosSemRetorno::Sql(u, m_ui->cbxCorretor->currentIndex(), m_corretores,
                                                 mysql() ? DatabaseKind::MySQL : DatabaseKind::Firebird));
    ClientDataSet &parametrizacao = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!parametrizacao.isActive())
        parametrizacao.open();
    // With no settings row the number of days falls back to 0.
    const int dias = parametrizacao.isEmpty() ? 0 : parametrizacao.value(QStringLiteral("CORRETORNOTIFICARDIAS")).toInt();
    // The two dates are set just for "Definir período"; with any other item they are passed on as
    // invalid dates.
    const QVariantMap periodo = AgendaPeriodos::SemRetorno(item, Clock::today(), dias, inicial, final_);
    for (auto it = periodo.cbegin(); it != periodo.cend(); ++it)
        l.setParam(it.key().toLower(), it.value());
    l.open();
    // The columns exist once the list is open, and one that is missing from the result is skipped.
    for (const char *campo : {"VALORINICIAL", "VALORFINAL"})
        if (l.fieldIndex(QString::fromLatin1(campo)) >= 0)
            l.fieldByName(QString::fromLatin1(campo)).displayFormat = QStringLiteral("#,##0.00");
    m_ui->lblPreCadastroTotal->setText(QStringLiteral("%1 Pré-Cadastros").arg(l.recordCount()));
    // The icon marks the tab while the list has leads and is taken off again when it comes back
    // empty.
    m_ui->paginas->setTabIcon(m_ui->paginas->indexOf(m_ui->tsPreCadastro),
                              l.isEmpty() ? QIcon() : style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

void TfrmCentralRelacionamento::cbxAniversariantesCloseUp()
{
    ClientDataSet &l = lista("cdsCentralRelacionamentoAniversario");
    l.close();
    // The server lists a broker's owners and leads only; the client sends the window of the year.
    const QVariantMap janela = AgendaPeriodos::Aniversariantes(m_ui->cbxAniversariantes->currentText(), Clock::today());
    // The window goes to the server as whole numbers written as text, under upper-case names. The
    // list is closed above, so these values take effect with the next opening.
    for (auto it = janela.cbegin(); it != janela.cend(); ++it)
        l.setParam(it.key().toUpper(), QString::number(it.value().toInt()));
    l.open();
    m_ui->lblAniversariantesTotal->setText(QStringLiteral("Total de %1 aniversariantes").arg(l.recordCount()));
    // Opening the list is no click on the grid, so the age of the current person has to be
    // refreshed by hand.
    IdadeExibir();
}

// Shows the age of the person on the current row, counted up to today. The label is emptied when
// there is no row or no valid birth date, so the age of a former row does not linger.
void TfrmCentralRelacionamento::IdadeExibir()
{
    const ClientDataSet &l = lista("cdsCentralRelacionamentoAniversario");
    if (!l.isActive() || l.isEmpty()) {
        m_ui->lblIdade->clear();
        return;
    }
    const QDate nascimento = l.value(QStringLiteral("DATANASCIMENTO")).toDate();
    m_ui->lblIdade->setText(nascimento.isValid() ? QStringLiteral("%1 Anos").arg(AgendaPeriodos::AnosEntreDatas(nascimento, Clock::today()))
                                                 : QString());
}

// Opens the two lists of one kind of contract, those to readjust and those to settle. The
// permission is tested first, so nothing is queried for a blocked page.
void TfrmCentralRelacionamento::ContratosAbrir(bool locacao)
{
    QWidget *pagina = locacao ? m_ui->tsLocacao : m_ui->tsVenda;
    if (!PaginaPermissaoVerificar(pagina))
        return;
    m_ui->btnImprimir->setEnabled(false);
    const QDate hoje = Clock::today();
    // Named arrays: a list written inside the condition would end with it, before the loop reads it.
    static constexpr std::array<const char *, 2> Locacao{"cdsLocacaoAgendaReajuste", "cdsLocacaoAgendaLiquidar"},
                                                 Venda{"cdsVendaAgendaReajuste", "cdsVendaAgendaLiquidar"};
    for (const char *nome : locacao ? Locacao : Venda) {
        ClientDataSet &l = lista(nome);
        l.close();
        l.setParam(QStringLiteral("DATAINICIAL"), hoje);
        // Seen on the 10th, the window runs from the 10th to the 25th.
        l.setParam(QStringLiteral("DATAFINAL"), hoje.addDays(15));
        l.open();
    }
}

// Opens receivables, payables and account balances, then shows their totals. The totals are
// aggregates of the lists, so they have to be read after the opening.
void TfrmCentralRelacionamento::FinanceiroAbrir()
{
    if (!PaginaPermissaoVerificar(m_ui->tsFinanceiro))
        return;
    m_ui->btnImprimir->setEnabled(false);
    for (const char *nome : {"cdsAgendaCtaReceber", "cdsAgendaCtaPagar"}) {
        ClientDataSet &l = lista(nome);
        l.close();
        l.setParam(QStringLiteral("DATA"), Clock::today());
        l.open();
        // Set after open, when the field is there to be formatted, and repeated on each loading of
        // the page.
        l.fieldByName(QStringLiteral("VALORPARCELA")).displayFormat = QStringLiteral("#,##0.00");
    }
    // The server lists only the accounts without a password to a user who is no administrator.
    ClientDataSet &contas = lista("cdsContaCorrenteAgenda");
    contas.close();
    contas.open();
    contas.fieldByName(QStringLiteral("SALDO")).displayFormat = QStringLiteral("#,##0.00");
    m_ui->lblReceberTotal->setText(dinheiro(lista("cdsAgendaCtaReceber").aggregateValue(QStringLiteral("Total"))));
    m_ui->lblPagarTotal->setText(dinheiro(lista("cdsAgendaCtaPagar").aggregateValue(QStringLiteral("Total"))));
    m_ui->lblContasTotal->setText(dinheiro(contas.aggregateValue(QStringLiteral("saldototal"))));
}

// Blocks a page when the user's "CONSULTA" right for its screen is Nao. A screen not found among
// the permissions leaves its page open.
void TfrmCentralRelacionamento::PaginaPermissaoBloquear(const QString &tela, QWidget *pagina)
{
    // The order matters: Direito is given no screen name, so it depends on the screen
    // TelaLocalizar has just found.
    if (!m_permissoes.TelaLocalizar(tela) || m_permissoes.Direito(QStringLiteral("CONSULTA")) != Nao)
        return;
    m_bloqueadas.insert(pagina);
    pagina->setEnabled(false);
}

// Tells whether the page may load its data. For a blocked page it also returns the user to the
// notes page and shows the reason, so the caller has just to stop on false.
bool TfrmCentralRelacionamento::PaginaPermissaoVerificar(QWidget *pagina)
{
    if (!m_bloqueadas.contains(pagina))
        return true;
    m_ui->paginas->setCurrentWidget(m_ui->tsAnotacoes);
    MensagemInformacao(QStringLiteral("Você não possui permissão para visualizar estes dados."));
    return false;
}

// Opens the lead of the current row. The right is checked before the form opens, and the
// consultation is logged afterwards, so an exception on the way leaves no log entry.
void TfrmCentralRelacionamento::PreCadastroAbrir()
{
    ClientDataSet &l = lista("cdsPreCadastroNotificacao");
    if (!l.isActive() || l.isEmpty())
        return;
    TUtils utils;
    utils.Ligar(m_modulos.DMO(), m_sm);
    utils.Tela = QStringLiteral("Pré-Cadastro");
    utils.VerificaPermissao(QStringLiteral("Consulta"));
    Formularios::AbrirExecutar(QStringLiteral("TfrmPreCadastro"), QStringLiteral("TfrmPreCadastro.AbrirUnicoPreCadastro"),
                               {l.value(QStringLiteral("ID"))});
    utils.LogUsuario(QStringLiteral("Consulta"));
}

// Opens the contract of the current row in the rental or sale administration. The flag picks form
// and key column together, because the two kinds of list keep their contract's id in different
// columns.
void TfrmCentralRelacionamento::ContratoAbrir(bool locacao, ClientDataSet &contratos)
{
    if (!contratos.isActive() || contratos.isEmpty())
        return;
    const QString classe = locacao ? QStringLiteral("TfrmAdministracaoLocacao") : QStringLiteral("TfrmAdministracaoVenda");
    const QString chave = locacao ? QStringLiteral("LOCACAO_ID") : QStringLiteral("VENDA_ID");
    Formularios::AbrirExecutar(classe, classe + QStringLiteral(".ContratoLocalizar"), {0, contratos.value(chave)});
}

// Finds which person a finance row belongs to: the column name of the foreign key and its value.
// It gathers the person keys the list really has and lets CadastroTabelaObter pick the table from
// their values. An empty list gives no keys, so the value returned is then invalid; both callers
// test for that case beforehand.
std::pair<QString, QVariant> TfrmCentralRelacionamento::PessoaChave(const ClientDataSet &lista)
{
    QVariantMap chaves;
    for (const QString &tabela : CadastroTabelas()) {
        const QString campo = ChaveEstrangeiraNome(tabela);
        if (!lista.isEmpty() && lista.fieldIndex(campo) >= 0)
            chaves.insert(campo, lista.value(campo));
    }
    const QString chave = ChaveEstrangeiraNome(CadastroTabelaObter(chaves));
    return {chave, chaves.value(chave)};
}

void TfrmCentralRelacionamento::ReceberAbrir()
{
    TUtils utils;
    utils.Ligar(m_modulos.DMO(), m_sm);
    utils.Tela = QStringLiteral("Contas a Receber");
    // Comes before the test for an empty list, so the right is checked even when there is no row
    // to open.
    utils.VerificaPermissao(QStringLiteral("Consulta"));
    ClientDataSet &l = lista("cdsAgendaCtaReceber");
    if (!l.isActive() || l.isEmpty())
        return;
    const auto [chave, pessoa] = PessoaChave(l);
    // The form receives the agenda's list itself as a QObject pointer, not a copy, followed by the
    // ids of the person, the account and the instalment. The list therefore has to stay alive
    // while the form uses it.
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                               {QVariant::fromValue<QObject *>(&l), pessoa, l.value(QStringLiteral("CONTARECEBER_ID")),
                                l.value(QStringLiteral("CONTARECEBER_PARCELA_ID"))});
    utils.LogUsuario(QStringLiteral("Consulta"));
}

// Opens the payable of the current row at its instalment.
void TfrmCentralRelacionamento::PagarAbrir()
{
    ClientDataSet &l = lista("cdsAgendaCtaPagar");
    if (!l.isActive() || l.isEmpty())
        return;
    const auto [chave, pessoa] = PessoaChave(l);
    // The key's name goes along with the id, since the number alone is ambiguous: an owner and a
    // broker may both have id 7.
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaPagar"), QStringLiteral("TfrmContaPagar.ContaPagarLocalizar"),
                               {chave, pessoa, l.value(QStringLiteral("CONTAPAGAR_ID")),
                                l.value(QStringLiteral("CONTAPAGAR_PARCELA_ID"))});
}
