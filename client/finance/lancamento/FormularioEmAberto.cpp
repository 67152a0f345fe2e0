/*
 * Lists the open instalments of a period and settles the ticked ones together. The constructor
 * only binds the list; Montar has to follow once the layout exists, because the other methods
 * reach the controls through m_c. Filtrar reads the period into m_lista and refreshes totals and
 * side panel, while Gravar settles, discards or aborts according to the user's answer. m_lista is
 * the finance module's own data set, so its pending changes decide whether an activation may read
 * it again.
 */
#include "client/finance/lancamento/FormularioEmAberto.h"

#include "client/finance/FormularioFinanceiro.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataGrid.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

constexpr int LarguraRecolhida = 734;
constexpr int LarguraExpandida = 926;

} // namespace

// m_lista is looked up through m_lado, not lado, which has already been moved from; this relies on
// m_lado being declared before m_lista in the class.
FormularioEmAberto::FormularioEmAberto(TSM &sm, ModulosCliente &modulos, LadoEmAberto lado, QWidget *parent)
    : JanelaContas(sm, modulos, parent), m_lado(std::move(lado)), m_lista(modulos.DMF().dataSet(m_lado.lista))
{
}

void FormularioEmAberto::Montar(const ControlesEmAberto &controles, TUtils &utilsTela,
                                std::initializer_list<std::pair<TUtils *, const char *>> outrasTelas)
{
    // Stored before ligarControles, which reads the controls from m_c.
    m_c = controles;
    TelasLigar(utilsTela, m_lado.tela, m_lista,
               {{{&UtilsContaPagar, "Contas a Pagar"},
                 {&UtilsRepasse, "Demonstrativo de Repasse"},
                 {&UtilsLocacao, "Administração de Locação"},
                 {&UtilsVenda, "Administração de Venda"}},
                outrasTelas});
    ControladorLigar(m_lado.tela, m_lado.tabela, m_lado.tabelaDet, m_lista, m_lista, m_modulos.DMF().dataSet(m_lado.cadastro));
    ContaReceberPagar.SQLTotalGrade = m_lado.sqlTotalGrade;
    ligarControles();
}

void FormularioEmAberto::ligarControles()
{
    const ControlesEmAberto &c = m_c;
    DataGrid &grade = *c.grade;
    grade.setDataSet(&m_lista);
    grade.setAparencia([this](int linha, const QString &campo, int papel) { return aparencia(linha, campo, papel); });
    for (const QString &campo : m_lado.somenteLeitura)
        grade.setSomenteLeitura(campo, true);
    grade.installEventFilter(this);
    c.pnlDetalhes->hide();
    // The default period starts far back, so old overdue instalments are included, and ends 60
    // days ahead: opened on 10/03, it runs to 09/05.
    c.txtDataInicial->setText(QStringLiteral("01/01/2000"));
    c.txtDataFinal->setText(BrFormat::date(Clock::today().addDays(60)));
    botao(c.btnFiltrar, [this] { Filtrar(); });
    botao(c.btnGravar, [this] { Gravar(); });
    botao(c.btnExpandir, [this] { btnExpandirClick(); });
    connect(c.btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(&grade, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) { acao([this, celula] { gradeClique(celula); }); });
    connect(&grade, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { AbrirEditor(); }); });
    // A click on the lookup column's title sorts nothing, whatever the case of its name, and
    // neither does a click while the list is closed.
    connect(&grade, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (campo.compare(QLatin1String("LookupContaCorrente"), Qt::CaseInsensitive) != 0 && m_lista.isActive())
                DataSetOrdenar(m_lista, campo);
        });
    });
    connect(&grade, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { acao([this, p] { menuExibir(p); }); });
    connect(c.lblContrato, &QLabel::linkActivated, this, [this] { acao([this] { lblContratoClick(); }); });
}

bool FormularioEmAberto::linhaAtual() const
{
    // The active test comes first, so a closed list is never asked whether it is empty.
    return m_lista.isActive() && !m_lista.isEmpty();
}

QDate FormularioEmAberto::DataInicial() const
{
    // Text that is no date becomes a null QDate, which Filtrar recognises by isValid().
    return BrFormat::parseDate(m_c.txtDataInicial->text()).value_or(QDate());
}

QDate FormularioEmAberto::DataFinal() const
{
    return BrFormat::parseDate(m_c.txtDataFinal->text()).value_or(QDate());
}

void FormularioEmAberto::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    switch (rotulo) {
    case Rotulo::Vencidos: m_c.lblVencidos->setText(texto); break;
    case Rotulo::Total: m_c.lblTotal->setText(texto); break;
    case Rotulo::TotalConta: m_c.lblTotalConta->setText(texto); break;
    default: break;
    }
}

void FormularioEmAberto::colunasRegras()
{
    if (!linhaAtual())
        return;
    // The lock applies to a whole column, so it has to be set again for the row that becomes
    // current. With LOCACAO_ID filled and VENDA_ID null the three charges are locked; with both
    // null they can be typed.
    const bool locacao = !m_lista.isNull(QStringLiteral("LOCACAO_ID"));
    const bool venda = !m_lista.isNull(QStringLiteral("VENDA_ID"));
    for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
        m_c.grade->setSomenteLeitura(QString::fromLatin1(campo), locacao || venda);
    colunasContrato(locacao, venda);
}

// Life of the window

bool FormularioEmAberto::event(QEvent *e)
{
    // The base class handles the event first and its answer is returned unchanged; the activation
    // work is only added to it.
    const bool tratado = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        acao([this] { ativar(); });
    return tratado;
}

void FormularioEmAberto::ativar()
{
    // Ticks and typed settlements not saved yet stay: the list is read again only without them.
    if (!m_lista.isActive() || !DataSetAlterado(m_lista))
        Filtrar();
    // Reopened even when the list is kept because of pending changes.
    DataSetReabrir(m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    PainelLateral();
}

void FormularioEmAberto::closeEvent(QCloseEvent *event)
{
    // The list comes first, followed by the side's own data sets; the unsaved test looks at the
    // list alone.
    QList<ClientDataSet *> fechar{&m_lista};
    for (const QString &nome : m_lado.fecharAoSair)
        fechar << &m_modulos.DMF().dataSet(nome);
    Sair(
        event, [this] { return m_lista.isActive() && DataSetAlterado(m_lista); }, [this] { Gravar(); }, fechar);
}

// The list

void FormularioEmAberto::Filtrar()
{
    // Checked before the list is touched, so a wrong date leaves the rows on screen as they were.
    if (!DataInicial().isValid() || !DataFinal().isValid())
        throw AppError(QStringLiteral("Informe as datas do período: \"De:\" e \"Até:\"."));
    ContaReceberPagar.AbrirLancamentosAberto();
    // An empty result is closed, so linhaAtual is false and the next activation reads the list
    // again.
    if (m_lista.isEmpty())
        m_lista.close();
    ContaReceberPagar.TotalGradeLancamentosAberto();
    totalLinha();
    PainelLateral();
}

void FormularioEmAberto::totalLinha()
{
    // Without a row there is nothing to calculate, so the label is set to zero here instead of
    // keeping the last row's total.
    if (linhaAtual())
        ContaReceberPagar.CalculaConta(true);
    else
        RotuloMostrar(Rotulo::TotalConta, QStringLiteral("0,00"));
    valoresMostrados();
}

void FormularioEmAberto::Gravar()
{
    // The right is verified before the question is asked. Yes settles the ticked rows, No throws
    // the changes away and reads the list again, and Cancel aborts with the ticks still in place.
    m_utils->VerificaPermissao(QStringLiteral("Alteração"));
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    // cancel drops the row still being edited and cancelUpdates the changes already posted; only
    // then does Filtrar read the list again.
    const auto descartar = [this] {
        m_lista.cancel();
        m_lista.cancelUpdates();
        Filtrar();
    };
    if (resposta == PromptButton::No) {
        descartar();
        return;
    }
    if (!m_lista.isActive())
        return;
    // A refusal comes before anything is written: none of the ticked rows is settled then.
    if (gravacaoRecusada()) {
        descartar();
        throw SilentAbort();
    }
    // Both rollbacks restore the former values on every exit, so an exception in the settlement
    // leaves neither flag set.
    const QScopedValueRollback gravando(m_gravando, true);
    setFocus(); // a cell still being typed in is posted first
    // Hundreds of rows are settled at once here: the server does each row's work in the one call.
    const QScopedValueRollback servidor(ContaReceberPagar.BaixaNoServidor, true);
    ContaReceberPagar.BaixaParcela();
    ContaReceberPagar.TotalGradeLancamentosAberto();
    // Once the last open row is settled the list is closed, as in Filtrar, and totalLinha then
    // shows zero.
    if (m_lista.isEmpty())
        m_lista.close();
    totalLinha();
}

// The side panel

void FormularioEmAberto::btnExpandirClick()
{
    // The panel's own visibility is the state: a click while it is hidden shows it and asks for
    // width 926, and the next click hides it and goes back to 734.
    const bool expandir = !m_c.pnlDetalhes->isVisible();
    m_c.pnlDetalhes->setVisible(expandir);
    m_c.btnExpandir->setText(expandir ? QStringLiteral("<<<  Suprimir") : QStringLiteral("Expandir  >>>"));
    FormularioFinanceiro::LarguraDefinir(*this, expandir ? LarguraExpandida : LarguraRecolhida);
    PainelLateral();
}

void FormularioEmAberto::lblContratoClick()
{
    FormularioFinanceiro::ContratoAbrir(m_modulos, m_lista, UtilsLocacao, UtilsVenda);
}
