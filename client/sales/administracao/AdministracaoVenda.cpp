/*
 * Builds the sale administration form on the shared contract skeleton and keeps its pages in step
 * with the current row of the contract list. ContratosFiltrar reads the list again for the chosen
 * status and development; ExibirDadosPainel then opens the people and the instalments of the
 * current sale and works out the page in front. The datasets belong to the data module, so
 * whatever one method opens, closes or moves there is what the others see. AdmVendaExibirPainel is
 * process-wide and is lowered while the list is read, which leaves it to the caller to show the
 * panel afterwards.
 */
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/attachments/AnexosPagina.h"
#include "client/sales/administracao/ContratosVenda.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "ui_AdministracaoVenda.h"


// The base is constructed before this class's own members, so it gets only names and the addresses
// of the three static variables here. The TUtils and TCadastro members reach it later, through
// esqueletoLigar. Passing addresses lets the base see later changes to the flags and to
// VendaIdLocalizar.
TfrmAdministracaoVenda::TfrmAdministracaoVenda(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : AdministracaoContratos(sm, modulos,
                             {.classe = QStringLiteral("TfrmAdministracaoVenda"),
                              .chave = QStringLiteral("VENDA_ID"),
                              .tabela = QStringLiteral("vendas"),
                              .lista = QStringLiteral("cdsAdmVenda"),
                              .parcelas = QStringLiteral("cdsAdmVendaReceber"),
                              .fechados = {QStringLiteral("cdsAdmVendaReceber"), QStringLiteral("cdsAdmVendaReceberParcelamento")},
                              .lookups = {QStringLiteral("cdsLookupIndiceReajuste"), QStringLiteral("cdsLookupFiadorAvalista"),
                                          QStringLiteral("cdsLookupProprietario")},
                              .idOperacao = QStringLiteral("VendaIdLocalizar"),
                              .impressaoTitulo = QStringLiteral("Contratos de Venda"),
                              .impressaoTela = QStringLiteral("Contrato de Venda"),
                              .pessoas = QStringLiteral("cdsAdmVendaComprador"),
                              .repasseNegocio = QStringLiteral("esta venda"),
                              .repasseColunas = {QStringLiteral("CODIGO=Código"), QStringLiteral("NOMERAZAO=Proprietário")},
                              .repasseLarguras = {QStringLiteral("CODIGO=70"), QStringLiteral("NOMERAZAO=260")},
                              .painelAtivo = &AdmVendaExibirPainel,
                              .desativada = &AdmVendaDesativada,
                              .idLocalizar = &VendaIdLocalizar},
                             parent),
      m_ui(std::make_unique<Ui::TfrmAdministracaoVenda>())
{
    // Has to come first: the rest of the constructor takes widgets out of m_ui.
    m_ui->setupUi(this);
    telasLigar({{&UtilsVenda, "Administração de Venda"},
                {&UtilsComprador, "Inquilino e Comprador"},
                {&UtilsAvalista, "Fiador e Avalista"},
                {&UtilsNotaPromissoria, "Nota Promissória"}});
    CadastroComprador.NomeTabela = QStringLiteral("inquilinocompradors");
    // The documents printed from here offer the buyer's addresses.
    CadastroComprador.DataSetEmail = &modulos.DMO().dataSet(QStringLiteral("cdsEmail"));

    m_binder = new DataBinder(this, contratos());
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    esqueletoLigar(partesComuns(u, {.utils = &UtilsVenda,
                                    .cadastro = &Cadastro,
                                    .cadastroPessoas = &CadastroComprador,
                                    .pesquisa = u.pnPesquisarComprador,
                                    .pesquisaNome = u.edtNomeComprador,
                                    .pesquisaFechar = u.btnPesquisaCompradorFechar,
                                    .divisao = {300, 420}}));
    ligar();
    ligarParcelas();
    ligarReajuste();
    ligarRenegociacao();
    ligarRescisao();
    m_anexos = new AnexosPagina(sm, modulos,
                                {.dataSet = QStringLiteral("cdsAdmVendaAnexo"),
                                 .chave = QStringLiteral("venda_id"),
                                 .tabela = QStringLiteral("venda_anexos"),
                                 .excluir = [this](qint32 id) { m_sm.Venda().AnexoExcluir(id); }},
                                u.pageDocumentacao);
    // Changing attachments asks for the same "Alteração" right as opening the sale in the wizard.
    m_anexos->PermissaoVerificar = [this] { UtilsVenda.VerificaPermissao(QStringLiteral("Alteração")); };
    u.layout_pageDocumentacao->addWidget(m_anexos);
    // ContratosFiltrar and contratoPosicionar treat the combo's index as the status itself, so the
    // entries must keep the order of the ContratosVenda numbers.
    u.cbxStatusContrato->addItems(ContratosVenda::StatusItens());
    u.pnReplicar->hide();
    // Stays hidden until ExibirDadosPainel meets a sale financed by a custom table.
    u.gridDespesasPersonalizado->hide();
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfrmAdministracaoVenda::~TfrmAdministracaoVenda() = default;

// Open only while the sale shown uses a custom table; ExibirDadosPainel closes it for other sales,
// so check isActive before reading rows.
ClientDataSet &TfrmAdministracaoVenda::documentos() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaReceberParcelamento"));
}

void TfrmAdministracaoVenda::ligar()
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    connect(u.btnFinanciamentoSimular, &QAbstractButton::clicked, this, [this] { acao([this] { btnFinanciamentoSimularClick(); }); });
    // Changing the page shows the whole contract again, because readjustment, renegotiation and
    // attachments are worked out only while their page is in front. The signal can also arrive
    // before the list was first opened, hence the check.
    connect(u.PageControl, &QTabWidget::currentChanged, this, [this] {
        acao([this] {
            if (contratos().isActive())
                ExibirDadosPainel();
        });
    });
    rotulosLigar({u.lblProprietario, u.lblComprador, u.lblAvalista, u.lblCorretor});
}

// Reading the list does not refresh the panel, so the second call is what shows the contract the
// new list stands on.
void TfrmAdministracaoVenda::cbxStatusContratoClick()
{
    ContratosFiltrar();
    ExibirDadosPainel();
}

void TfrmAdministracaoVenda::ContratosFiltrar()
{
    // Reset before the read, so a failure below does not leave the old count on screen.
    m_ui->lblContador->setText(QStringLiteral("0 Contratos"));
    const int status = ContratosVenda::StatusEfetivo(m_ui->cbxStatusContrato->currentIndex());
    // StatusEfetivo may answer another entry than the chosen one; writing it back makes the combo
    // name the filter really used.
    m_ui->cbxStatusContrato->setCurrentIndex(status);
    TMelroSqlConstrutor &construtor = m_modulos.DMA().construtor(QStringLiteral("mscAdmVenda"));
    // The list's moves while it is read again refresh nothing: the caller shows the panel.
    const bool exibir = std::exchange(AdmVendaExibirPainel, false);
    // The destructor puts the flag back even when the read throws. It restores the earlier value
    // rather than true: btnExcluirClick calls with the flag already false, and it stays false
    // afterwards.
    struct Restaurar {
        bool valor;
        ~Restaurar() { AdmVendaExibirPainel = valor; }
    } restaurar{exibir};
    listaAbrir(construtor, ContratosVenda::Montar(construtor, status, empreendimentoEscolhido(), Clock::today()));
}

// Tries the current list first. If the sale is not there, the list is widened to all contracts and
// searched again; id 0, or a list already showing all, leaves nothing wider to try. The combo is
// set before ContratosFiltrar because that method takes the status from it.
void TfrmAdministracaoVenda::contratoPosicionar(qint32 id)
{
    // The panel never shows another contract than the one asked for.
    if (contratos().locate(QStringLiteral("VENDA_ID"), {id}) || id == 0 || m_ui->cbxStatusContrato->currentIndex() == ContratosVenda::Todos)
        return;
    m_ui->cbxStatusContrato->setCurrentIndex(ContratosVenda::Todos);
    ContratosFiltrar();
    contratos().locate(QStringLiteral("VENDA_ID"), {id});
}

// Shows the current contract on every page. A closed list is ignored, while an empty one clears
// the panel and throws SilentAbort, which also skips whatever the caller had still to do.
void TfrmAdministracaoVenda::ExibirDadosPainel()
{
    ClientDataSet &lista = contratos();
    if (!lista.isActive())
        return;
    ModuloDados &dma = m_modulos.DMA();
    if (lista.isEmpty()) {
        // Without a contract, the details of the one shown before are closed so that its people
        // and instalments do not linger.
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
        m_anexos->ContratoDefinir(0, QString());
        m_anexos->Exibir();
        throw SilentAbort();
    }
    // An edit still open is dropped first; the changeCount test below then catches changes posted
    // but not yet applied.
    if (lista.state() != ClientDataSet::State::Browse)
        lista.cancel();
    // What the renegotiation and rescission pages left in a contract the cursor moved away from is
    // dropped, never written with a later change of another contract.
    if (lista.changeCount() > 0)
        lista.cancelUpdates();
    // Read only after the cancellations, so both ids are those of the stored row.
    const QVariant imovel = lista.value(QStringLiteral("IMOVEL_ID"));
    const QVariant venda = lista.value(QStringLiteral("VENDA_ID"));
    // Owners hang on the property; buyers, guarantors and brokers hang on the sale.
    dataSetAbrir(QStringLiteral("cdsAdmVendaProprietario"), {{QStringLiteral("IMOVEL_ID"), imovel}});
    for (const char *pessoas : {"cdsAdmVendaComprador", "cdsAdmVendaAvalista", "cdsVendaCorretor"})
        dataSetAbrir(QString::fromLatin1(pessoas), {{QStringLiteral("VENDA_ID"), venda}});
    pessoasExibir();
    // Selects one of two grids with its dataset. "Tabela personalizada" opens
    // cdsAdmVendaReceberParcelamento by sale and sets the total to 0,00; other modes take the
    // ordinary instalments. The unused dataset is closed, so rows of the previous contract cannot
    // be mistaken for this one's.
    const bool personalizada = lista.value(QStringLiteral("MODOFINANCIAMENTO")).toString() == QLatin1String("Tabela personalizada");
    m_ui->gridDespesas->setVisible(!personalizada);
    m_ui->gridDespesasPersonalizado->setVisible(personalizada);
    if (personalizada) {
        parcelas().close();
        dataSetAbrir(QStringLiteral("cdsAdmVendaReceberParcelamento"), {{QStringLiteral("VENDA_ID"), venda}});
        m_ui->lblTotalConta->setText(QStringLiteral("0,00"));
    } else {
        documentos().close();
        parcelasAbrir();
    }
    m_ui->pnReplicar->hide();
    if (m_ui->PageControl->currentIndex() == PaginaReajuste)
        ReajusteFigurasExibir();
    RescisaoExibir();
    // Attachments are loaded only with their page in front; turning to that page runs this method
    // again.
    if (m_ui->PageControl->currentIndex() == PaginaDocumentacao) {
        m_anexos->ContratoDefinir(venda.toInt(), lista.value(QStringLiteral("CONTRATONUMERO")).toString());
        m_anexos->Exibir();
    } else {
        m_anexos->AnexosControlesRemover();
    }
    painelConcluir(m_ui->pagePrincipal);
    if (m_ui->PageControl->currentIndex() == PaginaRenegociacao)
        RenegociacaoCalcular();
}

// Also runs with the four datasets closed, when the list is empty, so it must not assume an open
// one.
void TfrmAdministracaoVenda::pessoasExibir()
{
    ModuloDados &dma = m_modulos.DMA();
    const auto primeiro = [&dma](const char *dataSet, const char *campo) {
        return primeiroValor(dma.dataSet(QString::fromLatin1(dataSet)), QString::fromLatin1(campo));
    };
    m_ui->lblProprietario->setText(primeiro("cdsAdmVendaProprietario", "LookupNomeRazao"));
    m_ui->lblComprador->setText(primeiro("cdsAdmVendaComprador", "NOMERAZAO"));
    m_ui->lblAvalista->setText(primeiro("cdsAdmVendaAvalista", "LookupNomeRazao"));
    m_ui->lblCorretor->setText(primeiro("cdsVendaCorretor", "NOMERAZAO"));
}

// The outer test lets only three labels through, which is why the last choice can fall to Corretor
// without a check. Other objects are ignored.
void TfrmAdministracaoVenda::rotuloClicado(QObject *rotulo)
{
    const Ui::TfrmAdministracaoVenda &u = *m_ui;
    if (rotulo == u.lblProprietario)
        proprietarioAbrir();
    else if (rotulo == u.lblComprador || rotulo == u.lblAvalista || rotulo == u.lblCorretor)
        pessoaAbrir(rotulo == u.lblComprador ? Pessoa::Comprador : rotulo == u.lblAvalista ? Pessoa::Avalista : Pessoa::Corretor);
}

void TfrmAdministracaoVenda::listaEnter()
{
    imovelAbrir();
}
