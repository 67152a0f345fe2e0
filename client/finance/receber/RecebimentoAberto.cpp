/*
 * Adapts the general window of open entries to receivables: lado() names the tables and datasets,
 * Montar hands over the controls, and the overrides add what receivables need. Most methods work
 * on the current row of m_lista, so they ask linhaAtual() first. Moving through the grid refreshes
 * the contract panel, the row's total and the readjustment panel, by mouse in gradeClique and by
 * keyboard in eventFilter. Settlements reach the rental or sale through the ContaReceberPagar
 * callbacks, which call m_propagacao. User actions run inside acao.
 */
#include "client/finance/receber/RecebimentoAberto.h"
#include "platform/ui/MdiWindows.h"

#include "ui_RecebimentoAberto.h"
#include "client/forms/RotinasFormulario.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/Financeiro.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/GradeParcelas.h"
#include "client/finance/receber/ContratoPainel.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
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
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopedValueRollback>
#include <utility>

namespace {

const QString Sim = QStringLiteral("Sim");
const QColor CorReajustar(255, 210, 210);

QString dataTexto(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::date(ds.value(QString::fromLatin1(campo)).toDate());
}

// A free function, because its result is an argument of the base constructor, which runs before
// any member of the window exists. The fields under somenteLeitura identify the instalment; those
// typed at settlement, such as DATARECTO, are not among them.
LadoEmAberto lado()
{
    return {.tela = QStringLiteral("Contas a Receber em aberto"),
            .tabela = QStringLiteral("contarecebers"),
            .tabelaDet = QStringLiteral("contareceber_parcelas"),
            .lista = QStringLiteral("cdsCtaReceberAberto"),
            .cadastro = QStringLiteral("cdsCadCtaReceber"),
            .fecharAoSair = {QStringLiteral("cdsCtaReceberExpandirTodosLocacao")},
            .sqlTotalGrade = TotalGradeRecebimentoAberto().join(QStringLiteral("\r\n")),
            .somenteLeitura = {QStringLiteral("PARCELA"), QStringLiteral("VENCIMENTO"), QStringLiteral("DOCUMENTO"), QStringLiteral("NOMERAZAO"),
                               QStringLiteral("VALORPARCELA")}};
}

} // namespace

// The TUtils members are declared before the TCadastro ones in the class and so are built first;
// that order must stay, since CadastroInquilino takes UtilsContaReceberAberto. setupUi must come
// before Montar, which is given the controls it creates.
TfrmRecebimentoAberto::TfrmRecebimentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioEmAberto(sm, modulos, lado(), parent), CadastroInquilino(UtilsContaReceberAberto), CadastroProprietario(UtilsRepasse),
      m_ui(std::make_unique<Ui::TfrmRecebimentoAberto>()), m_propagacao(sm, modulos)
{
    m_ui->setupUi(this);
    Montar(ControlesEmAberto::De(*m_ui, m_ui->DBgridRecebimentos, m_ui->lblTotalReceber), UtilsContaReceberAberto,
           {{&UtilsContaReceber, "Contas a Receber"}, {&UtilsRecibo, "Recibos"}, {&UtilsBoleto, "Boletos bancários"}});
    ModuloDados &dmo = modulos.DMO();
    CadastroInquilino.DataSetTela = &m_lista;
    CadastroInquilino.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    CadastroProprietario.DataSetTela = &modulos.DMR().dataSet(QStringLiteral("cdsRepasseContaPagar"));
    CadastroProprietario.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    ligarControlador();
    ligarControles();
    // Registered by name so that other windows can ask for this check without knowing the class,
    // the way lblReajustarClick calls the rental window. It goes through acao like a click.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmRecebimentoAberto.BoletoNumeroProteger"), [this] { acao([this] { BoletoNumeroProteger(); }); });
}

// Defined here, where the Ui class is complete, because the unique_ptr needs its full type to
// delete it.
TfrmRecebimentoAberto::~TfrmRecebimentoAberto() = default;

// What a receipt carries to the rest of the rental or sale.
void TfrmRecebimentoAberto::ligarControlador()
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("TARIFABANCARIA")};
    // Row by row for a run another panel drives (the return file's); the window's own save goes to
    // the server in one call.
    c.OnBaixaParcela = [this] { m_propagacao.BaixaPropagar(ContaReceberPagar, false); };
    c.OnMudarStatusLancamento = [this](int documento) { m_propagacao.ContratoLiquidar(documento); };
    // The amount comes in by reference: with no current row it stays as the caller passed it.
    c.OnCalculaConta = [this](Currency &valor) {
        if (linhaAtual())
            valor = m_propagacao.EventosValor(m_lista, m_lista, true);
    };
}

void TfrmRecebimentoAberto::ligarControles()
{
    Ui::TfrmRecebimentoAberto &u = *m_ui;
    // The owners' payouts to choose from; menuAbrirEditarRepasseClick shows this grid when a row
    // has several. It only serves to pick one by double click, hence no edit triggers.
    u.DbGridProprietario->setDataSet(&m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse")));
    u.DbGridProprietario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u.DbGridProprietario->installEventFilter(this);
    // The casts give the list a single element type, which the range loop needs to deduce it.
    for (QWidget *oculto : {static_cast<QWidget *>(u.painelReajustar), static_cast<QWidget *>(u.pnlPesquisa),
                            static_cast<QWidget *>(u.pnRepasseProprietario), static_cast<QWidget *>(u.pnlArquivoRetorno)})
        oculto->hide();
    botao(u.btnProcurar, [this] { btnProcurarClick(); });
    botao(u.btnPesquisar, [this] { Pesquisar(); });
    botao(u.btnImprimir, [this] { btnImprimirClick(); });
    botao(u.btnAtualizarRecebimento, [this] { btnAtualizarRecebimentoClick(); });
    botao(u.btnArquivoRetorno, [this] { btnArquivoRetornoClick(); });
    connect(u.txtPesquisa, &QLineEdit::returnPressed, this, [this] { acao([this] { Pesquisar(); }); });
    connect(u.DbGridProprietario, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { repasseProprietarioEscolhido(); }); });
    connect(u.lblReajustar, &QLabel::linkActivated, this, [this] { acao([this] { lblReajustarClick(); }); });
}

// An empty QVariant leaves the cell to its normal look. The tick column is answered first, so a
// row with REAJUSTAR at "Sim" is painted in the readjustment colour except in "OK". The range
// check covers a repaint that asks for a row after the list was closed or became shorter.
QVariant TfrmRecebimentoAberto::aparencia(int linha, const QString &campo, int papel) const
{
    if (!m_lista.isActive() || linha >= m_lista.recordCount())
        return {};
    if (campo == QLatin1String("OK"))
        return GradeMarcacao::Aparencia(m_lista.valueAt(linha, m_lista.fieldIndex(QStringLiteral("OK"))), papel);
    if (papel == Qt::BackgroundRole && m_lista.valueAt(linha, m_lista.fieldIndex(QStringLiteral("REAJUSTAR"))).toString() == Sim)
        return CorReajustar;
    return {};
}

// Life of the window

void TfrmRecebimentoAberto::ativar()
{
    FormularioEmAberto::ativar();
    valoresMostrados();
    // The owners listed belong to the row chosen before, so the panel does not stay open when the
    // window is activated again.
    m_ui->pnRepasseProprietario->hide();
}

void TfrmRecebimentoAberto::closeEvent(QCloseEvent *event)
{
    FormularioEmAberto::closeEvent(event);
    // The base may refuse to close; the account lookup is then still needed by the grid and stays
    // open.
    if (event->isAccepted())
        m_modulos.DMO().dataSet(QStringLiteral("cdsLookupContaCorrente")).close();
}

// The panel's amount is the row's total.
void TfrmRecebimentoAberto::valoresMostrados()
{
    m_ui->lblValorDespesas->setText(m_ui->lblTotalConta->text());
}

// The grid

void TfrmRecebimentoAberto::gradeEditavel(bool editavel)
{
    GradeParcelas::Editavel(*m_ui->DBgridRecebimentos, editavel);
}

void TfrmRecebimentoAberto::okAlternar()
{
    GradeParcelas::OkAlternar(m_lista);
}

// Only a row that is a sale and not a rental locks the two columns: (false, true) makes them
// read-only, while (true, false) and (false, false) open them again. The lock has to be lifted as
// well as set, because the columns are shared by all rows.
void TfrmRecebimentoAberto::colunasContrato(bool locacao, bool venda)
{
    for (const char *campo : {"TARIFABANCARIA", "DESPESAOUTRA"})
        m_ui->DBgridRecebimentos->setSomenteLeitura(QString::fromLatin1(campo), venda && !locacao);
}

void TfrmRecebimentoAberto::gradeClique(const QModelIndex &celula)
{
    // Runs even without a current row, so that the panel is emptied instead of keeping the last
    // contract.
    PainelLateral();
    if (!linhaAtual())
        return;
    GradeParcelas::Clique(*m_ui->DBgridRecebimentos, m_lista, m_ui->DBgridRecebimentos->campoDaColuna(celula.column()));
    totalLinha();
    colunasRegras();
    // Decided here by the row's two keys alone, replacing what PainelLateral set from the contract
    // it found.
    m_ui->lblAviso->setVisible(m_lista.isNull(QStringLiteral("LOCACAO_ID")) && m_lista.isNull(QStringLiteral("VENDA_ID")));
    PainelReajusteExibir(m_lista, *m_ui->DBgridRecebimentos, 26, *m_ui->painelReajustar);
}

// True means the key is used up and the grid must not see it; false lets the grid handle it, with
// the editing state already set.
bool TfrmRecebimentoAberto::gradeTecla(QKeyEvent *tecla)
{
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
        return true;
    if (!linhaAtual())
        return false;
    // A row tied to a current account entry is not to be changed here: editing goes off and the
    // key stops, before the tick or a field can be touched.
    if (!m_lista.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))) {
        gradeEditavel(false);
        return true;
    }
    // Column to the field Backspace clears. The account column displays a lookup, so clearing it
    // means clearing the key behind it, CONTACORRENTE_ID; the other two clear themselves.
    static const QHash<QString, QString> anulaveis{{QStringLiteral("DATARECTO"), QStringLiteral("DATARECTO")},
                                                   {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                   {QStringLiteral("LOOKUPCONTACORRENTE"), QStringLiteral("CONTACORRENTE_ID")}};
    if (GradeParcelasTecla(*tecla, *m_ui->DBgridRecebimentos, m_lista, anulaveis, [this](bool sim) { gradeEditavel(sim); },
                           [this] { okAlternar(); }))
        return true;
    // Comes after the key handling, which may have just turned editing on for the grid, so the
    // column rules have the last word before the grid acts.
    colunasRegras();
    return false;
}

bool TfrmRecebimentoAberto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_ui->DBgridRecebimentos) {
            // Stays false if the action is cut short by an exception, and the key then goes on to
            // the grid.
            bool consumida = false;
            acao([&] { consumida = gradeTecla(tecla); });
            return consumida;
        }
        if (objeto == m_ui->DbGridProprietario && tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    } else if (evento->type() == QEvent::KeyRelease && objeto == m_ui->DBgridRecebimentos) {
        // Refreshing waits for the release because on the press the grid has not moved yet and the
        // old row would be read. Down and Up refresh everything, Tab only the contract and the
        // total, PageUp and PageDown only the readjustment panel.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        acao([this, tecla] {
            if (tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Up) {
                PainelLateral();
                totalLinha();
            }
            if (tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown || tecla == Qt::Key_Up || tecla == Qt::Key_Down)
                PainelReajusteExibir(m_lista, *m_ui->DBgridRecebimentos, 26, *m_ui->painelReajustar);
        });
    } else if (evento->type() == QEvent::FocusOut && objeto == m_ui->DbGridProprietario) {
        // Leaving the owners' grid counts as giving up the choice.
        m_ui->pnRepasseProprietario->hide();
    }
    return FormularioEmAberto::eventFilter(objeto, evento);
}

void TfrmRecebimentoAberto::BoletoNumeroProteger()
{
    // A save works on this same list, and the check must not step in while it runs.
    if (m_gravando)
        return;
    // The check is told whether the cursor stands in the slip number's column. The callback takes
    // the focus back to the grid, but only while the grid is visible.
    ContaReceberServicos::BoletoNumeroProteger(m_lista, m_ui->DBgridRecebimentos->campoAtual() == QLatin1String("DOCUMENTOPARCELA"), [this] {
        if (m_ui->DBgridRecebimentos->isVisible())
            m_ui->DBgridRecebimentos->setFocus();
    });
}

// The side panel: the row's contract.
void TfrmRecebimentoAberto::PainelLateral()
{
    Ui::TfrmRecebimentoAberto &u = *m_ui;
    // Emptied first, so that with no current row the amount and the period do not keep the values
    // of the previous one.
    for (QLabel *rotulo : {u.lblValor, u.lblRefInicial, u.lblRefFinal})
        rotulo->clear();
    const ContratoPainel painel{u.lblTipoContrato, u.lblContrato, u.lblDataContrato, u.lblDe, u.lblAte, u.lblVigencia, u.lblMulta,
                                u.lblJuros, u.lblDesconto, u.lblDescontoValor, u.lblValidade, nullptr};
    const bool temContrato = painel.Mostrar(m_lista, linhaAtual(), m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberExpandirTodosLocacao")),
                                            m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberExpandirTodosVenda")));
    if (linhaAtual()) {
        u.lblValor->setText(ValorExibir(CampoValor(m_lista, QStringLiteral("VALORPARCELA"))));
        u.lblRefInicial->setText(dataTexto(m_lista, "PERIODOINICIO"));
        u.lblRefFinal->setText(dataTexto(m_lista, "PERIODOFIM"));
    }
    // The warning needs a row: an empty list shows none, while a row for which no rental or sale
    // was found does.
    u.lblAviso->setVisible(linhaAtual() && !temContrato);
}

void TfrmRecebimentoAberto::btnProcurarClick()
{
    m_ui->pnlPesquisa->setVisible(!m_ui->pnlPesquisa->isVisible());
    if (m_ui->pnlPesquisa->isVisible()) {
        m_ui->pnlPesquisa->raise();
        m_ui->txtPesquisa->setFocus();
    }
}

void TfrmRecebimentoAberto::Pesquisar()
{
    // Matches from the start of the number and ignores case, so typing 12 can stop at 123. The row
    // test comes first, so an empty list goes straight to the message. The throw leaves the search
    // panel open for another try.
    if (!linhaAtual() || !m_lista.locate(QStringLiteral("DOCUMENTOPARCELA"), {m_ui->txtPesquisa->text()}, {.caseInsensitive = true, .partialKey = true})) {
        MensagemInformacao(QStringLiteral("Nenhum documento encontrado!"));
        throw SilentAbort();
    }
    // recNo() counts from 1 and the model's rows from 0: record 5 is row 4. The grid's index is
    // set as well, so that the cell found becomes the current one.
    m_ui->DBgridRecebimentos->setCurrentIndex(
        m_ui->DBgridRecebimentos->model()->index(m_lista.recNo() - 1, m_ui->DBgridRecebimentos->colunaDoCampo(QStringLiteral("DOCUMENTOPARCELA"))));
    m_ui->DBgridRecebimentos->setFocus();
    m_ui->pnlPesquisa->hide();
}

void TfrmRecebimentoAberto::btnImprimirClick()
{
    UtilsContaReceberAberto.VerificaPermissao(QStringLiteral("Relatório"));
    // The tenant's or buyer's e-mail is fetched for the current row before the report opens;
    // without a row the report still opens.
    if (linhaAtual())
        CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    const Formularios::Fabrica fabrica = Formularios::Obter(RelatorioFormulario);
    std::unique_ptr<QWidget> relatorio(fabrica());
    relatorio->setProperty("RelatorioTela", QStringLiteral("Contas a Receber"));
    if (auto *dialogo = qobject_cast<QDialog *>(relatorio.get()))
        dialogo->exec();
}

void TfrmRecebimentoAberto::btnAtualizarRecebimentoClick()
{
    UtilsContaReceberAberto.VerificaPermissao(QStringLiteral("Alteração"));
    Formularios::Abrir(QStringLiteral("TfrmAtualizarRecebimento"));
}

void TfrmRecebimentoAberto::btnArquivoRetornoClick()
{
    QWidget *painel = m_ui->pnlArquivoRetorno;
    if (painel->isVisible()) {
        painel->hide();
        // Takes back just the height gained on opening. If the window grew by 180, it shrinks by
        // 180 and the field returns to 0, so the same amount is not taken off twice.
        MdiWindows::shrinkBy(*this, std::exchange(m_retornoAcrescimo, 0));
        return;
    }
    // The import form is created on the first opening only. Afterwards the panel is merely hidden,
    // so the form keeps its state; the panel's direct widgets tell whether it is already there.
    if (painel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()) {
        const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmArquivoRetorno"));
        QWidget *retorno = fabrica();
        retorno->setParent(painel);
        painel->layout()->addWidget(retorno);
    }
    m_retornoAcrescimo = MdiWindows::showGrowing(*this, *painel);
}

void TfrmRecebimentoAberto::AbrirEditor()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual())
        return;
    // The field that holds the person varies with the row, so its name is asked for before the
    // value is read.
    const QString chave = PessoaChaveCampo(m_lista);
    ContaReceberServicos::AbrirParcelamento(m_lista, m_lista.value(chave).toInt(), m_lista.value(QStringLiteral("CONTARECEBER_ID")).toInt(),
                                            m_lista.value(QStringLiteral("ID")).toInt());
    UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmRecebimentoAberto::lblReajustarClick()
{
    if (!linhaAtual() || m_lista.isNull(QStringLiteral("LOCACAO_ID")))
        return;
    // The order matters: the window is opened first, then its list is placed on this row's rental,
    // and only then is it told to show its panel, which would otherwise be about another rental. A
    // row without LOCACAO_ID, such as a sale's, does nothing.
    Formularios::Abrir(QStringLiteral("TfrmAdministracaoLocacao"));
    ClientDataSet &locacoes = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacao"));
    if (locacoes.isActive())
        locacoes.locate(QStringLiteral("LOCACAO_ID"), {m_lista.value(QStringLiteral("LOCACAO_ID"))});
    FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoLocacao.ExibirDadosPainel"));
}

void TfrmRecebimentoAberto::menuExibir(const QPoint &ponto)
{
    // Overdue means strictly before today: an instalment due on the 10th offers the new-date slip
    // from the 11th on, not on the 10th itself.
    const bool vencida = linhaAtual() && m_lista.value(QStringLiteral("VENCIMENTO")).toDate() < Clock::today();
    QMenu menu(this);
    const auto item = [&](const QString &texto, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    item(QStringLiteral("Visualizar Boleto"), [this] { menuBoletoClick(true, false); });
    item(QStringLiteral("Visualizar Recibo"), [this] { menuReciboClick(true); });
    item(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"), [this] { menuBoletoClick(false, true); }, vencida);
    item(QStringLiteral("Imprimir Boleto"), [this] { menuBoletoClick(false, false); });
    item(QStringLiteral("Imprimir Recibo"), [this] { menuReciboClick(false); });
    item(QStringLiteral("Imprimir Repasse"), [this] { menuRepasseClick(); });
    item(QStringLiteral("Abrir / Editar Repasse"), [this] { menuAbrirEditarRepasseClick(); });
    item(QStringLiteral("Isentar de Juros, Multa, Atual. Monetária"), [this] { menuIsentarAtrasoClick(); });
    // The menu lives on the stack and exec() blocks, so the actions run while it still exists. The
    // point comes in the viewport's coordinates, not the grid's, which would be off by the
    // headers.
    menu.exec(m_ui->DBgridRecebimentos->viewport()->mapToGlobal(ponto));
}

void TfrmRecebimentoAberto::menuBoletoClick(bool previa, bool novaData)
{
    UtilsBoleto.VerificaPermissao(QStringLiteral("Consulta"));
    if (!m_lista.isActive())
        throw SilentAbort();
    // Fetched before printing, so that the address at hand is that of this row's tenant or buyer
    // and not of an earlier one.
    CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    ContaReceberServicos::BoletoImprimir(m_lista, previa, false, novaData);
}

void TfrmRecebimentoAberto::menuReciboClick(bool previa)
{
    UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
    if (!m_lista.isActive())
        throw SilentAbort();
    CadastroInquilino.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
    ContaReceberServicos::ReciboImprimir(m_lista, previa);
}

void TfrmRecebimentoAberto::menuRepasseClick()
{
    UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual())
        throw SilentAbort();
    // The owner's e-mail can be looked up only once the payouts are loaded, so it goes along as a
    // callback, which skips the lookup when there are none.
    ContaReceberServicos::RepasseImprimir(m_sm, m_modulos, m_lista, m_lista, [this] {
        ClientDataSet &repasses = m_modulos.DMR().dataSet(QStringLiteral("cdsRepasseContaPagar"));
        if (repasses.isActive() && !repasses.isEmpty())
            CadastroProprietario.BuscarEmail(QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("PROPRIETARIO_ID"));
    });
}

void TfrmRecebimentoAberto::menuAbrirEditarRepasseClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    if (!linhaAtual() || (m_lista.isNull(QStringLiteral("LOCACAO_ID")) && m_lista.isNull(QStringLiteral("VENDA_ID"))))
        return;
    m_ui->pnlPesquisa->hide();
    // With fewer than two payouts there is nothing to choose, so 0 or 1 goes straight on; from 2
    // on the owners' grid opens and waits for a double click.
    if (ContaReceberServicos::RepassesAbrir(m_sm, m_modulos, m_lista) < 2) {
        repasseProprietarioEscolhido();
        return;
    }
    m_ui->pnRepasseProprietario->show();
    m_ui->pnRepasseProprietario->raise();
    m_ui->DbGridProprietario->setFocus();
}

void TfrmRecebimentoAberto::repasseProprietarioEscolhido()
{
    // Checked again because the double click on the owners' grid comes here directly, without
    // passing through the menu's check.
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Consulta"));
    ContaReceberServicos::AbrirContaPagar(m_sm, m_modulos, m_lista);
    UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    m_ui->pnRepasseProprietario->hide();
}

void TfrmRecebimentoAberto::menuIsentarAtrasoClick()
{
    UtilsContaReceberAberto.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        return;
    // A row already being edited is not put in edit again; what was typed in it is posted together
    // with the exemption.
    if (m_lista.state() == ClientDataSet::State::Browse)
        m_lista.edit();
    // The charges become zero, not null, so the row still holds amounts to add up. totalLinha
    // comes after the post, so the total shown leaves them out.
    for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
        m_lista.setValue(QString::fromLatin1(campo), QVariant::fromValue(Currency()));
    m_lista.post();
    totalLinha();
}
