/*
 * Runs the panel on which the rows of a sale's custom financing tables, or of its instalment plan,
 * are entered, together with the formatted description of the payment terms. Ligar has to come
 * before the editor is used, since it supplies the binder and the refresh callback; UsoDefinir
 * then selects which of the two jobs the shared fields do. A field that is left sends its value to
 * the current row, a rule of TabelasPersonalizadas derives the others, and the labels and the
 * screen are refreshed. Adding or changing a row opens the editor, and confirming or cancelling
 * closes it. The description lives apart from the rows, in a field of the sale itself.
 */
#include "client/sales/VendaPainelTabelas.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/ParcelamentoDescricao.h"
#include "client/sales/financiamento/TabelasPersonalizadas.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_VendaTabelas.h"

#include <QHeaderView>

namespace {

// Field of the sale holding the description. DescricaoGuardar writes it as RTF, while Recarregar
// also accepts plain text.
const QString Descricao = QStringLiteral("PARCELAMENTODESCRICAO");

} // namespace

// Sets up what needs neither binder nor data. The editor's fields are connected later, in Ligar.
VendaPainelTabelas::VendaPainelTabelas(VendaContexto &contexto, TabelasPersonalizadas &tabelas, QWidget *parent)
    : QWidget(parent), m_c(contexto), m_tabelas(tabelas), m_ui(std::make_unique<Ui::VendaPainelTabelas>())
{
    m_ui->setupUi(this);
    m_ui->ckbBaseCalculo->addItems(ModosVenda::BasesCalculo());
    m_ui->cbIntervalo->addItems(ModosVenda::Intervalos());
    m_ui->pnEditarParcelamento->hide();
    m_ui->pnDescricao->hide();
    // The grid only displays and selects rows; changes go through the editor, where the
    // calculation rules run.
    m_ui->grdParcelamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdParcelamento->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->grdParcelamento->horizontalHeader()->setStretchLastSection(true);

    ActionGuard::connect(m_ui->btnTabelaIncluir, [this] { Incluir(); });
    ActionGuard::connect(m_ui->btnTabelaAlterar, [this] { Alterar(); });
    ActionGuard::connect(m_ui->btnTabelaRemover, [this] { Remover(); });
    ActionGuard::connect(m_ui->btnTabelaOk, [this] { Confirmar(); });
    ActionGuard::connect(m_ui->btnTabelaCancelar, [this] { Cancelar(); });
    ActionGuard::connect(m_ui->btnDescricaoExibir, [this] { DescricaoExibir(); });
    ActionGuard::connect(m_ui->btnDescricaoGerar, [this] { DescricaoGerar(); });
    ActionGuard::connect(m_ui->btnDescricaoFechar, [this] {
        // The text is offered for storing before the panel disappears.
        DescricaoGuardar();
        m_ui->pnDescricao->hide();
    });
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_ui->btnNegrito), static_cast<QAbstractButton *>(m_ui->btnItalico),
                               static_cast<QAbstractButton *>(m_ui->btnSublinhado)})
        connect(b, &QAbstractButton::clicked, this, [this] { estiloAplicar(); });
    // Moving the cursor updates the style buttons. This cannot loop back into estiloAplicar,
    // because setChecked does not emit clicked.
    connect(m_ui->txtParcelamentoDescricao, &QTextEdit::currentCharFormatChanged, this, [this] { estiloMostrar(); });
}

VendaPainelTabelas::~VendaPainelTabelas() = default;

// Only the address of the binder is kept, so it must outlive the use of this panel. Calling this
// twice would connect each field twice and run its rule twice.
void VendaPainelTabelas::Ligar(DataBinder &binder, std::function<void()> atualizar)
{
    m_binder = &binder;
    m_atualizar = std::move(atualizar);
    m_ui->grdParcelamento->setDataSet(m_c.parcelamentos);
    // Amount, rate and number of instalments lead to the same calculation in financing use. The
    // plan has its own rule for amount and number, and its rate triggers none.
    aoSair(m_ui->txtPersonalizadoValorFinanciado, [this] {
        if (m_uso == Uso::Financiamento)
            m_tabelas.ValorFinanciadoSair();
        else
            m_tabelas.PlanoValorSair();
    });
    aoSair(m_ui->txtTaxaTabela, [this] {
        if (m_uso == Uso::Financiamento)
            m_tabelas.ValorFinanciadoSair();
    });
    aoSair(m_ui->txtQuantidadeParcela, [this] {
        if (m_uso == Uso::Financiamento)
            m_tabelas.ValorFinanciadoSair();
        else
            m_tabelas.PlanoValorSair();
    });
    // Here the calculation starts from the instalment instead of the financed amount, so each use
    // calls a different rule from the one for the fields above.
    aoSair(m_ui->txtValorParcela, [this] {
        if (m_uso == Uso::Financiamento)
            m_tabelas.ValorParcelaSair();
        else
            m_tabelas.ValorFinanciadoCalcular();
    });
    connect(m_ui->ckbBaseCalculo, &QComboBox::activated, this, [this] {
        ActionGuard::run([this] {
            m_binder->enviar(m_ui->ckbBaseCalculo);
            // The chosen base is applied to the row before the amounts are worked out, since they
            // are to follow the new base. In plan use only the base is applied.
            m_tabelas.BaseAplicar();
            if (m_uso == Uso::Financiamento)
                m_tabelas.ValorFinanciadoSair();
            BaseRegrasAplicar();
            m_atualizar();
        });
    });
    // The list shows texts while the row stores a number of months, so the value is converted here
    // rather than sent by the binder. BaseRegrasAplicar makes the opposite conversion when it
    // shows a row.
    connect(m_ui->cbIntervalo, &QComboBox::activated, this, [this](int) {
        ActionGuard::run([this] {
            ClientDataSet &t = m_c.Parcelamentos();
            // The row has to be in edit before a value can be set in it.
            RegistroEditar(t);
            t.setValue(QStringLiteral("INTERVALOPARCELA"), ModosVenda::IntervaloMeses(m_ui->cbIntervalo->currentText()));
        });
    });
    // A preset plan's name, picked or typed.
    connect(m_ui->cbNomeTabela, &QComboBox::activated, this, [this] {
        ActionGuard::run([this] {
            // The plan may bring another calculation base with it, so labels and locks are set
            // again afterwards.
            m_tabelas.PlanoEscolher(m_ui->cbNomeTabela->currentText());
            BaseRegrasAplicar();
            m_atualizar();
        });
    });
}

// Wraps a rule for leaving a field: the value reaches the row first, because the rules read from
// there and not from the widget. Signals arriving while the editor is hidden are ignored, as no
// row is being edited then.
void VendaPainelTabelas::aoSair(QLineEdit *campo, std::function<void()> regra)
{
    connect(campo, &QLineEdit::editingFinished, this, [this, campo, regra] {
        if (!m_ui->pnEditarParcelamento->isVisible())
            return;
        ActionGuard::run([&] {
            m_binder->enviar(campo);
            regra();
        });
        BaseRegrasAplicar();
        m_atualizar();
    });
}

// The use decides which rules the fields, Incluir and Confirmar call. The balance is shown again
// at the end because that step also hides or shows the total's column in the grid.
void VendaPainelTabelas::UsoDefinir(Uso uso)
{
    m_uso = uso;
    // The plan's editor leaves the total alone: it is not shown there.
    m_ui->lblValorTotalTabela->setVisible(uso == Uso::Financiamento);
    m_ui->txtValorTotalTabela->setVisible(uso == Uso::Financiamento);
    saldoMostrar();
}

// While the editor is open the grid and its buttons are disabled, so the selection cannot move
// away from the row being edited. The dataset must already be in edit or insert when this opens,
// and posted or cancelled when it closes; this method changes only the screen.
void VendaPainelTabelas::editorMostrar(bool mostrar)
{
    m_ui->pnEditarParcelamento->setVisible(mostrar);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->btnTabelaIncluir), static_cast<QWidget *>(m_ui->btnTabelaAlterar),
                       static_cast<QWidget *>(m_ui->btnTabelaRemover), static_cast<QWidget *>(m_ui->grdParcelamento)})
        w->setEnabled(!mostrar);
    if (mostrar) {
        m_ui->cbNomeTabela->clear();
        // The preset plans are optional: with no dataset, a closed one or one lacking DESCRICAO
        // the list stays empty, and the table's name is still set below.
        if (ClientDataSet *planos = m_c.planos; planos && planos->isActive() && planos->fieldIndex(QStringLiteral("DESCRICAO")) >= 0)
            for (int r = 0; r < planos->recordCount(); ++r)
                m_ui->cbNomeTabela->addItem(planos->valueAt(r, planos->fieldIndex(QStringLiteral("DESCRICAO"))).toString());
        // Set after the list is filled, because a combo box selects the first item added to it and
        // would otherwise show that plan's name instead of the row's.
        m_ui->cbNomeTabela->setCurrentText(m_c.Parcelamentos().value(QStringLiteral("NOMETABELA")).toString());
        BaseRegrasAplicar();
        m_atualizar();
        m_ui->cbNomeTabela->setFocus();
    } else {
        m_ui->txtUltimaParcela->clear();
        m_atualizar();
        saldoMostrar();
    }
}

// Fits the editor to the calculation base of the current row: the caption of the amount, whether
// it can be typed, whether the rate is enabled and whether a last instalment is shown. It has to
// run again after anything that may change the base or the amounts.
void VendaPainelTabelas::BaseRegrasAplicar()
{
    ClientDataSet &t = m_c.Parcelamentos();
    // A row being inserted counts as present even if the dataset still reports itself empty; with
    // only the emptiness test, the first table of a sale would be treated as no row.
    const bool linha = t.isActive() && (t.state() != ClientDataSet::State::Browse || !t.isEmpty());
    const auto regras = TabelasPersonalizadas::Regras(linha ? t.value(QStringLiteral("BASECALCULOTAXA")).toString() : QString());
    m_ui->lblValorParcela->setText(regras.rotuloValor);
    m_ui->lblUltimaParcela->setVisible(regras.ultimaParcelaVisivel);
    m_ui->txtUltimaParcela->setVisible(regras.ultimaParcelaVisivel);
    m_ui->txtValorParcela->setReadOnly(regras.valorSomenteLeitura);
    m_ui->txtTaxaTabela->setEnabled(regras.taxaHabilitada);
    m_ui->txtUltimaParcela->setText(m_tabelas.UltimaParcelaTexto());
    // Without a row the interval keeps its last choice rather than being derived from a missing
    // value.
    if (linha)
        m_ui->cbIntervalo->setCurrentText(ModosVenda::IntervaloTexto(t.value(QStringLiteral("INTERVALOPARCELA")).toInt()));
    saldoMostrar();
}

void VendaPainelTabelas::saldoMostrar()
{
    // The grid's columns come back whenever its rows are read again: the plan's total is hidden each time.
    if (const int coluna = m_ui->grdParcelamento->colunaDoCampo(QStringLiteral("VALORTOTALFINANCIADO")); coluna >= 0)
        m_ui->grdParcelamento->setColumnHidden(coluna, m_uso == Uso::Parcelamento);
    ClientDataSet &venda = m_c.Venda();
    // The same test as for the table row: a sale being inserted already has a balance to show.
    // With no sale the label is blank instead of showing an amount.
    const bool aberta = venda.isActive() && (venda.state() != ClientDataSet::State::Browse || !venda.isEmpty());
    m_ui->lblSaldoTabelasValor->setText(aberta ? CampoDinheiro(venda, QStringLiteral("SALDOPAGAR")).toBrText()
                                                                                : QString());
}

void VendaPainelTabelas::Incluir()
{
    // The proposed table (the balance left, one instalment) gets its amount at once: accepted as
    // proposed, it would otherwise be stored without one.
    if (m_uso == Uso::Financiamento) {
        m_tabelas.Incluir();
        m_tabelas.ValorFinanciadoSair();
    } else {
        m_tabelas.ParcelamentoIncluir();
        m_tabelas.PlanoValorSair();
    }
    // The editor stays closed in just one case, the plan of a transfer. A financing table opens it
    // with or without a transfer, and so does a plan without one.
    if (m_uso == Uso::Financiamento || !m_c.Transferencia)
        editorMostrar(true);
}

// Starts the edit before the editor opens, because opening reads the row's name, base and
// interval.
void VendaPainelTabelas::Alterar()
{
    m_tabelas.Alterar();
    editorMostrar(true);
}

// The balance is read after the removal, so the label shows what the sale owes without that table.
void VendaPainelTabelas::Remover()
{
    m_tabelas.Remover();
    m_atualizar();
    saldoMostrar();
}

// Also called by the wizard when another financing mode is chosen with the editor open. The edit
// is dropped before the editor closes, so the refresh on closing shows the row as it was.
void VendaPainelTabelas::Cancelar()
{
    m_tabelas.Cancelar();
    editorMostrar(false);
}

void VendaPainelTabelas::Confirmar()
{
    // Values still only on the screen are sent before the row is confirmed, otherwise the rules
    // would check and store the older ones.
    m_binder->enviarDentro(m_ui->pnEditarParcelamento);
    const auto resultado = m_uso == Uso::Financiamento ? m_tabelas.Confirmar() : m_tabelas.TabelaFinanciamentoInserir();
    // The editor closes whatever the result was; the result only decides whether the question
    // about the description follows.
    editorMostrar(false);
    // The description is worth writing only when the row was stored and SaldoFinanciado agrees, so
    // with tables still to be added the user is not asked after each one.
    if (resultado != TabelasPersonalizadas::Resultado::Gravada || !m_tabelas.SaldoFinanciado())
        return;
    // The plan of a transfer keeps its description without a question.
    if (m_uso == Uso::Parcelamento && m_c.Transferencia)
        return;
    // Only Yes replaces the text; No and Cancel both leave the existing description, and the table
    // just stored stays stored.
    if (MensagemSimNaoCancelar(QStringLiteral("Os valores do parcelamento foram alterados.\rDeseja que a descrição seja gerada novamente?"),
                               PromptIcon::Information)
        == PromptButton::Yes) {
        m_ui->pnDescricao->show();
        DescricaoGerar();
    }
}

// Toggles the panel without touching the text or its modified mark.
void VendaPainelTabelas::DescricaoExibir()
{
    m_ui->pnDescricao->setVisible(!m_ui->pnDescricao->isVisible());
}

// The text is built anew from the sale's current data and replaces whatever the editor held,
// including wording typed by hand.
void VendaPainelTabelas::DescricaoGerar()
{
    m_ui->txtParcelamentoDescricao->clear();
    m_ui->txtParcelamentoDescricao->setPlainText(ParcelamentoDescricaoGerar(m_c).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    DescricaoGuardar();
}

// Does nothing without a sale row or when the document is unmodified, so merely opening and
// closing the description does not put the sale into edit.
void VendaPainelTabelas::DescricaoGuardar()
{
    ClientDataSet &venda = m_c.Venda();
    if (!venda.isActive() || (venda.isEmpty() && venda.state() == ClientDataSet::State::Browse)
        || !m_ui->txtParcelamentoDescricao->document()->isModified())
        return;
    RegistroEditar(venda);
    // An empty document is stored as an empty string, since its RTF form would still contain
    // markup and look like a text.
    venda.setValue(Descricao, m_ui->txtParcelamentoDescricao->document()->isEmpty() ? QString()
                                                                                      : RtfWriter::write(*m_ui->txtParcelamentoDescricao->document()));
    // With the mark cleared, a second call writes nothing until the text changes again.
    m_ui->txtParcelamentoDescricao->document()->setModified(false);
}

// Shows the sale now in the context with both panels closed. It only hides the editor and does not
// cancel a row in edit, so that has to be settled beforehand.
void VendaPainelTabelas::Recarregar()
{
    m_ui->pnEditarParcelamento->hide();
    m_ui->pnDescricao->hide();
    m_ui->txtParcelamentoDescricao->clear();
    ClientDataSet &venda = m_c.Venda();
    const QString texto = venda.isActive() && (venda.state() != ClientDataSet::State::Browse || !venda.isEmpty())
                              ? venda.value(Descricao).toString()
                              : QString();
    // Formatted and plain descriptions are both accepted; the content itself decides, as RTF
    // markup shown as plain text would be unreadable.
    if (RtfReader::isRtf(texto))
        RtfReader::read(QStringView(texto), *m_ui->txtParcelamentoDescricao->document());
    else
        m_ui->txtParcelamentoDescricao->setPlainText(texto);
    // Loading is not a change by the user; a mark left set would make the next DescricaoGuardar
    // put the sale into edit and write the same text back.
    m_ui->txtParcelamentoDescricao->document()->setModified(false);
    saldoMostrar();
}

// The grid is left out, so the rows of a locked sale can still be browsed.
void VendaPainelTabelas::Bloquear(bool bloquear)
{
    for (QWidget *w : {static_cast<QWidget *>(m_ui->btnTabelaIncluir), static_cast<QWidget *>(m_ui->btnTabelaAlterar),
                       static_cast<QWidget *>(m_ui->btnTabelaRemover), static_cast<QWidget *>(m_ui->btnDescricaoExibir)})
        w->setEnabled(!bloquear);
}

// Merging changes only weight, italic and underline, so font and size of the text remain. All
// three are applied at each click, taken from the present state of the buttons.
void VendaPainelTabelas::estiloAplicar()
{
    QTextCharFormat formato;
    formato.setFontWeight(m_ui->btnNegrito->isChecked() ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(m_ui->btnItalico->isChecked());
    formato.setFontUnderline(m_ui->btnSublinhado->isChecked());
    // On the selection, or on what is typed next when nothing is selected.
    m_ui->txtParcelamentoDescricao->mergeCurrentCharFormat(formato);
    // The click may have moved the focus to the button; giving it back lets typing go on in the
    // new style.
    m_ui->txtParcelamentoDescricao->setFocus();
}

void VendaPainelTabelas::estiloMostrar()
{
    const QTextCharFormat formato = m_ui->txtParcelamentoDescricao->currentCharFormat();
    // Any weight from Bold upwards shows the button pressed, so Black counts as bold while
    // DemiBold does not.
    m_ui->btnNegrito->setChecked(formato.fontWeight() >= QFont::Bold);
    m_ui->btnItalico->setChecked(formato.fontItalic());
    m_ui->btnSublinhado->setChecked(formato.fontUnderline());
}
