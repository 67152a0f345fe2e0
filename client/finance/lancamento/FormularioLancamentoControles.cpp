// The controls both editors wire alike, and their buttons that reach the registers: the person
// search, the document kinds, instalment plans, chart of accounts, categories and the notes; and the
// contract panel's widening.
#include "client/finance/lancamento/FormularioLancamento.h"

#include "client/search/PesquisaPadrao.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/PlanoContaServicos.h"
#include "client/finance/lancamento/LancamentoEventos.h"
#include "client/people/Departamento.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// The window's width while the detail panel is hidden. The expanded width is 195 more, and the two
// are set only together with hiding or showing the panel.
constexpr int LarguraRecolhida = 605;
constexpr int LarguraExpandida = 800;

} // namespace

// Runs once for each window: a second call would connect every signal again and run each action
// twice. The payable editor calls it after Montar has been given the controls and the events page,
// since the lambdas below reach both through this whenever a signal arrives.
void FormularioLancamento::ligarControles()
{
    const ControlesLancamento &c = m_c;
    ModuloDados &dmc = m_modulos.DMC();
    c.ckbParcelamento->setLista(&dmc.dataSet(QStringLiteral("cdsParcelamento")));
    c.ckbPlanoContas->setLista(&dmc.dataSet(QStringLiteral("cdsPlanoConta")));
    c.ckbDepto->setLista(&dmc.dataSet(QStringLiteral("cdsDepartamento")));
    new DataBinder(c.grupo, m_doc);
    DataGrid &grade = *c.gradeParcelas;
    grade.setDataSet(&m_det);
    grade.setAparencia([this](int linha, const QString &campo, int papel) { return aparencia(linha, campo, papel); });
    // The filters sit on the grids themselves, so the window sees their key presses first. Mouse
    // events go to a grid's viewport instead and reach the window through the signals connected
    // below.
    grade.installEventFilter(this);
    c.dbGradeEventos->installEventFilter(this);
    c.pnReplicar->hide();

    // Each button goes through botao, so an error thrown by its method is caught by the screen's
    // guard and does not escape into Qt's event loop.
    botao(c.btnNovo, [this] { btnNovoClick(); });
    botao(c.btnGravar, [this] { btnGravarClick(); });
    botao(c.btnExcluir, [this] { btnExcluirClick(); });
    botao(c.btnAnterior, [this] { btnAnteriorClick(); });
    botao(c.btnProximo, [this] { btnProximoClick(); });
    botao(c.btnAnteriorDoc, [this] { btnAnteriorDocClick(); });
    botao(c.btnProximoDoc, [this] { btnProximoDocClick(); });
    botao(c.btnAnotacao, [this] { btnAnotacaoClick(); });
    botao(c.btnProcurar, [this] { btnProcurarClick(); });
    botao(c.btnTipo, [this] { btnTipoClick(); });
    botao(c.btnParcelamento, [this] { btnParcelamentoClick(); });
    botao(c.btnContabil, [this] { btnContabilClick(); });
    botao(c.btnCategoria, [this] { btnCategoriaClick(); });
    botao(c.btnOkReplicar, [this] { btnOkReplicarClick(); });
    botao(c.btnExpandir, [this] { btnExpandirClick(); });
    // Closing is not wrapped in acao here: the check and the save on leaving have their own acao
    // in JanelaContas::Sair, whose result decides whether the close event is accepted.
    connect(c.btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(c.btnCancelarReplicar, &QAbstractButton::clicked, c.pnReplicar, &QWidget::hide);

    // The activated signal comes only from a choice by the user, even of the same item. Moving to
    // another document, which changes the box from code, does not set off a change of plan.
    connect(c.ckbParcelamento, &QComboBox::activated, this, [this] { acao([this] { ckbParcelamentoCloseUp(); }); });
    // editingFinished comes on Enter and on losing focus, whether or not the text changed. The
    // state test keeps a user who merely tabs through a browsed document from starting any work.
    connect(c.txtDocumento, &QLineEdit::editingFinished, this, [this] {
        acao([this] {
            if (m_doc.isActive() && m_doc.state() != ClientDataSet::State::Browse)
                ContaReceberPagar.SairDocumento();
        });
    });
    // The competence follows the issue date until the user gives one.
    connect(c.txtDataEmissao, &QLineEdit::editingFinished, this, [this] {
        acao([this] {
            // Only an empty competence is filled. With issue date 10/03 and no competence, 10/03
            // is copied; if the issue date then becomes 15/03, the competence is no longer null
            // and stays 10/03.
            if (!documentoAberto() || !m_doc.isNull(QStringLiteral("DATACOMPETENCIA")) || m_doc.isNull(QStringLiteral("DATAEMISSAO")))
                return;
            // A browsed document is put into edit before the write; one already being edited or
            // inserted takes the value as it is.
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("DATACOMPETENCIA"), m_doc.value(QStringLiteral("DATAEMISSAO")));
        });
    });
    // The box says "left out of the cash flow".
    connect(c.chkFluxoCaixa, &QCheckBox::toggled, this, [this](bool marcado) {
        // The stored flag is the opposite of the tick: ticked writes "Não", unticked "Sim". The
        // toggled signal also follows a setChecked that changes the box, so filling it from code
        // comes through here unless its signals are blocked.
        acao([this, marcado] {
            if (!m_doc.isActive())
                return;
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("FLUXODECAIXA"), marcado ? QStringLiteral("Não") : QStringLiteral("Sim"));
        });
    });

    connect(&grade, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) { acao([this, celula] { gradeClique(celula); }); });
    connect(&grade, &QAbstractItemView::doubleClicked, this, [this] {
        acao([this] {
            // For a kind of document without event lines the double click does nothing, whereas
            // TipoPermitido would show a message.
            if (m_eventosPagina->TemEventos())
                m_c.pcGrade->setCurrentWidget(m_c.tabLancamentos);
        });
    });
    connect(&grade, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            // Sorting reorders m_det itself and not just the view, so code that walks the
            // instalments cannot take row 0 for the first one; btnAnotacaoClick searches for the
            // lowest number for this reason.
            if (campo.compare(QLatin1String("LookupContaCorrente"), Qt::CaseInsensitive) != 0)
                DataSetOrdenar(m_det, campo);
        });
    });
    connect(&grade, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { acao([this, p] { menuParcelasExibir(p); }); });

    // The value column is opened or closed for the grid as a whole, so the rule is worked out
    // again on each click, for the line clicked.
    connect(c.dbGradeEventos, &QAbstractItemView::clicked, this, [this] { acao([this] { m_eventosPagina->ValorColunaRegra(); }); });
    connect(c.dbGradeEventos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Excluir apenas este lançamento"));
        QAction *todos = menu.addAction(QStringLiteral("Excluir todos os lançamentos deste evento (exceto quitados)"));
        if (QAction *escolhida = menu.exec(m_c.dbGradeEventos->viewport()->mapToGlobal(p)))
            acao([this, escolhida, todos] { m_eventosPagina->Excluir(escolhida == todos); });
    });
    // This also fires when code changes the page, as the double click above and the events page
    // do, not just on a click on a tab.
    connect(c.pcGrade, &QTabWidget::currentChanged, this, [this](int pagina) { acao([this, pagina] { paginaMudou(pagina); }); });
    connect(c.lblContrato, &QLabel::linkActivated, this, [this] { acao([this] { lblContratoClick(); }); });
}

void FormularioLancamento::btnProcurarClick()
{
    m_utils->VerificaPermissao(QStringLiteral("Consulta"));
    // The mode is static and shared by all search windows, so it is set right before this one is
    // built; the payable side passes "ContasAPagar".
    TfrmPesquisaPadrao::PesquisaPadraoTela = m_lado.pesquisaModo;
    // The result set belongs to a shared module: closing it keeps the rows of an earlier search,
    // perhaps made from another screen, out of this one.
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    {
        TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
        pesquisa.exec();
    }
    // The search may have led to another document, so the note mark is worked out again once the
    // dialog is gone.
    m_cadastroTela->ExisteAnotacao();
}

void FormularioLancamento::btnTipoClick()
{
    FormularioDialogo::Abrir(QStringLiteral("TfrmTipoCadastro"), "TipoCadastroOrigem", m_lado.origem);
}

void FormularioLancamento::btnParcelamentoClick()
{
    // The right is checked on the register's own screen, not on the editor's: a user may work with
    // documents and still not be allowed into the plans. The chart of accounts and the categories
    // do the same.
    UtilsParcelamentos.VerificaPermissao(QStringLiteral("Consulta"));
    Formularios::Abrir(QStringLiteral("TfrmParcelamento"));
}

void FormularioLancamento::btnContabilClick()
{
    UtilsPlanoContas.VerificaPermissao(QStringLiteral("Consulta"));
    PlanoContaServicos::ContaEscolher(m_lado.origem);
}

void FormularioLancamento::btnCategoriaClick()
{
    UtilsDepartamentos.VerificaPermissao(QStringLiteral("Consulta"));
    // The register reads its mode when it opens.
    TfrmDepartamento::Modo = m_lado.origem;
    Formularios::Abrir(QStringLiteral("TfrmDepartamento"));
}

void FormularioLancamento::btnAnotacaoClick()
{
    m_utils->VerificaPermissao(QStringLiteral("Consulta"));
    // A note is tied to the document's ID, so a document that has none yet cannot take one.
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("ID")))
        return;
    QStringList parcelas{QStringLiteral("(Nenhuma)")};
    if (parcelaAberta()) {
        // Counted up from the lowest number, however the grid is sorted.
        const int campo = m_det.fieldIndex(QStringLiteral("PARCELA"));
        // Rows sorted as 3, 1, 2 give a lowest number of 1 and the list "(Nenhuma)", 1, 2, 3;
        // instalments 4 to 6 give 4, 5, 6. This counts on the numbers being consecutive, since
        // only the lowest and the row count are used.
        int primeira = m_det.valueAt(0, campo).toInt();
        for (int i = 1; i < m_det.recordCount(); ++i)
            primeira = qMin(primeira, m_det.valueAt(i, campo).toInt());
        for (int i = 0; i < m_det.recordCount(); ++i)
            parcelas << QString::number(primeira + i);
    }
    // Chave names the column that links a note to its document, contapagar_id on the payable side,
    // and ChaveValor is the ID stored in it.
    FormularioDialogo::Abrir(QStringLiteral("TfrmAnotacaoFinanceiro"), {{"Parcelas", parcelas},
                                                                         {"Chave", m_lado.anotacaoChave},
                                                                         {"ChaveValor", m_doc.value(QStringLiteral("ID"))},
                                                                         {"Ocorrencias", QStringList{QStringLiteral("Exibir no Recibo/Boleto")}}});
    m_cadastroTela->ExisteAnotacao();
}

void FormularioLancamento::btnExpandirClick()
{
    // The panel's visibility is the only record of the state. isVisible is also false while the
    // window itself is not shown, so this toggle suits a click, not a call made before the window
    // appears.
    if (!m_c.pnlDetalhes->isVisible())
        PainelDetalhesExpandir();
    else
        PainelDetalhesRecolher();
}

// Panel, caption and width change together. Showing the panel elsewhere would leave the button
// offering to expand while its next click collapses.
void FormularioLancamento::PainelDetalhesExpandir()
{
    m_c.pnlDetalhes->show();
    m_c.btnExpandir->setText(QStringLiteral("<<<  Suprimir"));
    FormularioFinanceiro::LarguraDefinir(*this, LarguraExpandida);
}

void FormularioLancamento::PainelDetalhesRecolher()
{
    m_c.pnlDetalhes->hide();
    m_c.btnExpandir->setText(QStringLiteral("Expandir  >>>"));
    FormularioFinanceiro::LarguraDefinir(*this, LarguraRecolhida);
}
