/*
 * Runs the rental contract screen: a filtered list whose current row decides what the pages beside
 * it show. The constructor describes the screen to the base class, builds the owner-change rows,
 * the panels and the attachments, and then connects the signals. ContratosFiltrar turns the chosen
 * status into a statement and opens the list; ExibirDadosPainel loads what the visible page needs
 * for the current contract, into data sets of the shared data module that the labels and grids
 * read. Page changes and cancelled edits come back through ExibirDadosPainel too, so it is the one
 * place where the panel is brought in line with the list.
 */
#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/attachments/AnexosPagina.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/FormularioDialogo.h"
#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/alteracoes/ProprietarioAlteracaoPainel.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/MelroSqlConstrutor.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/MdiWindows.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

// The order in the body matters: setupUi comes before anything that uses m_ui, and the owner panel
// must exist before ligar connects its signals. The description given to the base names data sets
// as text and points at the class's static flags and id, which belong to the process and outlive a
// single form.
TfrmAdministracaoLocacao::TfrmAdministracaoLocacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : AdministracaoContratos(sm, modulos,
                             {.classe = QStringLiteral("TfrmAdministracaoLocacao"),
                              .chave = QStringLiteral("LOCACAO_ID"),
                              .tabela = QStringLiteral("locacaos"),
                              .lista = QStringLiteral("cdsAdmLocacao"),
                              .parcelas = QStringLiteral("cdsAdmLocacaoReceber"),
                              .fechados = {QStringLiteral("cdsAdmLocacaoReceber")},
                              .lookups = {QStringLiteral("cdsLookupIndiceReajuste"), QStringLiteral("cdsLookupFiadorAvalista")},
                              .idOperacao = QStringLiteral("LocacaoIdEditada"),
                              .impressaoTitulo = QStringLiteral("Contratos de Locação"),
                              .impressaoTela = QStringLiteral("Contrato de Locacao"),
                              .pessoas = QStringLiteral("cdsAdmLocacaoInquilino"),
                              .repasseNegocio = QStringLiteral("este aluguel"),
                              .repasseColunas = {QStringLiteral("NOMERAZAO=Nome"), QStringLiteral("TIPODESPESA=Repasse para:")},
                              .repasseLarguras = {QStringLiteral("NOMERAZAO=220"), QStringLiteral("TIPODESPESA=150")},
                              .painelAtivo = &AdmLocacaoPainelAtivo,
                              .desativada = &AdmLocacaoAtivada,
                              .idLocalizar = &LocacaoIdEditada},
                             parent),
      m_ui(std::make_unique<Ui::TfrmAdministracaoLocacao>())
{
    m_ui->setupUi(this);
    // The builder is tied to the contract list once; ContratosFiltrar then uses this same object
    // for each statement.
    m_construtor = std::make_unique<TMelroSqlConstrutor>();
    m_construtor->setDataSet(&contratos());
    telasLigar({{&UtilsLocacao, "Administração de Locação"},
                {&UtilsInquilino, "Inquilino e Comprador"},
                {&UtilsFiador, "Fiador e Avalista"},
                {&UtilsRepasse, "Demonstrativo de Repasse"}});
    CadastroInquilino.NomeTabela = QStringLiteral("inquilinocompradors");
    // The documents printed from here offer the tenant's addresses.
    CadastroInquilino.DataSetEmail = &modulos.DMO().dataSet(QStringLiteral("cdsEmail"));

    // The columns are all added before createDataSet. The panel built below and the person search
    // both work on this one data set, so a column changed here concerns them as well.
    for (const char *campo : {"PROPRIETARIO_ID", "CODIGO"})
        qryProprietarioAlterar.addField(ClientField::data(QString::fromLatin1(campo), FieldType::Integer));
    qryProprietarioAlterar.addField(ClientField::data(QStringLiteral("NOMERAZAO"), FieldType::String, 50));
    for (const char *campo : {"PORCENTAGEM", "TAXAADMINISTRACAO"})
        qryProprietarioAlterar.addField(ClientField::data(QString::fromLatin1(campo), FieldType::Float));
    qryProprietarioAlterar.createDataSet();

    m_binder = new DataBinder(this, contratos());
    m_proprietarioPainel = new ProprietarioAlteracaoPainel(qryProprietarioAlterar, m_ui->pnPaginas);
    m_ui->layoutPaginas->insertWidget(1, m_proprietarioPainel);
    m_anexos = new AnexosPagina(sm, modulos,
                                {.dataSet = QStringLiteral("cdsLocacaoAnexo"),
                                 .chave = QStringLiteral("LOCACAO_ID"),
                                 .tabela = QStringLiteral("locacao_anexos"),
                                 .excluir = [this](qint32 id) { m_sm.Locacao().AnexoExcluir(id); }},
                                m_ui->pageAnexos);
    // The attachments page gets its permission check from this form: it asks for the rental's
    // "Alteração" right through UtilsLocacao.
    m_anexos->PermissaoVerificar = [this] { UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração")); };
    m_ui->layout_pageAnexos->insertWidget(0, m_anexos, 1);
    Ui::TfrmAdministracaoLocacao &u = *m_ui;
    esqueletoLigar(partesComuns(u, {.utils = &UtilsLocacao,
                                    .cadastro = &Cadastro,
                                    .cadastroPessoas = &CadastroInquilino,
                                    .pesquisa = u.pnPesquisarInquilino,
                                    .pesquisaNome = u.edtNomeInquilino,
                                    .pesquisaFechar = u.btnPesquisaInquilinoFechar,
                                    .divisao = {560, 720}}));
    ligar();
    operacoesRegistrar();
    m_ui->cbxStatusContrato->addItems(ContratosLista::StatusItens());
    m_ui->cbRenovacaoOpcao->addItems({QStringLiteral("Renovar a locação"), QStringLiteral("Acrescentar aluguéis na locação"),
                                      QStringLiteral("Renovar Seguro")});
    m_ui->pnGridCadastros->hide();
    m_ui->pnRenovarLocacao->hide();
    // The renewal and the owner change take the pages' room while they are open: the "Contrato" tab
    // is never squeezed into strips under them.
    MdiWindows::giveWay(*m_ui->pnRenovarLocacao, *m_ui->PageControl);
    MdiWindows::giveWay(*m_proprietarioPainel, *m_ui->PageControl);
    m_ui->lblProprietarioExibirTodos->hide();
    m_ui->lblCorretorExibirTodos->hide();
    ReajusteEditorMostrar(false);
}

// Defined here and not in the header because the unique_ptr members hold types that are only
// forward declared there; deleting them needs the complete types included above.
TfrmAdministracaoLocacao::~TfrmAdministracaoLocacao() = default;

void TfrmAdministracaoLocacao::ligar()
{
    Ui::TfrmAdministracaoLocacao &u = *m_ui;
    comandoLigar(u.btnRenovarContrato, &TfrmAdministracaoLocacao::btnRenovarContratoClick);
    comandoLigar(u.btnTrocaProprietario, &TfrmAdministracaoLocacao::btnTrocaProprietarioClick);
    // The panel's four signals and their handlers have matching signatures, so one lambda can pair
    // them by member pointer. With the form as the connection's context, the connections end when
    // the form is destroyed.
    const auto troca = [this](void (ProprietarioAlteracaoPainel::*sinal)(), void (TfrmAdministracaoLocacao::*f)()) {
        connect(m_proprietarioPainel, sinal, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    troca(&ProprietarioAlteracaoPainel::incluir, &TfrmAdministracaoLocacao::btnProprietarioIncluirClick);
    troca(&ProprietarioAlteracaoPainel::remover, &TfrmAdministracaoLocacao::btnProprietarioRemoverClick);
    troca(&ProprietarioAlteracaoPainel::cancelar, &TfrmAdministracaoLocacao::btnProprietarioAlterarCancelarClick);
    troca(&ProprietarioAlteracaoPainel::salvar, &TfrmAdministracaoLocacao::btnProprietarioAlterarSalvarClick);
    comandoLigar(u.btnRenovacao_Ok, &TfrmAdministracaoLocacao::btnRenovacao_OkClick);
    comandoLigar(u.btnReajustar, &TfrmAdministracaoLocacao::btnReajustarClick);
    comandoLigar(u.btnCancelarReajuste, &TfrmAdministracaoLocacao::btnCancelarReajusteClick);
    comandoLigar(u.btnAlterarReajuste, &TfrmAdministracaoLocacao::btnAlterarReajusteClick);
    comandoLigar(u.ImgReajusteAlterarOk, &TfrmAdministracaoLocacao::ReajusteDataAlterar);
    // Cancelling needs no handler of its own: with a contract selected, ExibirDadosPainel shows
    // its data again and hides the adjustment editor near its end.
    comandoLigar(u.ImgReajusteAlterarCancelar, &TfrmAdministracaoLocacao::ExibirDadosPainel);
    // Cancel only hides the panel; what was typed in its fields is not cleared here.
    connect(u.btnRenovacao_Cancelar, &QPushButton::clicked, u.pnRenovarLocacao, &QWidget::hide);
    connect(u.btnFecharGridCadastros, &QPushButton::clicked, u.pnGridCadastros, &QWidget::hide);
    // Qt emits activated for a user's choice only, so filling the box later in the constructor
    // runs no handler. Picking the item that is already chosen does run it, which a change signal
    // would not do.
    connect(u.cbRenovacaoOpcao, &QComboBox::activated, this, [this] { acao([this] { cbRenovacaoOpcaoClick(); }); });
    connect(u.PageControl, &QTabWidget::currentChanged, this, [this](int indice) { acao([this, indice] { paginaMostrar(indice); }); });
    // editingFinished comes on Enter as well as when the focus leaves, so the recalculation has to
    // bear being run for a text that did not change.
    connect(u.txtNovoAluguel, &QLineEdit::editingFinished, this, [this] { acao([this] { txtNovoAluguelExit(); }); });
    connect(u.txtIndiceAplicado, &QLineEdit::editingFinished, this, [this] { acao([this] { txtIndiceAplicadoExit(); }); });
    // Each connection keeps its own copy of the valor pointer, as the loop variable is gone by the
    // time the signal arrives.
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
    u.gridDespesas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A due date changed in the grid is written at once.
    connect(u.gridDespesas->model(), &QAbstractItemModel::dataChanged, this, [this] {
        // The zero timer puts the write off until control is back in the event loop, so
        // parcelasGravar does not run inside the model's own change notification. Several changes
        // signalled before that queue one call each.
        QTimer::singleShot(0, this, [this] { acao([this] { parcelasGravar(); }); });
    });
    rotulosLigar({u.lblProprietario, u.lblProprietarioExibirTodos, u.lblInquilino, u.lblFiador, u.lblCorretor, u.lblCorretorExibirTodos});
    // The grid is read-only so that a double click opens the person's record instead of starting a
    // cell editor.
    u.DbGridCadastros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(u.DbGridCadastros, &QAbstractItemView::doubleClicked, this, [this] {
        acao([this] {
            ClientDataSet *ds = m_ui->DbGridCadastros->dataSet();
            if (!ds || ds->isEmpty())
                return;
            // The same grid shows brokers or owners, and the address of its data set tells which.
            // Broker rows carry the record's id in ID, the others in PROPRIETARIO_ID. A third list
            // shown in this grid would need a branch of its own, or its rows would be taken for
            // owners.
            if (ds == &m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoCorretor")))
                Formularios::AbrirExecutar(QStringLiteral("TfrmCorretor"), QStringLiteral("TfrmCorretor.CadastroExibir"), {ds->value(QStringLiteral("ID"))});
            else
                ProprietarioCadastroAbrir(ds->value(QStringLiteral("PROPRIETARIO_ID")).toInt());
        });
    });
}

void TfrmAdministracaoLocacao::operacoesRegistrar()
{
    // Other forms call these operations by text, so the names are a contract with them. The prefix
    // must stay equal to the classe given to the base in the constructor.
    const QString classe = QStringLiteral("TfrmAdministracaoLocacao");
    operacaoRegistrar(QStringLiteral("FiltrarLocacaoStatus"), [this] { ContratosFiltrar(); });
    operacaoRegistrar(QStringLiteral("ContratoRetornarParaAtivo"), [this] { ContratoRetornarParaAtivo(); });
    operacaoRegistrar(QStringLiteral("SeguroRenovar"), [this] { SeguroRenovar(); });
    // The answer is an empty QVariant in either case, so the calling form does not learn from it
    // whether an owner was opened.
    FormulariosAbertos::Registrar(this, classe + QStringLiteral(".ProprietarioCadastroAbrir"), [this](const QVariantList &a) {
        acao([this, a] { ProprietarioCadastroAbrir(a.value(0).toInt()); });
        return QVariant();
    });
    // The search receives a pointer to the form's own data set, not a copy of its rows: what it
    // writes there appears in the owner change directly, and the pointer is good only while this
    // form exists.
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::OperacaoDestino(classe),
                                  [this](const QVariantList &) { return QVariant::fromValue<QObject *>(&qryProprietarioAlterar); });
    // The owner the search added is a row of the list at once: the next pick or "OK" sees it.
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(classe), [this](const QVariantList &) {
        // Only a row still being inserted or edited is posted; a closed data set or one in Browse
        // has nothing pending.
        if (qryProprietarioAlterar.isActive() && qryProprietarioAlterar.state() != ClientDataSet::State::Browse)
            qryProprietarioAlterar.post();
        return QVariant();
    });
}

void TfrmAdministracaoLocacao::cbxStatusContratoClick()
{
    // A separator stays chosen and the list keeps the statement it had.
    ContratosFiltrar();
}

void TfrmAdministracaoLocacao::ContratosFiltrar()
{
    // Reset before the list is opened, so that an opening that fails does not leave the previous
    // filter's count on the screen.
    m_ui->lblContador->setText(QStringLiteral("0 Contratos"));
    int status = m_ui->cbxStatusContrato->currentIndex();
    // A separator is no filter, so the last applied status takes its place. m_statusAplicado
    // starts at 1: a separator chosen before any other filter gives the list of item 1, while the
    // box itself goes on showing the separator.
    if (ContratosLista::Separador(status))
        status = m_statusAplicado;
    const std::optional<QVariantMap> parametros = ContratosLista::Montar(*m_construtor, status, empreendimentoEscolhido(), Clock::today());
    // Recorded before the list opens, so a separator chosen later falls back to this status even
    // if the opening failed.
    m_statusAplicado = status;
    listaAbrir(*m_construtor, *parametros);
}

// Has three outcomes: a closed list changes nothing, an empty one clears the figures and leaves,
// and a list with a current row loads data according to the visible page. Since only that page's
// data is loaded, a page change has to call this again.
void TfrmAdministracaoLocacao::ExibirDadosPainel()
{
    ClientDataSet &lista = contratos();
    if (!lista.isActive())
        return;
    ModuloDados &dma = m_modulos.DMA();
    if (lista.isEmpty()) {
        // These are closed before pessoasExibir runs below, so that the guarantor label, for one,
        // comes out blank instead of naming someone from the contract shown before.
        for (const char *ds : {"cdsAdmLocacaoProprietario", "cdsAdmLocacaoInquilino", "cdsAdmLocacaoFiador", "cdsAdmLocacaoReceber"})
            dma.dataSet(QString::fromLatin1(ds)).close();
        m_ui->lblIndicePeriodo->clear();
        m_ui->txtIndiceAplicado->clear();
        m_ui->txtNovoAluguel->clear();
        // Contract 0 with an empty number stands for no contract, and Exibir must follow to make
        // the page show it.
        m_anexos->ContratoDefinir(0, QString());
        m_anexos->Exibir();
        m_binder->recarregar();
        pessoasExibir();
        return;
    }
    m_ui->pnGridCadastros->hide();
    const int pagina = m_ui->PageControl->currentIndex();
    if (pagina == PaginaContrato || pagina == PaginaAlugueis) {
        // An edit left open on the list is dropped, not saved, before the ids are read. Code that
        // changes a contract row must post it before refreshing the panel, or the change is lost
        // on these two pages.
        if (lista.state() != ClientDataSet::State::Browse)
            lista.cancel();
        const QVariant imovel = lista.value(QStringLiteral("IMOVEL_ID"));
        const QVariant locacao = lista.value(QStringLiteral("LOCACAO_ID"));
        // Owners are looked up by property, while tenants, guarantors and brokers belong to the
        // rental; the owner and beneficiary shares need both keys. Passing the wrong id would open
        // another contract's people.
        dataSetAbrir(QStringLiteral("cdsAdmLocacaoProprietario"), {{QStringLiteral("IMOVEL_ID"), imovel}});
        dataSetAbrir(QStringLiteral("cdsAdmLocacaoInquilino"), {{QStringLiteral("LOCACAO_ID"), locacao}});
        dataSetAbrir(QStringLiteral("cdsAdmLocacaoFiador"), {{QStringLiteral("LOCACAO_ID"), locacao}});
        dataSetAbrir(QStringLiteral("cdsAdmLocacaoProprietarioBeneficiario"),
                     {{QStringLiteral("LOCACAO_ID"), locacao}, {QStringLiteral("IMOVEL_ID"), imovel}});
        dataSetAbrir(QStringLiteral("cdsAdmLocacaoCorretor"), {{QStringLiteral("LOCACAO_ID"), locacao}});
        pessoasExibir();
    }
    if (pagina == PaginaReajuste)
        ReajusteFigurasExibir();
    if (pagina == PaginaAnexos) {
        m_anexos->ContratoDefinir(lista.value(QStringLiteral("LOCACAO_ID")).toInt(), lista.value(QStringLiteral("CONTRATONUMERO")).toString());
        m_anexos->Exibir();
    } else {
        // Every page other than the attachments takes this path, also on a plain refresh. Coming
        // back to the attachments goes through ContratoDefinir and Exibir again, with the contract
        // that is current by then.
        m_anexos->AnexosControlesRemover();
    }
    // The rent page is in both groups, with people loaded above and instalments here. The contract
    // page loads the people only and leaves the instalment data set as it was.
    if (pagina == PaginaAlugueis || pagina == PaginaRescisao || pagina == PaginaRenegociacao)
        parcelasAbrir();
    // Another contract on page 3: its totals, asked again when it was renegotiated already.
    if (pagina == PaginaRenegociacao && m_totaisLocacao != lista.value(QStringLiteral("LOCACAO_ID")).toInt())
        RenegociacaoTotaisCalcular(true);
    // A refresh closes the adjustment editor and the renewal panel so that neither stays open over
    // a different contract. Calling this method in the middle of a renewal therefore takes the
    // panel off the screen.
    ReajusteEditorMostrar(false);
    m_ui->pnRenovarLocacao->hide();
    painelConcluir(m_ui->pageContrato);
    RescisaoMultaHabilitar();
}

// Opens nothing itself: it only reads what ExibirDadosPainel has loaded or closed, so it has to
// run after those steps.
void TfrmAdministracaoLocacao::pessoasExibir()
{
    ModuloDados &dma = m_modulos.DMA();
    ClientDataSet &partes = dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietarioBeneficiario"));
    ClientDataSet &proprietarios = dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietario"));
    // The count comes from the shares list, which is also what the "show all" label opens, while
    // the name comes from the property's owners. One row shows the plain name; two rows hide it
    // and show the other label. Brokers below follow the same rule with a single data set.
    const bool variosProprietarios = partes.isActive() && partes.recordCount() >= 2;
    m_ui->lblProprietario->setVisible(!variosProprietarios);
    m_ui->lblProprietarioExibirTodos->setVisible(variosProprietarios);
    m_ui->lblProprietario->setText(primeiroValor(proprietarios, QStringLiteral("NOMERAZAO")));
    ClientDataSet &corretores = dma.dataSet(QStringLiteral("cdsAdmLocacaoCorretor"));
    const bool variosCorretores = corretores.isActive() && corretores.recordCount() >= 2;
    m_ui->lblCorretor->setVisible(!variosCorretores);
    m_ui->lblCorretorExibirTodos->setVisible(variosCorretores);
    m_ui->lblCorretor->setText(primeiroValor(corretores, QStringLiteral("NOMERAZAO")));
    m_ui->lblInquilino->setText(primeiroValor(dma.dataSet(QStringLiteral("cdsAdmLocacaoInquilino")), QStringLiteral("NOMERAZAO")));
    ClientDataSet &fiadores = dma.dataSet(QStringLiteral("cdsAdmLocacaoFiador"));
    // The guarantor's name is in a lookup column, not in NOMERAZAO, and the data set is checked
    // for being open and not empty before it is read.
    m_ui->lblFiador->setText(fiadores.isActive() && !fiadores.isEmpty() ? fiadores.value(QStringLiteral("LookupNomeRazao")).toString() : QString());
}

void TfrmAdministracaoLocacao::paginaMostrar(int indice)
{
    // Forgetting the contract makes the renegotiation totals be worked out again on each entry to
    // that page. With rental 42 current, coming back compares 0 with 42 and calculates; a refresh
    // on the page that finds 42 remembered skips it.
    m_totaisLocacao = 0;
    if (indice != PaginaContrato || contratos().isActive())
        ExibirDadosPainel();
}

// Each call replaces both the columns, written as FIELD=Title, and the data set, because owners
// and brokers share this grid. The rows are those already loaded for the current contract, and the
// next refresh with a contract selected hides the panel again.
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

// The labels bound by rotulosLigar all arrive here and are told apart by pointer. A label added
// there without a branch here would react to the click by doing nothing.
void TfrmAdministracaoLocacao::rotuloClicado(QObject *rotulo)
{
    const Ui::TfrmAdministracaoLocacao &u = *m_ui;
    // The owner's name opens a record only when the property has exactly one owner, so that the
    // row read is certainly the one meant. The id is in ID here, unlike the shares list, which has
    // it in PROPRIETARIO_ID.
    ClientDataSet &proprietarios = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoProprietario"));
    if (rotulo == u.lblProprietarioExibirTodos)
        lblProprietarioExibirTodosClick();
    else if (rotulo == u.lblCorretorExibirTodos)
        lblCorretorExibirTodosClick();
    else if (rotulo == u.lblProprietario && proprietarios.recordCount() == 1)
        ProprietarioCadastroAbrir(proprietarios.value(QStringLiteral("ID")).toInt());
    else if (rotulo == u.lblInquilino || rotulo == u.lblFiador || rotulo == u.lblCorretor)
        pessoaAbrir(rotulo == u.lblInquilino ? Pessoa::Inquilino : rotulo == u.lblFiador ? Pessoa::Fiador : Pessoa::Corretor);
}

// Takes the same path as a click on the contract label, so a rule added to lblContratoClick holds
// for both.
void TfrmAdministracaoLocacao::listaEnter()
{
    lblContratoClick();
}
