// The payable editor's controls wired, its instalment grid (clicks, keys, colours, the columns a
// contract shows, the order) and the grid's pop-up menu: replication, reversal and the ordering.
#include "client/finance/pagar/ContaPagar.h"

#include "ui_ContaPagar.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/GradeParcelas.h"
#include "client/finance/PagamentoRegras.h"
#include "client/finance/pagar/ContaPagarEventos.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/GradeMarcacao.h"

#include <QKeyEvent>
#include <QMenu>

namespace {

const QString Sim = QStringLiteral("Sim");
// Released payouts; even instalments while ordered by number.
const QColor CorLiberado(0, 0, 128);
const QColor CorPar(0, 128, 128);

} // namespace

// What the shared editor does not wire: the property an owner's payable is charged for, the
// reports, the payout search and the CPMF discount.
void TfrmContaPagar::ligarControles()
{
    Ui::TfrmContaPagar &u = *m_ui;
    u.ImageInformacao->setToolTip(QStringLiteral("\r\nEsta opção foi criada, para administrar cobranças \r\nde imóveis não locados.\r\n\r\n"
                                                 "Por exemplo: condomínio, IPTU, etc."));
    // Thirty seconds, in milliseconds, to give time to read this long text.
    u.ImageInformacao->setToolTipDuration(30000);
    // linkActivated fires only for a link inside the label's text, so the address has to be shown
    // as rich text for lblImovelClick to be reached.
    u.lblImovelEndereco->setTextFormat(Qt::RichText);
    u.pnlImovel->hide();

    botao(u.btnImprimir, [this] { btnImprimirClick(); });
    botao(u.btnPesquisaFinanceira, [this] { btnPesquisaFinanceiraClick(); });
    botao(u.btnDescontarCPMF, [this] { btnDescontarCPMFClick(); });
    botao(u.btnImovelPesquisar, [this] { btnImovelPesquisarClick(); });
    botao(u.btnImovelRemover, [this] { btnImovelRemoverClick(); });
    // Enter in the property field runs the same search as the button, also through acao.
    connect(u.txtImovel, &QLineEdit::returnPressed, this, [this] { acao([this] { btnImovelPesquisarClick(); }); });
    connect(u.lblImovelEndereco, &QLabel::linkActivated, this, [this] { acao([this] { lblImovelClick(); }); });
    ExibeOcultaColunas();
}

// Reads the asked row by index with valueAt, so painting does not move the data set off the
// instalment the user stands on.
QVariant TfrmContaPagar::aparencia(int linha, const QString &campo, int papel) const
{
    // The grid can ask for a cell while the instalments are closed, as happens during the
    // reordering below; such a cell gets no special look.
    if (!m_det.isActive() || linha >= m_det.recordCount())
        return {};
    // Only the non-colour roles of the OK column are answered here. Its colours fall through to
    // the row rule, so the cell is painted like the rest of its line.
    if (campo == QLatin1String("OK") && papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
        return GradeMarcacao::Aparencia(m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("OK"))), papel);
    if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
        return {};
    const bool liberado = m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("REPASSELIBERADO"))).toString() == Sim;
    // Parity matters only while ordered by number. A released instalment 4 takes CorLiberado in
    // either order; an unreleased 4 takes CorPar when ordered by number and the grid's own colours
    // otherwise; an unreleased 3 always keeps the grid's own.
    const bool par = m_ordenarPagamentos && m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("PARCELA"))).toInt() % 2 == 0;
    if (!liberado && !par)
        return {};
    if (papel == Qt::ForegroundRole)
        return QColor(Qt::white);
    return liberado ? CorLiberado : CorPar;
}

void TfrmContaPagar::gradeClique(const QModelIndex &celula)
{
    if (!parcelaAberta())
        return;
    // The clicked column is passed as its field name, so the click rule does not depend on column
    // positions. The totals are recalculated next and the panel refreshed last, after any change
    // the click made.
    GradeParcelas::Clique(*m_ui->DbGridCtaPagar, m_det, m_ui->DbGridCtaPagar->campoDaColuna(celula.column()));
    ContaReceberPagar.CalculaConta(true);
    ExibirDadosPainel();
}

// Handles the instalment grid's keys in two halves: the press may change the row's data before the
// grid sees the key, and the release refreshes the totals once the grid has moved.
bool TfrmContaPagar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_ui->DbGridCtaPagar) {
            // Maps a grid column to the data set field behind it. The account column shows a
            // lookup, so its entry names CONTACORRENTE_ID, the field that holds the value.
            static const QHash<QString, QString> anulaveis{{QStringLiteral("DATAPAGTO"), QStringLiteral("DATAPAGTO")},
                                                           {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                           {QStringLiteral("LookupContaCorrente"), QStringLiteral("CONTACORRENTE_ID")}};
            bool consumida = false;
            acao([&] { consumida = GradeParcelas::Tecla(*m_ui->DbGridCtaPagar, m_det, *tecla, anulaveis); });
            // True stops the key from reaching the grid. Either way the shared editor's filter is
            // not called for a press on this grid.
            return consumida;
        }
    } else if (evento->type() == QEvent::KeyRelease && objeto == m_ui->DbGridCtaPagar) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        acao([this, tecla] {
            // Down, Up and Tab may have changed the current row by the time they are released, so
            // the totals and panel are brought to it here. Other keys skip this, and the release
            // still goes on to the shared editor's filter.
            if ((tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Up) && parcelaAberta()) {
                ContaReceberPagar.CalculaConta(true);
                ExibirDadosPainel();
            }
        });
    }
    return FormularioLancamento::eventFilter(objeto, evento);
}

void TfrmContaPagar::ExibeOcultaColunas()
{
    DataGrid &grade = *m_ui->DbGridCtaPagar;
    // The rule depends on both the document and the settings, so this has to run again whenever
    // either changes.
    const PagamentoRegras::Colunas regra = PagamentoRegras::ColunasRegra(m_doc, m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")));
    const auto mostrar = [&](std::initializer_list<const char *> campos, bool visivel) {
        for (const char *campo : campos)
            if (const int coluna = grade.colunaDoCampo(QString::fromLatin1(campo)); coluna >= 0)
                grade.setColumnHidden(coluna, !visivel);
    };
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    // PARCELA is locked in every case, whereas the instalment value follows the rule for the
    // current document.
    grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), !regra.valorEditavel);
    mostrar({"MULTA", "JUROS", "ATUALIZACAOMONETARIA"}, regra.encargos);
    mostrar({"CPMF"}, regra.cpmf);
    mostrar({"DESPESAOUTRA", "RETENCAOHONORARIO"}, regra.despesas);
}

void TfrmContaPagar::menuParcelasExibir(const QPoint &ponto)
{
    // The menu is local: exec() blocks until it is closed, and the menu and its items are
    // destroyed on return. It is therefore rebuilt at each opening, with visibility and check mark
    // taken from the current state.
    QMenu menu(this);
    const auto item = [&](const QString &texto, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    item(QStringLiteral("Imprimir Repasse"), [this] { menuRepasseClick(); });
    item(QStringLiteral("Imprimir Cheque"), [this] { menuChequeClick(); });
    item(QStringLiteral("Imprimir Recibo"), [this] { menuReciboClick(); });
    menu.addSeparator();
    // Left out while the cursor is in PARCELA, the column that holds each instalment's own number.
    item(QStringLiteral("Replicar Lançamento"), [this] { menuReplicarLancamentoClick(); },
         m_ui->DbGridCtaPagar->campoAtual() != QLatin1String("PARCELA"));
    QAction *ordenar = item(QStringLiteral("Ordenar Pagamentos"), [this] { menuOrdenarPagamentosClick(); });
    ordenar->setCheckable(true);
    // The mark only displays the current order. The change itself is made by
    // menuOrdenarPagamentosClick, which flips m_ordenarPagamentos and does not read the action's
    // state.
    ordenar->setChecked(m_ordenarPagamentos);
    item(QStringLiteral("Estornar Pagamento"), [this] { menuEstornarClick(); });
    // The point is mapped from the grid's viewport, not from the whole grid, whose headers would
    // shift the menu.
    menu.exec(m_ui->DbGridCtaPagar->viewport()->mapToGlobal(ponto));
}

// Toggles between the order by instalment number (even ones painted) and the order by due date.
void TfrmContaPagar::menuOrdenarPagamentosClick()
{
    if (!m_det.isActive())
        throw SilentAbort();
    // Closed before the order changes, because the new SQL takes effect only when the data set is
    // opened again. The flag flipped next also drives the even-row colour in aparencia.
    m_det.close();
    m_ordenarPagamentos = !m_ordenarPagamentos;
    TMelroSqlConstrutor &construtor = m_modulos.DMF().construtor(QStringLiteral("dspCtaPagarDet"));
    const QString ordem = m_ordenarPagamentos ? QStringLiteral("ORDER BY parcela") : QStringLiteral("ORDER BY vencimento");
    // Both dialects get the same clause, and each list is replaced whole, so repeated toggles do
    // not pile up ORDER BY lines. Turning the flag on gives "ORDER BY parcela", turning it off
    // "ORDER BY vencimento".
    for (QStringList *lista : {&construtor.OrderBy_Firebird(), &construtor.OrderBy_MySQL()})
        *lista = QStringList{ordem};
    // Only the SQL of the connected server is rebuilt; any server name other than MySQL takes the
    // Firebird path.
    if (m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(-1);
    else
        construtor.SQLAtribuir_Firebird(-1);
    // Set before open(), so the reopened list holds the instalments of the document still current
    // in m_doc. The panel is refreshed afterwards because reopening may leave another instalment
    // current.
    m_det.setParam(QStringLiteral("CONTAPAGAR_ID"), m_doc.value(QStringLiteral("ID")).toInt());
    m_det.open();
    ExibirDadosPainel();
}

void TfrmContaPagar::btnDescontarCPMFClick()
{
    // The permission check, the refusal of a paid instalment and the recalculation all happen
    // inside this call.
    m_eventos->CpmfDescontar();
}
