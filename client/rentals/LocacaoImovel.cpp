// The wizard's frame: binding, navigation, loading, locks, the save and the pages' person pickers.
#include "client/rentals/LocacaoImovel.h"

#include "client/search/PesquisaPadrao.h"
#include "client/finance/Financeiro.h"
#include "client/rentals/LocacaoTextos.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/Login.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_LocacaoImovel.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {

// PaginaMostrar picks a title by page number, so the order here has to match the order of the
// pages in pgcLocacao. value() gives an empty title for a number outside the list.
const QStringList Titulos{QStringLiteral("Passo 1 de 6: Dados Cadastrais"),
                          QStringLiteral("Passo 2 de 6: Datas && valores"),
                          QStringLiteral("Passo 3 de 6: Juros && Reajuste"),
                          QStringLiteral("Passo 4 de 6: Informações da garantia"),
                          QStringLiteral("Passo 5 de 6: Beneficiários do Repasse && Seguros"),
                          QStringLiteral("Passo 6 de 6: Acordo de taxas && Comissões")};

// Asks isEmpty() of an open data set only. The handlers use it before reading a field or deleting
// the current row, and as the end condition of the loops that delete until nothing is left.
bool temLinha(const ClientDataSet &ds)
{
    return ds.isActive() && !ds.isEmpty();
}

// The contract stays in edit while the wizard is open: it is posted by the save, once every
// required column was filled.
void editar(ClientDataSet &ds)
{
    // A row already in edit or insert is left as it is, so the rules can call this before each
    // write without disturbing a new contract that is still being inserted.
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
}

} // namespace

// The order matters: the widgets exist after setupUi, then the error handling, the binder and the
// loader's callbacks are tied to them, then the signals are connected, and the first page is shown
// last because PaginaMostrar reads both widgets and data sets.
TfrmLocacaoImovel::TfrmLocacaoImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmLocacaoImovel>()), m_sm(sm), m_modulos(modulos), m_gravacao(sm, modulos),
      m_carga(sm, modulos)
{
    m_ui->setupUi(this);
    // Room for the largest page at the size the wizard opens with (no scroll bars), as far as a
    // 1366x768 screen leaves: beyond that its pages scroll.
    const int moldura = 2 * m_ui->scrPaginas->frameWidth();
    // boundedTo limits width and height separately. With a frame of 1 pixel and a page hint of
    // 1400x480, the sum is 1402x482 and the minimum becomes 1300x482, so the scroll bar is needed
    // in one direction only.
    m_ui->scrPaginas->setMinimumSize((m_ui->pgcLocacao->minimumSizeHint() + QSize(moldura, moldura)).boundedTo(QSize(1300, 520)));
    // An accepted close destroys the window, so whoever opened it must not use its pointer after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    Utils.Tela = QStringLiteral("Administração de Locação");
    Utils.FieldLog = QStringLiteral("CONTRATONUMERO");
    Utils.DataSetTela = &locacao();
    Utils.Ligar(modulos.DMO(), sm);
    Exception.Ligar(Utils, locacao());

    // The members of ds are references, which is why a const ds still hands out data sets that can
    // be changed.
    const LocacaoConjuntos &ds = m_gravacao.ds;
    // The contract is handed over on its own as the binder's main data set, and the other nine are
    // registered under names. A data set added to the window's controls needs its entry here.
    m_binder = std::make_unique<DataBinder>(this, locacao(),
                                            QHash<QString, ClientDataSet *>{{QStringLiteral("imovel"), &ds.imovel},
                                                                            {QStringLiteral("inquilinos"), &ds.inquilinos},
                                                                            {QStringLiteral("fiadores"), &ds.fiadores},
                                                                            {QStringLiteral("proprietarios"), &ds.proprietarios},
                                                                            {QStringLiteral("taxas"), &ds.taxas},
                                                                            {QStringLiteral("contas"), &ds.contas},
                                                                            {QStringLiteral("beneficiarios"), &ds.beneficiarios},
                                                                            {QStringLiteral("comissoes"), &ds.comissoes},
                                                                            {QStringLiteral("seguros"), &ds.seguros}});
    // Lets the error handling go from a column name to the control that shows it. The binder is
    // looked up at call time through this, so it has to exist before an error can be reported.
    Exception.ControleDoCampo = [this](const QString &campo) { return m_binder->controle(campo); };
    m_ui->cbxIndiceReajuste->setLista(&modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajuste")));
    m_ui->cbxSeguradora->setLista(&modulos.DMO().dataSet(QStringLiteral("cdsLookupOutros")));
    m_ui->cbxColaborador->setLista(&modulos.DMO().dataSet(QStringLiteral("cdsLookupCorretor")));
    m_ui->cbxCarteira->setLista(&modulos.DMO().dataSet(QStringLiteral("cdsLookupBoletoConfiguracao")));
    m_ui->cbxContaSelecao->setLista(&modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietarioContaBancaria")));
    // Digits alone are accepted, and so is an empty text, so that editingFinished still fires on a
    // cleared field; edtCodigoExit then returns at once. A number too large for an int becomes 0
    // in its toInt().
    m_ui->edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->edtCodigo));
    // The casts give the panels of different classes one common type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->pnlContas), static_cast<QWidget *>(m_ui->pnlContaSelecao),
                       static_cast<QWidget *>(m_ui->pnlSeguro), static_cast<QWidget *>(m_ui->pnlComissao),
                       static_cast<QWidget *>(m_ui->pnlTaxaAdm)})
        w->hide();
    // Stays disabled until the loader calls ContaBancariaHabilitar, set below.
    m_ui->btnContaBancaria->setEnabled(false);
    m_ui->gridLocacaoTaxaAdm->hide();
    m_ui->lblTaxaAdmMedia->hide();
    m_ui->btnTaxaAdmOk->hide();
    m_ui->btnTaxaAdmCancelar->hide();
    // The filter is what lets eventFilter swallow Ctrl+Delete in these grids, and what passes the
    // rate grid's other keys to taxasTecla.
    for (QWidget *grade : {m_ui->grdInquilinos, m_ui->grdFiadores, m_ui->grdProprietarios, m_ui->grdBeneficiarios, m_ui->grdContas,
                           m_ui->gridLocacaoTaxaAdm})
        grade->installEventFilter(this);
    m_ui->lblTaxaAdmPainel->installEventFilter(this);
    m_taxasEdicao = int(m_ui->gridLocacaoTaxaAdm->editTriggers());
    // The payout modes' texts are long: the list opens wider than the box.
    m_ui->cbxModoRepasse->setFixedWidth(210);
    m_ui->cbxModoRepasse->view()->setMinimumWidth(300);
    // The closed box is 210 pixels wide and may cut the text, so the tooltip repeats it whole.
    connect(m_ui->cbxModoRepasse, &QComboBox::currentTextChanged, m_ui->cbxModoRepasse, &QWidget::setToolTip);

    // The loader works on data sets and changes the window through these three callbacks, so they
    // are set before anything can be loaded. setText also clears the field's modified flag, so a
    // code written by the loader is not taken for one the user typed and does not start another
    // load.
    m_carga.CodigoMostrar = [this](const QString &codigo) { m_ui->edtCodigo->setText(codigo); };
    m_carga.ContaBancariaHabilitar = [this] { m_ui->btnContaBancaria->setEnabled(true); };
    m_carga.BloquearControles = [this](bool b) { BloquearControles(b); };
    // Asks for another login in a modal dialog and tells whether it was accepted. The screen's
    // name has to stay set for as long as the dialog lives.
    Autorizar = [this] {
        Globais().TelaAutorizacao = QStringLiteral("LocacaoImovel");
        // Clears the name on every way out, an exception included. Being declared before the
        // dialog, it is destroyed after it.
        struct Limpar {
            ~Limpar() { Globais().TelaAutorizacao.clear(); }
        } limpar;
        TfrmLogin autorizacao(m_sm, m_modulos, this);
        return autorizacao.exec() == QDialog::Accepted;
    };
    conectar();
    operacoesRegistrar();
    lookupsAbrir();
    PaginaMostrar(Principal);
}

TfrmLocacaoImovel::~TfrmLocacaoImovel()
{
    // Another window may have made its own handler the current one in the meantime, and that one
    // must stay. If it is still this window's, it has to go, or the pointer would outlive the
    // object.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &TfrmLocacaoImovel::locacao() const
{
    return m_gravacao.ds.locacao;
}

// Makes this window's error handler current before each piece of work, since another window may
// have taken its place since the last one. The result tells whether the work ran to its end:
// closeEvent keeps the window open on false.
bool TfrmLocacaoImovel::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

// Brings what was typed into the data sets. The binder goes first, so that text still in a control
// reaches its row before the row is posted. Every open sub-row is then posted, while the contract
// itself is left in edit.
void TfrmLocacaoImovel::enviar()
{
    m_binder->enviar();
    for (ClientDataSet *d : m_gravacao.ds.todos())
        if (d != &locacao() && d->isActive() && d->state() != ClientDataSet::State::Browse)
            d->post();
}

void TfrmLocacaoImovel::lookupsAbrir()
{
    for (const char *nome : {"cdsLookupIndiceReajuste", "cdsLookupOutros", "cdsLookupInquilinoComprador", "cdsLookupCorretor", "cdsLookupSubTipo",
                             "cdsLookupBoletoConfiguracao", "cdsLookupProprietario", "cdsLookupFiadorAvalista",
                             "cdsLookupBeneficiarioContaBancaria"}) {
        ClientDataSet &ds = m_modulos.DMO().dataSet(QString::fromLatin1(nome));
        // Each list is opened under its own guard, so one that fails does not keep the following
        // ones from opening.
        ActionGuard::run([&ds] { DataSetReabrir(ds); });
    }
}

// Ties each control to its rule. Clicks go through acao, so an error in a handler is dealt with by
// this window, and fields with a rule on leaving are registered with aoSair.
void TfrmLocacaoImovel::conectar()
{
    // The function is copied into the connection, because it is called long after this parameter
    // is gone.
    const auto botao = [this](QAbstractButton *b, std::function<void()> f) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao(f); });
    };
    const auto saida = [this](QWidget *e, std::function<void()> f) { aoSair(e, std::move(f)); };
    botao(m_ui->btnAvancar, [this] { btnAvancarClick(); });
    botao(m_ui->btnVoltar, [this] { btnVoltarClick(); });
    botao(m_ui->btnConcluir, [this] { btnConcluirClick(); });
    // Goes straight to close() without acao, because closeEvent sends the typed data and asks
    // about saving under its own guard.
    connect(m_ui->btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    botao(m_ui->btnImovel, [this] {
        Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"), {QStringLiteral("LocacaoImovel")});
        // Runs once the search has returned and looks at the contract itself for a property.
        // edtCodigoExit writes the same value when the property is found by its code, so both ways
        // of choosing it end alike.
        if (LocacaoConjuntos::linhaAtual(locacao()) && !locacao().isNull(QStringLiteral("IMOVEL_ID"))) {
            editar(locacao());
            locacao().setValue(QStringLiteral("TAXA1ALUGUELPARCELADA"), 1);
        }
    });
    // editingFinished comes on Enter and again when the focus leaves. The modified flag lets the
    // first one through and is cleared even after a failed load, so the same code is not tried
    // twice until the user edits it. While the window closes, nothing is loaded.
    connect(m_ui->edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!m_fechando && m_ui->edtCodigo->isModified())
            acao([this] { edtCodigoExit(); });
        m_ui->edtCodigo->setModified(false);
    });
    botao(m_ui->btnInquilino, [this] { pessoaPesquisar(QStringLiteral("InquilinoLocacao"), m_modulos.DMO().dataSet(QStringLiteral("cdsLookupInquilinoComprador"))); });
    botao(m_ui->btnInquilinoApagar, [this] { InquilinoApagar(false); });
    botao(m_ui->btnInquilinoApagarTodos, [this] { InquilinoApagar(true); });
    botao(m_ui->btnInquilinoCadastro, [] { Formularios::Abrir(QStringLiteral("TfrmInquilinoComprador")); });
    botao(m_ui->btnFiador, [this] { pessoaPesquisar(QStringLiteral("FiadorLocacao"), m_modulos.DMO().dataSet(QStringLiteral("cdsLookupFiadorAvalista"))); });
    botao(m_ui->btnFiadorApagar, [this] {
        if (temLinha(m_gravacao.ds.fiadores))
            m_gravacao.ds.fiadores.deleteRecord();
    });
    botao(m_ui->btnFiadorApagarTodos, [this] {
        // temLinha is asked again after each deletion, which moves on to another row until the set
        // is empty.
        while (temLinha(m_gravacao.ds.fiadores))
            m_gravacao.ds.fiadores.deleteRecord();
    });
    botao(m_ui->btnFiadorCadastro, [] { Formularios::Abrir(QStringLiteral("TfrmFiador")); });
    botao(m_ui->btnIndiceCadastro, [] { Formularios::Abrir(QStringLiteral("TfrmIndiceReajuste")); });
    botao(m_ui->btnContaBancaria, [this] {
        if (!temLinha(m_gravacao.ds.proprietarios))
            return;
        // This list is not among those opened by lookupsAbrir, so it is read here, each time the
        // panel is opened.
        DataSetReabrir(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietarioContaBancaria")));
        // The accounts are filtered by the current owner share, so the panel starts from the first
        // one.
        m_gravacao.ds.proprietarios.first();
        ContasProprietarioFiltrar();
        m_ui->pnlContas->show();
        m_ui->pnlContaSelecao->hide();
        m_ui->grdProprietarios->setEnabled(true);
    });
    botao(m_ui->btnContaAdicionar, [this] {
        ClientDataSet &contas = m_gravacao.ds.contas;
        // The grid is locked while an account is being chosen, because the row takes its
        // PROPRIETARIO_ID from the current share. Both OK and Cancel of the choice unlock it
        // again.
        m_ui->grdProprietarios->setEnabled(false);
        // With the set filtered to the current share, an empty set means that the owner has no
        // account row yet. Pressing the button again later edits that row instead of adding a
        // second one.
        if (contas.isEmpty()) {
            contas.append();
            contas.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("locacao_contabancarias"))));
            contas.setValue(QStringLiteral("PROPRIETARIO_ID"), m_gravacao.ds.proprietarios.value(QStringLiteral("PROPRIETARIO_ID")));
        } else {
            contas.edit();
        }
        m_ui->pnlContaSelecao->show();
    });
    botao(m_ui->btnContaSelecaoOk, [this] {
        // The chosen account has to reach the row before post, which would otherwise store the row
        // without it.
        m_binder->enviar();
        m_gravacao.ds.contas.post();
        m_ui->pnlContaSelecao->hide();
        m_ui->grdProprietarios->setEnabled(true);
    });
    botao(m_ui->btnContaSelecaoCancelar, [this] {
        m_gravacao.ds.contas.cancel();
        m_ui->pnlContaSelecao->hide();
        m_ui->grdProprietarios->setEnabled(true);
    });
    botao(m_ui->btnContaExcluir, [this] {
        if (temLinha(m_gravacao.ds.contas))
            m_gravacao.ds.contas.deleteRecord();
    });
    // The current share's owner in the owner register, on its accounts page.
    botao(m_ui->btnContaVisualizar, [this] {
        if (!temLinha(m_gravacao.ds.proprietarios))
            return;
        Formularios::AbrirExecutar(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"),
                                   {m_gravacao.ds.proprietarios.value(QStringLiteral("PROPRIETARIO_ID"))});
        FormulariosAbertos::Executar(QStringLiteral("TfrmProprietario.pageContasShow"));
    });
    botao(m_ui->btnContasOk, [this] {
        ContasFiltroRemover();
        m_ui->pnlContas->hide();
    });
    botao(m_ui->btnContasCancelar, [this] {
        // The filter comes off before the changes are dropped, and the OK button takes it off too,
        // so contas is left whole for the save, which needs the accounts of all the shares.
        ContasFiltroRemover();
        m_gravacao.ds.contas.cancelUpdates();
        m_ui->pnlContas->hide();
    });

    // activated comes from the user's choice and not from code that sets the box. The reload at
    // the end of TipoLocacaoAplicar therefore does not start the rule again. The choice is sent
    // first, because the signal comes before the box loses focus.
    connect(m_ui->cbxTipoLocacao, &QComboBox::activated, this, [this] {
        m_binder->enviar(m_ui->cbxTipoLocacao);
        acao([this] { TipoLocacaoAplicar(); });
    });
    saida(m_ui->edtDataContrato, [this] {
        if (LocacaoConjuntos::linhaAtual(locacao())) {
            editar(locacao());
            locacao().setValue(QStringLiteral("DATAVIGORAR"), locacao().value(QStringLiteral("DATACONTRATO")));
        }
    });
    // clicked is not emitted by setChecked, so the rule can clear the mark itself without being
    // called again. Removing the mark leaves the due date as it is.
    connect(m_ui->ckbAluguelUltimoDia, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            acao([this] { ckbAluguelUltimoDiaClick(); });
    });
    saida(m_ui->edtValorLocacao, [this] { ValorLocacaoExit(); });
    saida(m_ui->edtDesconto, [this] { DescontoExit(); });
    saida(m_ui->edtDescontoValor, [this] { DescontoValorExit(); });
    saida(m_ui->edtReajusteApos, [this] {
        if (LocacaoConjuntos::linhaAtual(locacao())) {
            editar(locacao());
            locacao().setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), locacao().value(QStringLiteral("REAJUSTEAPOS")));
        }
    });
    connect(m_ui->cbxModoRecebimento, &QComboBox::activated, this, [this] {
        m_binder->enviar(m_ui->cbxModoRecebimento);
        acao([this] { ModoRecebimentoAlterado(); });
    });
    connect(m_ui->cbxTipoGarantia, &QComboBox::activated, this, [this] {
        m_binder->enviar(m_ui->cbxTipoGarantia);
        GarantiaPainelAplicar();
    });

    botao(m_ui->btnBeneficiarioAdicionar, [this] { pessoaPesquisar(QStringLiteral("LocacaoBeneficiario"), m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario"))); });
    botao(m_ui->btnBeneficiarioRemover, [this] {
        ClientDataSet &b = m_gravacao.ds.beneficiarios;
        // A row without LOCACAO_ID was added since the last save and can be removed at any time. A
        // saved one can be removed only while the contract has no settled instalment, because
        // after that its payouts already follow the saved beneficiaries.
        if (temLinha(b) && (b.isNull(QStringLiteral("LOCACAO_ID")) || !m_gravacao.ExisteParcelasQuitadas))
            b.deleteRecord();
    });
    DataGrid *beneficiarios = m_ui->grdBeneficiarios;
    beneficiarios->setSomenteLeitura(QStringLiteral("LookUpNomeRazao"), true);
    beneficiarios->setSomenteLeitura(QStringLiteral("PORCENTAGEM"), true);
    // pressed comes before a cell opens its editor, so the account list is already filtered for
    // the row when it drops down. The reference capture is fine because acao finishes the work
    // before it returns.
    connect(beneficiarios, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &celula) { acao([&] { BeneficiarioContaFiltrar(beneficiarioContaColuna(celula)); }); });
    connect(beneficiarios, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &celula) {
        // In the account column a double click belongs to the cell's own editing; in the other
        // columns it opens the owner's record.
        if (beneficiarioContaColuna(celula) || !temLinha(m_gravacao.ds.beneficiarios))
            return;
        acao([this] {
            Formularios::AbrirExecutar(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"),
                                       {m_gravacao.ds.beneficiarios.value(QStringLiteral("PROPRIETARIO_ID"))});
        });
    });
    botao(m_ui->btnSeguroAdicionar, [this] { pessoaPesquisar(QStringLiteral("LocacaoSeguroIncendio"), m_modulos.DMO().dataSet(QStringLiteral("cdsLookupOutros"))); });
    connect(m_ui->grdSeguros, &QAbstractItemView::doubleClicked, this, [this] {
        if (temLinha(m_gravacao.ds.seguros)) {
            m_gravacao.ds.seguros.edit();
            m_ui->pnlSeguro->show();
        }
    });
    botao(m_ui->btnSeguroOk, [this] {
        m_binder->enviar();
        // The row may already be back in Browse, and then there is no edit left to post.
        if (m_gravacao.ds.seguros.state() != ClientDataSet::State::Browse)
            m_gravacao.ds.seguros.post();
        m_ui->pnlSeguro->hide();
    });
    botao(m_ui->btnSeguroCancelar, [this] {
        m_gravacao.ds.seguros.cancel();
        m_ui->pnlSeguro->hide();
    });
    botao(m_ui->btnSeguroRemover, [this] {
        if (temLinha(m_gravacao.ds.seguros))
            m_gravacao.ds.seguros.deleteRecord();
    });
    conectarTaxas();
}

// Opens the common person search for one of the window's lists: modo names the use and lista is
// the lookup read again beforehand, so that people registered a moment ago are found. Without a
// contract row there is nothing to add a person to, and it returns.
void TfrmLocacaoImovel::pessoaPesquisar(const QString &modo, ClientDataSet &lista)
{
    if (!LocacaoConjuntos::linhaAtual(locacao()))
        return;
    // Posts the sub-rows still being edited before the search can touch the same data sets.
    enviar();
    DataSetReabrir(lista);
    // The mode is a static member, so it is set before the dialog is built. Closing the result set
    // keeps the previous search's rows from appearing in this one.
    TfrmPesquisaPadrao::PesquisaPadraoTela = modo;
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
}

// The one place where the page changes. Besides the title and the buttons, it recomputes what
// depends on other pages or on loaded data, since loading a contract does not fire the controls'
// user signals.
void TfrmLocacaoImovel::PaginaMostrar(int pagina)
{
    m_ui->pgcLocacao->setCurrentIndex(pagina);
    // "&&" shows one ampersand.
    m_ui->lblTitulo->setText(QString(Titulos.value(pagina)).replace(QStringLiteral("&&"), QStringLiteral("&")));
    m_ui->btnVoltar->setEnabled(pagina != Principal);
    m_ui->btnAvancar->setEnabled(pagina != Taxas);
    if (pagina == Beneficiarios)
        beneficiarioCelulaLigar();
    switch (pagina) {
    case Principal:
        // The button is disabled when BloquearControles has locked the contract, and a disabled
        // widget cannot take the focus.
        if (m_ui->btnImovel->isEnabled())
            m_ui->btnImovel->setFocus();
        break;
    case Condicoes:
        // The daily type is told here by its position in the list, but in TipoLocacaoAplicar by
        // its text. Both have to mean the same entry if the list is ever reordered.
        m_ui->lblVigenciaUnidade->setText(m_ui->cbxTipoLocacao->currentIndex() == 2 ? QStringLiteral("Dias") : QStringLiteral("Meses"));
        break;
    case Garantia:
        GarantiaPainelAplicar();
        break;
    case Taxas:
        // The rate panel is for contracts with several rates: one row keeps it hidden, two rows
        // show it.
        m_ui->pnlTaxaAdm->setVisible(m_gravacao.ds.taxas.isActive() && m_gravacao.ds.taxas.recordCount() >= 2);
        m_ui->lblRepasseDia->setVisible(m_ui->ckbRepasseDataFixa->isChecked());
        m_ui->cbxRepasseDia->setVisible(m_ui->ckbRepasseDataFixa->isChecked());
        break;
    default:
        break;
    }
    contratoMostrar();
}

void TfrmLocacaoImovel::contratoMostrar()
{
    const QString numero = LocacaoConjuntos::linhaAtual(locacao()) ? locacao().value(QStringLiteral("CONTRATONUMERO")).toString() : QString();
    m_ui->lblContrato->setText(numero.isEmpty() ? QString() : QStringLiteral("Contrato nº ") + numero);
}

void TfrmLocacaoImovel::btnAvancarClick()
{
    // Sent before the page changes. If posting a sub-row fails, the exception leaves the user on
    // the page where the data was typed.
    enviar();
    if (m_ui->pgcLocacao->currentIndex() < Taxas)
        PaginaMostrar(m_ui->pgcLocacao->currentIndex() + 1);
}

void TfrmLocacaoImovel::btnVoltarClick()
{
    enviar();
    if (m_ui->pgcLocacao->currentIndex() > Principal)
        PaginaMostrar(m_ui->pgcLocacao->currentIndex() - 1);
}

// Ends the wizard, called by the button and by closeEvent. Yes saves and closes, No drops the
// contract's changes and closes, and anything else stops here with the window still open.
void TfrmLocacaoImovel::btnConcluirClick()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    enviar();
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes:
        break;
    case PromptButton::No:
        if (locacao().isActive())
            locacao().cancelUpdates();
        // Set before close(), so that closeEvent does not ask again and the fields losing focus no
        // longer run their rules.
        m_fechando = true;
        close();
        return;
    default:
        // When the call came from closeEvent, this makes acao return false and the close is
        // refused, so cancelling the question also cancels the closing.
        throw SilentAbort();
    }
    // A failed save leaves by exception, so the lines below run for a saved contract only. The
    // window stays open with its data for another try.
    const qint32 id = m_gravacao.Gravar();
    // The administration shows the saved contract.
    Formularios::AbrirExecutar(QStringLiteral("TfrmAdministracaoLocacao"), QStringLiteral("TfrmAdministracaoLocacao.LocacaoIdEditada"), {id});
    m_fechando = true;
    close();
}

bool TfrmLocacaoImovel::AbreImovel(ClientDataSet &origem)
{
    const bool aberto = m_carga.AbreImovel(origem);
    // This path starts a new contract, so a flag left by an earlier one must not restrict the save
    // or the beneficiaries.
    m_gravacao.ExisteParcelasQuitadas = false;
    m_binder->recarregar();
    contratoMostrar();
    return aberto;
}

void TfrmLocacaoImovel::ContratoAbrir(qint32 locacaoId)
{
    // The loader's answer decides how much Gravar may write later, so it is stored before the
    // window shows the contract.
    m_gravacao.ExisteParcelasQuitadas = m_carga.ContratoAbrir(locacaoId);
    m_binder->recarregar();
    PaginaMostrar(Principal);
}

void TfrmLocacaoImovel::edtCodigoExit()
{
    if (m_ui->edtCodigo->text().isEmpty())
        return;
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    // The first instalment value is written only if the code was found and a contract row exists.
    // The reload below runs in either case, so the controls show what the data sets hold.
    if (m_carga.ImovelPorCodigo(m_ui->edtCodigo->text().toInt()) && LocacaoConjuntos::linhaAtual(locacao())) {
        editar(locacao());
        locacao().setValue(QStringLiteral("TAXA1ALUGUELPARCELADA"), 1);
    }
    m_gravacao.ExisteParcelasQuitadas = false;
    m_binder->recarregar();
    contratoMostrar();
}

// Locks or frees the terms that must not change. The beneficiary buttons are left out on purpose
// of the list, because beneficiaries can still be added to a contract with settled instalments.
void TfrmLocacaoImovel::BloquearControles(bool bloquear)
{
    const QList<QWidget *> controles{
        m_ui->btnImovel, m_ui->edtCodigo, m_ui->btnInquilino, m_ui->btnInquilinoCadastro, m_ui->grdInquilinos, m_ui->btnComissaoIncluir,
        m_ui->btnComissaoAlterar, m_ui->btnComissaoRemover, m_ui->btnSeguroAdicionar, m_ui->btnSeguroRemover, m_ui->grdSeguros,
        m_ui->ckbTaxa1AluguelAlterar, m_ui->ckbRepasseAlterar, m_ui->cbxRepasseDia, m_ui->ckbRepasseDataFixa, m_ui->cbxTaxa1AluguelParcelada,
        m_ui->cbxModoRepasse, m_ui->cbxTipoLocacao, m_ui->ckbAluguelUltimoDia, m_ui->cbxDestinoDeposito, m_ui->cbxParcelamentoDeposito,
        m_ui->edtDataContrato, m_ui->edtValorDeposito, m_ui->edtVencto1Aluguel, m_ui->edtVigencia, m_ui->edtDataVigorar,
        m_ui->edtDiasConcedido, m_ui->edtValorLocacao, m_ui->edtTarifaBancaria, m_ui->edtDesconto, m_ui->edtDescontoValidade,
        m_ui->edtDescontoValor, m_ui->edtDespesas, m_ui->edtReajusteApos, m_ui->edtRepasse};
    for (QWidget *c : controles)
        c->setEnabled(!bloquear);
}

// Adapts the window to the rental type, then proposes values for a new contract. The unit label
// and the bonus box follow the type in every case; the amounts are recomputed from the property's
// monthly rent, not from the value already in the contract, so switching back and forth does not
// accumulate.
void TfrmLocacaoImovel::TipoLocacaoAplicar()
{
    const QString tipo = m_ui->cbxTipoLocacao->currentText();
    const bool diaria = tipo == LocacaoTextos::TipoTemporadaDia;
    m_ui->lblVigenciaUnidade->setText(diaria ? QStringLiteral("Dias") : QStringLiteral("Meses"));
    m_ui->gbxBonificacao->setEnabled(!diaria);
    ClientDataSet &l = locacao();
    // A saved contract has an ID and keeps its agreed values. Without a property row there is no
    // rent to start from.
    if (!LocacaoConjuntos::linhaAtual(l) || !l.isNull(QStringLiteral("ID")) || !temLinha(m_gravacao.ds.imovel))
        return;
    const Currency aluguel = CampoValor(m_gravacao.ds.imovel, QStringLiteral("VALORLOCACAO"));
    editar(l);
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    DataSetReabrir(configuracoes);
    const int diasConcedido = configuracoes.value(QStringLiteral("LOCACAODIASCONCEDIDO")).toInt();
    if (diaria) {
        // A thirtieth of the monthly rent, rounded to cents: 3000.00 gives 100.00 a day and
        // 1000.00 gives 33.33.
        l.setValue(QStringLiteral("VALORLOCACAO"), QVariant::fromValue((aluguel / qint64(30)).roundedToCents()));
        l.setValue(QStringLiteral("DIASCONCEDIDO"), diasConcedido);
        // The bonus box is disabled for daily rentals, so values typed earlier are cleared, or
        // they would still count without being editable. Going back to a monthly type does not
        // restore them.
        for (const char *campo : {"DESCONTO", "DESCONTOVALOR", "DESCONTOVALIDADE"})
            l.setValue(QString::fromLatin1(campo), 0);
    } else if (tipo == LocacaoTextos::TipoNormalMes) {
        l.setValue(QStringLiteral("VALORLOCACAO"), QVariant::fromValue(aluguel));
        l.setValue(QStringLiteral("DIASCONCEDIDO"), diasConcedido);
    } else {
        l.setValue(QStringLiteral("VALORLOCACAO"), QVariant::fromValue(aluguel));
        l.setValue(QStringLiteral("DIASCONCEDIDO"), -29);
        // For the remaining types the first rent falls due on the day the contract takes effect.
        // The two branches above leave the due date alone.
        l.setValue(QStringLiteral("VENCTO1ALUGUEL"), l.value(QStringLiteral("DATAVIGORAR")));
    }
    m_binder->recarregar();
}

// Moves the first due date to the end of its month: 10/02/2024 becomes 29/02/2024. Without a valid
// date the mark is taken back.
void TfrmLocacaoImovel::ckbAluguelUltimoDiaClick()
{
    const QDate vencimento = LocacaoConjuntos::linhaAtual(locacao()) ? locacao().value(QStringLiteral("VENCTO1ALUGUEL")).toDate() : QDate();
    if (!vencimento.isValid()) {
        m_ui->ckbAluguelUltimoDia->setChecked(false);
        // The cleared mark is sent as well, so that the column does not keep the one the user had
        // just set.
        m_binder->enviar(m_ui->ckbAluguelUltimoDia);
        MensagemInformacao(QStringLiteral("Por favor, escolha uma data para o primeiro aluguel."));
        return;
    }
    // Sent before the reload below, which would otherwise bring back the box's old state from the
    // data set.
    m_binder->enviar(m_ui->ckbAluguelUltimoDia);
    editar(locacao());
    locacao().setValue(QStringLiteral("VENCTO1ALUGUEL"), Dates::lastDayOfMonth(vencimento));
    m_binder->recarregar();
}

void TfrmLocacaoImovel::ModoRecebimentoAlterado()
{
    ClientDataSet &inquilinos = m_gravacao.ds.inquilinos;
    if (m_ui->cbxModoRecebimento->currentText() != QLatin1String("Boleto por e-mail") || !temLinha(inquilinos))
        return;
    // Reads the first tenant by position, so the current row of the grid does not move. The other
    // tenants are not checked.
    const qint32 inquilino = inquilinos.valueAt(0, inquilinos.fieldIndex(QStringLiteral("INQUILINOCOMPRADOR_ID"))).toInt();
    if (m_sm.Cadastro().ExisteEmail(QStringLiteral("inquilinocompradors"), inquilino))
        return;
    const std::optional<QString> email =
        Prompts::text(QStringLiteral("Atenção!\rO inquilino selecionado não possui e-mail cadastrado.\r\rDigite abaixo, um e-mail para o "
                                     "inquilino ou cancele para continuar..."),
                      QString());
    // Cancelling or leaving the text blank changes nothing and the receiving mode stays as chosen.
    // The address is stored right here, apart from the contract's save, so it remains even if the
    // contract is given up.
    if (email && !email->trimmed().isEmpty())
        m_sm.Cadastro().EmailAtualizar(QStringLiteral("inquilinocompradors"), email->trimmed(), inquilino);
}

// Shows the fields of the chosen guarantee. Two pairs share a box: "Caução" with "Fiador", and
// "Seguro Fiança" with "Título de Capitalização", which changes the title and disables the start,
// term and premium.
void TfrmLocacaoImovel::GarantiaPainelAplicar()
{
    const QString tipo = m_ui->cbxTipoGarantia->currentText();
    m_ui->gbxDeposito->setVisible(tipo == LocacaoTextos::GarantiaDeposito);
    m_ui->gbxCaucao->setVisible(tipo == QStringLiteral("Caução") || tipo == QLatin1String("Fiador"));
    const bool titulo = tipo == QStringLiteral("Título de Capitalização");
    m_ui->gbxSeguroFianca->setVisible(tipo == QStringLiteral("Seguro Fiança") || titulo);
    m_ui->gbxSeguroFianca->setTitle(titulo ? QStringLiteral(" Título de Capitalização ") : QStringLiteral(" Seguro Fiança "));
    for (QWidget *w : {static_cast<QWidget *>(m_ui->edtSeguradoraInicio), static_cast<QWidget *>(m_ui->edtSeguradoraPrazo),
                       static_cast<QWidget *>(m_ui->edtSeguradoraPremio)})
        w->setEnabled(!titulo);
    // Index -1, when nothing is chosen, counts here too, along with the first two entries.
    m_ui->lblSemGarantia->setVisible(m_ui->cbxTipoGarantia->currentIndex() <= 1);
}

// In a saved contract, removing all is refused whatever their number, and removing one is allowed
// while another remains: with two tenants the first removal passes and the second is refused. A
// new contract may be emptied.
void TfrmLocacaoImovel::InquilinoApagar(bool todos)
{
    ClientDataSet &inquilinos = m_gravacao.ds.inquilinos;
    if (!temLinha(inquilinos))
        return;
    // A saved contract keeps its last tenant.
    if (!locacao().isNull(QStringLiteral("ID")) && (todos || inquilinos.recordCount() == 1)) {
        MensagemInformacao(QStringLiteral("Não é possível excluir este registro!\r\nÉ obrigatória a permanência de um inquilino no contrato de locação."));
        return;
    }
    if (!todos) {
        inquilinos.deleteRecord();
        return;
    }
    while (temLinha(inquilinos))
        inquilinos.deleteRecord();
}

void TfrmLocacaoImovel::closeEvent(QCloseEvent *event)
{
    // A close that was already decided skips the question. Otherwise the typed data is sent first,
    // so that DataSetAlterado sees it, and an exception along the way leaves fechar false.
    const bool fechar = m_fechando || acao([this] {
                            enviar();
                            if (LocacaoConjuntos::linhaAtual(locacao()) && DataSetAlterado(locacao()) && Utils.VerificaPermissao(QStringLiteral("Sair")))
                                btnConcluirClick();
                        });
    if (!fechar) {
        event->ignore();
        return;
    }
    // From here on, fields losing focus must not run rules that would write to the data sets
    // closed below.
    m_fechando = true;
    for (ClientDataSet *d : m_gravacao.ds.todos())
        if (d != &m_gravacao.ds.taxas && d != &m_gravacao.ds.comissoes)
            d->close();
    ClientDataSet &contas = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupBeneficiarioContaBancaria"));
    // The lookup belongs to the shared module, so the filter set for one beneficiary is taken off
    // before another window uses it.
    contas.setFiltered(false);
    contas.close();
    m_ui->cbxColaborador->setEnabled(false);
    m_ui->cbxColaboradorTipo->setEnabled(false);
    event->accept();
    QWidget::closeEvent(event);
}

// Registers a rule to run when the control loses focus. There is one per control: registering the
// same control again replaces the earlier rule.
void TfrmLocacaoImovel::aoSair(QWidget *controle, std::function<void()> regra)
{
    controle->installEventFilter(this);
    m_saidas.insert(controle, std::move(regra));
}

bool TfrmLocacaoImovel::eventFilter(QObject *objeto, QEvent *evento)
{
    // Runs at each loss of focus, whether or not the text changed, so a rule must bear being
    // repeated.
    if (evento->type() == QEvent::FocusOut && m_saidas.contains(objeto) && !m_fechando) {
        // The control's text is sent first because the rules read the columns, not the widgets.
        m_binder->enviar(static_cast<QWidget *>(objeto));
        const std::function<void()> regra = m_saidas.value(objeto);
        acao(regra);
        // Not consumed, so that the control still handles its own loss of focus.
        return false;
    }
    if (objeto == m_ui->lblTaxaAdmPainel && evento->type() == QEvent::MouseButtonRelease) {
        acao([this] { TaxaAdmPainelAlternar(); });
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The grids' rows are removed by their buttons only.
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers().testFlag(Qt::ControlModifier))
            return true;
        if (objeto == m_ui->gridLocacaoTaxaAdm)
            return taxasTecla(tecla->key());
    }
    return QWidget::eventFilter(objeto, evento);
}
