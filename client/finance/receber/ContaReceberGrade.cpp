// The receivable editor's instalment grid: its controls wired, clicks and keys, the columns a
// document kind shows, the pop-up menu, replication, exemption and reversal.
#include "client/finance/receber/ContaReceber.h"

#include "ui_ContaReceber.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/forms/RotinasFormulario.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/receber/ContaReceberEventos.h"
#include "client/finance/GradeParcelas.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/GradeMarcacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

namespace {

// Compared exactly, case included: a setting or flag holding any other text counts as not set.
const QString Sim = QStringLiteral("Sim");
// A row whose contract's adjustment is due: light red.
const QColor CorReajustar(255, 210, 210);

// The instalment columns by document kind (index: the layout's order, 0 = PARCELA).
const QStringList Colunas{QStringLiteral("PARCELA"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALORPARCELA"), QStringLiteral("DATARECTO"),
                          QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("OPERACAO"), QStringLiteral("LOOKUPCONTACORRENTE"), QStringLiteral("OK"),
                          QStringLiteral("DIFERENCA"), QStringLiteral("DIFERENCADESCRICAO"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                          QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("TARIFABANCARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("ID"),
                          QStringLiteral("DATARECTOEFETIVO"), QStringLiteral("PERIODOINICIO"), QStringLiteral("PERIODOFIM"),
                          QStringLiteral("FINANCIAMENTOAMORTIZACAO"), QStringLiteral("FINANCIAMENTOJUROS")};

} // namespace

// What the shared editor does not wire: the payout owners' grid, the adjustment panel and the
// buttons of slips, receipts and the late-charge update.
void TfrmContaReceber::ligarControles()
{
    Ui::TfrmContaReceber &u = *m_ui;
    // These texts are also the stored values: the choice goes into REPASSEOPCAO as shown, and
    // DetalhesPainel selects the entry by that same text. Changing a caption therefore changes
    // what is saved and what older rows match.
    u.cboRepasseOpcao->addItems({QStringLiteral("Creditar"), QStringLiteral("Debitar"), QStringLiteral("Não exibir")});
    // eventFilter below compares against the grid itself, so events of its viewport pass on to the
    // base class filter.
    u.DbGridCtaReceber->viewport()->installEventFilter(this);
    u.DbGridProprietario->setDataSet(&m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse")));
    u.DbGridProprietario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Needed for two cases in eventFilter: Ctrl+Delete is swallowed here, and losing the focus
    // hides the owners' panel.
    u.DbGridProprietario->installEventFilter(this);
    // The casts give the braced list one element type, since the widgets are of different classes.
    // All of these start hidden and are shown later by the method that needs them.
    for (QWidget *oculto : {static_cast<QWidget *>(u.painelReajustar), static_cast<QWidget *>(u.pnlAtualizacao),
                            static_cast<QWidget *>(u.pnRepasseProprietario), static_cast<QWidget *>(u.lblRepasseOpcao),
                            static_cast<QWidget *>(u.cboRepasseOpcao), static_cast<QWidget *>(u.ImageInformacao)})
        oculto->hide();

    botao(u.btnAtualizarRecebimento, [this] { btnAtualizarRecebimentoClick(); });
    botao(u.btnImprimir, [this] { btnImprimirClick(); });
    botao(u.btnImovel, [this] { btnImovelClick(); });
    // activated fires on a user's choice but not on setCurrentText, so showing a document in
    // DetalhesPainel does not put it into edit.
    connect(u.cboRepasseOpcao, &QComboBox::activated, this, [this] {
        acao([this] {
            // An edit or insert already under way is kept; only a browsing document has to enter
            // edit before setValue.
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("REPASSEOPCAO"), m_ui->cboRepasseOpcao->currentText());
        });
    });
    connect(u.dbGradeEventos, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { m_eventos->ValorColunaRegra(); }); });
    connect(u.DbGridProprietario, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { repasseProprietarioEscolhido(); }); });
    connect(u.lblReajustar, &QLabel::linkActivated, this, [this] { acao([this] { lblReajustarClick(); }); });
    // With no document open this applies the layout without a contract. AbrirParcelamento calls it
    // again once rows are loaded, because columns that do not exist yet are skipped.
    GridExibeOcultaColunas();
}

// Answers the grid for one cell and one display role; an empty QVariant leaves the default look.
// The OK column is decided first, so its cell keeps the mark's appearance even on a row painted
// for readjustment.
QVariant TfrmContaReceber::aparencia(int linha, const QString &campo, int papel) const
{
    // The view may still ask for a row the data set no longer has, so the index is checked before
    // valueAt.
    if (!m_det.isActive() || linha >= m_det.recordCount())
        return {};
    if (campo == QLatin1String("OK"))
        return GradeMarcacao::Aparencia(m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("OK"))), papel);
    if (papel == Qt::BackgroundRole && m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("REAJUSTAR"))).toString() == Sim)
        return CorReajustar;
    return {};
}

// The click is handled on the row first; the readjustment panel, the totals and the shown values
// follow, so they are worked out from the row as the click left it.
void TfrmContaReceber::gradeClique(const QModelIndex &celula)
{
    if (!m_det.isActive() || m_det.isEmpty())
        return;
    const QString campo = m_ui->DbGridCtaReceber->campoDaColuna(celula.column());
    GradeParcelas::Clique(*m_ui->DbGridCtaReceber, m_det, campo);
    PainelReajusteExibir(m_det, *m_ui->DbGridCtaReceber, 10, *m_ui->painelReajustar);
    ContaReceberPagar.CalculaConta(true);
    valoresMostrados();
    // The ID cell shows the encrypted ID as the receipt's authentication. A click on another
    // column clears the tooltip, otherwise the code of an earlier row would stay on the grid.
    if (campo == QLatin1String("ID")) {
        const QString codigo = m_sm.Configuracao().CriptografarTexto(m_det.value(QStringLiteral("ID")).toString());
        m_ui->DbGridCtaReceber->setToolTip(QStringLiteral("Autenticação do Recibo: \n") + codigo);
        QToolTip::showText(QCursor::pos(), m_ui->DbGridCtaReceber->toolTip(), m_ui->DbGridCtaReceber);
    } else {
        m_ui->DbGridCtaReceber->setToolTip({});
        QToolTip::hideText();
    }
}

bool TfrmContaReceber::gradeTecla(QKeyEvent *tecla)
{
    // Key: the column the cursor is on; value: the field to be emptied. They differ for the
    // account, whose column is a lookup, so the stored key CONTACORRENTE_ID is named instead.
    static const QHash<QString, QString> anulaveis{{QStringLiteral("DATARECTO"), QStringLiteral("DATARECTO")},
                                                   {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                   {QStringLiteral("LOOKUPCONTACORRENTE"), QStringLiteral("CONTACORRENTE_ID")},
                                                   {QStringLiteral("DATARECTOEFETIVO"), QStringLiteral("DATARECTOEFETIVO")}};
    return GradeParcelas::Tecla(*m_ui->DbGridCtaReceber, m_det, *tecla, anulaveis);
}

bool TfrmContaReceber::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_ui->DbGridCtaReceber) {
            // The answer comes out through a captured variable because acao takes work that
            // returns nothing. It stays false unless gradeTecla reports the key as used, and then
            // the grid handles the key itself.
            bool consumida = false;
            acao([&] { consumida = gradeTecla(tecla); });
            return consumida;
        }
        // Returning true ends the event here, so Ctrl+Delete never reaches the owners' grid.
        if (objeto == m_ui->DbGridProprietario && tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    } else if (evento->type() == QEvent::KeyRelease && objeto == m_ui->DbGridCtaReceber) {
        // Done on release because the press has by then moved the current row, and the totals must
        // be those of the new one.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        acao([this, tecla] {
            // Up and Down pass both tests and refresh totals and panel; Tab refreshes the totals
            // alone, the page keys the panel alone.
            if ((tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Up) && m_det.isActive() && !m_det.isEmpty()) {
                ContaReceberPagar.CalculaConta(true);
                valoresMostrados();
            }
            if (tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown || tecla == Qt::Key_Up || tecla == Qt::Key_Down)
                PainelReajusteExibir(m_det, *m_ui->DbGridCtaReceber, 10, *m_ui->painelReajustar);
        });
    } else if (evento->type() == QEvent::FocusOut && objeto == m_ui->DbGridProprietario) {
        // The panel lives only while its grid has the focus, which is why
        // menuAbrirEditarRepasseClick focuses the grid right after showing it.
        m_ui->pnRepasseProprietario->hide();
    }
    return FormularioLancamento::eventFilter(objeto, evento);
}

// Chooses among three layouts: rental, sale, or no contract, with the rental winning if both keys
// are filled. Each branch sets all nine optional columns (10 to 14 and 17 to 20), shown or hidden,
// so nothing remains from the previous document's layout. A new optional column has to be added to
// all three.
void TfrmContaReceber::GridExibeOcultaColunas()
{
    DataGrid &grade = *m_ui->DbGridCtaReceber;
    // The numbers are positions in Colunas, not in the grid: 10 is MULTA, 17 is PERIODOINICIO. The
    // grid column is then found by field name, and a field without a column is skipped.
    const auto mostrar = [&](std::initializer_list<int> indices, bool visivel) {
        for (const int i : indices)
            if (const int coluna = grade.colunaDoCampo(Colunas[i]); coluna >= 0)
                grade.setColumnHidden(coluna, !visivel);
    };
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // With no settings row the answer is false, so the instalment value of a contract is locked by
    // default.
    const auto ajuste = [&](const char *campo) {
        return !configuracoes.isEmpty() && configuracoes.value(QString::fromLatin1(campo)).toString() == Sim;
    };
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    const bool locacao = documentoAberto() && !m_doc.isNull(QStringLiteral("LOCACAO_ID"));
    const bool venda = documentoAberto() && !m_doc.isNull(QStringLiteral("VENDA_ID"));
    if (locacao) {
        // The permission is negated: "Sim" gives read-only false and the value can be typed;
        // anything else locks it.
        grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), !ajuste("PERMITIRALTERARVALORLOCACAO"));
        mostrar({10, 11, 12, 17, 18}, true);
        mostrar({13, 14, 19, 20}, false);
    } else if (venda) {
        grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), !ajuste("PERMITIRALTERARVALORVENDA"));
        const bool financiamento = m_doc.value(QStringLiteral("TIPORECEITA")).toString() == QLatin1String("FINANCIAMENTO");
        mostrar({10, 11, 12, 13, 14}, true);
        mostrar({17, 18}, false);
        // Amortization and financing interest appear for a sale only when its TIPORECEITA is
        // exactly FINANCIAMENTO.
        mostrar({19, 20}, financiamento);
    } else {
        // Set explicitly, since the lock of a rental or sale shown earlier would otherwise remain
        // on the column.
        grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), false);
        mostrar({10, 11, 12}, true);
        mostrar({13, 14, 17, 18, 19, 20}, false);
    }
}

void TfrmContaReceber::menuParcelasExibir(const QPoint &ponto)
{
    const bool aberto = m_det.isActive() && !m_det.isEmpty();
    // Strictly before today: an instalment due today is not yet overdue, so the new-date slip is
    // not offered for it. Testing aberto first avoids reading a closed or empty set.
    const bool vencida = aberto && m_det.value(QStringLiteral("VENCIMENTO")).toDate() < Clock::today();
    QMenu menu(this);
    // Each entry's work is wrapped in acao, like the buttons' clicks. The captured references stay
    // valid because exec below does not return until the menu closes.
    const auto item = [&](const QString &texto, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    // The three flags are preview, booklet and new date, in the order of menuBoletoClick; at most
    // one is true in the entries here.
    item(QStringLiteral("Visualizar Boleto"), [this] { menuBoletoClick(true, false, false); });
    item(QStringLiteral("Visualizar Recibo"), [this] { menuReciboClick(true); });
    item(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"), [this] { menuBoletoClick(false, false, true); }, vencida);
    item(QStringLiteral("Imprimir Boleto"), [this] { menuBoletoClick(false, false, false); });
    item(QStringLiteral("Imprimir Recibo"), [this] { menuReciboClick(false); });
    item(QStringLiteral("Imprimir Repasse"), [this] { menuRepasseClick(); });
    item(QStringLiteral("Imprimir Carnê de Boletos"), [this] { menuBoletoClick(false, true, false); });
    item(QStringLiteral("Abrir / Editar Repasse"), [this] { menuAbrirEditarRepasseClick(); });
    menu.addSeparator();
    // Replication is hidden while the cursor is on the instalment number, the column
    // GridExibeOcultaColunas keeps read-only.
    item(QStringLiteral("Replicar Lançamento"), [this] { menuReplicarLancamentoClick(); },
         m_ui->DbGridCtaReceber->campoAtual() != QLatin1String("PARCELA"));
    item(QStringLiteral("Estornar Recebimento"), [this] { menuEstornarClick(); });
    item(QStringLiteral("Isentar de Juros, Multa, Atual. Monetária"), [this] { menuIsentarAtrasoClick(); });
    menu.exec(m_ui->DbGridCtaReceber->viewport()->mapToGlobal(ponto));
}

void TfrmContaReceber::menuIsentarAtrasoClick()
{
    if (!m_det.isActive())
        throw SilentAbort();
    // If the row is already being edited, the values typed so far are kept and posted together
    // with the exemption.
    if (m_det.state() == ClientDataSet::State::Browse)
        m_det.edit();
    // The charges become a zero amount, not null. The post must come before CalculaConta so that
    // the total is taken from the exempted row.
    for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
        m_det.setValue(QString::fromLatin1(campo), QVariant::fromValue(Currency()));
    m_det.post();
    ContaReceberPagar.CalculaConta(true);
}

void TfrmContaReceber::lblReajustarClick()
{
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        return;
    // The order matters: open the rentals form, move its data set to this contract, then ask the
    // form to redraw its panel, which shows the row then current. If that set is not open, the
    // move is skipped.
    Formularios::Abrir(QStringLiteral("TfrmAdministracaoLocacao"));
    ClientDataSet &locacoes = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacao"));
    if (locacoes.isActive())
        locacoes.locate(QStringLiteral("LOCACAO_ID"), {m_doc.value(QStringLiteral("LOCACAO_ID"))});
    FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoLocacao.ExibirDadosPainel"));
}

void TfrmContaReceber::BoletoNumeroProteger()
{
    // While a save is running the guard does nothing, so it cannot interrupt the save or move the
    // focus.
    if (m_gravando)
        return;
    // The guard learns whether the cursor is on the slip number's column and receives the work
    // that returns the focus to the grid, which is left alone while the grid is not visible.
    ContaReceberServicos::BoletoNumeroProteger(m_det, m_ui->DbGridCtaReceber->campoAtual() == QLatin1String("DOCUMENTOPARCELA"), [this] {
        if (m_ui->DbGridCtaReceber->isVisible())
            m_ui->DbGridCtaReceber->setFocus();
    });
}
