/*
 * Edits a paragraph's tab stops on a private list, m_lista, which Ler fills from the format and
 * Aplicar writes back. Qt's tab carries the position and type; the leader travels in a separate
 * format property, a list matched to the tabs by index. Each change to m_lista is followed by
 * listaMostrar, which redraws the list in the chosen unit and then copies the selected stop into
 * the position box and radio buttons. Rows of the list widget and items of m_lista share the same
 * index.
 */
#include "client/documents/ContratoTabulacao.h"

#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/ui/ActionGuard.h"
#include "ui_ContratoTabulacao.h"

#include <QKeyEvent>

namespace {

using Tabulacao::Alinhamento;
using Tabulacao::Guia;

// Barra has no counterpart among Qt's tab types and goes out as LeftTab, through the same default
// as Esquerda.
QTextOption::TabType tipo(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Centralizado: return QTextOption::CenterTab;
    case Alinhamento::Direita: return QTextOption::RightTab;
    case Alinhamento::Decimal: return QTextOption::DelimiterTab;
    default: return QTextOption::LeftTab;
    }
}

Alinhamento alinhamentoDe(QTextOption::TabType t)
{
    switch (t) {
    case QTextOption::CenterTab: return Alinhamento::Centralizado;
    case QTextOption::RightTab: return Alinhamento::Direita;
    case QTextOption::DelimiterTab: return Alinhamento::Decimal;
    default: return Alinhamento::Esquerda;
    }
}

RtfTabLeader lider(Guia g)
{
    switch (g) {
    case Guia::Pontos: return RtfTabLeader::Dots;
    case Guia::Hifens: return RtfTabLeader::Hyphens;
    case Guia::Sublinhado: return RtfTabLeader::Underline;
    case Guia::Igual: return RtfTabLeader::Equals;
    default: return RtfTabLeader::None;
    }
}

// The dialog offers fewer leaders than the format can hold, so middle dots are shown as dots and a
// thick line as an underline.
Guia guiaDe(RtfTabLeader l)
{
    switch (l) {
    case RtfTabLeader::Dots:
    case RtfTabLeader::MiddleDots: return Guia::Pontos;
    case RtfTabLeader::Hyphens: return Guia::Hifens;
    case RtfTabLeader::Underline:
    case RtfTabLeader::ThickLine: return Guia::Sublinhado;
    case RtfTabLeader::Equals: return Guia::Igual;
    default: return Guia::Nenhum;
    }
}

} // namespace

TfrmContratoTabulacao::TfrmContratoTabulacao(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmContratoTabulacao>())
{
    m_ui->setupUi(this);
    for (const Tabulacao::Unidade &u : Tabulacao::Unidades())
        m_ui->cbUnidade->addItem(u.Nome);
    // Chosen before the signals are connected, so filling the units does not trigger a redraw.
    m_ui->cbUnidade->setCurrentText(QStringLiteral("Centímetros"));
    // A change of unit only rewrites the texts from the stored positions and keeps the selected
    // row; the stops themselves do not move.
    connect(m_ui->cbUnidade, &QComboBox::currentIndexChanged, this, [this] { listaMostrar(m_ui->lstTabulacoes->currentRow()); });
    connect(m_ui->edtPosicao, &QLineEdit::textChanged, this, [this] { botoesAtualizar(); });
    connect(m_ui->lstTabulacoes, &QListWidget::currentRowChanged, this, [this] { selecionadoMostrar(); });
    // Guarded because a text that is not a position raises an error, which must not escape into
    // Qt's signal delivery.
    connect(m_ui->btnNovo, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { NovoClick(); }); });
    connect(m_ui->btnExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(m_ui->btnExcluirTudo, &QPushButton::clicked, this, [this] { ExcluirTudoClick(); });
    // A bar stop takes no leader: the choice is disabled here, and Aplicar writes None for it.
    connect(m_ui->rbTabBarra, &QRadioButton::toggled, m_ui->gbPreenchimento, &QWidget::setDisabled);
    connect(m_ui->btnBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_ui->edtPosicao->installEventFilter(this);
    botoesAtualizar();
}

TfrmContratoTabulacao::~TfrmContratoTabulacao() = default;

void TfrmContratoTabulacao::Ler(const QTextBlockFormat &formato)
{
    const QList<QTextOption::Tab> tabs = formato.tabPositions();
    const QVariantList lideres = formato.property(RtfTabLeadersProperty).toList();
    QList<Tabulacao::TTabObj> itens;
    // The leader list may be shorter than the tabs or absent; value() then gives None. Three tabs
    // with the single leader Dots read as Pontos, Nenhum, Nenhum.
    for (int i = 0; i < tabs.size(); ++i)
        itens.append({int(std::lround(tabs[i].position)), alinhamentoDe(tabs[i].type),
                      guiaDe(RtfTabLeader(lideres.value(i, int(RtfTabLeader::None)).toInt()))});
    m_lista.Definir(itens);
    listaMostrar(m_lista.Itens().isEmpty() ? -1 : 0);
    // With no stop to select, selecionadoMostrar leaves the controls alone, so what an earlier
    // paragraph left in them is reset here.
    if (m_lista.Itens().isEmpty()) {
        m_ui->edtPosicao->clear();
        m_ui->rbGuia1->setChecked(true);
        m_ui->rbTabEsquerda->setChecked(true);
    }
}

QTextBlockFormat TfrmContratoTabulacao::Aplicar(QTextBlockFormat formato) const
{
    QList<QTextOption::Tab> tabs;
    QVariantList lideres;
    for (const Tabulacao::TTabObj &t : m_lista.Itens()) {
        // A decimal stop aligns on the comma, the Brazilian decimal sign: "1450,50" and "9,5" line
        // up at their commas.
        tabs.append(QTextOption::Tab(t.Posicao, tipo(t.Alinhamento),
                                     t.Alinhamento == Alinhamento::Decimal ? QChar(QLatin1Char(',')) : QChar()));
        // One leader is added for each tab, None included, because Ler pairs the two lists by
        // index and a skipped entry would shift those after it.
        lideres.append(int(t.Alinhamento == Alinhamento::Barra ? RtfTabLeader::None : lider(t.Guia)));
    }
    formato.setTabPositions(tabs);
    // Without tabs the property is removed, so no leaders stay behind for stops that are gone.
    if (tabs.isEmpty())
        formato.clearProperty(RtfTabLeadersProperty);
    else
        formato.setProperty(RtfTabLeadersProperty, lideres);
    return formato;
}

Alinhamento TfrmContratoTabulacao::alinhamento() const
{
    return m_ui->rbTabCentralizado->isChecked() ? Alinhamento::Centralizado
           : m_ui->rbTabDireita->isChecked()    ? Alinhamento::Direita
           : m_ui->rbTabDecimal->isChecked()    ? Alinhamento::Decimal
           : m_ui->rbTabBarra->isChecked()      ? Alinhamento::Barra
                                                : Alinhamento::Esquerda;
}

Guia TfrmContratoTabulacao::guia() const
{
    return m_ui->rbGuia2->isChecked()   ? Guia::Pontos
           : m_ui->rbGuia3->isChecked() ? Guia::Hifens
           : m_ui->rbGuia4->isChecked() ? Guia::Sublinhado
           : m_ui->rbGuia5->isChecked() ? Guia::Igual
                                        : Guia::Nenhum;
}

void TfrmContratoTabulacao::NovoClick()
{
    // The text is read in the unit on show, and before the list is touched: a bad position throws
    // here and leaves the stops as they were. Novo returns the row to select.
    const int posicao = Tabulacao::Ler(m_ui->edtPosicao->text(), Tabulacao::UnidadePorNome(m_ui->cbUnidade->currentText()));
    listaMostrar(m_lista.Novo(posicao, alinhamento(), guia()));
}

void TfrmContratoTabulacao::ExcluirClick()
{
    listaMostrar(m_lista.Excluir(m_ui->lstTabulacoes->currentRow()));
}

void TfrmContratoTabulacao::ExcluirTudoClick()
{
    m_lista.ExcluirTudo();
    listaMostrar(-1);
}

void TfrmContratoTabulacao::listaMostrar(int selecionado)
{
    const Tabulacao::Unidade &u = Tabulacao::UnidadePorNome(m_ui->cbUnidade->currentText());
    // Clearing and refilling the list would emit currentRowChanged for passing rows and overwrite
    // the position box. Signals are held back until the final row is set, then selecionadoMostrar
    // is called once; the explicit call also covers a row number that did not change.
    QSignalBlocker bloqueio(m_ui->lstTabulacoes);
    m_ui->lstTabulacoes->clear();
    for (const Tabulacao::TTabObj &t : m_lista.Itens())
        m_ui->lstTabulacoes->addItem(Tabulacao::Exibir(t.Posicao, u));
    m_ui->lstTabulacoes->setCurrentRow(selecionado);
    bloqueio.unblock();
    selecionadoMostrar();
}

void TfrmContratoTabulacao::selecionadoMostrar()
{
    const int i = m_ui->lstTabulacoes->currentRow();
    // With no row selected the typed position and the chosen options stay; only the buttons are
    // refreshed.
    if (i < 0 || i >= m_lista.Itens().size())
        return botoesAtualizar();
    const Tabulacao::TTabObj &t = m_lista.Itens()[i];
    // Taken from the list's own text, so the box shows the position in the same unit and rounding
    // as the list.
    m_ui->edtPosicao->setText(m_ui->lstTabulacoes->item(i)->text());
    // Both arrays are indexed by the enum's numeric value, 0 to 4. Their order must follow the
    // enums', or a stop would check the wrong button.
    QRadioButton *alinhamentos[] = {m_ui->rbTabEsquerda, m_ui->rbTabCentralizado, m_ui->rbTabDireita, m_ui->rbTabDecimal, m_ui->rbTabBarra};
    QRadioButton *guias[] = {m_ui->rbGuia1, m_ui->rbGuia2, m_ui->rbGuia3, m_ui->rbGuia4, m_ui->rbGuia5};
    alinhamentos[int(t.Alinhamento)]->setChecked(true);
    guias[int(t.Guia)]->setChecked(true);
    botoesAtualizar();
}

void TfrmContratoTabulacao::botoesAtualizar()
{
    // Spaces alone count as no position.
    const bool texto = !m_ui->edtPosicao->text().trimmed().isEmpty();
    m_ui->btnNovo->setEnabled(texto);
    m_ui->btnExcluir->setEnabled(texto);
}

bool TfrmContratoTabulacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->edtPosicao && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter in the box adds the stop. The event is consumed, since it would otherwise go on to
        // the dialog and could press its default button.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            ActionGuard::run([this] { NovoClick(); });
            return true;
        }
        // Up and Down walk the list while the focus stays in the position box; with Alt held they
        // are left to the normal handling.
        if ((tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up) && !(tecla->modifiers() & Qt::AltModifier)) {
            const int atual = m_ui->lstTabulacoes->currentRow();
            const int proximo = qBound(0, atual + (tecla->key() == Qt::Key_Down ? 1 : -1), int(m_lista.Itens().size()) - 1);
            if (!m_lista.Itens().isEmpty())
                m_ui->lstTabulacoes->setCurrentRow(proximo);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
