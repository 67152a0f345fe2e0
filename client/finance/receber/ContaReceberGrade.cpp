// The receivable editor's instalment grid: its controls wired, clicks and keys, the columns a
// document kind shows, the pop-up menu, replication, exemption and reversal.
#include "client/finance/receber/ContaReceber.h"

#include "ui_ContaReceber.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/componentes/RotinasFormulario.h"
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

void TfrmContaReceber::ligarControles()
{
    Ui::TfrmContaReceber &u = *m_ui;
    ModuloDados &dmc = m_modulos.DMC();
    u.ckbParcelamento->setLista(&dmc.dataSet(QStringLiteral("cdsParcelamento")));
    u.ckbPlanoContas->setLista(&dmc.dataSet(QStringLiteral("cdsPlanoConta")));
    u.ckbDepto->setLista(&dmc.dataSet(QStringLiteral("cdsDepartamento")));
    u.cboRepasseOpcao->addItems({QStringLiteral("Creditar"), QStringLiteral("Debitar"), QStringLiteral("Não exibir")});
    new DataBinder(u.grpAReceber, m_doc);
    u.DbGridCtaReceber->setDataSet(&m_det);
    u.DbGridCtaReceber->setAparencia([this](int linha, const QString &campo, int papel) { return aparencia(linha, campo, papel); });
    u.DbGridCtaReceber->installEventFilter(this);
    u.DbGridCtaReceber->viewport()->installEventFilter(this);
    u.DbGridProprietario->setDataSet(&m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse")));
    u.DbGridProprietario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u.DbGridProprietario->installEventFilter(this);
    u.dbGradeEventos->installEventFilter(this);
    for (QWidget *oculto : {static_cast<QWidget *>(u.pnReplicar), static_cast<QWidget *>(u.painelReajustar),
                            static_cast<QWidget *>(u.pnlAtualizacao), static_cast<QWidget *>(u.pnRepasseProprietario),
                            static_cast<QWidget *>(u.lblRepasseOpcao), static_cast<QWidget *>(u.cboRepasseOpcao),
                            static_cast<QWidget *>(u.ImageInformacao)})
        oculto->hide();

    const auto botao = [this](QAbstractButton *b, void (TfrmContaReceber::*metodo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, metodo] { acao([this, metodo] { (this->*metodo)(); }); });
    };
    botao(u.btnNovo, &TfrmContaReceber::btnNovoClick);
    botao(u.btnGravar, &TfrmContaReceber::btnGravarClick);
    botao(u.btnExcluir, &TfrmContaReceber::btnExcluirClick);
    botao(u.btnAnterior, &TfrmContaReceber::btnAnteriorClick);
    botao(u.btnProximo, &TfrmContaReceber::btnProximoClick);
    botao(u.btnAnteriorDoc, &TfrmContaReceber::btnAnteriorDocClick);
    botao(u.btnProximoDoc, &TfrmContaReceber::btnProximoDocClick);
    botao(u.btnAtualizarRecebimento, &TfrmContaReceber::btnAtualizarRecebimentoClick);
    botao(u.btnAnotacao, &TfrmContaReceber::btnAnotacaoClick);
    botao(u.btnImprimir, &TfrmContaReceber::btnImprimirClick);
    botao(u.btnProcurar, &TfrmContaReceber::btnProcurarClick);
    botao(u.btnImovel, &TfrmContaReceber::btnImovelClick);
    botao(u.btnTipo, &TfrmContaReceber::btnTipoClick);
    botao(u.btnParcelamento, &TfrmContaReceber::btnParcelamentoClick);
    botao(u.btnContabil, &TfrmContaReceber::btnContabilClick);
    botao(u.btnCategoria, &TfrmContaReceber::btnCategoriaClick);
    botao(u.btnExpandir, &TfrmContaReceber::btnExpandirClick);
    botao(u.btnOkReplicar, &TfrmContaReceber::btnOkReplicarClick);
    connect(u.btnSair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(u.btnCancelarReplicar, &QAbstractButton::clicked, u.pnReplicar, &QWidget::hide);
    for (const auto &[controle, classe] : {std::pair<QWidget *, const char *>{u.btnParcelamento, "TfrmParcelamento"},
                                           {u.btnContabil, "TfrmPlanoConta"}, {u.btnTipo, "TfrmTipoCadastro"},
                                           {u.btnImovel, "TfrmPesquisaFinanceiro"}, {u.btnAnotacao, "TfrmAnotacaoFinanceiro"}})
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
    connect(u.cboRepasseOpcao, &QComboBox::activated, this, [this] {
        acao([this] {
            if (m_doc.state() == ClientDataSet::State::Browse)
                m_doc.edit();
            m_doc.setValue(QStringLiteral("REPASSEOPCAO"), m_ui->cboRepasseOpcao->currentText());
        });
    });
    connect(u.DbGridCtaReceber, &QAbstractItemView::clicked, this, [this](const QModelIndex &c) { acao([this, c] { gradeClique(c); }); });
    connect(u.DbGridCtaReceber, &QAbstractItemView::doubleClicked, this, [this] {
        acao([this] {
            if (documentoAberto() && m_doc.value(QStringLiteral("TIPORECEITA")).toString() == QLatin1String("LOCACAO"))
                m_ui->pcGrade->setCurrentWidget(m_ui->tabLancamentos);
        });
    });
    connect(u.DbGridCtaReceber, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (campo != QLatin1String("LOOKUPCONTACORRENTE"))
                DataSetOrdenar(m_det, campo);
        });
    });
    connect(u.DbGridCtaReceber, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { acao([this, p] { menuParcelasExibir(p); }); });
    connect(u.dbGradeEventos, &QAbstractItemView::clicked, this, [this] { acao([this] { m_eventos->ValorColunaRegra(); }); });
    connect(u.dbGradeEventos, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { m_eventos->ValorColunaRegra(); }); });
    connect(u.dbGradeEventos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        QAction *um = menu.addAction(QStringLiteral("Excluir apenas este lançamento"));
        QAction *todos = menu.addAction(QStringLiteral("Excluir todos os lançamentos deste evento (exceto quitados)"));
        QAction *escolhida = menu.exec(m_ui->dbGradeEventos->viewport()->mapToGlobal(p));
        if (escolhida)
            acao([this, escolhida, todos] { m_eventos->Excluir(escolhida == todos); });
        (void)um;
    });
    connect(u.DbGridProprietario, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { repasseProprietarioEscolhido(); }); });
    connect(u.pcGrade, &QTabWidget::currentChanged, this, [this](int pagina) { acao([this, pagina] { paginaMudou(pagina); }); });
    connect(u.lblContrato, &QLabel::linkActivated, this, [this] { acao([this] { lblContratoClick(); }); });
    connect(u.lblReajustar, &QLabel::linkActivated, this, [this] { acao([this] { lblReajustarClick(); }); });
    GridExibeOcultaColunas();
}

QVariant TfrmContaReceber::aparencia(int linha, const QString &campo, int papel) const
{
    if (!m_det.isActive() || linha >= m_det.recordCount())
        return {};
    if (campo == QLatin1String("OK"))
        return GradeMarcacao::Aparencia(m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("OK"))), papel);
    if (papel == Qt::BackgroundRole && m_det.valueAt(linha, m_det.fieldIndex(QStringLiteral("REAJUSTAR"))).toString() == Sim)
        return CorReajustar;
    return {};
}

void TfrmContaReceber::gradeEditavel(bool editavel)
{
    GradeParcelas::Editavel(*m_ui->DbGridCtaReceber, editavel);
}

void TfrmContaReceber::okAlternar()
{
    GradeParcelas::OkAlternar(m_det);
}

void TfrmContaReceber::gradeClique(const QModelIndex &celula)
{
    if (!m_det.isActive() || m_det.isEmpty())
        return;
    const QString campo = m_ui->DbGridCtaReceber->campoDaColuna(celula.column());
    if (!m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))) {
        gradeEditavel(false);
    } else if (campo == QLatin1String("OK")) {
        gradeEditavel(false);
        okAlternar();
    } else {
        gradeEditavel(true);
    }
    PainelReajusteExibir(m_det, *m_ui->DbGridCtaReceber, 10, *m_ui->painelReajustar);
    ContaReceberPagar.CalculaConta(true);
    valorDespesasAtualizar();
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
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
        return true; // rows are never deleted from the grid
    if (!m_det.isActive() || m_det.isEmpty())
        return false;
    if (!m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))) {
        gradeEditavel(false);
        return tecla->key() == Qt::Key_Space || tecla->key() == Qt::Key_Backspace;
    }
    static const QHash<QString, QString> anulaveis{{QStringLiteral("DATARECTO"), QStringLiteral("DATARECTO")},
                                                   {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                                                   {QStringLiteral("LOOKUPCONTACORRENTE"), QStringLiteral("CONTACORRENTE_ID")},
                                                   {QStringLiteral("DATARECTOEFETIVO"), QStringLiteral("DATARECTOEFETIVO")}};
    return GradeParcelasTecla(*tecla, *m_ui->DbGridCtaReceber, m_det, anulaveis, [this](bool sim) { gradeEditavel(sim); },
                              [this] { okAlternar(); });
}

bool TfrmContaReceber::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_ui->DbGridCtaReceber) {
            bool consumida = false;
            acao([&] { consumida = gradeTecla(tecla); });
            return consumida;
        }
        if ((objeto == m_ui->DbGridProprietario || objeto == m_ui->dbGradeEventos) && tecla->key() == Qt::Key_Delete
            && (tecla->modifiers() & Qt::ControlModifier))
            return true;
        if (objeto == m_ui->dbGradeEventos)
            acao([this] { m_eventos->ValorColunaRegra(); });
    } else if (evento->type() == QEvent::KeyRelease && objeto == m_ui->DbGridCtaReceber) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        acao([this, tecla] {
            if ((tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Up) && m_det.isActive() && !m_det.isEmpty()) {
                ContaReceberPagar.CalculaConta(true);
                valorDespesasAtualizar();
            }
            if (tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown || tecla == Qt::Key_Up || tecla == Qt::Key_Down)
                PainelReajusteExibir(m_det, *m_ui->DbGridCtaReceber, 10, *m_ui->painelReajustar);
        });
    } else if (evento->type() == QEvent::FocusOut && objeto == m_ui->DbGridProprietario) {
        m_ui->pnRepasseProprietario->hide();
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmContaReceber::GridExibeOcultaColunas()
{
    DataGrid &grade = *m_ui->DbGridCtaReceber;
    const auto mostrar = [&](std::initializer_list<int> indices, bool visivel) {
        for (const int i : indices)
            if (const int coluna = grade.colunaDoCampo(Colunas[i]); coluna >= 0)
                grade.setColumnHidden(coluna, !visivel);
    };
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    const auto ajuste = [&](const char *campo) {
        return !configuracoes.isEmpty() && configuracoes.value(QString::fromLatin1(campo)).toString() == Sim;
    };
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    const bool locacao = documentoAberto() && !m_doc.isNull(QStringLiteral("LOCACAO_ID"));
    const bool venda = documentoAberto() && !m_doc.isNull(QStringLiteral("VENDA_ID"));
    if (locacao) {
        grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), !ajuste("PERMITIRALTERARVALORLOCACAO"));
        mostrar({10, 11, 12, 17, 18}, true);
        mostrar({13, 14, 19, 20}, false);
    } else if (venda) {
        grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), !ajuste("PERMITIRALTERARVALORVENDA"));
        const bool financiamento = m_doc.value(QStringLiteral("TIPORECEITA")).toString() == QLatin1String("FINANCIAMENTO");
        mostrar({10, 11, 12, 13, 14}, true);
        mostrar({17, 18}, false);
        mostrar({19, 20}, financiamento);
    } else {
        grade.setSomenteLeitura(QStringLiteral("VALORPARCELA"), false);
        mostrar({10, 11, 12}, true);
        mostrar({13, 14, 17, 18, 19, 20}, false);
    }
}

void TfrmContaReceber::menuParcelasExibir(const QPoint &ponto)
{
    const bool aberto = m_det.isActive() && !m_det.isEmpty();
    const bool vencida = aberto && m_det.value(QStringLiteral("VENCIMENTO")).toDate() < Clock::today();
    QMenu menu(this);
    const auto item = [&](const QString &texto, const char *classe, const std::function<void()> &trabalho, bool visivel = true) {
        return FormularioFinanceiro::MenuItem(menu, texto, classe, trabalho, [this](const std::function<void()> &t) { acao(t); }, visivel);
    };

    item(QStringLiteral("Visualizar Boleto"), "TfrmBoleto", [this] { menuBoletoClick(true, false, false); });
    item(QStringLiteral("Visualizar Recibo"), "TfrmRecibo", [this] { menuReciboClick(true); });
    item(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"), "TfrmBoleto", [this] { menuBoletoClick(false, false, true); }, vencida);
    item(QStringLiteral("Imprimir Boleto"), "TfrmBoleto", [this] { menuBoletoClick(false, false, false); });
    item(QStringLiteral("Imprimir Recibo"), "TfrmRecibo", [this] { menuReciboClick(false); });
    item(QStringLiteral("Imprimir Repasse"), "TfrmRepasse", [this] { menuRepasseClick(); });
    item(QStringLiteral("Imprimir Carnê de Boletos"), "TfrmBoleto", [this] { menuBoletoClick(false, true, false); });
    item(QStringLiteral("Abrir / Editar Repasse"), "TfrmContaPagar", [this] { menuAbrirEditarRepasseClick(); });
    menu.addSeparator();
    item(QStringLiteral("Replicar Lançamento"), nullptr, [this] { menuReplicarLancamentoClick(); },
         m_ui->DbGridCtaReceber->campoAtual() != QLatin1String("PARCELA"));
    item(QStringLiteral("Estornar Recebimento"), nullptr, [this] { menuEstornarRecebimentoClick(); });
    item(QStringLiteral("Isentar de Juros, Multa, Atual. Monetária"), nullptr, [this] { menuIsentarAtrasoClick(); });
    menu.exec(m_ui->DbGridCtaReceber->viewport()->mapToGlobal(ponto));
}

void TfrmContaReceber::menuReplicarLancamentoClick()
{
    m_ui->pnReplicar->show();
    m_ui->pnReplicar->raise();
    m_ui->txtReplicar->setFocus();
}

void TfrmContaReceber::btnOkReplicarClick()
{
    const QString campo = m_ui->DbGridCtaReceber->campoAtual();
    const QString nome = campo == QLatin1String("LOOKUPCONTACORRENTE") ? QStringLiteral("LookupContaCorrente") : campo;
    ContaReceberPagar.ReplicarLancamento(nome, QString::number(m_ui->txtReplicar->value()));
    m_ui->pnReplicar->hide();
}

void TfrmContaReceber::menuIsentarAtrasoClick()
{
    if (!m_det.isActive())
        throw SilentAbort();
    if (m_det.state() == ClientDataSet::State::Browse)
        m_det.edit();
    for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
        m_det.setValue(QString::fromLatin1(campo), QVariant::fromValue(Currency()));
    m_det.post();
    ContaReceberPagar.CalculaConta(true);
}

void TfrmContaReceber::menuEstornarRecebimentoClick()
{
    UtilsContaReceber.VerificaPermissao(QStringLiteral("Alteração"));
    if (!m_det.isActive() || m_det.isEmpty())
        return;
    if (m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")) && !ContaReceberPagar.CalculaConta(true).isZero())
        return;
    if (!m_doc.isNull(QStringLiteral("LOCACAO_ID"))
        && MensagemSimNao(QStringLiteral("O estorno deste aluguel, implica em desfazer somente o lançamento\r\ne atualizar o respectivo saldo em "
                                         "conta corrente.\r\nCaso tenha algum estorno a ser feito no repasse, o mesmo deverá \r\nser feito "
                                         "manualmente no Contas a Pagar.\r\n\r\nDeseja continuar?"),
                          PromptIcon::Information, PromptButton::No)
               != PromptButton::Yes)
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

void TfrmContaReceber::lblReajustarClick()
{
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        return;
    Formularios::Abrir(QStringLiteral("TfrmAdministracaoLocacao"));
    ClientDataSet &locacoes = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacao"));
    if (locacoes.isActive())
        locacoes.locate(QStringLiteral("LOCACAO_ID"), {m_doc.value(QStringLiteral("LOCACAO_ID"))});
    FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoLocacao.ExibirDadosPainel"));
}

void TfrmContaReceber::BoletoNumeroProteger()
{
    if (m_gravando)
        return;
    ContaReceberServicos::BoletoNumeroProteger(m_det, m_ui->DbGridCtaReceber->campoAtual() == QLatin1String("DOCUMENTOPARCELA"), [this] {
        if (m_ui->DbGridCtaReceber->isVisible())
            m_ui->DbGridCtaReceber->setFocus();
    });
}

void TfrmContaReceber::paginaMudou(int pagina)
{
    QWidget *atual = m_ui->pcGrade->widget(pagina);
    if (atual == m_ui->tabLancamentos) {
        if (m_eventos->TipoPermitido())
            m_eventos->Abrir();
    } else if (atual == m_ui->tabAdicionarEvento) {
        m_eventos->EventoAdicionar();
    }
}
