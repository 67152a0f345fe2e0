/*
 * Specialises the generic open-instalments form for payables: lado() names the datasets and texts,
 * and the constructor hands over the widgets and the payable rules. The list m_lista is the shared
 * state, and the side panel, the printing, the cheque and the jump to the editor work on its
 * current row. A click or key in the grid may change that row, after which the panel or the column
 * rules are refreshed. Totals come from ContaReceberPagar, which calls back into the hooks set
 * here. Whether a row belongs to a rental or a sale decides what is shown and what can be edited.
 */
#include "client/finance/pagar/PagamentoAberto.h"

#include "ui_PagamentoAberto.h"
#include "client/finance/ContaPagarServicos.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/GradeParcelas.h"
#include "client/finance/PagamentoRegras.h"
#include "client/reports/FiltroRegistro.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/GradeMarcacao.h"
#include "server/shared/TotaisEmAberto.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopedValueRollback>

namespace {

const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");

QString dataTexto(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::date(ds.value(QString::fromLatin1(campo)).toDate());
}

// The payable side's description for the shared base class. The fecharAoSair entries are the two
// contract datasets that PainelLateral opens, so a dataset added there belongs in this list too.
LadoEmAberto lado()
{
    return {.tela = QStringLiteral("Contas a Pagar em aberto"),
            .tabela = QStringLiteral("contapagars"),
            .tabelaDet = QStringLiteral("contapagar_parcelas"),
            .lista = QStringLiteral("cdsCtaPagarAberto"),
            .cadastro = QStringLiteral("cdsCadCtaPagar"),
            .fecharAoSair = {QStringLiteral("cdsCtaPagarExpandirTodosLocacao"), QStringLiteral("cdsCtaPagarExpandirTodosVenda")},
            .sqlTotalGrade = TotalGradePagamentoAberto().join(QStringLiteral("\r\n")),
            .somenteLeitura = {QStringLiteral("PARCELA"), QStringLiteral("VENCIMENTO"), QStringLiteral("DOCUMENTO"), QStringLiteral("NOMERAZAO"),
                               QStringLiteral("VALORPARCELA"), QStringLiteral("OK")}};
}

} // namespace

// The base is constructed before m_ui exists, so it receives only the description from lado(); the
// widgets follow in the body through Montar, once setupUi has created them.
TfrmPagamentoAberto::TfrmPagamentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioEmAberto(sm, modulos, lado(), parent), CadastroProprietario(UtilsRepasse), m_ui(std::make_unique<Ui::TfrmPagamentoAberto>())
{
    m_ui->setupUi(this);
    Montar(ControlesEmAberto::De(*m_ui, m_ui->DBgridPagamentos, m_ui->lblTotalPagar), UtilsPagamentoAberto, {});
    // BuscarEmail in the printing methods works with these datasets, so they are set before any
    // button can be pressed.
    CadastroProprietario.DataSetTela = &m_lista;
    CadastroProprietario.DataSetEmail = &modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
    ligarControlador();
    ligarControles();
}

TfrmPagamentoAberto::~TfrmPagamentoAberto() = default;

// What a payment means for the rest of the rental or sale.
void TfrmPagamentoAberto::ligarControlador()
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("RETENCAOHONORARIO")};
    // Only a rental payout adds its event lines here.
    c.OnCalculaConta = [this](Currency &valor) {
        // valor arrives by reference and is replaced only for a "REPASSE" row; for any other type
        // it keeps the amount the caller passed in.
        if (linhaAtual() && m_lista.value(QStringLiteral("TIPODESPESA")).toString() == QLatin1String("REPASSE"))
            valor = PagamentoRegras::EventoValorTotal(m_sm, m_lista, m_lista);
    };
    // Changes the interval only when the due date is being replicated on a sale's "FINANCIAMENTO"
    // row. In every other case it returns with intervalo as the caller set it.
    c.OnReplicarLancamento = [this](const QString &campo, int &intervalo) {
        if (campo.compare(QLatin1String("VENCIMENTO"), Qt::CaseInsensitive) != 0 || m_lista.isNull(QStringLiteral("VENDA_ID"))
            || m_lista.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("FINANCIAMENTO"))
            return;
        // Takes everything after the first hyphen, so "12-Parcela-A" gives "Parcela-A". A document
        // without a hyphen gives an empty name.
        const QString nome = m_lista.value(QStringLiteral("DOCUMENTO")).toString().section(QLatin1Char('-'), 1);
        // An answer of 0 months means no interval was found, and the caller's value stands.
        if (const int meses = m_sm.ContaReceberPagar().VendaIntervaloParcela(m_lista.value(QStringLiteral("VENDA_ID")).toInt(), nome); meses != 0)
            intervalo = meses;
    };
}

void TfrmPagamentoAberto::ligarControles()
{
    Ui::TfrmPagamentoAberto &u = *m_ui;
    // The replicate panel starts hidden; the context menu shows it, and its OK or cancel button
    // hides it again.
    u.pnReplicar->hide();
    botao(u.btnImprimir, [this] { btnImprimirClick(); });
    botao(u.btnDescontarCPMF, [this] { btnDescontarCPMFClick(); });
    botao(u.btnOkReplicar, [this] { btnOkReplicarClick(); });
    connect(u.btnCancelarReplicar, &QAbstractButton::clicked, u.pnReplicar, &QWidget::hide);
}

// Supplies the look of a single cell for one display role. An empty QVariant leaves the cell with
// its normal look, as for a row number past the end of the list.
QVariant TfrmPagamentoAberto::aparencia(int linha, const QString &campo, int papel) const
{
    if (!m_lista.isActive() || linha >= m_lista.recordCount())
        return {};
    // The colour roles are left out here so that they reach the test below: a released payout is
    // then coloured across the whole row, the tick column included.
    if (campo == QLatin1String("OK") && papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
        return GradeMarcacao::Aparencia(m_lista.valueAt(linha, m_lista.fieldIndex(QStringLiteral("OK"))), papel);
    // Rows with REPASSELIBERADO "Sim" are drawn white on dark blue; the same test serves both
    // roles so that text and background change together.
    if ((papel == Qt::BackgroundRole || papel == Qt::ForegroundRole)
        && m_lista.valueAt(linha, m_lista.fieldIndex(QStringLiteral("REPASSELIBERADO"))).toString() == Sim)
        return papel == Qt::ForegroundRole ? QColor(Qt::white) : QColor(0, 0, 128);
    return {};
}

// True stops the save, after telling the user why. The rule itself lives in PagamentoRegras, so
// this method only turns its answer into a message.
bool TfrmPagamentoAberto::gravacaoRecusada()
{
    if (!PagamentoRegras::RepasseNaoLiberado(m_lista, m_lista))
        return false;
    MensagemInformacao(PagamentoRegras::RepasseNaoLiberadoMensagem);
    return true;
}

// The grid

void TfrmPagamentoAberto::colunasContrato(bool locacao, bool venda)
{
    DataGrid &grade = *m_ui->DBgridPagamentos;
    // A rental locks CPMF and RETENCAOHONORARIO, and a sale locks DESPESAOUTRA. With neither
    // (false, false), CPMF and DESPESAOUTRA are open and RETENCAOHONORARIO is locked, since it
    // needs a sale.
    grade.setSomenteLeitura(QStringLiteral("CPMF"), locacao);
    grade.setSomenteLeitura(QStringLiteral("DESPESAOUTRA"), venda);
    grade.setSomenteLeitura(QStringLiteral("RETENCAOHONORARIO"), !venda);
}

void TfrmPagamentoAberto::gradeClique(const QModelIndex &celula)
{
    // Without a current row there is nothing to tick or edit, and the exception ends the action.
    if (!linhaAtual())
        throw SilentAbort();
    // The click is handled first because it can change the row; the panel and the column rules are
    // then worked out from the new values.
    GradeParcelas::Clique(*m_ui->DBgridPagamentos, m_lista, m_ui->DBgridPagamentos->campoDaColuna(celula.column()));
    PainelLateral();
    colunasRegras();
}

bool TfrmPagamentoAberto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->DBgridPagamentos && evento->type() == QEvent::KeyPress) {
        // Maps a grid column to the field behind it. The first two are the same name twice, while
        // the lookup column stands for the stored key CONTACORRENTE_ID.
        static const QHash<QString, QString> anulaveis{{QStringLiteral("DATAPAGTO"), QStringLiteral("DATAPAGTO")},
                                                       {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                       {QStringLiteral("LookupContaCorrente"), QStringLiteral("CONTACORRENTE_ID")}};
        // Stays false if the action stops before Tecla returns, and the grid then gets the key
        // itself. Key presses of the grid are settled here and do not reach the base filter.
        bool consumida = false;
        acao([&] {
            consumida = GradeParcelas::Tecla(*m_ui->DBgridPagamentos, m_lista, *static_cast<QKeyEvent *>(evento), anulaveis);
            colunasRegras();
        });
        return consumida;
    }
    // A filter sees a key press before the grid does, so the cursor has not moved yet at that
    // point. By the release it has, and the panel shows the new row.
    if (objeto == m_ui->DBgridPagamentos && evento->type() == QEvent::KeyRelease)
        acao([this] { PainelLateral(); });
    return FormularioEmAberto::eventFilter(objeto, evento);
}

// Minus the row's other-expense lines (the payout's "DESPESAOUTRA" documents of that number).
Currency TfrmPagamentoAberto::despesas()
{
    return PagamentoRegras::TotalDespesas(m_sm, m_lista, m_lista);
}

// Shows the contract of the current row, or blanks and a notice when it has none. It reopens the
// contract dataset on each call, so the cursor must already be on the wanted row.
void TfrmPagamentoAberto::PainelLateral()
{
    Ui::TfrmPagamentoAberto &u = *m_ui;
    ModuloDados &dmf = m_modulos.DMF();
    ClientDataSet &locacao = dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirTodosLocacao"));
    ClientDataSet &venda = dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirTodosVenda"));
    const bool temLocacao = linhaAtual() && !m_lista.isNull(QStringLiteral("LOCACAO_ID"));
    const bool temVenda = linhaAtual() && !m_lista.isNull(QStringLiteral("VENDA_ID"));
    // A contract dataset that the row does not use is closed, so nothing reads the contract of a
    // row visited earlier.
    if (!temLocacao)
        locacao.close();
    if (!temVenda)
        venda.close();
    // The code below sets only the labels it has data for, so all of them are emptied first.
    for (QLabel *rotulo : {u.lblTipoContrato, u.lblContrato, u.lblDataContrato, u.lblVigencia, u.lblDe, u.lblAte, u.lblValor, u.lblValorDespesas})
        rotulo->clear();
    // Null here means a row without contract, or no row at all; the tests below rely on it.
    ClientDataSet *contrato = temLocacao ? &locacao : temVenda ? &venda : nullptr;
    if (contrato) {
        contrato->close();
        contrato->setParam(QStringLiteral("id"), m_lista.value(temLocacao ? QStringLiteral("LOCACAO_ID") : QStringLiteral("VENDA_ID")).toInt());
        contrato->open();
        u.lblTipoContrato->setText(temLocacao ? QStringLiteral("Aluguel") : QStringLiteral("Venda"));
    }
    if (contrato && !contrato->isEmpty()) {
        u.lblContrato->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(contrato->value(QStringLiteral("CONTRATONUMERO")).toString().toHtmlEscaped()));
        u.lblDataContrato->setText(dataTexto(*contrato, "DATACONTRATO"));
        u.lblDe->setText(dataTexto(*contrato, "DATACONTRATO"));
        u.lblAte->setText(dataTexto(*contrato, "DATACONTRATOFINAL"));
        // The term of a rental and the financing of a sale share this label, each read from its
        // own contract field.
        u.lblVigencia->setText(contrato->value(temLocacao ? QStringLiteral("VIGENCIA") : QStringLiteral("FINANCIAMENTOPARCELADO")).toString());
        if (temLocacao)
            u.lblValor->setText(ValorExibir(CampoValor(locacao, QStringLiteral("VALORLOCACAOREAJUSTADO"))));
    }
    // Stands outside the test for a found contract, because a sale's value comes from the
    // instalment row and not from the sale.
    if (temVenda)
        u.lblValor->setText(ValorExibir(CampoValor(m_lista, QStringLiteral("VALORPARCELA"))));
    if (contrato) {
        // The total is taken afresh through the OnCalculaConta hook, so a "REPASSE" row includes
        // its event lines. The other expenses and the CPMF setting are then applied by
        // PagamentoRegras.
        const Currency total = ContaReceberPagar.CalculaConta(true);
        u.lblValorDespesas->setText(ValorExibir(PagamentoRegras::ValorMenosCpmf(total, despesas(), configuracaoValor("VALORCPMF"))));
    }
    // The notice needs a current row, so an empty list shows neither the notice nor the button.
    u.lblAviso->setVisible(linhaAtual() && !contrato);
    u.btnDescontarCPMF->setVisible(contrato != nullptr);
}

// Works out the CPMF of the current row and stores it there. Rows without a rental or a sale are
// left alone.
void TfrmPagamentoAberto::btnDescontarCPMFClick()
{
    UtilsPagamentoAberto.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        return;
    // Drops unposted typing first, so the calculation below starts from the posted values of the
    // row.
    m_lista.cancel();
    if (m_lista.isNull(QStringLiteral("LOCACAO_ID")) && m_lista.isNull(QStringLiteral("VENDA_ID")))
        return;
    // Worked out before edit(), while the row is not being changed. It uses the same total,
    // expenses and setting as the panel.
    const Currency cpmf = PagamentoRegras::CpmfAberto(ContaReceberPagar.CalculaConta(true), despesas(), configuracaoValor("VALORCPMF"));
    m_lista.edit();
    m_lista.setValue(QStringLiteral("CPMF"), QVariant::fromValue(cpmf));
    m_lista.post();
    // The stored CPMF can alter the total, so the panel is worked out again.
    PainelLateral();
}

void TfrmPagamentoAberto::btnImprimirClick()
{
    UtilsPagamentoAberto.VerificaPermissao(QStringLiteral("Relatório"));
    // A null owner reads as 0 and skips the e-mail search. The report below opens in either case,
    // even with an empty list.
    if (linhaAtual() && m_lista.value(QStringLiteral("PROPRIETARIO_ID")).toInt() > 0)
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    // Every row's person, each by its own person column.
    FormularioDialogo::Abrir(RelatorioFormulario,
                             {{"RelatorioTela", QStringLiteral("Contas a Pagar")},
                              {"FiltroRegistro", PreencheFiltroRegistro(m_lista, QStringLiteral("Nome | "), true, {QStringLiteral("NOMERAZAO")}, QString())}});
}

void TfrmPagamentoAberto::AbrirEditor()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual())
        throw SilentAbort();
    // The person column differs from row to row, so its name and its value are passed as a pair:
    // an owner's row sends PROPRIETARIO_ID and the owner's id. CONTAPAGAR_ID then picks the
    // document and ID the instalment.
    const QString chave = PessoaChaveCampo(m_lista);
    ContaPagarServicos::ContaPagarLocalizar(chave, m_lista.value(chave).toInt(), m_lista.value(QStringLiteral("CONTAPAGAR_ID")).toInt(),
                                            m_lista.value(QStringLiteral("ID")).toInt());
    // Logged after the editor has been opened, so an attempt that throws leaves no entry.
    UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmPagamentoAberto::menuExibir(const QPoint &ponto)
{
    QMenu menu(this);
    // Each entry runs through acao, so an exception from a menu command is handled like one from a
    // button.
    const auto item = [&](const QString &texto, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    item(QStringLiteral("Imprimir Repasse"), [this] { menuRepasseClick(); });
    item(QStringLiteral("Imprimir Cheque"), [this] { menuChequeClick(); });
    item(QStringLiteral("Replicar Lançamento"), [this] { menuReplicarLancamentoClick(); });
    // ponto is relative to the grid's viewport. exec() blocks until a choice is made, so the menu
    // can live on the stack.
    menu.exec(m_ui->DBgridPagamentos->viewport()->mapToGlobal(ponto));
}

// Only opens the panel for the input; the copying happens in btnOkReplicarClick. The panel is
// raised because it lies over other widgets.
void TfrmPagamentoAberto::menuReplicarLancamentoClick()
{
    m_ui->pnReplicar->show();
    m_ui->pnReplicar->raise();
    m_ui->txtReplicar->setFocus();
}

void TfrmPagamentoAberto::btnOkReplicarClick()
{
    // The field is the grid's current column at the moment of OK, not the one under the cursor
    // when the menu was opened.
    ContaReceberPagar.ReplicarLancamento(m_ui->DBgridPagamentos->campoAtual(), QString::number(m_ui->txtReplicar->value()));
    // Not reached when the replication throws, so the panel stays open with the number typed.
    m_ui->pnReplicar->hide();
}

// The single payout's statement: an owner's rental payout or deposit, or any payable of a sale.
// With the setting "pay then print" the editor pays it first.
void TfrmPagamentoAberto::menuRepasseClick()
{
    UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual())
        throw SilentAbort();
    const QString tipo = m_lista.value(QStringLiteral("TIPODESPESA")).toString();
    // A rental row qualifies only as "REPASSE" or "DEPOSITO", while a row with VENDA_ID passes
    // with any type. A rental row of type "DESPESAOUTRA" and no sale returns below without
    // printing.
    const bool locacaoRepasse = !m_lista.isNull(QStringLiteral("LOCACAO_ID")) && (tipo == QLatin1String("REPASSE") || tipo == QLatin1String("DEPOSITO"));
    if (!locacaoRepasse && m_lista.isNull(QStringLiteral("VENDA_ID")))
        return;
    if (configuracao("REPASSEIMPRIMIRQUITAR") == Sim) {
        // The order matters: the editor has to stand on this instalment before its own command
        // runs. Filtrar comes last because the instalment may have been paid and so no longer
        // belong in the list.
        AbrirEditor();
        ContaPagarServicos::menuRepasseClick();
        Filtrar();
        return;
    }
    if (m_lista.value(QStringLiteral("PROPRIETARIO_ID")).toInt() > 0)
        CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    // Only the instalment id and its due date are given; the other arguments stay empty or 0. The
    // statement is processed here first, and the next call prints the result.
    Formularios::AbrirExecutar(QStringLiteral("TfrmRepasse"), QStringLiteral("TfrmRepasse.ProcessarRepasse"),
                               {QString(), QString(), 0, 0, m_lista.value(QStringLiteral("ID")), m_lista.value(QStringLiteral("VENCIMENTO"))});
    FormulariosAbertos::Executar(QStringLiteral("TfrmRepasse.Imprimir"));
}

void TfrmPagamentoAberto::menuChequeClick()
{
    if (!linhaAtual())
        throw SilentAbort();
    // The number goes as a value: the cheque list binds it.
    Formularios::AbrirExecutar(QStringLiteral("TfrmCheque"), QStringLiteral("TfrmCheque.ImprimirCheque"),
                               {m_lista.value(QStringLiteral("DOCUMENTOPARCELA")).toString()});
}
