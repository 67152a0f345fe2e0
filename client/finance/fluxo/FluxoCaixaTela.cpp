/*
 * The cash flow window: it passes the user's choices to the FluxoCaixa object, which does the
 * processing and reports back through the window's label and progress methods. The constructor
 * wires that object to the shared data sets, the permission and log calls and the hook for events
 * still to come. Contas and Voltar open and close the panel of accounts, saving its changes on the
 * way out. Processar then fills the grid's data set and feeds the chart from the same run.
 */
#include "client/finance/fluxo/FluxoCaixaTela.h"

#include "ui_FluxoCaixa.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/fluxo/FluxoCaixaRegras.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/MdiWindows.h"

#include <QCloseEvent>

TfrmFluxoCaixa::TfrmFluxoCaixa(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), FluxoCaixa(sm.Conexao()), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmFluxoCaixa>())
{
    m_ui->setupUi(this);
    Ui::TfrmFluxoCaixa &u = *m_ui;
    Utils.Tela = QStringLiteral("Fluxo de Caixa");
    Utils.FieldLog = QStringLiteral("ACUMULADO");
    Utils.Ligar(modulos.DMO(), sm);
    ModuloDados &dmf = modulos.DMF();
    FluxoCaixa.Tela = Utils.Tela;
    FluxoCaixa.DataSetContaBaixa = &dmf.dataSet(QStringLiteral("cdsContaParaBaixa"));
    FluxoCaixa.DataSetFluxoRealizar = &dmf.dataSet(QStringLiteral("cdsFluxoRealizar"));
    FluxoCaixa.DataSetFluxoRealizado = &dmf.dataSet(QStringLiteral("cdsFluxoRealizado"));
    FluxoCaixa.DataSetExibeFluxoCaixa = &dmf.dataSet(QStringLiteral("cdsExibeFluxoCaixa"));
    // The processing object calls back into this window for labels and progress, so the window has
    // to outlive any run.
    FluxoCaixa.Visao = this;
    FluxoCaixa.VerificaPermissao = [this](const QString &o) { return Utils.VerificaPermissao(o); };
    FluxoCaixa.LogUsuario = [this](const QString &o) { Utils.LogUsuario(o); };
    // The amount is passed by reference: the handler fills it in for the row on which the
    // processing stands.
    FluxoCaixa.OnRealizarProcessar = [this](Currency &v) { FluxoCaixaRealizarProcessar(v); };
    u.txtDataInicial->setDate(Clock::today());
    u.txtDataFinal->setDate(Clock::today());
    // Index 1 starts the screen without the earlier entries; Processar maps index 0 to including
    // them.
    u.cbTipo->setCurrentIndex(1);
    u.Painel->hide();
    MdiWindows::giveWay(*u.Painel, *u.grafico); // the flow's grid keeps its rows under the accounts
    u.DbGridContas->setDataSet(FluxoCaixa.DataSetContaBaixa);
    // These columns identify the account and stay read only, while the rest of the grid remains
    // open to editing and marking.
    for (const char *campo : {"NOME", "AGENCIA", "CONTA"})
        u.DbGridContas->setSomenteLeitura(QString::fromLatin1(campo), true);
    u.DbGridFluxo->setDataSet(FluxoCaixa.DataSetExibeFluxoCaixa);
    // Spare room in the splitter is shared 3 to 2 between its first and second panes.
    u.divisor->setStretchFactor(0, 3);
    u.divisor->setStretchFactor(1, 2);
    // Each change of mark recalculates the total of the accounts, so it follows the selection
    // without a button.
    connect(u.DbGridContas, &DataGrid::marcacaoAlterada, this, [this] { acao([this] { FluxoCaixa.SomaSaldoContaCorrente(); }); });
    connect(u.DbGridContas, &DataGrid::tituloClicado, this,
            [this](const QString &campo) { DataSetOrdenar(*FluxoCaixa.DataSetContaBaixa, campo); });
    connect(u.DbGridFluxo, &DataGrid::tituloClicado, this,
            [this](const QString &campo) { DataSetOrdenar(*FluxoCaixa.DataSetExibeFluxoCaixa, campo); });
    connect(u.btnContas, &QPushButton::clicked, this, [this] { acao([this] { Contas(); }); });
    connect(u.btnVoltar, &QPushButton::clicked, this, [this] { acao([this] { Voltar(); }); });
    connect(u.btnProcessar, &QPushButton::clicked, this, [this] { acao([this] { Processar(); }); });
    connect(u.btnImprimir, &QPushButton::clicked, this, [this] { acao([this] { Imprimir(); }); });
    connect(u.btnSair, &QPushButton::clicked, this, &QWidget::close);
}

TfrmFluxoCaixa::~TfrmFluxoCaixa() = default;

// Work that can throw, such as the SilentAbort in Voltar, is run under the guard from here,
// because Qt does not support exceptions leaving a slot.
bool TfrmFluxoCaixa::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

void TfrmFluxoCaixa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, and the exchange lets only the
    // first one write the log entry.
    if (std::exchange(m_primeiroShow, false))
        Utils.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmFluxoCaixa::closeEvent(QCloseEvent *event)
{
    // The data set belongs to the shared module and outlives this window, so its rows are released
    // here.
    FluxoCaixa.DataSetExibeFluxoCaixa->close();
    event->accept();
}

void TfrmFluxoCaixa::Contas()
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    ClientDataSet &contas = *FluxoCaixa.DataSetContaBaixa;
    // Reopened on each visit, so the panel starts from freshly read accounts.
    DataSetReabrir(contas);
    if (contas.isEmpty())
        MensagemInformacao(QStringLiteral("Não há contas cadastradas. Por favor, \r\ncadastre uma conta para continuar."));
    else
        m_ui->Painel->show();
    // Runs with an empty list too, so the total shown does not linger from earlier accounts.
    FluxoCaixa.SomaSaldoContaCorrente();
}

void TfrmFluxoCaixa::Voltar()
{
    ClientDataSet &contas = *FluxoCaixa.DataSetContaBaixa;
    // Posts an edit still open in the grid; otherwise the change count below could miss it.
    contas.checkBrowseMode();
    m_ui->Painel->hide();
    // The server is called only when something changed. Zero means no error is tolerated, and a
    // result above zero ends the action through SilentAbort, which carries no message of its own.
    if (contas.changeCount() > 0 && contas.applyUpdates(0) > 0)
        throw SilentAbort();
}

void TfrmFluxoCaixa::Processar()
{
    // All choices must be set before ProcessarFluxoCaixa, which takes only the grouping as an
    // argument.
    FluxoCaixa.TipoFluxoCaixa = m_ui->rbRealizado->isChecked() ? TFluxoCaixa::Tipo::Realizado : TFluxoCaixa::Tipo::ARealizar;
    FluxoCaixa.OpcoesConta = m_ui->cbTipo->currentIndex() == 0 ? TFluxoCaixa::Opcoes::IncluirAnteriores : TFluxoCaixa::Opcoes::NaoIncluirAnteriores;
    FluxoCaixa.DataInicial = m_ui->txtDataInicial->date();
    FluxoCaixa.DataFinal = m_ui->txtDataFinal->date();
    const bool agrupado = m_ui->chkFluxoSintetico->isChecked();
    FluxoCaixa.ProcessarFluxoCaixa(agrupado);
    // The column holds the movement of the last item placed on the row: a day's row grouped shows the
    // day's last movement, not the day's balance (Entradas + Saídas).
    m_ui->DbGridFluxo->setTitulo(QStringLiteral("DIA"), agrupado ? QStringLiteral("Último Movimento") : QStringLiteral("Movimento"));
    // Asked for after the processing, since the daily totals are summed from the rows it produced.
    // An answer that does not parse throws before the chart is touched, leaving the previous
    // drawing.
    m_ui->grafico->Mostrar(FluxoCaixaRegras::DiasLer(FluxoCaixa.Dias()));
}

void TfrmFluxoCaixa::FluxoCaixaRealizarProcessar(Currency &ValorSomar)
{
    // Relies on the data set standing on the instalment being processed, as only its current row
    // is read.
    ValorSomar = FluxoCaixaRegras::EventosSomar(m_sm, *FluxoCaixa.DataSetFluxoRealizar);
}

void TfrmFluxoCaixa::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // The report prints the rows read: those the grid has not fetched yet come first.
    ClientDataSet &exibe = *FluxoCaixa.DataSetExibeFluxoCaixa;
    // The body is empty because the call does the work: each pass brings up to 50 more rows, until
    // none are left.
    while (exibe.fetchPacket(50)) {
    }
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", QStringLiteral("Fluxo de Caixa"));
}

void TfrmFluxoCaixa::RotuloMostrar(Rotulo rotulo, const QString &texto, int cor)
{
    // The accounts' total has its own field and takes no colour, so it leaves before the array
    // lookup.
    if (rotulo == Rotulo::SaldoContas) {
        m_ui->txtSaldoTotal->setText(texto);
        return;
    }
    // Indexed by the enum's number, so this order must follow Rotulo; a new value needs a place
    // here or a branch above.
    QLabel *rotulos[] = {m_ui->lblEntradas, m_ui->lblSaidas, m_ui->lblSaldo};
    QLabel *l = rotulos[int(rotulo)];
    l->setText(texto);
    // The empty style takes away the red left by an earlier negative result.
    l->setStyleSheet(cor == CorNegativo ? QStringLiteral("color: red;") : QString());
}

void TfrmFluxoCaixa::ProgressoMaximo(int maximo)
{
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so an empty run
    // still gets a maximum of 1.
    m_ui->Progresso->setMaximum(std::max(maximo, 1));
    m_ui->Progresso->setValue(0);
}

void TfrmFluxoCaixa::ProgressoPosicao(int posicao)
{
    m_ui->Progresso->setValue(posicao);
}
