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

void TfrmContaPagar::ligarControles()
{
    Ui::TfrmContaPagar &u = *m_ui;
    ModuloDados &dmc = m_modulos.DMC();
    u.ckbParcelamento->setLista(&dmc.dataSet(QStringLiteral("cdsParcelamento")));
    u.ckbPlanoContas->setLista(&dmc.dataSet(QStringLiteral("cdsPlanoConta")));
    u.ckbDepto->setLista(&dmc.dataSet(QStringLiteral("cdsDepartamento")));
    new DataBinder(u.grpAPagar, m_doc);
    u.DbGridCtaPagar->setDataSet(&m_det);
    u.DbGridCtaPagar->setAparencia([this](int linha, const QString &campo, int papel) { return aparencia(linha, campo, papel); });
    u.DbGridCtaPagar->installEventFilter(this);
    u.dbGradeEventos->installEventFilter(this);
    u.ImageInformacao->setToolTip(QStringLiteral("\r\nEsta opção foi criada, para administrar cobranças \r\nde imóveis não locados.\r\n\r\n"
                                                 "Por exemplo: condomínio, IPTU, etc."));
    u.ImageInformacao->setToolTipDuration(30000);
    u.lblImovelEndereco->setTextFormat(Qt::RichText);
    for (QWidget *oculto : {static_cast<QWidget *>(u.pnReplicar), static_cast<QWidget *>(u.pnlImovel)})
        oculto->hide();

    const auto botao = [this](QAbstractButton *b, void (TfrmContaPagar::*metodo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, metodo] { acao([this, metodo] { (this->*metodo)(); }); });
    };
    botao(u.btnNovo, &TfrmContaPagar::btnNovoClick);
    botao(u.btnGravar, &TfrmContaPagar::btnGravarClick);
    botao(u.btnExcluir, &TfrmContaPagar::btnExcluirClick);
    botao(u.btnAnterior, &TfrmContaPagar::btnAnteriorClick);
    botao(u.btnProximo, &TfrmContaPagar::btnProximoClick);
    botao(u.btnAnteriorDoc, &TfrmContaPagar::btnAnteriorDocClick);
    botao(u.btnProximoDoc, &TfrmContaPagar::btnProximoDocClick);
    botao(u.btnAnotacao, &TfrmContaPagar::btnAnotacaoClick);
    botao(u.btnImprimir, &TfrmContaPagar::btnImprimirClick);
    botao(u.btnProcurar, &TfrmContaPagar::btnProcurarClick);
    botao(u.btnTipo, &TfrmContaPagar::btnTipoClick);
    botao(u.btnPesquisaFinanceira, &TfrmContaPagar::btnPesquisaFinanceiraClick);
    botao(u.btnParcelamento, &TfrmContaPagar::btnParcelamentoClick);
    botao(u.btnContabil, &TfrmContaPagar::btnContabilClick);
    botao(u.btnCategoria, &TfrmContaPagar::btnCategoriaClick);
    botao(u.btnExpandir, &TfrmContaPagar::btnExpandirClick);
    botao(u.btnOkReplicar, &TfrmContaPagar::btnOkReplicarClick);
    botao(u.btnDescontarCPMF, &TfrmContaPagar::btnDescontarCPMFClick);
    botao(u.btnImovelPesquisar, &TfrmContaPagar::btnImovelPesquisarClick);
    botao(u.btnImovelRemover, &TfrmContaPagar::btnImovelRemoverClick);
    connect(u.btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(u.btnCancelarReplicar, &QAbstractButton::clicked, u.pnReplicar, &QWidget::hide);
    for (const auto &[controle, classe] : {std::pair<QWidget *, const char *>{u.btnParcelamento, "TfrmParcelamento"},
                                           {u.btnContabil, "TfrmPlanoConta"}, {u.btnTipo, "TfrmTipoCadastro"},
                                           {u.btnAnotacao, "TfrmAnotacaoFinanceiro"}, {u.btnImovelPesquisar, "TfrmPesquisaImovel"},
                                           {u.btnPesquisaFinanceira, "TfrmPesquisaFinanceiro"}})
        Formularios::DisponibilidadeAplicar(controle, QString::fromLatin1(classe));
    connect(u.ckbParcelamento, &QComboBox::activated, this, [this] { acao([this] { ckbParcelamentoCloseUp(); }); });
    connect(u.txtDocumento, &QLineEdit::editingFinished, this, [this] {
        acao([this] {
            if (m_doc.isActive() && m_doc.state() != ClientDataSet::State::Browse)
                ContaReceberPagar.SairDocumento();
        });
    });
    connect(u.txtDataEmissao, &QLineEdit::editingFinished, this, [this] {
        acao([this] {
            if (!documentoAberto() || !m_doc.isNull(QStringLiteral("DATACOMPETENCIA")) || m_doc.isNull(QStringLiteral("DATAEMISSAO")))
                return;
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("DATACOMPETENCIA"), m_doc.value(QStringLiteral("DATAEMISSAO")));
        });
    });
    connect(u.chkFluxoCaixa, &QCheckBox::toggled, this, [this](bool marcado) {
        acao([this, marcado] {
            if (!m_doc.isActive())
                return;
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("FLUXODECAIXA"), marcado ? QStringLiteral("Não") : Sim);
        });
    });
    connect(u.txtImovel, &QLineEdit::returnPressed, this, [this] { acao([this] { btnImovelPesquisarClick(); }); });
    connect(u.lblImovelEndereco, &QLabel::linkActivated, this, [this] { acao([this] { lblImovelClick(); }); });
    connect(u.DbGridCtaPagar, &QAbstractItemView::clicked, this, [this](const QModelIndex &c) { acao([this, c] { gradeClique(c); }); });
    connect(u.DbGridCtaPagar, &QAbstractItemView::doubleClicked, this, [this] {
        acao([this] {
            const QString tipo = documentoAberto() ? m_doc.value(QStringLiteral("TIPODESPESA")).toString() : QString();
            if (tipo == QLatin1String("REPASSE") || tipo == QLatin1String("DEPOSITO"))
                m_ui->pcGrade->setCurrentWidget(m_ui->tabLancamentos);
        });
    });
    connect(u.DbGridCtaPagar, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (campo.compare(QLatin1String("LookupContaCorrente"), Qt::CaseInsensitive) != 0)
                DataSetOrdenar(m_det, campo);
        });
    });
    connect(u.DbGridCtaPagar, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { acao([this, p] { menuParcelasExibir(p); }); });
    connect(u.dbGradeEventos, &QAbstractItemView::clicked, this, [this] { acao([this] { m_eventos->ValorColunaRegra(); }); });
    connect(u.dbGradeEventos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Excluir apenas este lançamento"));
        QAction *todos = menu.addAction(QStringLiteral("Excluir todos os lançamentos deste evento (exceto quitados)"));
        if (QAction *escolhida = menu.exec(m_ui->dbGradeEventos->viewport()->mapToGlobal(p)))
            acao([this, escolhida, todos] { m_eventos->Excluir(escolhida == todos); });
    });
    connect(u.pcGrade, &QTabWidget::currentChanged, this, [this](int pagina) { acao([this, pagina] { paginaMudou(pagina); }); });
    connect(u.lblContrato, &QLabel::linkActivated, this, [this] { acao([this] { lblContratoClick(); }); });
    ExibeOcultaColunas();
}

QVariant TfrmContaPagar::aparencia(int linha, const QString &campo, int papel) const
{
    if (!m_det.isActive() || linha >= m_det.recordCount())
        return {};
    if (campo == QLatin1String("OK") && papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
        return GradeMarcacao::Aparencia(m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("OK"))), papel);
    if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
        return {};
    const bool liberado = m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("REPASSELIBERADO"))).toString() == Sim;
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
    const QString campo = m_ui->DbGridCtaPagar->campoDaColuna(celula.column());
    if (!m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))) {
        GradeParcelas::Editavel(*m_ui->DbGridCtaPagar, false);
    } else if (campo == QLatin1String("OK")) {
        GradeParcelas::Editavel(*m_ui->DbGridCtaPagar, false);
        GradeParcelas::OkAlternar(m_det);
    } else {
        GradeParcelas::Editavel(*m_ui->DbGridCtaPagar, true);
    }
    ContaReceberPagar.CalculaConta(true);
    ExibirDadosPainel();
}

bool TfrmContaPagar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_ui->DbGridCtaPagar) {
            static const QHash<QString, QString> anulaveis{{QStringLiteral("DATAPAGTO"), QStringLiteral("DATAPAGTO")},
                                                           {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                           {QStringLiteral("LookupContaCorrente"), QStringLiteral("CONTACORRENTE_ID")}};
            bool consumida = false;
            acao([&] { consumida = GradeParcelas::Tecla(*m_ui->DbGridCtaPagar, m_det, *tecla, anulaveis); });
            return consumida;
        }
        if (objeto == m_ui->dbGradeEventos) {
            if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
                return true;
            acao([this] { m_eventos->ValorColunaRegra(); });
        }
    } else if (evento->type() == QEvent::KeyRelease && objeto == m_ui->DbGridCtaPagar) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        acao([this, tecla] {
            if ((tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Up) && parcelaAberta()) {
                ContaReceberPagar.CalculaConta(true);
                ExibirDadosPainel();
            }
        });
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmContaPagar::ExibeOcultaColunas()
{
    DataGrid &grade = *m_ui->DbGridCtaPagar;
    const PagamentoRegras::Colunas regra = PagamentoRegras::ColunasRegra(m_doc, m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")));
    const auto mostrar = [&](std::initializer_list<const char *> campos, bool visivel) {
        for (const char *campo : campos)
            if (const int coluna = grade.colunaDoCampo(QString::fromLatin1(campo)); coluna >= 0)
                grade.setColumnHidden(coluna, !visivel);
    };
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), !regra.valorEditavel);
    mostrar({"MULTA", "JUROS", "ATUALIZACAOMONETARIA"}, regra.encargos);
    mostrar({"CPMF"}, regra.cpmf);
    mostrar({"DESPESAOUTRA", "RETENCAOHONORARIO"}, regra.despesas);
}

void TfrmContaPagar::menuParcelasExibir(const QPoint &ponto)
{
    QMenu menu(this);
    const auto item = [&](const QString &texto, const char *classe, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, classe, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    item(QStringLiteral("Imprimir Repasse"), "TfrmRepasse", [this] { menuRepasseClick(); });
    item(QStringLiteral("Imprimir Cheque"), "TfrmCheque", [this] { menuChequeClick(); });
    item(QStringLiteral("Imprimir Recibo"), nullptr, [this] { menuReciboClick(); });
    menu.addSeparator();
    item(QStringLiteral("Replicar Lançamento"), nullptr, [this] { menuReplicarLancamentoClick(); },
         m_ui->DbGridCtaPagar->campoAtual() != QLatin1String("PARCELA"));
    QAction *ordenar = item(QStringLiteral("Ordenar Pagamentos"), nullptr, [this] { menuOrdenarPagamentosClick(); });
    ordenar->setCheckable(true);
    ordenar->setChecked(m_ordenarPagamentos);
    item(QStringLiteral("Estornar Pagamento"), nullptr, [this] { menuEstornarPagamentoClick(); });
    menu.exec(m_ui->DbGridCtaPagar->viewport()->mapToGlobal(ponto));
}

void TfrmContaPagar::menuReplicarLancamentoClick()
{
    m_ui->pnReplicar->show();
    m_ui->pnReplicar->raise();
    m_ui->txtReplicar->setFocus();
}

void TfrmContaPagar::btnOkReplicarClick()
{
    ContaReceberPagar.ReplicarLancamento(m_ui->DbGridCtaPagar->campoAtual(), QString::number(m_ui->txtReplicar->value()));
    m_ui->pnReplicar->hide();
}

void TfrmContaPagar::menuEstornarPagamentoClick()
{
    UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
    if (!parcelaAberta())
        return;
    if (m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")) && !ContaReceberPagar.CalculaConta(true).isZero())
        return;
    m_gravando = true;
    struct Fim {
        bool &gravando;
        ~Fim() { gravando = false; }
    } fim{m_gravando};
    ContaReceberPagar.EstornarLancamento(m_sm.Utils().ServidorBancoDados());
    ContaReceberPagar.TotalGrade();
    ContaReceberPagar.StatusLancamento();
}

// Toggles between the order by instalment number (even ones painted) and the order by due date.
void TfrmContaPagar::menuOrdenarPagamentosClick()
{
    if (!m_det.isActive())
        throw SilentAbort();
    m_det.close();
    m_ordenarPagamentos = !m_ordenarPagamentos;
    TMelroSqlConstrutor &construtor = m_modulos.DMF().construtor(QStringLiteral("dspCtaPagarDet"));
    const QString ordem = m_ordenarPagamentos ? QStringLiteral("ORDER BY parcela") : QStringLiteral("ORDER BY vencimento");
    for (QStringList *lista : {&construtor.OrderBy_Firebird(), &construtor.OrderBy_MySQL()})
        *lista = QStringList{ordem};
    if (m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(-1);
    else
        construtor.SQLAtribuir_Firebird(-1);
    m_det.setParam(QStringLiteral("CONTAPAGAR_ID"), m_doc.value(QStringLiteral("ID")).toInt());
    m_det.open();
    ExibirDadosPainel();
}

void TfrmContaPagar::paginaMudou(int pagina)
{
    QWidget *atual = m_ui->pcGrade->widget(pagina);
    if (atual == m_ui->tabLancamentos) {
        if (m_eventos->TipoPermitido())
            m_eventos->Abrir();
    } else if (atual == m_ui->tabAdicionarEvento) {
        m_eventos->EventoAdicionar();
    }
}

void TfrmContaPagar::btnDescontarCPMFClick()
{
    m_eventos->CpmfDescontar();
}
