#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/sales/administracao/ContratosVenda.h"
#include "client/componentes/RotinasFormulario.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/MelroSqlConstrutor.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoVenda.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

TfrmAdministracaoVenda::TfrmAdministracaoVenda(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmAdministracaoVenda>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    AdmVendaDesativada = false;
    VendaIdLocalizar = 0;
    const struct {
        TUtils *utils;
        const char *tela;
    } gates[] = {{&UtilsVenda, "Administração de Venda"},   {&UtilsProprietario, "Proprietário"},
                 {&UtilsComprador, "Inquilino e Comprador"}, {&UtilsAvalista, "Fiador e Avalista"},
                 {&UtilsCorretor, "Corretor"},               {&UtilsImovel, "Imóvel"},
                 {&UtilsBoleto, "Boletos bancários"},        {&UtilsRecibo, "Recibos"},
                 {&UtilsContaReceber, "Contas a Receber"},   {&UtilsContaPagar, "Contas a Pagar"},
                 {&UtilsNotaPromissoria, "Nota Promissória"}};
    for (const auto &g : gates) {
        g.utils->Tela = QString::fromUtf8(g.tela);
        g.utils->Ligar(modulos.DMO(), sm);
    }
    UtilsVenda.ChvPrimaria = QStringLiteral("VENDA_ID");
    UtilsVenda.FieldLog = QStringLiteral("CONTRATONUMERO");
    UtilsVenda.DataSetTela = &contratos();
    Cadastro.NomeTabela = QStringLiteral("vendas");
    Cadastro.NomeChavePrimaria = QStringLiteral("VENDA_ID");
    Cadastro.DataSetTela = &contratos();
    Cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_ui->btnAnotacao->font();
        fonte.setBold(imagem == Cadastro.AnotacaoImageIndex1);
        m_ui->btnAnotacao->setFont(fonte);
    };
    CadastroComprador.NomeTabela = QStringLiteral("inquilinocompradors");
    CadastroProprietario.NomeTabela = QStringLiteral("proprietarios");
    Exception.Ligar(UtilsVenda, contratos());

    m_binder = new DataBinder(this, contratos());
    ligar();
    ligarParcelas();
    ligarReajuste();
    ligarRenegociacao();
    ligarRescisao();
    ligarAnexos();
    operacoesRegistrar();
    empreendimentosCarregar();
    m_ui->cbxStatusContrato->addItems(ContratosVenda::StatusItens());
    m_ui->pnPesquisarComprador->hide();
    m_ui->pnReplicar->hide();
    m_ui->gridDespesasPersonalizado->hide();
    for (const auto &[botao, classe] : {std::pair<QWidget *, const char *>{m_ui->btnNovo, "TfrmVendaImovel"},
                                        {m_ui->btnAlterar, "TfrmVendaImovel"},
                                        {m_ui->btnTransferirContrato, "TfrmVendaImovel"},
                                        {m_ui->btnProcurar, "TfrmPesquisaImovelVenda"},
                                        {m_ui->btnImprimirContrato, "TfrmImprimirContrato"},
                                        {m_ui->btnImprimir, "TfrmRelatorio"},
                                        {m_ui->btnFinanciamentoSimular, "TfrmFinanciamentoSimulacao"}})
        Formularios::DisponibilidadeAplicar(botao, QString::fromLatin1(classe));
}

TfrmAdministracaoVenda::~TfrmAdministracaoVenda()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &TfrmAdministracaoVenda::contratos() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVenda"));
}

ClientDataSet &TfrmAdministracaoVenda::parcelas() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaReceber"));
}

ClientDataSet &TfrmAdministracaoVenda::documentos() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaReceberParcelamento"));
}

bool TfrmAdministracaoVenda::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

bool TfrmAdministracaoVenda::linhaAtual() const
{
    return contratos().isActive() && !contratos().isEmpty() && !contratos().isNull(QStringLiteral("VENDA_ID"));
}

void TfrmAdministracaoVenda::ligar()
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    const auto botao = [this](QAbstractButton *b, void (TfrmAdministracaoVenda::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(u.btnNovo, &TfrmAdministracaoVenda::btnNovoClick);
    botao(u.btnAlterar, &TfrmAdministracaoVenda::lblContratoClick);
    botao(u.btnExcluir, &TfrmAdministracaoVenda::btnExcluirClick);
    botao(u.btnProcurar, &TfrmAdministracaoVenda::btnProcurarClick);
    botao(u.btnImprimir, &TfrmAdministracaoVenda::btnImprimirClick);
    botao(u.btnImprimirContrato, &TfrmAdministracaoVenda::btnImprimirContratoClick);
    botao(u.btnAnotacao, &TfrmAdministracaoVenda::btnAnotacaoClick);
    botao(u.btnFinanciamentoSimular, &TfrmAdministracaoVenda::btnFinanciamentoSimularClick);
    connect(u.btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(u.btnPesquisaCompradorFechar, &QPushButton::clicked, this, [this] {
        m_ui->edtNomeComprador->clear();
        m_ui->pnPesquisarComprador->hide();
    });
    connect(u.cbxStatusContrato, &QComboBox::activated, this, [this] { acao([this] { cbxStatusContratoClick(); }); });
    connect(u.cboContratoEmpreendimento, &QComboBox::activated, this, [this] { acao([this] { cbxStatusContratoClick(); }); });
    connect(u.PageControl, &QTabWidget::currentChanged, this, [this] {
        acao([this] {
            if (contratos().isActive())
                ExibirDadosPainel();
        });
    });

    u.splitter->setSizes({300, 420});
    DataGrid &lista = *u.gridContratos;
    lista.setDataSet(&contratos());
    lista.horizontalHeader()->setStretchLastSection(true);
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista.installEventFilter(this);
    connect(&lista, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(contratos(), campo); }); });
    connect(&lista, &QAbstractItemView::doubleClicked, this, [this] {
        acao([this] {
            UtilsImovel.VerificaPermissao(QStringLiteral("Consulta"));
            if (linhaAtual())
                Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"),
                                           {contratos().value(QStringLiteral("IMOVEL_ID"))});
        });
    });
    m_menuContratos = new QMenu(this);
    QAction *retornar = m_menuContratos->addAction(QStringLiteral("&Retornar status do contrato para Ativo"));
    ActionGuard::connect(retornar, [this] { ContratoRetornarParaAtivo(); });
    lista.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&lista, &QWidget::customContextMenuRequested, this, [this, &lista](const QPoint &ponto) {
        if (RetornarStatusVisivel())
            m_menuContratos->popup(lista.viewport()->mapToGlobal(ponto));
    });
    u.edtNomeComprador->installEventFilter(this);
    for (QLabel *rotulo : {u.lblContrato, u.lblContratoReajuste, u.lblProprietario, u.lblComprador, u.lblAvalista, u.lblCorretor}) {
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
    }
}

void TfrmAdministracaoVenda::operacoesRegistrar()
{
    const QString classe = QStringLiteral("TfrmAdministracaoVenda");
    // The data module's scroll refreshes the panel only while it is shown and not being changed.
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".ExibirDadosPainel"), [this] {
        if (AdmVendaExibirPainel)
            acao([this] { ExibirDadosPainel(); });
    });
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".cbxStatusContratoClick"), [this] { acao([this] { cbxStatusContratoClick(); }); });
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".ContratoLocalizar"), [this](const QVariantList &a) {
        acao([this, a] { ContratoLocalizar(a.value(0).toInt(), a.value(1).toInt()); });
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".VendaIdLocalizar"), [this](const QVariantList &a) {
        acao([this, id = a.value(0).toInt()] {
            VendaIdLocalizar = id;
            AdmVendaDesativada = true;
            FormActivate();
        });
        return QVariant();
    });
}

void TfrmAdministracaoVenda::empreendimentosCarregar()
{
    m_empreendimentos.loadPacket(m_sm.Imovel().Empreendimentos());
    m_ui->cboContratoEmpreendimento->clear();
    m_ui->cboContratoEmpreendimento->addItem(QStringLiteral("(Todos)"));
    for (m_empreendimentos.first(); !m_empreendimentos.eof(); m_empreendimentos.next())
        m_ui->cboContratoEmpreendimento->addItem(m_empreendimentos.value(QStringLiteral("NOME")).toString(),
                                                 m_empreendimentos.value(QStringLiteral("ID")));
    m_ui->cboContratoEmpreendimento->setCurrentIndex(0);
}

void TfrmAdministracaoVenda::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    acao([this] { FormShow(); });
}

void TfrmAdministracaoVenda::FormShow()
{
    if (QWidget *principal = window(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // The names the panel looks up may have changed since the session read them.
    for (const char *lookup : {"cdsLookupIndiceReajuste", "cdsLookupFiadorAvalista", "cdsLookupProprietario"}) {
        ClientDataSet &ds = m_modulos.DMO().dataSet(QString::fromLatin1(lookup));
        ds.close();
        ds.open();
    }
    m_ui->cbxStatusContrato->setCurrentIndex(ContratosVenda::Ativos);
    ContratosFiltrar();
    ExibirDadosPainel();
    AdmVendaExibirPainel = true;
}

bool TfrmAdministracaoVenda::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_mostrado)
        acao([this] { FormActivate(); });
    else if (event->type() == QEvent::WindowDeactivate)
        AdmVendaDesativada = true;
    return QWidget::event(event);
}

void TfrmAdministracaoVenda::closeEvent(QCloseEvent *event)
{
    AdmVendaExibirPainel = false;
    AdmVendaDesativada = false;
    parcelas().close();
    documentos().close();
    contratos().close();
    QWidget::closeEvent(event);
}

void TfrmAdministracaoVenda::cbxStatusContratoClick()
{
    ContratosFiltrar();
    ExibirDadosPainel();
}

void TfrmAdministracaoVenda::contadorExibir()
{
    m_ui->lblContador->setText(QStringLiteral("%1 Contratos").arg(contratos().isActive() ? contratos().recordCount() : 0));
}

void TfrmAdministracaoVenda::ContratosFiltrar()
{
    m_ui->lblContador->setText(QStringLiteral("0 Contratos"));
    const int status = ContratosVenda::StatusEfetivo(m_ui->cbxStatusContrato->currentIndex());
    m_ui->cbxStatusContrato->setCurrentIndex(status);
    const int empreendimento = m_ui->cboContratoEmpreendimento->currentIndex();
    const std::optional<qint32> empreendimentoId =
        empreendimento > 0 ? std::optional<qint32>(m_ui->cboContratoEmpreendimento->itemData(empreendimento).toInt()) : std::nullopt;
    TMelroSqlConstrutor &construtor = m_modulos.DMA().construtor(QStringLiteral("mscAdmVenda"));
    ClientDataSet &lista = contratos();
    const bool exibir = std::exchange(AdmVendaExibirPainel, false);
    struct Restaurar {
        bool valor;
        ~Restaurar() { AdmVendaExibirPainel = valor; }
    } restaurar{exibir};
    lista.close();
    const QVariantMap parametros = ContratosVenda::Montar(construtor, status, empreendimentoId, Clock::today());
    if (m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(-1);
    else
        construtor.SQLAtribuir_Firebird(-1);
    lista.params().clear();
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        lista.setParam(p.key(), p.value());
    lista.open();
    contadorExibir();
}

void TfrmAdministracaoVenda::ContratoLocalizar(int status, qint32 vendaId)
{
    m_ui->cbxStatusContrato->setCurrentIndex(status);
    ContratosFiltrar();
    // The panel never shows another contract than the one asked for.
    if (!contratos().locate(QStringLiteral("VENDA_ID"), {vendaId}) && status != ContratosVenda::Todos) {
        m_ui->cbxStatusContrato->setCurrentIndex(ContratosVenda::Todos);
        ContratosFiltrar();
        contratos().locate(QStringLiteral("VENDA_ID"), {vendaId});
    }
    ExibirDadosPainel();
}

void TfrmAdministracaoVenda::FormActivate()
{
    if (!AdmVendaDesativada || !contratos().isActive())
        return;
    if (contratos().state() != ClientDataSet::State::Browse)
        return;
    AdmVendaExibirPainel = false;
    struct Restaurar {
        ~Restaurar() { AdmVendaExibirPainel = true; }
    } restaurar;
    if (VendaIdLocalizar != 0) {
        ContratosFiltrar();
    } else {
        VendaIdLocalizar = contratos().value(QStringLiteral("VENDA_ID")).toInt();
        contratos().close();
        contratos().open();
        contadorExibir();
    }
    const qint32 venda = std::exchange(VendaIdLocalizar, 0);
    if (!contratos().locate(QStringLiteral("VENDA_ID"), {venda}) && venda != 0 && m_ui->cbxStatusContrato->currentIndex() != ContratosVenda::Todos) {
        m_ui->cbxStatusContrato->setCurrentIndex(ContratosVenda::Todos);
        ContratosFiltrar();
        contratos().locate(QStringLiteral("VENDA_ID"), {venda});
    }
    m_ui->gridContratos->setFocus();
    ExibirDadosPainel();
}

void TfrmAdministracaoVenda::ExibirDadosPainel()
{
    ClientDataSet &lista = contratos();
    if (!lista.isActive())
        return;
    ModuloDados &dma = m_modulos.DMA();
    if (lista.isEmpty()) {
        for (const char *ds : {"cdsAdmVendaProprietario", "cdsAdmVendaComprador", "cdsAdmVendaAvalista", "cdsVendaCorretor",
                               "cdsAdmVendaReceber", "cdsAdmVendaReceberParcelamento"})
            dma.dataSet(QString::fromLatin1(ds)).close();
        m_binder->recarregar();
        pessoasExibir();
        m_ui->lblContrato->clear();
        m_ui->lblContratoReajuste->clear();
        m_ui->lblIndicePeriodo->clear();
        m_ui->txtIndiceAplicado->clear();
        m_ui->txtValorReajustado->clear();
        m_ui->lblTotalConta->setText(QStringLiteral("0,00"));
        AnexoPainelFechar();
        AnexosLimpar();
        throw SilentAbort();
    }
    if (lista.state() != ClientDataSet::State::Browse)
        lista.cancel();
    // What the renegotiation and rescission pages left in a contract the cursor moved away from is
    // dropped, never written with a later change of another contract.
    if (lista.changeCount() > 0)
        lista.cancelUpdates();
    const QVariant imovel = lista.value(QStringLiteral("IMOVEL_ID"));
    const QVariant venda = lista.value(QStringLiteral("VENDA_ID"));
    const auto abrir = [&dma](const char *nome, const char *parametro, const QVariant &valor) {
        ClientDataSet &ds = dma.dataSet(QString::fromLatin1(nome));
        ds.close();
        ds.setParam(QString::fromLatin1(parametro), valor);
        ds.open();
    };
    abrir("cdsAdmVendaProprietario", "IMOVEL_ID", imovel);
    abrir("cdsAdmVendaComprador", "VENDA_ID", venda);
    abrir("cdsAdmVendaAvalista", "VENDA_ID", venda);
    abrir("cdsVendaCorretor", "VENDA_ID", venda);
    pessoasExibir();
    const bool personalizada = lista.value(QStringLiteral("MODOFINANCIAMENTO")).toString() == QLatin1String("Tabela personalizada");
    m_ui->gridDespesas->setVisible(!personalizada);
    m_ui->gridDespesasPersonalizado->setVisible(personalizada);
    if (personalizada) {
        parcelas().close();
        abrir("cdsAdmVendaReceberParcelamento", "VENDA_ID", venda);
        m_ui->lblTotalConta->setText(QStringLiteral("0,00"));
    } else {
        documentos().close();
        parcelasAbrir();
    }
    m_ui->pnReplicar->hide();
    if (m_ui->PageControl->currentIndex() == PaginaReajuste)
        ReajusteFigurasExibir();
    RescisaoExibir();
    if (m_anexo.venda != venda.toInt())
        AnexoPainelFechar();
    if (m_ui->PageControl->currentIndex() == PaginaDocumentacao)
        AnexosExibir();
    else
        AnexosLimpar();
    Cadastro.ExisteAnotacao();
    if (VendaIdLocalizar == 0)
        UtilsVenda.LogUsuario(QStringLiteral("Consulta"));
    m_binder->recarregar();
    for (QLineEdit *texto : m_ui->pagePrincipal->findChildren<QLineEdit *>())
        texto->setCursorPosition(0);
    m_ui->lblContrato->setText(lista.value(QStringLiteral("CONTRATONUMERO")).toString());
    m_ui->lblContratoReajuste->setText(m_ui->lblContrato->text());
    if (m_ui->PageControl->currentIndex() == PaginaRenegociacao)
        RenegociacaoCalcular();
}

void TfrmAdministracaoVenda::pessoasExibir()
{
    ModuloDados &dma = m_modulos.DMA();
    const auto primeiro = [](ClientDataSet &ds, const char *campo) {
        return ds.isActive() && !ds.isEmpty() ? (ds.first(), ds.value(QString::fromLatin1(campo)).toString()) : QString();
    };
    m_ui->lblProprietario->setText(primeiro(dma.dataSet(QStringLiteral("cdsAdmVendaProprietario")), "LookupNomeRazao"));
    m_ui->lblComprador->setText(primeiro(dma.dataSet(QStringLiteral("cdsAdmVendaComprador")), "NOMERAZAO"));
    m_ui->lblAvalista->setText(primeiro(dma.dataSet(QStringLiteral("cdsAdmVendaAvalista")), "LookupNomeRazao"));
    m_ui->lblCorretor->setText(primeiro(dma.dataSet(QStringLiteral("cdsVendaCorretor")), "NOMERAZAO"));
}

bool TfrmAdministracaoVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    if (evento->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(objeto)) {
        acao([this, objeto, &u] {
            if (const qint32 anexo = anexoDoCartao(objeto))
                AnexoVisualizar(anexo);
            else if (objeto == u.lblContrato || objeto == u.lblContratoReajuste)
                lblContratoClick();
            else if (objeto == u.lblProprietario)
                proprietarioAbrir();
            else if (objeto == u.lblComprador || objeto == u.lblAvalista || objeto == u.lblCorretor)
                pessoaAbrir(objeto == u.lblComprador ? Pessoa::Comprador : objeto == u.lblAvalista ? Pessoa::Avalista : Pessoa::Corretor);
        });
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (CtrlDeleteTecla(*evento))
        return true; // rows are never deleted from a grid
    if (objeto == u.gridDespesas)
        return !gridDespesasTecla(tecla->key(), tecla->text());
    if (objeto == u.gridContratos || objeto == u.edtNomeComprador) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (u.pnPesquisarComprador->isVisible()) {
                u.edtNomeComprador->clear();
                u.pnPesquisarComprador->hide();
                u.gridContratos->setFocus();
            } else {
                acao([this] {
                    UtilsImovel.VerificaPermissao(QStringLiteral("Consulta"));
                    if (linhaAtual())
                        Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"),
                                                   {contratos().value(QStringLiteral("IMOVEL_ID"))});
                });
            }
            return true;
        }
        if (contratos().isActive() && (!tecla->text().isEmpty() || tecla->key() == Qt::Key_Backspace)) {
            GradePesquisaIncremental(tecla->key(), tecla->text(), QStringLiteral("NOMERAZAO"), *u.gridContratos, contratos(),
                                     *u.edtNomeComprador, *u.pnPesquisarComprador);
            return objeto == u.edtNomeComprador || !tecla->text().trimmed().isEmpty();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
