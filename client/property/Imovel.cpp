/*
 * Runs the property form: it loads a property, shows its address, owners and brokers, moves
 * between records, starts new ones and hands saving over to m_gravacao. Most fields travel through
 * m_binder, but the address edits are filled by EnderecoExibir and written back by enderecoCopiar.
 * Opening or walking to a record requests its owners, brokers and indicators first, moves the
 * property list, and then shows what was requested if it belongs to the record reached. m_gravacao
 * owns the record lists and calls back into the form through functions set in the constructor.
 * User actions run through acao, which installs this form's exception handler first.
 */
#include "client/property/Imovel.h"

#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/property/ImovelCorretores.h"
#include "client/property/ImovelPaginaGeral.h"
#include "client/property/ImovelPaginaAnuncios.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/property/ImovelPaginaPreview.h"
#include "client/property/ImovelPaginaVisoes.h"
#include "client/property/ImovelProprietarios.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Endereco.h"
#include "common/Mensagens.h"
#include "common/RegistroNovoPadroes.h"
#include "common/SimNao.h"
#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_Imovel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString Brasil = QStringLiteral("Brasil");
// Used by ImovelCarregarPorId; while it is the command text, the property data set holds the one
// record asked for instead of the list.
const QString UmImovel = QStringLiteral("SELECT * FROM imovels WHERE id = :id ORDER BY endereco, numero, complemento");

// A record already being inserted or edited is left as it is, so this can be called at any point
// before a setValue.
void editar(ClientDataSet &ds)
{
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
}


// The form checks a property itself before it saves (its messages, in its order) and posts the
// record on the way: the database's required columns are no reason to refuse a post.
void obrigatoriosLiberar(ClientDataSet &ds)
{
    // The opens of the property data set in this form are each followed by this call; a new open
    // needs it too.
    for (int i = 0; i < ds.fieldCount(); ++i)
        ds.field(i).def.required = false;
}

// A column's width once the grid shows its data set.
void colunaLargura(DataGrid &grade, const QString &campo, int largura)
{
    // Each record shown passes here: resizing a column to its own width still measures the header.
    const int coluna = grade.colunaDoCampo(campo);
    // The grid may have no model yet, or no column for the field, and then the width is left
    // alone.
    if (coluna >= 0 && grade.model() && coluna < grade.model()->columnCount() && grade.columnWidth(coluna) != largura)
        grade.setColumnWidth(coluna, largura);
}

// Fills a combo with texts, keeping what it shows.
void comboPreencher(QComboBox &combo, const QStringList &itens)
{
    const QString atual = combo.currentText();
    // Clearing and filling a combo changes its current item, which would signal picks the user
    // never made. The old text is put back while signals are still blocked; an editable combo
    // takes it even when the new list lacks it.
    const QSignalBlocker bloqueio(&combo);
    combo.clear();
    combo.addItems(itens);
    combo.setCurrentText(atual);
}

} // namespace

// The order matters: the widgets exist first, then the helpers get the property data set, then the
// pages and the binder are made, then m_gravacao gets its callbacks. FormCreate comes last because
// it uses all of them.
TfrmImovel::TfrmImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent),
      m_sm(sm),
      m_modulos(modulos),
      m_ui(std::make_unique<Ui::TfrmImovel>()),
      m_permissoes(modulos, [] { return Globais().BancoDadosTipo; }),
      m_gravacao(sm, modulos, m_utils, m_excecao)
{
    m_ui->setupUi(this);
    aspectosRolar();
    // An accepted close destroys the form, so whatever has to be asked or saved must be finished
    // inside closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    m_utils.Tela = TelasSistema::Imovel;
    m_utils.ChvPrimaria = QStringLiteral("ID");
    m_utils.FieldLog = QStringLiteral("ENDERECO");
    m_utils.DataSetTela = &imovel();
    m_utils.Ligar(modulos.DMO(), sm);
    m_cadastro.NomeTabela = QStringLiteral("imovels");
    m_cadastro.DataSetTela = &imovel();
    m_cadastro.BotaoAnotacao = [this](int imagem) { m_ui->btnAnotacao->setProperty("imagem", imagem); };
    m_indicadores.setObjectName(QStringLiteral("cdsImovelIndicadores"));
    m_indicadores.setProvider(&modulos.DMC().conexao(), QStringLiteral("dspImovelIndicadores"));
    m_excecao.Ligar(m_utils, imovel());
    // This list and the next are paired by position: the second key, FKIMOVEL_VENDAS, is named to
    // the user by the second text, "Venda de Imóvel". A key added to one needs its text at the
    // same place in the other.
    m_excecao.ForeignKeyNome = {QStringLiteral("FKIMOVEL_LOCACAOS"), QStringLiteral("FKIMOVEL_VENDAS"), QStringLiteral("FKIMOVEL_RESERVAS"),
                                QStringLiteral("FKIMOVEL_CONTAPAGARS")};
    m_excecao.ForeignKeyTela = {QStringLiteral("Locação de Imóvel"), QStringLiteral("Venda de Imóvel"), QStringLiteral("Reserva de Imóvel"),
                                QStringLiteral("Contas a Pagar")};

    m_geral = std::make_unique<ImovelPaginaGeral>(*this, sm, modulos);
    m_preview = std::make_unique<ImovelPaginaPreview>(*this, sm, modulos);
    // The binder works on the property by default; the names given here let it reach the owners,
    // brokers and featured lists as well.
    m_binder = std::make_unique<DataBinder>(this, imovel(),
                                            QHash<QString, ClientDataSet *>{{QStringLiteral("partilhas"), &m_gravacao.partilhas},
                                                                            {QStringLiteral("comissoes"), &m_gravacao.comissoes},
                                                                            {QStringLiteral("destaques"), &m_gravacao.destaques}});
    m_excecao.ControleDoCampo = [this](const QString &campo) { return m_binder->controle(campo); };
    // The media pages fill their tabs; they bind their own data sets (made after the property's
    // binder, which would take their fields as the property's).
    m_multimidia = new ImovelPaginaMultimidia(*this, sm, modulos, m_ui->tabMultimidia);
    m_ui->layouttabMultimidia->addWidget(m_multimidia);
    m_anuncios = new ImovelPaginaAnuncios(*this, sm, modulos, m_ui->tabAnuncios);
    m_ui->layouttabAnuncios->addWidget(m_anuncios);
    paginasMidiaCriar();

    m_gravacao.EnderecoCopiar = [this] { enderecoCopiar(); };
    m_gravacao.Novo = [this] { Novo(); };
    m_gravacao.Interessados = [this] { interessadosPesquisar(); };
    // The address has to be shown by hand after the load, because its edits do not follow the
    // record on their own.
    m_gravacao.ImovelCarregar = [this](qint32 id) {
        imovel().refresh();
        ImovelCarregarPorId(id);
        EnderecoExibir();
        ProprietariosCarregar();
    };
    // After a save the count of broker rows that came as defaults goes back to zero, as alterado
    // compares the list's pending changes with it. The property lookup is refreshed only if it is
    // open, so saving does not open a list nobody uses.
    m_gravacao.AposGravar = [this] {
        ImovelAtualId = m_gravacao.ImovelAtualId;
        m_comissoesPadrao = 0;
        m_multimidia->FotoIconeDefinir();
        ComissoesExibir();
        ClientDataSet &lista = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupImovel"));
        if (lista.isActive())
            lista.refresh();
        m_binder->recarregar();
    };
    // Validation receives the address as typed in the edits, which may not have reached the record
    // yet.
    m_gravacao.ValidacaoPreparar = [this](ImovelValidacao &v) {
        v.tipoEndereco = m_ui->cbxTipoEndereco->currentText();
        v.endereco = m_ui->txtEndereco->text();
        v.numero = m_ui->txtNumero->text();
        v.complemento = m_ui->txtComplemento->text();
        // The control is found by its object name. The first page is brought up before the focus
        // is set, since a control on a hidden page could not show it.
        v.Focar = [this](const QString &controle) {
            PaginaMostrar(Principal);
            if (QWidget *w = findChild<QWidget *>(controle))
                w->setFocus();
        };
    };
    // The panel hides itself on the last step: photo 3 of 10 keeps it visible, 10 of 10 hides it.
    m_gravacao.Progresso = [this](int linha, int total) {
        m_ui->pnlProgresso->setVisible(linha < total);
        m_ui->prgProgresso->setRange(0, total);
        m_ui->prgProgresso->setValue(linha);
        m_ui->lblProgresso->setText(QStringLiteral("Enviando foto %1 de %2").arg(linha).arg(total));
    };

    // The confidential notice goes away by itself after 2.2 seconds; starting the timer again
    // while it runs counts the time anew.
    m_confidencialTimer = new QTimer(this);
    m_confidencialTimer->setSingleShot(true);
    m_confidencialTimer->setInterval(2200);
    connect(m_confidencialTimer, &QTimer::timeout, m_ui->lblConfidencial, &QWidget::hide);

    ligarBotoes();
    ligarAcoes();
    operacoesRegistrar();
    acao([this] { FormCreate(); });
}

TfrmImovel::~TfrmImovel() = default;

// The exception handler in use is shared by the program, so it is set again before each action and
// not once per form. The result tells whether the work went through; closeEvent keeps the form
// open when it is false.
bool TfrmImovel::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&m_excecao);
    return ActionGuard::run(trabalho);
}

// Used to turn a server answer into combo items. A row without values gives an invalid variant,
// which reads as empty text and is skipped like a null or blank one.
QStringList TfrmImovel::PrimeiraColuna(const DataPacket &pacote)
{
    QStringList valores;
    for (const QVariantList &linha : pacote.rows)
        if (!linha.value(0).toString().isEmpty())
            valores.append(linha.value(0).toString());
    return valores;
}

// A button or shortcut may act without taking the focus, and the text being typed would then still
// be missing from the record. Only a control inside this form is sent; a focus elsewhere is
// ignored.
void TfrmImovel::focoRetirar()
{
    if (QWidget *controle = QApplication::focusWidget(); controle && isAncestorOf(controle))
        m_binder->enviar(controle);
}

QString TfrmImovel::configuracao(const QString &campo) const
{
    return m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).value(campo).toString();
}

// Decides in FormShow whether the form starts without the full list of properties.
bool TfrmImovel::desempenho() const
{
    return configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim;
}

// Makes the form's operations callable by name from code that does not know this class. Arguments
// come as a list of variants, and a missing one reads as an invalid variant: AbrirImovel called
// without an argument gets id 0.
void TfrmImovel::operacoesRegistrar()
{
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.AbrirImovel"), [this](const QVariantList &a) {
        AbrirImovel(a.value(0).toInt());
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.pagePreviewSiteShow"), [this] { m_preview->pagePreviewSiteShow(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.ImovelExterior"), [this](const QVariantList &a) {
        // Called without an argument, the record's country decides; with one, the caller's flag
        // does. With the list closed or empty the property counts as Brazilian.
        const bool exterior = a.isEmpty() ? (imovel().isActive() && !imovel().isEmpty() && imovel().value(QStringLiteral("PAIS")).toString() != Brasil)
                                          : a.value(0).toBool();
        ImovelExterior(exterior);
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmImovel")), [this](const QVariantList &) {
        ProprietarioEscolhido();
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.ListaLinks"), [this](const QVariantList &) { return QVariant(Links()); });
    // The contract vocabulary's "Enviar Links por e-mail": each link as an anchor, " \par " between them.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.EnviarLinksEmail"), [this](const QVariantList &) {
        QStringList ancoras;
        // The link is escaped because it stands both in the attribute and in the text of the
        // anchor: an & between two parameters becomes &amp;.
        for (const QString &link : Links())
            ancoras.append(QStringLiteral("<a href=\"%1\">%1</a>").arg(link.toHtmlEscaped()));
        return QVariant(ancoras.join(QStringLiteral(" \\par ")));
    });
    // The rental administration's owner change: the property cloned for its new owners.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.ClonarCapturarDados"), [this] { ClonarCapturarDados(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.ClonarNovoImovel"), [this] { ClonarNovoImovel(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.ClonarInserirDados"), [this](const QVariantList &a) {
        ClonarInserirDados(a.value(0).toString(), a.value(1).value<ClientDataSet *>());
        return QVariant();
    });
    // The neighbourhood register closed: its changes reach the list.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.BairroListaAtualizar"), [this] { BairroListaAtualizar(QString()); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmImovel.Gravar"), [this](const QVariantList &) { return QVariant(Gravar()); });
}

// Prepares what does not depend on the property shown: settings, lookup lists, the lists behind
// the combos and the parts hidden at the start. The settings are opened first because the choices
// below read them.
void TfrmImovel::FormCreate()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    m_gravacao.multimidia.close();
    m_gravacao.destaques.close();
    for (const char *lista : {"cdsLookupTodosCorretores", "cdsLookupProprietario", "cdsLookupOutros", "cdsLookupSubTipo"}) {
        ClientDataSet &ds = m_modulos.DMO().dataSet(QString::fromLatin1(lista));
        DataSetReabrir(ds);
    }
    ClientDataSet &empreendimentos = m_modulos.DMC().dataSet(QStringLiteral("cdsEmpreendimento"));
    if (!empreendimentos.isActive())
        empreendimentos.open();
    m_ui->cbxEmpreendimento->setLista(&empreendimentos);
    m_ui->cbxOutro->setLista(&m_modulos.DMO().dataSet(QStringLiteral("cdsLookupOutros")));
    m_ui->cbxCorretor->setLista(&m_modulos.DMO().dataSet(QStringLiteral("cdsLookupTodosCorretores")));
    m_ui->cbxSubtipo->setLista(&m_modulos.DMC().dataSet(QStringLiteral("cdsImovelTipoSubtipo")));
    m_ui->cbxUnidade->setLista(&configuracoes);
    m_ui->txtCodigo->setReadOnly(configuracao(QStringLiteral("IMOVELCODIGOALTERAR")) != Sim);
    // A company without a country in its settings is treated as Brazilian, so the foreign lists
    // need a country that is filled in and differs from Brasil.
    const bool empresaExterior = !configuracao(QStringLiteral("EMPRESAPAIS")).isEmpty() && configuracao(QStringLiteral("EMPRESAPAIS")) != Brasil;
    if (empresaExterior) {
        m_ui->lblUF->setText(QStringLiteral("Província:"));
        comboPreencher(*m_ui->cbxCidade, PrimeiraColuna(m_sm.Imovel().Cidades(true)));
        comboPreencher(*m_ui->cbxUF, PrimeiraColuna(m_sm.Imovel().Estados(true)));
    } else {
        m_ui->lblUF->setText(QStringLiteral("UF:"));
        ClientDataSet &municipios = m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
        if (!municipios.isActive())
            municipios.open();
        QStringList nomes;
        for (municipios.first(); !municipios.eof(); municipios.next())
            nomes.append(municipios.value(QStringLiteral("NOME")).toString());
        // Municipalities of different states can share a name, and the combo shows the name alone,
        // so each name is kept once.
        nomes.removeDuplicates();
        comboPreencher(*m_ui->cbxCidade, nomes);
        comboPreencher(*m_ui->cbxUF, EstadosBrasil());
    }
    // The unit combo lists the settings records, so with a single record there is nothing to
    // choose. The combo and its label are then hidden and the advertisement code may widen from
    // 189 to 308 pixels.
    const bool unidades = configuracoes.recordCount() >= 2;
    m_ui->cbxUnidade->setVisible(unidades);
    m_ui->lblUnidade->setVisible(unidades);
    m_ui->txtCodigoAnuncio->setMaximumWidth(unidades ? 189 : 308);
    m_ui->pagImovel->setTabEnabled(Mapa, false);
    m_ui->pagImovel->setTabEnabled(Historico, false);
    m_ui->txtValorVendaCusto->hide();
    for (DataGrid *grade : {m_ui->grdProprietarios, m_ui->grdCorretores, m_ui->grdDestaques})
        grade->horizontalHeader()->setStretchLastSection(true);
    m_ui->pnlCorretores->hide();
    m_ui->pnlLink->hide();
}

void TfrmImovel::aspectosRolar()
{
    // The four groups of the left column stand taller than a 1366x768 screen leaves the form: they
    // scroll, and the form keeps the height of its other pages.
    QHBoxLayout &pagina = *m_ui->layoutAspectos;
    QLayout *coluna = m_ui->layoutAspectosEsquerda;
    // Taking the layout out of the page does not delete it. It must be without a parent before
    // setLayout, which refuses a layout that belongs to another one; its widgets then move into
    // the new content widget.
    pagina.removeItem(coluna);
    coluna->setParent(nullptr);
    auto *conteudo = new QWidget;
    conteudo->setLayout(coluna);
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("scrAspectos"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(conteudo);
    // With the horizontal bar off, anything wider than the area would be cut with no way to reach
    // it. The minimum therefore adds the vertical bar to the content: 400 for the content and 17
    // for the bar make 417.
    rolagem->setMinimumWidth(conteudo->minimumSizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width());
    // Position 0 puts the scroll area back where the column was, at the left, with stretch 2.
    pagina.insertWidget(0, rolagem, 2);
}

// The first show runs FormShow, which starts a new record; later ones run only FormActivate. Qt
// sends this event again when a window is restored, so without the flag restoring the form would
// replace the property on screen with a new one.
void TfrmImovel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado) {
        acao([this] { FormActivate(); });
        return;
    }
    m_mostrado = true;
    acao([this] { FormShow(); });
}

void TfrmImovel::FormShow()
{
    const bool custo = configuracao(QStringLiteral("IMOVELVENDAVALORCUSTO")) == Sim && m_permissoes.UsuarioAdmOuAdmFuncao();
    m_ui->btnCusto->setVisible(custo);
    ClientDataSet &ds = imovel();
    // In performance mode the data set is opened for id 0 rather than with all properties;
    // AbrirImovel then loads a property by its id when the list does not hold it.
    if (desempenho()) {
        ImovelCarregarPorId(0);
    } else {
        // When the property query carries a WHERE, the full list ordered by address is put in its
        // place, with the data set closed before its SQL changes.
        if (m_sm.Imovel().SqlExisteWhere()) {
            ds.close();
            m_sm.Imovel().SQLAlterar(QStringLiteral("SELECT * FROM imovels ORDER BY endereco ASC"));
        }
        ds.close();
        // Clears the single-property command that ImovelCarregarPorId sets; left there, the open
        // would read one id instead of the list.
        ds.setCommandText(QString());
        ds.open();
        obrigatoriosLiberar(ds);
    }
    Novo();
    BairroListaAtualizar(QString());
    SelecionaSubTipo();
    // Exactly one of the two owner columns is visible: the name if the setting says so, otherwise
    // the code.
    const bool nome = configuracao(QStringLiteral("IMOVELEXIBENOMEPROPRIETARIO")) == Sim;
    DataGrid *grade = m_ui->grdProprietarios;
    grade->setColumnHidden(grade->colunaDoCampo(QStringLiteral("nomerazao")), !nome);
    grade->setColumnHidden(grade->colunaDoCampo(QStringLiteral("codigo")), nome);
}

void TfrmImovel::FormActivate()
{
    ClientDataSet &ds = imovel();
    // Only a stored and unchanged record becomes the current property. A new one has no ID yet, so
    // the previous ImovelAtualId stays.
    if (ds.isActive() && !ds.isEmpty() && !ds.isNull(QStringLiteral("ID")) && !DataSetAlterado(ds)) {
        const qint32 id = ds.value(QStringLiteral("ID")).toInt();
        ImovelAtualId = id;
    }
    administradorProtecao();
    m_ui->lblConfidencial->hide();
    if (m_permissoes.CorretorFreeLancer())
        m_visoes->VerificaEnderecoOcultar();
}

// Locks the capture date and the brokers when the setting asks for it and the user is not an
// administrator. A record without an ID is never locked, so whoever registers a property can still
// fill these in. It must run after each change of record, since the result depends on the record
// shown.
void TfrmImovel::administradorProtecao()
{
    const bool protegido = configuracao(QStringLiteral("PROTECAOADMINISTRADOR")) == Sim
                           && m_permissoes.usuario().value(QStringLiteral("ADMINISTRADOR")).toString() == Nao && imovel().isActive()
                           && !imovel().isEmpty() && !imovel().isNull(QStringLiteral("ID"));
    m_ui->txtDataCaptacao->setEnabled(!protegido);
    m_ui->grdCorretores->setEnabled(!protegido);
    m_ui->cbxCorretor->setEnabled(!protegido);
}

// Pending changes, broker rows included, are offered for saving before anything is closed. If that
// action does not go through, the close is refused and the form stays open with its data intact.
void TfrmImovel::closeEvent(QCloseEvent *event)
{
    const bool fechar = acao([this] {
        focoRetirar();
        if (alterado(true) && m_utils.VerificaPermissao(QStringLiteral("Sair")))
            ConfimarGravar(true);
    });
    if (!fechar) {
        event->ignore();
        return;
    }
    m_fechando = true;
    subRegistrosFechar();
    // Reached only once the close is certain: the dependent lists go first, then the property and
    // its command text.
    imovel().close();
    imovel().setCommandText(QString());
    event->accept();
    QWidget::closeEvent(event);
}

void TfrmImovel::subRegistrosFechar()
{
    m_gravacao.partilhas.close();
    m_gravacao.comissoes.close();
    paginasFechar();
}

// The lists of the other pages; the owners and brokers stay until the next record's replace them.
void TfrmImovel::paginasFechar()
{
    for (ClientDataSet *ds : {&m_gravacao.caracteristicas, &m_gravacao.anuncios, &m_gravacao.multimidia, &m_gravacao.trabalho})
        ds->close();
    m_gravacao.caracteristicasRefeitas = false;
}

// Starts reading the owners, brokers and indicators of a property before the form has moved to it,
// so the server works while the move is made. The returned request keeps the id with the pending
// read, and subRegistrosAbrir uses the id to decide whether the answer still fits. Without an id
// nothing is requested and the request comes back empty.
TfrmImovel::SubRegistrosPedido TfrmImovel::subRegistrosPedir(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return {};
    const QList<ClientDataSet *> listas{&m_gravacao.partilhas, &m_gravacao.comissoes, &m_indicadores};
    for (ClientDataSet *lista : listas)
        lista->setParam(QStringLiteral("IMOVEL_ID"), id);
    return {id, ClientDataSet::reopenAhead(listas)};
}

// The record's owners and brokers, and whether it has notes and media, come in one request; its
// other lists wait for their pages.
void TfrmImovel::subRegistrosAbrir(SubRegistrosPedido pedido)
{
    m_ui->lblConfidencial->hide();
    m_comissoesPadrao = 0;
    ClientDataSet &ds = imovel();
    const QVariant id = ds.isActive() && !ds.isEmpty() ? ds.value(QStringLiteral("ID")) : QVariant();
    const bool registro = id.isValid() && !id.isNull();
    // The ids are compared as numbers, since one may come from a caller's integer and the other
    // from the field. If 15 was requested but the move ended on 12, the answer for 15 is dropped
    // and the lists are read for 12.
    if (registro && pedido.leitura && pedido.id.toLongLong() == id.toLongLong()) {
        pedido.leitura->finish();
    } else {
        pedido.leitura.reset(); // another record shows: its answer is thrown away
        // Without a record only the owners list is opened, on a null id; the brokers are closed
        // and the indicators are not read.
        QList<ClientDataSet *> listas{&m_gravacao.partilhas};
        if (registro)
            listas.append({&m_gravacao.comissoes, &m_indicadores});
        for (ClientDataSet *lista : listas)
            lista->setParam(QStringLiteral("IMOVEL_ID"), id);
        if (!registro)
            m_gravacao.comissoes.close();
        ClientDataSet::reopenTogether(listas);
    }
    // The test for a record comes first, so the indicators are not consulted when they were not
    // read for this property.
    const auto tem = [this, registro](const char *campo) {
        return registro && !m_indicadores.isEmpty() && m_indicadores.value(QString::fromLatin1(campo)).toLongLong() > 0;
    };
    m_cadastro.AnotacaoExibir(tem("ANOTACOES"));
    m_multimidia->FotoIconeDefinir(tem("MULTIMIDIAS"));
    // The counts served only the two icons above and are closed once used, so the next record
    // cannot read them as its own.
    m_indicadores.close();
    ProprietariosExibir();
    comissoesRotulos();
}

// Replaces whatever list was open by the property with this id. The data set has to be closed
// before its command and parameter change, and afterwards Navegar has no neighbouring records to
// move to.
void TfrmImovel::ImovelCarregarPorId(qint32 ImovelId)
{
    ClientDataSet &ds = imovel();
    ds.close();
    ds.setCommandText(UmImovel);
    ds.setParam(QStringLiteral("id"), ImovelId);
    ds.open();
    obrigatoriosLiberar(ds);
}

// Opens a property asked for from outside or chosen in a search. Pending changes of the property
// list are dropped without a question, so a caller that wants them kept has to save first. A
// property already in the list is only located, which keeps the list available for Navegar; any
// other is loaded alone.
void TfrmImovel::AbrirImovel(qint32 ImovelId)
{
    ClientDataSet &ds = imovel();
    if (!ds.isActive()) {
        ds.open();
        obrigatoriosLiberar(ds);
    }
    // A list with nothing to undo stays as it is: undoing nothing laid every view of its rows out anew.
    if (ds.changeCount() > 0)
        ds.cancelUpdates();
    else
        ds.cancel();
    // Comes before the locate on purpose: the id is already known, so the dependent lists are
    // under way while the property itself is found or loaded.
    SubRegistrosPedido pedido = subRegistrosPedir(ImovelId);
    if (!ds.locate(QStringLiteral("ID"), {ImovelId}))
        ImovelCarregarPorId(ImovelId);
    paginasFechar();
    EnderecoExibir();
    subRegistrosAbrir(std::move(pedido));
    PaginaMostrar(Principal);
    // The move showed the record in the widgets: they are reloaded only for a new list of subtypes.
    if (SubTiposAtualizar())
        m_binder->recarregar();
    // An id that is not found leaves the data set empty, and the current property then stays the
    // previous one.
    if (!ds.isEmpty())
        ImovelAtualId = ImovelId;
    administradorProtecao();
    m_utils.LogUsuario(QStringLiteral("Consulta"));
    m_visoes->VerificaEnderecoOcultar();
}

// Shows the record's address in edits that are filled by hand; enderecoCopiar does the reverse.
// With the list closed or empty they are all blanked.
void TfrmImovel::EnderecoExibir()
{
    ClientDataSet &ds = imovel();
    const bool vazio = !ds.isActive() || ds.isEmpty();
    const auto texto = [&](const char *campo) { return vazio ? QString() : ds.value(QString::fromLatin1(campo)).toString(); };
    m_ui->cbxTipoEndereco->setCurrentText(texto("TIPOENDERECO"));
    // An edit given its own text again lays it out anew: records walked often share a complement or CEP.
    const auto mostrar = [](QLineEdit *edit, const QString &valor) {
        if (edit->text() != valor)
            edit->setText(valor);
    };
    mostrar(m_ui->txtEndereco, texto("ENDERECO"));
    mostrar(m_ui->txtNumero, texto("NUMERO"));
    mostrar(m_ui->txtComplemento, texto("COMPLEMENTO"));
    mostrar(m_ui->txtCep, texto("CEP"));
    // A property without a country counts as Brazilian, so only a country that is filled in and
    // differs from Brasil opens the foreign fields.
    ImovelExterior(!vazio && !texto("PAIS").isEmpty() && texto("PAIS") != Brasil);
}

void TfrmImovel::enderecoLimpar()
{
    m_ui->cbxTipoEndereco->setCurrentIndex(0);
    for (QLineEdit *e : {m_ui->txtEndereco, m_ui->txtNumero, m_ui->txtComplemento, m_ui->txtCep})
        e->clear();
}

// Writes the address edits into the record, which is put in edit first if it was only being
// browsed. Texts are trimmed, and one with nothing left is stored as null: " Rua A " becomes "Rua
// A", and three blanks become null.
void TfrmImovel::enderecoCopiar()
{
    ClientDataSet &ds = imovel();
    editar(ds);
    const auto textoOuNulo = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    ds.setValue(QStringLiteral("TIPOENDERECO"), textoOuNulo(m_ui->cbxTipoEndereco->currentText()));
    ds.setValue(QStringLiteral("ENDERECO"), textoOuNulo(m_ui->txtEndereco->text()));
    ds.setValue(QStringLiteral("NUMERO"), textoOuNulo(m_ui->txtNumero->text()));
    ds.setValue(QStringLiteral("COMPLEMENTO"), textoOuNulo(m_ui->txtComplemento->text()));
    // The mask alone ("     -   ") is no postal code.
    const QString cep = m_ui->txtCep->text();
    // A complete code keeps its hyphen, so 01310-100 is stored with nine characters. A foreign
    // code, typed without a mask, is stored as typed.
    ds.setValue(QStringLiteral("CEP"), cep.trimmed() == QLatin1String("-") || cep.trimmed().isEmpty() ? QVariant() : QVariant(cep));
}

// Switches the address between Brazilian and foreign. The mask demands eight digits with a hyphen
// after the fifth, which a foreign code would seldom fit, so it is removed for those. The country
// can be chosen only for a foreign property.
void TfrmImovel::ImovelExterior(bool exibir)
{
    m_ui->chkExterior->setChecked(exibir);
    // Each record shown passes here: a mask or a style sheet set again costs a reformat or a repolish.
    if (const QString mascara = exibir ? QString() : QStringLiteral("99999-999;_"); m_ui->txtCep->inputMask() != mascara)
        m_ui->txtCep->setInputMask(mascara);
    m_ui->cbxPais->setEnabled(exibir);
    if (const QString estilo = exibir ? QStringLiteral("QComboBox { background: #FFFFE1; }") : QString(); m_ui->cbxPais->styleSheet() != estilo)
        m_ui->cbxPais->setStyleSheet(estilo);
}

// Starts a new property: what is pending is offered for saving, the lists are emptied, a record is
// appended and the defaults are written into it. The steps depend on this order, because
// cancelUpdates drops whatever is still unsaved and the defaults need the appended record.
void TfrmImovel::Novo()
{
    ClientDataSet &ds = imovel();
    // An empty list has no record for the widgets to write into (they would start one).
    if (ds.isActive() && !ds.isEmpty())
        focoRetirar();
    if (alterado() && m_utils.VerificaPermissao(QStringLiteral("Sair")))
        ConfimarGravar(true);
    PaginaMostrar(Principal);
    m_ui->pnlCondominio->hide();
    m_visoes->RedeRestaurar();
    subRegistrosFechar();
    // The lists are opened on a null property id, so owners, brokers and characteristics can be
    // added before the property has an id of its own.
    for (ClientDataSet *sub : {&m_gravacao.partilhas, &m_gravacao.comissoes, &m_gravacao.caracteristicas}) {
        sub->setParam(QStringLiteral("IMOVEL_ID"), QVariant());
        sub->open();
    }
    if (!ds.isActive()) {
        ds.open();
        obrigatoriosLiberar(ds);
    }
    ds.cancelUpdates();
    ds.append();
    m_ui->pnlLink->hide();
    ds.setValue(QStringLiteral("TIPOAREA"), QStringLiteral("(Nenhum)"));
    // Featuring, e-mail links, visits and reservations all need it: a property starts available.
    ds.setValue(QStringLiteral("STATUS"), QStringLiteral("Disponível"));
    enderecoLimpar();
    m_ui->txtEndereco->setFocus();
    m_cadastro.ExisteAnotacao();
    m_cadastro.CidadeUfPadrao(m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio")));
    editar(ds);
    ds.setValue(QStringLiteral("PAIS"), Brasil);
    ImovelExterior(false);
    ComissoesExibir();
    m_multimidia->FotoIconeDefinir();
    // The record shown before may have left the grid locked, by administradorProtecao or by
    // corretoresGradeLiberar.
    m_ui->grdCorretores->setEnabled(true);
    const QVariant corretor = m_permissoes.usuario().value(QStringLiteral("CORRETOR_ID"));
    // A user who is a broker is entered as the one who brought the property in, "Captador". A
    // missing or zero CORRETOR_ID adds nobody.
    if (corretor.isValid() && corretor.toInt() > 0) {
        ClientDataSet &comissoes = m_gravacao.comissoes;
        comissoes.append();
        comissoes.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("imovel_comissaos")));
        comissoes.setValue(QStringLiteral("CORRETOR_ID"), corretor);
        comissoes.setValue(QStringLiteral("COLABORADORTIPO"), QStringLiteral("Captador"));
        comissoes.post();
        // The added row is a pending change, so this call does not read the list again; it only
        // brings the labels up to date.
        ComissoesExibir();
    }
    m_binder->recarregar();
    m_visoes->VerificaEnderecoOcultar();
    RegistroNovoPadroesDefinir(ds);
    // Taken last, so rows added as defaults do not count as the user's work. With his own broker
    // row the count is 1 and 1 > 1 is false, so nothing is pending; a second broker makes it 2 and
    // the form asks to save.
    m_comissoesPadrao = m_gravacao.comissoes.changeCount();
}

// Tells whether the property or its owners have unsaved changes and, when asked, whether brokers
// were added or changed beyond the defaults counted by Novo. A closed list never counts as
// changed.
bool TfrmImovel::alterado(bool comCorretores) const
{
    const auto pendente = [](const ClientDataSet &lista) { return lista.isActive() && DataSetAlterado(lista); };
    const ClientDataSet &comissoes = m_gravacao.comissoes;
    return pendente(m_gravacao.imovel) || pendente(m_gravacao.partilhas)
           || (comCorretores && comissoes.isActive() && comissoes.changeCount() > m_comissoesPadrao);
}

// Moves to the next or previous property, or to the one whose address was typed over the current
// one. Pending work is saved before the move, and the lists of the new record are requested ahead
// whenever its position is known.
void TfrmImovel::Navegar(const QString &direcao)
{
    m_utils.VerificaPermissao(QStringLiteral("Consulta"));
    focoRetirar();
    ClientDataSet &ds = imovel();
    if (alterado())
        btnGravarClick();
    const QString rua = m_ui->txtEndereco->text().trimmed();
    // With "Rua A" on the record, typing "rua a" still moves by direction, while typing "Rua B"
    // searches for that street and ignores the direction. The placeholder "Não informado" is never
    // searched for.
    const bool porEndereco = !rua.isEmpty() && rua.compare(ds.value(QStringLiteral("ENDERECO")).toString(), Qt::CaseInsensitive) != 0
                             && rua != QStringLiteral("Não informado");
    const bool proximo = direcao == QStringLiteral("Próximo");
    // The neighbour already read is the record the move shows (a search by the address is not known ahead).
    SubRegistrosPedido pedido;
    // recNo counts from 1 and valueAt from 0. On record 5 the next one is therefore row 5 - 1 + 1
    // = 5 and the previous one row 5 - 1 - 1 = 3.
    if (!porEndereco)
        pedido = subRegistrosPedir(ds.valueAt(ds.recNo() - 1 + (proximo ? 1 : -1), ds.fieldIndex(QStringLiteral("ID"))));
    if (porEndereco)
        ds.locate(QStringLiteral("ENDERECO"), {rua}, ClientDataSet::LocateOptions{true, true});
    else if (proximo)
        ds.next();
    else
        ds.prior();
    // An empty list, or a record that has no ID yet, has nothing to show, and the action ends
    // without a message.
    if (ds.isEmpty() || ds.isNull(QStringLiteral("ID")))
        throw SilentAbort();
    const qint32 id = ds.value(QStringLiteral("ID")).toInt();
    paginasFechar();
    EnderecoExibir();
    subRegistrosAbrir(std::move(pedido));
    corretoresGradeLiberar();
    m_ui->pnlLink->hide();
    PaginaMostrar(Principal);
    // The move itself showed the record in the widgets: they are reloaded only for a new list.
    if (SubTiposAtualizar())
        m_binder->recarregar();
    ImovelAtualId = id;
    m_utils.LogUsuario(QStringLiteral("Consulta"));
    m_visoes->VerificaEnderecoOcultar();
}

// After a move by Navegar the user's role alone decides whether the brokers can be edited;
// AbrirImovel applies administradorProtecao instead, which also depends on the setting.
void TfrmImovel::corretoresGradeLiberar()
{
    m_ui->grdCorretores->setEnabled(m_permissoes.UsuarioAdmOuAdmFuncao());
}

void TfrmImovel::Pesquisar()
{
    m_utils.VerificaPermissao(QStringLiteral("Consulta"));
    m_gravacao.multimidia.close();
    m_gravacao.anuncios.close();
    m_gravacao.destaques.close();
    // The guard runs when the method is left in any way, an exception included, so the form ends
    // on its first page with the link panel hidden even if the search is aborted.
    const auto depois = qScopeGuard([this] {
        m_ui->pnlLink->hide();
        PaginaMostrar(Principal);
    });
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"), {QStringLiteral("Imovel")});
}

// The text still being typed is sent first, otherwise it would be missing from what is saved.
// ConfimarGravar receives true when the profile changed or the property has no code yet, and false
// for a coded property with its profile unchanged.
void TfrmImovel::btnGravarClick()
{
    focoRetirar();
    if (m_gravacao.PerfilAlterado())
        ConfimarGravar(true);
    else
        ConfimarGravar(imovel().isNull(QStringLiteral("CODIGO")));
}

void TfrmImovel::Excluir()
{
    m_gravacao.Excluir();
}

void TfrmImovel::PaginaMostrar(Pagina pagina)
{
    m_ui->pagImovel->setCurrentIndex(pagina);
}

// Sends the user to Aspectos when the page selected is a disabled one, such as Mapa. Aspectos
// itself is excluded, so the redirection cannot trigger itself again.
void TfrmImovel::paginaGuardar(int pagina)
{
    if (pagina != Aspectos && !m_ui->pagImovel->isTabEnabled(pagina))
        m_ui->pagImovel->setCurrentIndex(Aspectos);
}

void TfrmImovel::BairroListaAtualizar(const QString &cidade)
{
    ClientDataSet &ds = imovel();
    // The neighbourhood is taken from the record before the list is refilled and put back
    // afterwards, so a new list does not change the property's value.
    const QString bairro = ds.isActive() && !ds.isEmpty() ? ds.value(QStringLiteral("BAIRRO")).toString() : QString();
    comboPreencher(*m_ui->cbxBairro, PrimeiraColuna(m_sm.Imovel().Bairros(cidade)));
    m_ui->cbxBairro->setCurrentText(bairro);
    // Only a record already being edited or inserted is written to. In Browse nothing is touched,
    // so refreshing the list does not make the property look changed.
    if (ds.isActive() && ds.state() != ClientDataSet::State::Browse)
        ds.setValue(QStringLiteral("BAIRRO"), bairro.isEmpty() ? QVariant() : QVariant(bairro));
}

void TfrmImovel::SelecionaSubTipo()
{
    // A type the user picks reaches the record now: the reload below would otherwise put the
    // record's old type back into the box before the box reports the pick.
    const QString tipo = m_ui->cbxTipo->currentText();
    // An empty list in Browse has no record to take the type, but a record being inserted has.
    // Nothing is sent when the box and the record already agree.
    if (imovel().isActive() && (imovel().state() != ClientDataSet::State::Browse || !imovel().isEmpty())
        && tipo != imovel().value(QStringLiteral("TIPO")).toString())
        m_binder->enviar(m_ui->cbxTipo);
    SubTiposAtualizar();
    m_binder->recarregar();
}

// Reads the subtypes of the type shown in the box, so the record must already be on screen when it
// is called. It returns true only when the list was read again, which tells AbrirImovel and
// Navegar to reload the widgets.
bool TfrmImovel::SubTiposAtualizar()
{
    ClientDataSet &subtipos = m_modulos.DMC().dataSet(QStringLiteral("cdsImovelTipoSubtipo"));
    const QString tipo = m_ui->cbxTipo->currentText();
    // Browsing properties of one type keeps its list.
    const bool lida = !subtipos.isActive() || subtipos.param(QStringLiteral("tipo")).toString() != tipo;
    if (lida) {
        subtipos.close();
        subtipos.setParam(QStringLiteral("tipo"), tipo);
        subtipos.open();
    }
    // Land is addressed by block and lot, so the two labels change with the type, also when the
    // subtype list is kept.
    const bool terreno = tipo == QLatin1String("Terreno");
    m_ui->lblNumero->setText(terreno ? QStringLiteral("Qd. / Nº.:") : QStringLiteral("Nº.:"));
    m_ui->lblComplemento->setText(terreno ? QStringLiteral("Lote:") : QStringLiteral("Complemento:"));
    return lida;
}

// ---------------------------------------------------------------- owners and brokers

void TfrmImovel::ProprietariosCarregar()
{
    m_ui->lblConfidencial->hide();
    ClientDataSet &partilhas = m_gravacao.partilhas;
    ClientDataSet &ds = imovel();
    // Reads only the owners again and leaves the other lists alone. Without a property the id is
    // null.
    partilhas.close();
    partilhas.setParam(QStringLiteral("IMOVEL_ID"), ds.isActive() && !ds.isEmpty() ? ds.value(QStringLiteral("ID")) : QVariant());
    partilhas.open();
    ProprietariosExibir();
}

// Shows the owners already loaded, without reading them. ProprietariosExibicao decides from the
// list, the user's rights and the setting whether names or codes appear and whether the
// confidential notice is shown. The rights go in as a function, so they are looked up only if it
// calls for them.
void TfrmImovel::ProprietariosExibir()
{
    ClientDataSet &partilhas = m_gravacao.partilhas;
    partilhas.fieldByName(QStringLiteral("PORCENTAGEM")).displayFormat = QStringLiteral("#,##0.00000");
    colunaLargura(*m_ui->grdProprietarios, QStringLiteral("nomerazao"), 360);
    colunaLargura(*m_ui->grdProprietarios, QStringLiteral("codigo"), 360);
    const ImovelProprietarios::Exibicao e = ImovelProprietarios::ProprietariosExibicao(
        partilhas, [this] { return m_permissoes.ProprietarioAcesso(false, QString()); },
        configuracao(QStringLiteral("IMOVELEXIBENOMEPROPRIETARIO")) == Sim);
    DataGrid *grade = m_ui->grdProprietarios;
    grade->setColumnHidden(grade->colunaDoCampo(QStringLiteral("nomerazao")), !e.nomeVisivel);
    grade->setColumnHidden(grade->colunaDoCampo(QStringLiteral("codigo")), e.nomeVisivel);
    if (e.bloquear) {
        m_ui->lblConfidencial->show();
        m_confidencialTimer->start();
    }
}

// Adding an owner needs the right to change the property and must also pass InserirRecusa, which
// looks at the user's access to owners, the history and the status. A refusal shows its reason and
// ends the action. The history goes in as a function and is not asked of the server for a property
// without an id.
void TfrmImovel::ProprietarioInserir()
{
    m_utils.VerificaPermissao(QStringLiteral("Alteração"));
    const TProprietarioAcesso acesso = m_permissoes.ProprietarioAcesso(false, QString());
    const qint32 id = imovel().value(QStringLiteral("ID")).toInt();
    if (const std::optional<QString> recusa = ImovelProprietarios::InserirRecusa(
            acesso, false, [&] { return id > 0 && m_sm.Imovel().HistoricoExiste(id); }, imovel().value(QStringLiteral("STATUS")).toString())) {
        MensagemInformacao(*recusa);
        throw SilentAbort();
    }
    // The search appends the chosen owner with his share to the property's shares itself.
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("ImovelProprietario");
    // The standard search is shared by several screens: its kind is chosen before the dialog is
    // built, and the result data set is closed so rows of another search are not offered here.
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
}

// Called by name when the search has chosen an owner. The row it left open still lacks the
// property's id, which is set before the post; with nothing open, the owners are only shown again.
void TfrmImovel::ProprietarioEscolhido()
{
    ClientDataSet &partilhas = m_gravacao.partilhas;
    if (partilhas.state() != ClientDataSet::State::Browse) {
        partilhas.setValue(QStringLiteral("IMOVEL_ID"), imovel().value(QStringLiteral("ID")));
        partilhas.post();
    }
    ProprietariosExibir();
}

// Removes the current owner or all of them, unless the property's status forbids it. A closed or
// empty list is left alone.
void TfrmImovel::ProprietarioApagar(bool todos)
{
    if (const std::optional<QString> recusa = ImovelProprietarios::ApagarRecusa(imovel().value(QStringLiteral("STATUS")).toString())) {
        MensagemInformacao(*recusa);
        throw SilentAbort();
    }
    ClientDataSet &partilhas = m_gravacao.partilhas;
    if (!partilhas.isActive())
        return;
    if (!todos) {
        if (!partilhas.isEmpty())
            partilhas.deleteRecord();
        return;
    }
    // Each pass deletes the first row, so the loop ends when none is left: three owners take three
    // passes.
    while (!partilhas.isEmpty()) {
        partilhas.first();
        partilhas.deleteRecord();
    }
}

// Opens the owner's record if the user may see it. A user with no access is refused, an
// administrator goes straight through, and for others the owner must be found in cdsProprietario,
// or he is reported as confidential or not permitted.
void TfrmImovel::ProprietarioAbrir()
{
    ClientDataSet &partilhas = m_gravacao.partilhas;
    if (!partilhas.isActive() || partilhas.isEmpty() || partilhas.isNull(QStringLiteral("PROPRIETARIO_ID")))
        throw SilentAbort();
    // A partner's owner is no record of this agency: his contact, as far as the partner shows it.
    if (m_visoes->ImovelDaRede()) {
        contatoExibir(*m_ui->grdProprietarios, partilhas);
        return;
    }
    const QVariant id = partilhas.value(QStringLiteral("PROPRIETARIO_ID"));
    // The id goes through toInt, so the condition holds only a number, as in "id = 42".
    const TProprietarioAcesso acesso = m_permissoes.ProprietarioAcesso(true, QStringLiteral("id = ") + QString::number(id.toInt()));
    if (acesso == TProprietarioAcesso::paSemAcesso) {
        MensagemInformacao(ImovelProprietarios::SemConsulta);
        throw SilentAbort();
    }
    if (acesso != TProprietarioAcesso::paAdministrador) {
        ClientDataSet &proprietarios = m_modulos.DMC().dataSet(QStringLiteral("cdsProprietario"));
        if (!proprietarios.locate(QStringLiteral("ID"), {id})) {
            MensagemInformacao(QStringLiteral("Você não tem permissão para 'Consulta' dos dados deste proprietário(a) ou este proprietário é "
                                              "confidencial.\r\nÉ necessário permissão de administrador."));
            throw SilentAbort();
        }
    }
    registroAbrir(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"), id);
}

void TfrmImovel::contatoExibir(QWidget &perto, const ClientDataSet &pessoa)
{
    // A name the partner withholds comes blank: nothing to show.
    const QString nome = pessoa.value(QStringLiteral("NOMERAZAO")).toString();
    if (nome.trimmed().isEmpty())
        return;
    // The balloon is known only by its class name, so its data is passed as properties and its
    // methods are called by name. The compiler does not check these names: renaming one over there
    // has to be repeated here. The position is set before it is shown, next to the control that
    // was clicked.
    QWidget *balao = Formularios::Obter(QStringLiteral("TfrmBalaoContato"))();
    balao->setProperty("FNome", nome);
    balao->setProperty("FEmail", pessoa.value(QStringLiteral("EMAIL1")).toString());
    balao->setProperty("FTelefone1", pessoa.value(QStringLiteral("TELEFONE1")).toString());
    balao->setProperty("FTelefone2", pessoa.value(QStringLiteral("TELEFONE2")).toString());
    balao->setProperty("FTelefone3", pessoa.value(QStringLiteral("TELEFONE3")).toString());
    QMetaObject::invokeMethod(balao, "PosicaoDefinir", Q_ARG(QWidget *, &perto));
    QMetaObject::invokeMethod(balao, "Exibir");
}

// Refreshes the brokers and their labels. The list is read again only for a stored property
// without pending broker changes, because reading would throw those away.
void TfrmImovel::ComissoesExibir()
{
    ClientDataSet &comissoes = m_gravacao.comissoes;
    ClientDataSet &ds = imovel();
    // What the panel added and the property has not saved yet stays in the grid.
    if (comissoes.changeCount() == 0 && ds.isActive() && !ds.isEmpty() && !ds.isNull(QStringLiteral("ID"))) {
        comissoes.close();
        comissoes.setParam(QStringLiteral("IMOVEL_ID"), ds.value(QStringLiteral("ID")));
        comissoes.open();
    }
    comissoesRotulos();
}

// Updates the labels from the brokers already loaded, without reading them; subRegistrosAbrir uses
// it because its request has just brought the list. It also closes the broker panel.
void TfrmImovel::comissoesRotulos()
{
    const ImovelCorretores::Rotulos r = ImovelCorretores::ComissoesExibir(m_gravacao.comissoes);
    colunaLargura(*m_ui->grdCorretores, QStringLiteral("LookupCorretor"), 220);
    m_ui->lblCaptador1->setText(r.captador1);
    m_ui->lblCaptador2->setText(r.captador2);
    m_ui->lblIndicador->setText(r.indicador);
    m_ui->lblPlaca->setText(r.placa);
    // The status is written as a link so that it can be clicked, in red when it needs attention
    // and in navy otherwise.
    m_ui->lblCorretoresStatus->setText(QStringLiteral("<a href=\"#\" style=\"color: %1\">%2</a>")
                                           .arg(r.statusAlerta ? QStringLiteral("red") : QStringLiteral("navy"), r.status));
    m_ui->pnlCorretores->hide();
}

// The label holds only the broker's name, so his row is found by name and role together, as one
// person can hold several roles. The locate also makes that row current, and the contact or the id
// is then read from it.
void TfrmImovel::CorretorRotuloClicar(QLabel &rotuloClicado, const QString &papel)
{
    const QString rotulo = rotuloClicado.text();
    if (rotulo == ImovelCorretores::Nenhum)
        return;
    ClientDataSet &comissoes = m_gravacao.comissoes;
    if (!comissoes.locate(QStringLiteral("NOMERAZAO;COLABORADORTIPO"), {rotulo, papel}))
        return;
    if (m_visoes->ImovelDaRede()) {
        contatoExibir(rotuloClicado, comissoes);
        return;
    }
    // TelaLocalizar has to come first, since Direito answers for the screen it found. If the
    // screen is not found, no refusal is made here.
    if (m_permissoes.TelaLocalizar(QStringLiteral("Corretor")) && m_permissoes.Direito(QStringLiteral("CONSULTA")) == Nao) {
        MensagemInformacao(QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Corretor'!"));
        throw SilentAbort();
    }
    registroAbrir(QStringLiteral("TfrmCorretor"), QStringLiteral("TfrmCorretor.CadastroExibir"), comissoes.value(QStringLiteral("CORRETOR_ID")));
}

void TfrmImovel::CorretoresPainelMostrar()
{
    // A grid locked for this user or record keeps the panel closed.
    if (!m_ui->grdCorretores->isEnabled())
        return;
    m_ui->pnlCorretores->show();
    m_ui->grdCorretores->setFocus();
}

void TfrmImovel::CorretoresPainelFechar()
{
    // The cell still being edited goes into the row first, and the row is then closed by
    // checkBrowseMode. In the reverse order the last text typed would miss that post.
    focoRetirar();
    m_gravacao.comissoes.checkBrowseMode();
    ComissoesExibir();
}

// Adds a blank broker row, with its id obtained from the server, for the user to fill in the grid.
// It is posted at once, so the row stands in the list before a broker is chosen.
void TfrmImovel::CorretorInserir()
{
    ClientDataSet &comissoes = m_gravacao.comissoes;
    if (!comissoes.isActive())
        comissoes.open();
    comissoes.checkBrowseMode();
    if (!comissoes.isEmpty()) {
        comissoes.last();
        // A last row still without a broker is used instead of adding a second blank one.
        if (comissoes.isNull(QStringLiteral("CORRETOR_ID")))
            return;
    }
    comissoes.append();
    comissoes.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("imovel_comissaos")));
    comissoes.setValue(QStringLiteral("IMOVEL_ID"), imovel().value(QStringLiteral("ID")));
    comissoes.post();
}

// Receives the events of the controls this form watches. Returning true keeps the event from the
// control, so only the keys and clicks handled here are swallowed.
bool TfrmImovel::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && objeto == m_ui->grdCorretores) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        ClientDataSet &comissoes = m_gravacao.comissoes;
        if (tecla->key() == Qt::Key_Escape) {
            acao([this] { CorretoresPainelFechar(); });
            return true;
        }
        // Down adds a row only on the last record or in an empty list; with three brokers, that is
        // on row 3. If that last row has no broker yet the key does nothing, and elsewhere it
        // moves as usual.
        if (tecla->key() == Qt::Key_Down && (comissoes.isEmpty() || comissoes.recNo() == comissoes.recordCount())) {
            if (comissoes.isEmpty() || !comissoes.isNull(QStringLiteral("CORRETOR_ID")))
                acao([this] { CorretorInserir(); });
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress && objeto == m_ui->grdProprietarios) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Ctrl+Delete is stopped before the grid sees it; owners are removed through
        // ProprietarioApagar, which checks the property's status first.
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers() & Qt::ControlModifier)
            return true;
    }
    if (evento->type() == QEvent::MouseButtonRelease) {
        // Only labels that carry the "papel" property react to clicks, and its value is the role
        // looked up with the name.
        if (auto *rotulo = qobject_cast<QLabel *>(objeto); rotulo && rotulo->property("papel").isValid()) {
            acao([this, rotulo] { CorretorRotuloClicar(*rotulo, rotulo->property("papel").toString()); });
            return true;
        }
    }
    // These events are not swallowed, as the edits still need them to finish their own loss of
    // focus. The postal code is looked up only while the first page is visible, because changing
    // page or closing the form also takes the focus away.
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == m_ui->txtComplemento)
            acao([this] { localizaImovel(); });
        else if (objeto == m_ui->txtCep && m_ui->pagImovel->currentIndex() == Principal && isVisible())
            acao([this] { cepBuscar(false); });
    }
    return QWidget::eventFilter(objeto, evento);
}
