#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/dialogos/PesquisaPadraoEscolhido.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/FormularioDialogo.h"
#include "client/rentals/administracao/AnexosLocacao.h"
#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/alteracoes/ProprietarioAlteracaoPainel.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/componentes/RotinasFormulario.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/MelroSqlConstrutor.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

const QString Tela = QStringLiteral("Administração de Locação");

} // namespace

TfrmAdministracaoLocacao::TfrmAdministracaoLocacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmAdministracaoLocacao>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    AdmLocacaoAtivada = false;
    LocacaoIdEditada = 0;
    m_construtor = std::make_unique<TMelroSqlConstrutor>();
    m_construtor->setDataSet(&contratos());
    const struct {
        TUtils *utils;
        const char *tela;
    } gates[] = {{&UtilsLocacao, "Administração de Locação"}, {&UtilsProprietario, "Proprietário"},
                 {&UtilsInquilino, "Inquilino e Comprador"},   {&UtilsCorretor, "Corretor"},
                 {&UtilsFiador, "Fiador e Avalista"},          {&UtilsImovel, "Imóvel"},
                 {&UtilsBoleto, "Boletos bancários"},          {&UtilsRecibo, "Recibos"},
                 {&UtilsContaReceber, "Contas a Receber"},     {&UtilsContaPagar, "Contas a Pagar"},
                 {&UtilsRepasse, "Demonstrativo de Repasse"}};
    for (const auto &g : gates) {
        g.utils->Tela = QString::fromUtf8(g.tela);
        g.utils->Ligar(modulos.DMO(), sm);
    }
    UtilsLocacao.ChvPrimaria = QStringLiteral("LOCACAO_ID");
    UtilsLocacao.FieldLog = QStringLiteral("CONTRATONUMERO");
    UtilsLocacao.DataSetTela = &contratos();
    Cadastro.NomeTabela = QStringLiteral("locacaos");
    Cadastro.NomeChavePrimaria = QStringLiteral("LOCACAO_ID");
    Cadastro.DataSetTela = &contratos();
    Cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_ui->btnAnotacao->font();
        fonte.setBold(imagem == Cadastro.AnotacaoImageIndex1);
        m_ui->btnAnotacao->setFont(fonte);
    };
    CadastroInquilino.NomeTabela = QStringLiteral("inquilinocompradors");
    CadastroProprietario.NomeTabela = QStringLiteral("proprietarios");
    Exception.Ligar(UtilsLocacao, contratos());

    for (const char *campo : {"PROPRIETARIO_ID", "CODIGO"})
        qryProprietarioAlterar.addField(ClientField::data(QString::fromLatin1(campo), FieldType::Integer));
    qryProprietarioAlterar.addField(ClientField::data(QStringLiteral("NOMERAZAO"), FieldType::String, 50));
    for (const char *campo : {"PORCENTAGEM", "TAXAADMINISTRACAO"})
        qryProprietarioAlterar.addField(ClientField::data(QString::fromLatin1(campo), FieldType::Float));
    qryProprietarioAlterar.createDataSet();

    m_binder = new DataBinder(this, contratos());
    m_proprietarioPainel = new ProprietarioAlteracaoPainel(qryProprietarioAlterar, m_ui->pnPaginas);
    m_ui->layoutPaginas->insertWidget(1, m_proprietarioPainel);
    m_anexos = new AnexosLocacaoPagina(sm, modulos, m_ui->pageAnexos);
    m_anexos->PermissaoVerificar = [this] { UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração")); };
    delete m_ui->lbl_pageAnexos;
    m_ui->layout_pageAnexos->insertWidget(0, m_anexos, 1);
    ligar();
    operacoesRegistrar();
    empreendimentosCarregar();
    m_ui->cbxStatusContrato->addItems(ContratosLista::StatusItens());
    m_ui->cbRenovacaoOpcao->addItems({QStringLiteral("Renovar a locação"), QStringLiteral("Acrescentar aluguéis na locação"),
                                      QStringLiteral("Renovar Seguro")});
    m_ui->pnPesquisarInquilino->hide();
    m_ui->pnGridCadastros->hide();
    m_ui->pnRenovarLocacao->hide();
    m_ui->lblProprietarioExibirTodos->hide();
    m_ui->lblCorretorExibirTodos->hide();
    ReajusteEditorMostrar(false);
    for (const auto &[botao, classe] : {std::pair<QWidget *, const char *>{m_ui->btnNovo, "TfrmLocacaoImovel"},
                                        {m_ui->btnAlterar, "TfrmLocacaoImovel"},
                                        {m_ui->btnProcurar, "TfrmPesquisaImovelLocacao"},
                                        {m_ui->btnImprimirContrato, "TfrmImprimirContrato"},
                                        {m_ui->btnImprimir, "TfrmRelatorio"}})
        Formularios::DisponibilidadeAplicar(botao, QString::fromLatin1(classe));
    // The owner change clones the property in its form and saves the new contract through the wizard.
    for (const char *classe : {"TfrmImovel", "TfrmLocacaoImovel"})
        Formularios::DisponibilidadeAplicar(m_ui->btnTrocaProprietario, QString::fromLatin1(classe));
}

TfrmAdministracaoLocacao::~TfrmAdministracaoLocacao()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &TfrmAdministracaoLocacao::contratos() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacao"));
}

ClientDataSet &TfrmAdministracaoLocacao::parcelas() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoReceber"));
}

bool TfrmAdministracaoLocacao::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

bool TfrmAdministracaoLocacao::linhaAtual() const
{
    return contratos().isActive() && !contratos().isEmpty() && !contratos().isNull(QStringLiteral("LOCACAO_ID"));
}

void TfrmAdministracaoLocacao::ligar()
{
    Ui::TfrmAdministracaoLocacao &u = *m_ui;
    const auto botao = [this](QAbstractButton *b, void (TfrmAdministracaoLocacao::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(u.btnNovo, &TfrmAdministracaoLocacao::btnNovoClick);
    botao(u.btnAlterar, &TfrmAdministracaoLocacao::lblContratoClick);
    botao(u.btnExcluir, &TfrmAdministracaoLocacao::btnExcluirClick);
    botao(u.btnProcurar, &TfrmAdministracaoLocacao::btnProcurarClick);
    botao(u.btnImprimir, &TfrmAdministracaoLocacao::btnImprimirClick);
    botao(u.btnImprimirContrato, &TfrmAdministracaoLocacao::btnImprimirContratoClick);
    botao(u.btnAnotacao, &TfrmAdministracaoLocacao::btnAnotacaoClick);
    botao(u.btnRenovarContrato, &TfrmAdministracaoLocacao::btnRenovarContratoClick);
    botao(u.btnTrocaProprietario, &TfrmAdministracaoLocacao::btnTrocaProprietarioClick);
    const auto troca = [this](void (ProprietarioAlteracaoPainel::*sinal)(), void (TfrmAdministracaoLocacao::*f)()) {
        connect(m_proprietarioPainel, sinal, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    troca(&ProprietarioAlteracaoPainel::incluir, &TfrmAdministracaoLocacao::btnProprietarioIncluirClick);
    troca(&ProprietarioAlteracaoPainel::remover, &TfrmAdministracaoLocacao::btnProprietarioRemoverClick);
    troca(&ProprietarioAlteracaoPainel::cancelar, &TfrmAdministracaoLocacao::btnProprietarioAlterarCancelarClick);
    troca(&ProprietarioAlteracaoPainel::salvar, &TfrmAdministracaoLocacao::btnProprietarioAlterarSalvarClick);
    botao(u.btnRenovacao_Ok, &TfrmAdministracaoLocacao::btnRenovacao_OkClick);
    botao(u.btnReajustar, &TfrmAdministracaoLocacao::btnReajustarClick);
    botao(u.btnCancelarReajuste, &TfrmAdministracaoLocacao::btnCancelarReajusteClick);
    botao(u.btnAlterarReajuste, &TfrmAdministracaoLocacao::btnAlterarReajusteClick);
    botao(u.ImgReajusteAlterarOk, &TfrmAdministracaoLocacao::ReajusteDataAlterar);
    botao(u.ImgReajusteAlterarCancelar, &TfrmAdministracaoLocacao::ExibirDadosPainel);
    connect(u.btnRenovacao_Cancelar, &QPushButton::clicked, u.pnRenovarLocacao, &QWidget::hide);
    connect(u.btnFecharGridCadastros, &QPushButton::clicked, u.pnGridCadastros, &QWidget::hide);
    connect(u.btnPesquisaInquilinoFechar, &QPushButton::clicked, this, [this] {
        m_ui->edtNomeInquilino->clear();
        m_ui->pnPesquisarInquilino->hide();
    });
    connect(u.btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(u.cbxStatusContrato, &QComboBox::activated, this, [this] { acao([this] { cbxStatusContratoClick(); }); });
    connect(u.cboContratoEmpreendimento, &QComboBox::activated, this, [this] { acao([this] { FiltrarLocacaoStatus(); }); });
    connect(u.cbRenovacaoOpcao, &QComboBox::activated, this, [this] { acao([this] { cbRenovacaoOpcaoClick(); }); });
    connect(u.PageControl, &QTabWidget::currentChanged, this, [this](int indice) { acao([this, indice] { paginaMostrar(indice); }); });
    connect(u.txtNovoAluguel, &QLineEdit::editingFinished, this, [this] { acao([this] { txtNovoAluguelExit(); }); });
    connect(u.txtIndiceAplicado, &QLineEdit::editingFinished, this, [this] { acao([this] { txtIndiceAplicadoExit(); }); });
    for (QLineEdit *valor : {u.CERenovacaoValor, u.CERenovacaoBonificacao, u.CERenovacaoTarifaBancaria})
        connect(valor, &QLineEdit::editingFinished, this, [this, valor] {
            acao([this, valor] {
                if (linhaAtual()) {
                    m_ui->txtNovoAluguel->setText(valor->text());
                    txtNovoAluguelExit();
                }
            });
        });

    RescisaoPaginaPreparar();
    RenegociacaoPaginaPreparar();
    u.splitter->setSizes({560, 720});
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
    connect(&lista, &QWidget::customContextMenuRequested, this, [this, retornar, &lista](const QPoint &ponto) {
        retornar->setVisible(RetornarStatusVisivel());
        if (linhaAtual())
            m_menuContratos->popup(lista.viewport()->mapToGlobal(ponto));
    });
    u.edtNomeInquilino->installEventFilter(this);

    DataGrid &despesas = *u.gridDespesas;
    despesas.setDataSet(&parcelas());
    for (const char *campo : {"PARCELA", "VALORPARCELA", "OK"})
        despesas.setSomenteLeitura(QString::fromLatin1(campo), true);
    despesas.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    despesas.installEventFilter(this);
    connect(&despesas, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { gridDespesasDblClick(); }); });
    connect(&despesas, &QAbstractItemView::clicked, this, [this] { acao([this] { CalculaConta(); }); });
    connect(&despesas, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(parcelas(), campo); }); });
    // A due date changed in the grid is written at once.
    connect(despesas.model(), &QAbstractItemModel::dataChanged, this, [this] {
        QTimer::singleShot(0, this, [this] { acao([this] { parcelasGravar(); }); });
    });
    m_menuParcelas = new QMenu(this);
    despesas.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&despesas, &QWidget::customContextMenuRequested, this, [this, &despesas](const QPoint &ponto) {
        m_menuParcelas->clear();
        for (const QString &item : PopupMenuParcelasItens())
            ActionGuard::connect(m_menuParcelas->addAction(item), [this, item] { PopupMenuParcelasExecutar(item); });
        m_menuParcelas->popup(despesas.viewport()->mapToGlobal(ponto));
    });

    for (QLabel *rotulo : {u.lblContrato, u.lblContratoReajuste, u.lblProprietario, u.lblProprietarioExibirTodos, u.lblInquilino,
                           u.lblFiador, u.lblCorretor, u.lblCorretorExibirTodos}) {
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
    }
    u.DbGridCadastros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(u.DbGridCadastros, &QAbstractItemView::doubleClicked, this, [this] {
        acao([this] {
            ClientDataSet *ds = m_ui->DbGridCadastros->dataSet();
            if (!ds || ds->isEmpty())
                return;
            if (ds == &m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoCorretor")))
                Formularios::AbrirExecutar(QStringLiteral("TfrmCorretor"), QStringLiteral("TfrmCorretor.CadastroExibir"), {ds->value(QStringLiteral("ID"))});
            else
                ProprietarioCadastroAbrir(ds->value(QStringLiteral("PROPRIETARIO_ID")).toInt());
        });
    });
}

void TfrmAdministracaoLocacao::operacoesRegistrar()
{
    const QString classe = QStringLiteral("TfrmAdministracaoLocacao");
    const auto simples = [this, &classe](const char *nome, void (TfrmAdministracaoLocacao::*f)()) {
        FormulariosAbertos::Registrar(this, classe + QLatin1Char('.') + QLatin1String(nome), [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    // The data module's timer refreshes the panel only while it is shown and not being changed.
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".ExibirDadosPainel"), [this] {
        if (AdmLocacaoPainelAtivo)
            acao([this] { ExibirDadosPainel(); });
    });
    simples("cbxStatusContratoClick", &TfrmAdministracaoLocacao::cbxStatusContratoClick);
    simples("FiltrarLocacaoStatus", &TfrmAdministracaoLocacao::FiltrarLocacaoStatus);
    simples("ContratoRetornarParaAtivo", &TfrmAdministracaoLocacao::ContratoRetornarParaAtivo);
    simples("SeguroRenovar", &TfrmAdministracaoLocacao::SeguroRenovar);
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".ContratoLocalizar"), [this](const QVariantList &a) {
        acao([this, a] { ContratoLocalizar(a.value(0).toInt(), a.value(1).toInt()); });
        return QVariant();
    });
    // The wizard saved a contract (a new one too): the list shows it selected.
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".LocacaoIdEditada"), [this](const QVariantList &a) {
        acao([this, id = a.value(0).toInt()] {
            LocacaoIdEditada = id;
            FormActivate();
        });
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".ProprietarioCadastroAbrir"), [this](const QVariantList &a) {
        acao([this, a] { ProprietarioCadastroAbrir(a.value(0).toInt()); });
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::OperacaoDestino(classe),
                                  [this](const QVariantList &) { return QVariant::fromValue<QObject *>(&qryProprietarioAlterar); });
    // The owner the search added is a row of the list at once: the next pick or "OK" sees it.
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(classe), [this](const QVariantList &) {
        if (qryProprietarioAlterar.isActive() && qryProprietarioAlterar.state() != ClientDataSet::State::Browse)
            qryProprietarioAlterar.post();
        return QVariant();
    });
}

void TfrmAdministracaoLocacao::empreendimentosCarregar()
{
    m_empreendimentos.loadPacket(m_sm.Imovel().Empreendimentos());
    m_ui->cboContratoEmpreendimento->clear();
    if (m_empreendimentos.isEmpty())
        return;
    m_ui->cboContratoEmpreendimento->addItem(QStringLiteral("(Todos)"));
    for (m_empreendimentos.first(); !m_empreendimentos.eof(); m_empreendimentos.next())
        m_ui->cboContratoEmpreendimento->addItem(m_empreendimentos.value(QStringLiteral("NOME")).toString(),
                                                 m_empreendimentos.value(QStringLiteral("ID")));
    m_ui->cboContratoEmpreendimento->setCurrentIndex(0);
}

void TfrmAdministracaoLocacao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    acao([this] { FormShow(); });
}

void TfrmAdministracaoLocacao::FormShow()
{
    if (QWidget *principal = window(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // The names the panel looks up may have changed since the session read them.
    for (const char *lookup : {"cdsLookupIndiceReajuste", "cdsLookupFiadorAvalista"}) {
        ClientDataSet &ds = m_modulos.DMO().dataSet(QString::fromLatin1(lookup));
        ds.close();
        ds.open();
    }
    m_ui->cbxStatusContrato->setCurrentIndex(ContratosLista::Ativos);
    cbxStatusContratoClick();
    ExibirDadosPainel();
    AdmLocacaoPainelAtivo = true;
}

bool TfrmAdministracaoLocacao::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_mostrado)
        acao([this] { FormActivate(); });
    else if (event->type() == QEvent::WindowDeactivate)
        AdmLocacaoAtivada = true;
    return QWidget::event(event);
}

void TfrmAdministracaoLocacao::closeEvent(QCloseEvent *event)
{
    AdmLocacaoPainelAtivo = false;
    AdmLocacaoAtivada = false;
    parcelas().close();
    contratos().close();
    QWidget::closeEvent(event);
}

void TfrmAdministracaoLocacao::cbxStatusContratoClick()
{
    // A separator stays chosen and the list keeps the statement it had.
    FiltrarLocacaoStatus();
}

void TfrmAdministracaoLocacao::FiltrarLocacaoStatus()
{
    m_ui->lblContador->setText(QStringLiteral("0 Contratos"));
    ClientDataSet &lista = contratos();
    lista.close();
    const int empreendimento = m_ui->cboContratoEmpreendimento->currentIndex();
    const std::optional<qint32> empreendimentoId =
        empreendimento > 0 ? std::optional<qint32>(m_ui->cboContratoEmpreendimento->itemData(empreendimento).toInt()) : std::nullopt;
    int status = m_ui->cbxStatusContrato->currentIndex();
    if (ContratosLista::Separador(status))
        status = m_statusAplicado;
    const std::optional<QVariantMap> parametros = ContratosLista::Montar(*m_construtor, status, empreendimentoId, Clock::today());
    m_statusAplicado = status;
    if (m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        m_construtor->SQLAtribuir_MySQL(-1);
    else
        m_construtor->SQLAtribuir_Firebird(-1);
    lista.params().clear();
    for (auto p = parametros->cbegin(); p != parametros->cend(); ++p)
        lista.setParam(p.key(), p.value());
    lista.open();
    m_ui->lblContador->setText(QStringLiteral("%1 Contratos").arg(lista.recordCount()));
}

void TfrmAdministracaoLocacao::ContratoLocalizar(int status, qint32 locacaoId)
{
    m_ui->cbxStatusContrato->setCurrentIndex(status);
    FiltrarLocacaoStatus();
    contratos().locate(QStringLiteral("LOCACAO_ID"), {locacaoId});
    ExibirDadosPainel();
}

void TfrmAdministracaoLocacao::FormActivate()
{
    if (!AdmLocacaoAtivada || !contratos().isActive())
        return;
    if (contratos().state() == ClientDataSet::State::Edit || contratos().state() == ClientDataSet::State::Insert)
        return;
    AdmLocacaoPainelAtivo = false;
    struct Restaurar {
        ~Restaurar() { AdmLocacaoPainelAtivo = true; }
    } restaurar;
    if (LocacaoIdEditada != 0) {
        FiltrarLocacaoStatus();
    } else {
        LocacaoIdEditada = contratos().value(QStringLiteral("LOCACAO_ID")).toInt();
        contratos().close();
        contratos().open();
        m_ui->lblContador->setText(QStringLiteral("%1 Contratos").arg(contratos().recordCount()));
    }
    contratos().locate(QStringLiteral("LOCACAO_ID"), {LocacaoIdEditada});
    m_ui->gridContratos->setFocus();
    LocacaoIdEditada = 0;
    ExibirDadosPainel();
}

void TfrmAdministracaoLocacao::ExibirDadosPainel()
{
    ClientDataSet &lista = contratos();
    if (!lista.isActive())
        return;
    ModuloDados &dma = m_modulos.DMA();
    if (lista.isEmpty()) {
        for (const char *ds : {"cdsAdmLocacaoProprietario", "cdsAdmLocacaoInquilino", "cdsAdmLocacaoFiador", "cdsAdmLocacaoReceber"})
            dma.dataSet(QString::fromLatin1(ds)).close();
        m_ui->lblIndicePeriodo->clear();
        m_ui->txtIndiceAplicado->clear();
        m_ui->txtNovoAluguel->clear();
        m_anexos->ContratoDefinir(0, QString());
        m_anexos->Exibir();
        m_binder->recarregar();
        pessoasExibir();
        return;
    }
    m_ui->pnGridCadastros->hide();
    const int pagina = m_ui->PageControl->currentIndex();
    if (pagina == PaginaContrato || pagina == PaginaAlugueis) {
        if (lista.state() != ClientDataSet::State::Browse)
            lista.cancel();
        const QVariant imovel = lista.value(QStringLiteral("IMOVEL_ID"));
        const QVariant locacao = lista.value(QStringLiteral("LOCACAO_ID"));
        const auto abrir = [&dma](const char *nome, const QVariantMap &parametros) {
            ClientDataSet &ds = dma.dataSet(QString::fromLatin1(nome));
            ds.close();
            for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
                ds.setParam(p.key(), p.value());
            ds.open();
        };
        abrir("cdsAdmLocacaoProprietario", {{QStringLiteral("IMOVEL_ID"), imovel}});
        abrir("cdsAdmLocacaoInquilino", {{QStringLiteral("LOCACAO_ID"), locacao}});
        abrir("cdsAdmLocacaoFiador", {{QStringLiteral("LOCACAO_ID"), locacao}});
        abrir("cdsAdmLocacaoProprietarioBeneficiario", {{QStringLiteral("LOCACAO_ID"), locacao}, {QStringLiteral("IMOVEL_ID"), imovel}});
        abrir("cdsAdmLocacaoCorretor", {{QStringLiteral("LOCACAO_ID"), locacao}});
        pessoasExibir();
    }
    if (pagina == PaginaReajuste)
        ReajusteFigurasExibir();
    if (pagina == PaginaAnexos) {
        m_anexos->ContratoDefinir(lista.value(QStringLiteral("LOCACAO_ID")).toInt(), lista.value(QStringLiteral("CONTRATONUMERO")).toString());
        m_anexos->Exibir();
    } else {
        m_anexos->AnexosControlesRemover();
    }
    if (pagina == PaginaAlugueis || pagina == PaginaRescisao || pagina == PaginaRenegociacao)
        parcelasAbrir();
    // Another contract on page 3: its totals, asked again when it was renegotiated already.
    if (pagina == PaginaRenegociacao && m_totaisLocacao != lista.value(QStringLiteral("LOCACAO_ID")).toInt())
        RenegociacaoTotaisCalcular(true);
    ReajusteEditorMostrar(false);
    Cadastro.ExisteAnotacao();
    if (LocacaoIdEditada == 0)
        UtilsLocacao.LogUsuario(QStringLiteral("Consulta"));
    m_ui->pnRenovarLocacao->hide();
    m_binder->recarregar();
    // Long texts show their beginning.
    for (QLineEdit *texto : m_ui->pageContrato->findChildren<QLineEdit *>())
        texto->setCursorPosition(0);
    m_ui->lblContrato->setText(lista.value(QStringLiteral("CONTRATONUMERO")).toString());
    m_ui->lblContratoReajuste->setText(m_ui->lblContrato->text());
    RescisaoMultaHabilitar();
}

void TfrmAdministracaoLocacao::pessoasExibir()
{
    ModuloDados &dma = m_modulos.DMA();
    const auto primeiro = [](ClientDataSet &ds, const char *campo) {
        return ds.isActive() && !ds.isEmpty() ? (ds.first(), ds.value(QString::fromLatin1(campo)).toString()) : QString();
    };
    ClientDataSet &partes = dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietarioBeneficiario"));
    ClientDataSet &proprietarios = dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietario"));
    const bool variosProprietarios = partes.isActive() && partes.recordCount() >= 2;
    m_ui->lblProprietario->setVisible(!variosProprietarios);
    m_ui->lblProprietarioExibirTodos->setVisible(variosProprietarios);
    m_ui->lblProprietario->setText(primeiro(proprietarios, "NOMERAZAO"));
    ClientDataSet &corretores = dma.dataSet(QStringLiteral("cdsAdmLocacaoCorretor"));
    const bool variosCorretores = corretores.isActive() && corretores.recordCount() >= 2;
    m_ui->lblCorretor->setVisible(!variosCorretores);
    m_ui->lblCorretorExibirTodos->setVisible(variosCorretores);
    m_ui->lblCorretor->setText(primeiro(corretores, "NOMERAZAO"));
    m_ui->lblInquilino->setText(primeiro(dma.dataSet(QStringLiteral("cdsAdmLocacaoInquilino")), "NOMERAZAO"));
    ClientDataSet &fiadores = dma.dataSet(QStringLiteral("cdsAdmLocacaoFiador"));
    m_ui->lblFiador->setText(fiadores.isActive() && !fiadores.isEmpty() ? fiadores.value(QStringLiteral("LookupNomeRazao")).toString() : QString());
}

void TfrmAdministracaoLocacao::paginaMostrar(int indice)
{
    m_totaisLocacao = 0;
    if (indice != PaginaContrato || contratos().isActive())
        ExibirDadosPainel();
}

void TfrmAdministracaoLocacao::cadastrosGradeExibir(ClientDataSet &dataSet, const QStringList &colunas)
{
    m_ui->DbGridCadastros->setColunas(colunas);
    m_ui->DbGridCadastros->setDataSet(&dataSet);
    m_ui->pnGridCadastros->show();
}

void TfrmAdministracaoLocacao::lblProprietarioExibirTodosClick()
{
    cadastrosGradeExibir(m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoProprietarioBeneficiario")),
                         {QStringLiteral("TIPO=Tipo"), QStringLiteral("LookupNomeRazao=Nome")});
}

void TfrmAdministracaoLocacao::lblCorretorExibirTodosClick()
{
    cadastrosGradeExibir(m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoCorretor")), {QStringLiteral("NOMERAZAO=Corretor")});
}

bool TfrmAdministracaoLocacao::eventFilter(QObject *objeto, QEvent *evento)
{
    Ui::TfrmAdministracaoLocacao &u = *m_ui;
    if (evento->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(objeto)) {
        acao([this, objeto, &u] {
            if (objeto == u.lblContrato || objeto == u.lblContratoReajuste)
                lblContratoClick();
            else if (objeto == u.lblProprietarioExibirTodos)
                lblProprietarioExibirTodosClick();
            else if (objeto == u.lblCorretorExibirTodos)
                lblCorretorExibirTodosClick();
            else if (objeto == u.lblProprietario && m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoProprietario")).recordCount() == 1)
                ProprietarioCadastroAbrir(m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoProprietario")).value(QStringLiteral("ID")).toInt());
            else if (objeto == u.lblInquilino || objeto == u.lblFiador || objeto == u.lblCorretor)
                pessoaAbrir(objeto == u.lblInquilino ? Pessoa::Inquilino : objeto == u.lblFiador ? Pessoa::Fiador : Pessoa::Corretor);
        });
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() == Qt::Key_Delete && tecla->modifiers() & Qt::ControlModifier)
        return true; // rows are never deleted from a grid
    if (objeto == u.gridDespesas)
        return !gridDespesasTecla(tecla->key(), tecla->text());
    if (objeto == u.gridContratos || objeto == u.edtNomeInquilino) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (u.pnPesquisarInquilino->isVisible()) {
                u.edtNomeInquilino->clear();
                u.pnPesquisarInquilino->hide();
                u.gridContratos->setFocus();
            } else {
                acao([this] { lblContratoClick(); });
            }
            return true;
        }
        if (contratos().isActive() && (!tecla->text().isEmpty() || tecla->key() == Qt::Key_Backspace)) {
            GradePesquisaIncremental(tecla->key(), tecla->text(), QStringLiteral("NOMERAZAO"), *u.gridContratos, contratos(),
                                     *u.edtNomeInquilino, *u.pnPesquisarInquilino);
            return objeto == u.edtNomeInquilino || !tecla->text().trimmed().isEmpty();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
