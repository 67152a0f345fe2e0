/*
 * Runs the property search dialog: it gathers the screen into criteria, has the statement built
 * from them and shows the rows in one grid. Rows of the agency's own database and of partner
 * networks share the dataset returned by Resultado, and RedeSelecionada tells which kind it holds;
 * columns, addresses and the print button follow that. Callers open the dialog through the entry
 * registered in FormulariosAbertos, which stores destination and origin in Globais before exec. A
 * double click then hands the chosen row to PesquisaImovelEscolha together with those two values.
 */
#include "client/property/PesquisaImovel.h"

#include "client/property/Imovel.h"
#include "client/property/PesquisaImovelEscolha.h"
#include "client/property/PesquisaImovelGrade.h"
#include "client/property/PesquisaImovelTela.h"
#include "client/property/PesquisaImovelTotais.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/reports/Relatorio.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/Permissoes.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "ui_PesquisaImovel.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QToolTip>

namespace {

void checaveis(QListWidget *lista, const QStringList &itens)
{
    lista->clear();
    for (const QString &texto : itens) {
        // Passing the list to the constructor appends the item and gives the list its ownership.
        auto *item = new QListWidgetItem(texto, lista);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // A check box is drawn only once the item has a check state, so the unticked state has to
        // be set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

qint64 inteiro(const DbNumberEdit *edit)
{
    return edit->valor().toLongLong();
}

Currency dinheiro(const DbCurrencyEdit *edit)
{
    const QVariant v = edit->valor();
    return v.isNull() ? Currency() : v.value<Currency>();
}

} // namespace

// The order matters: the lists are filled before ligar connects their signals, so filling runs no
// handlers, and the first row is selected after it, so that selection does reach
// lbProcurarPorClick.
TfrmPesquisaImovel::TfrmPesquisaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisaImovel>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPesquisaImovel"));
    // The full column list is kept before gradeColunasExibir takes any away; that method rebuilds
    // the grid from this copy.
    m_colunas = m_ui->DbGridResultado->colunas();
    UtilsImovel.Ligar(modulos.DMO(), sm);
    UtilsImovel.Tela = QStringLiteral("Imóvel");
    UtilsImovel.FieldLog = QStringLiteral("CODIGO");
    UtilsImovel.DataSetTela = &Resultado();
    listasPreencher();

    // The option "Pendente aprovação (site)" is for administrators of the cloud only.
    const bool administrador = LoginPassos::UsuarioCampo(modulos, QStringLiteral("ADMINISTRADOR")).toString() == Sim
                               || LoginPassos::UsuarioCampo(modulos, QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString() == Sim;
    // takeItem gives up ownership, hence the delete. TemPendente reads the item's presence from
    // the list's count and the other options are addressed by position, so this one has to stay
    // last.
    if (!administrador || !mysql())
        delete m_ui->ckbOpcoes->takeItem(OpcaoPesquisa::PendenteAprovacao);

    m_pesquisaRedes = new TPesquisaRedeImovel(sm, modulos, this);
    m_pesquisaRedes->ContaLogada = Globais().ContaNuvem;
    // Called when the networks need a statement, so it reflects the screen at that moment. The
    // photo option has to be cleared before Criterios reads the list.
    m_pesquisaRedes->RedeSqlMontar = [this] {
        OpcaoDefinir(OpcaoPesquisa::ComFoto, false); // a subquery, which the networks do not run
        return m_sql.RedeSql(Criterios());
    };
    m_pesquisaRedes->PesquisaLocal = [this] { pesquisaLocalAbrir(); };
    // Runs when the source of the rows changes: buttons and columns are adjusted first, then the
    // grid is bound again and the totals are recalculated.
    m_pesquisaRedes->Exibicao = [this](bool rede) {
        redeExibicao(rede);
        ExibirTotais();
    };
    m_ui->imgRede->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(22, 22));
    m_ui->imgRede->setVisible(RedesConta().UsuarioParticipante());

    m_ui->DbGridResultado->setItemDelegate(
        new PesquisaImovelGrade(*m_ui->DbGridResultado, [this](int linha, const QString &endereco) { return EnderecoExibido(linha, endereco); }));
    m_ui->pnPesquisaLegenda->hide();
    m_ui->btnCalendarioVoltar->hide();
    m_ui->btnCalendarioAvancar->hide();
    gradeColunasExibir();
    ligar();
    // The first argument is the destination and the optional second the origin; when that is left
    // out, the origin already in Globais stays in force. The call blocks in exec until the dialog
    // closes and returns an empty value.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaImovel.Pesquisar"), [this](const QVariantList &a) {
        Globais().PesquisaImovelDestino = a.value(0).toString();
        if (a.size() > 1)
            Globais().PesquisaImovelOrigem = a.value(1).toString();
        exec();
        return QVariant();
    });
    // The property form left a network's property for a new one of its own.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaImovel.RedeLimpar"), [this] {
        m_pesquisaRedes->SetRedeSelecionadaNull();
        Resultado().close();
    });
    // A hidden or collapsed dialog has no calendar to show, so the notice is ignored.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmPesquisaImovel.CalendarioDatasAtualizar"), [this] {
        if (isVisible() && m_expandido)
            CalendarioDatasAtualizar();
    });
    m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco);
}

TfrmPesquisaImovel::~TfrmPesquisaImovel() = default;

void TfrmPesquisaImovel::listasPreencher()
{
    m_ui->lbProcurarPor->addItems(ProcurarPor::Itens());
    // The rows follow the order of Itens(), and the rest of the class addresses options and types
    // by row number. Sorting either list would break that link.
    checaveis(m_ui->ckbOpcoes, OpcaoPesquisa::Itens());
    checaveis(m_ui->ckbTipoImovel, TipoImovel::Itens());
    m_ui->cboxSubTipo->setLista(&m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaSubtipo")));
    // Finds the edits by type, so a numeric or currency edit added to the form starts at zero
    // without being named here.
    for (DbNumberEdit *edit : findChildren<DbNumberEdit *>())
        edit->setValor(0);
    for (DbCurrencyEdit *edit : findChildren<DbCurrencyEdit *>())
        edit->setValor(QVariant::fromValue(Currency()));
}

void TfrmPesquisaImovel::ligar()
{
    ActionGuard::connect(m_ui->btnPesquisar, [this] { btnPesquisarClick(); });
    ActionGuard::connect(m_ui->btnExpandirRecolher, [this] { btnExpandirRecolherClick(); });
    ActionGuard::connect(m_ui->btnCalendarioVoltar, [this] { btnCalendarioVoltarClick(); });
    ActionGuard::connect(m_ui->btnCalendarioAvancar, [this] { btnCalendarioAvancarClick(); });
    ActionGuard::connect(m_ui->btnImprimir, [this] { btnImprimirClick(); });
    ActionGuard::connect(m_ui->btnLimparPesquisa, [this] { btnLimparPesquisaClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Fires for the mouse, the keyboard and setCurrentRow alike, so selecting a row from code also
    // runs the handler.
    connect(m_ui->lbProcurarPor, &QListWidget::currentRowChanged, this, [this] { ActionGuard::run([this] { lbProcurarPorClick(); }); });
    // m_opcoesMudando tells the user's ticks from those made by code; without it, OpcaoDefinir
    // would set off the click handler for each option it changes.
    connect(m_ui->ckbOpcoes, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_opcoesMudando)
            ActionGuard::run([this, item] { ckbOpcoesClickCheck(m_ui->ckbOpcoes->row(item)); });
    });
    connect(m_ui->ckbTipoImovel, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        ActionGuard::run([this, item] { ckbTipoImovelClickCheck(m_ui->ckbTipoImovel->row(item)); });
    });
    connect(m_ui->DbGridResultado, &QAbstractItemView::doubleClicked, this,
            [this] { ActionGuard::run([this] { DbGridResultadoDblClick(); }); });
    connect(m_ui->DbGridResultado, &DataGrid::tituloClicado, this,
            [this](const QString &campo) { ActionGuard::run([this, campo] { DbGridResultadoTitleClick(campo); }); });
    // The labels and images have no clicked signal, so their mouse events reach the dialog through
    // its event filter.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->DbGridResultado), static_cast<QWidget *>(m_ui->lblPesquisaLegendaExibir),
                       static_cast<QWidget *>(m_ui->ImglPesquisaLegendaExibir), static_cast<QWidget *>(m_ui->imgRede),
                       static_cast<QWidget *>(m_ui->lblBairroSelecionar)})
        w->installEventFilter(this);
    // The keys typed in an editable combo go to its inner line edit, so the filter is installed
    // there. The combo has to stay editable, as lineEdit() is null otherwise.
    m_ui->ComboBoxPesquisa->lineEdit()->installEventFilter(this);
}

ClientDataSet &TfrmPesquisaImovel::Resultado() const
{
    // The dataset belongs to the data module and not to the dialog, which is why FormShow may find
    // an earlier result still open.
    return m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaImovel"));
}

bool TfrmPesquisaImovel::RedeSelecionada() const
{
    return !m_pesquisaRedes->RedeSelecionada.isEmpty();
}

bool TfrmPesquisaImovel::mysql() const
{
    return m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
}

QString TfrmPesquisaImovel::configuracao(const QString &campo) const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Opened on first need. With no configuration row the text is empty, so a comparison with
    // "Sim" is false.
    if (!configuracoes.isActive())
        configuracoes.open();
    return configuracoes.isEmpty() ? QString() : configuracoes.value(campo).toString();
}

bool TfrmPesquisaImovel::TemPendente() const
{
    return m_ui->ckbOpcoes->count() > OpcaoPesquisa::PendenteAprovacao;
}

bool TfrmPesquisaImovel::Opcao(int indice) const
{
    const QListWidgetItem *item = m_ui->ckbOpcoes->item(indice);
    // An option whose item was removed counts as not ticked.
    return item && item->checkState() == Qt::Checked;
}

void TfrmPesquisaImovel::OpcaoDefinir(int indice, bool marcada)
{
    if (QListWidgetItem *item = m_ui->ckbOpcoes->item(indice)) {
        // The flag is set back to false and not to its former value, so these blocks must not be
        // nested. An index without an item is ignored.
        m_opcoesMudando = true;
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
        m_opcoesMudando = false;
    }
}

PesquisaImovelCriterios TfrmPesquisaImovel::Criterios() const
{
    // A snapshot of the screen. One search takes it more than once, so a change made to the
    // options in between is seen by the later reading.
    PesquisaImovelCriterios c;
    c.procurarPor = m_ui->lbProcurarPor->currentRow();
    c.texto = m_ui->ComboBoxPesquisa->currentText();
    c.numero = m_ui->txtNumero->text();
    // The three radio buttons are found by name, rbPesquisar0 to rbPesquisar2, and used without a
    // null check: renaming one in the form breaks the search.
    for (int i = 0; i < 3; ++i)
        if (findChild<QRadioButton *>(QStringLiteral("rbPesquisar") + QString::number(i))->isChecked())
            c.modo = i;
    c.periodoDe = m_ui->dtpPeriodoDe->date();
    c.periodoAte = m_ui->dtpPeriodoAte->date();
    // The type's text comes from TipoImovel::Itens() at the same row, not from the item shown.
    for (int i = 0; i < m_ui->ckbTipoImovel->count(); ++i)
        if (m_ui->ckbTipoImovel->item(i)->checkState() == Qt::Checked)
            c.tipos.append(TipoImovel::Itens()[i]);
    // Without a selected row the subtype keeps its default, so no subtype is asked for.
    if (m_ui->cboxSubTipo->currentIndex() >= 0)
        c.subtipoId = m_ui->cboxSubTipo->valor();
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        c.opcoes[i] = Opcao(i);
    c.temPendente = TemPendente();
    c.vendaMin = dinheiro(m_ui->txtVendaMin);
    c.vendaMax = dinheiro(m_ui->txtVendaMax);
    c.locacaoMin = dinheiro(m_ui->txtLocacaoMin);
    c.locacaoMax = dinheiro(m_ui->txtLocacaoMax);
    c.construidaMin = inteiro(m_ui->txtConstruidaMin);
    c.construidaMax = inteiro(m_ui->txtConstruidaMax);
    c.utilMin = inteiro(m_ui->txtUtilMin);
    c.utilMax = inteiro(m_ui->txtUtilMax);
    c.totalMin = inteiro(m_ui->txtTotalMin);
    c.totalMax = inteiro(m_ui->txtTotalMax);
    c.dormitorios = inteiro(m_ui->txtDormitorios);
    c.banheiros = inteiro(m_ui->txtBanheiros);
    c.suites = inteiro(m_ui->txtSuites);
    c.vagas = inteiro(m_ui->txtVagas);
    c.origem = Globais().PesquisaImovelOrigem;
    return c;
}

void TfrmPesquisaImovel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Cleared on each show, so that the first paint afterwards can start a pending search.
    m_pintado = false;
    ActionGuard::run([this] { FormShow(); });
}

void TfrmPesquisaImovel::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    QToolTip::hideText();
    m_escolheu = false;
    if (m_ui->ComboBoxPesquisa->count() == 0 && m_ui->ComboBoxPesquisa->isVisible()) {
        m_ui->lbProcurarPor->setCurrentRow(ProcurarPor::Endereco);
        lbProcurarPorClick();
    }
    const ClientDataSet &resultado = Resultado();
    // The two options are preset only when there is no result to return to; with rows still
    // loaded, the user's last choice is left alone.
    if (!resultado.isActive() || resultado.isEmpty()) {
        OpcaoDefinir(OpcaoPesquisa::Disponivel, true);
        OpcaoDefinir(OpcaoPesquisa::Reservado, true);
    }
    QList<bool> opcoes;
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        opcoes.append(Opcao(i));
    // The access rule takes the options as they stand after the presets and its answer is written
    // back through OpcaoDefinir, so the click handler does not run for them.
    opcoes = PesquisaImovelTela::OpcoesAcesso(opcoes, Globais().CorretorImovelAcesso);
    for (int i = 0; i < OpcaoPesquisa::Quantidade; ++i)
        OpcaoDefinir(i, opcoes[i]);
    if (configuracao(QStringLiteral("IMOVELPERFORMANCE")) == Sim)
        OpcaoDefinir(OpcaoPesquisa::FixarResultado, true);
    const ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
    // Notes which property the property form holds before the user picks another one here.
    if (imovel.isActive() && !imovel.isEmpty())
        TfrmImovel::ImovelAtualId = imovel.value(QStringLiteral("ID")).toInt();
    if (Globais().PesquisaImovelDestino == QLatin1String("ImovelIndisponivel"))
        OpcaoDefinir(OpcaoPesquisa::Temporada, true);
    if (Globais().PesquisaImovelOrigem == QLatin1String("ImovelNotificacoes")) {
        // The clearing comes first so that the three options set after it hold. The search then
        // runs without a click, asking for properties pending approval and not for available or
        // reserved ones.
        btnLimparPesquisaClick();
        OpcaoDefinir(OpcaoPesquisa::Disponivel, false);
        OpcaoDefinir(OpcaoPesquisa::Reservado, false);
        OpcaoDefinir(OpcaoPesquisa::PendenteAprovacao, true);
        btnPesquisarClick();
    }
}

void TfrmPesquisaImovel::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Painting happens many times while the dialog is open; only the first paint after a show goes
    // on.
    if (m_pintado)
        return;
    m_pintado = true;
    if (PesquisaRedeAbrirAfterShow) {
        PesquisaRedeAbrirAfterShow = false;
        // Queued so that the search runs after this paint has finished, with the dialog already
        // visible: it changes widgets and may open messages, which must not happen inside a paint
        // event. The flag is cleared beforehand, so one request starts one search.
        QMetaObject::invokeMethod(this, [this] { ActionGuard::run([this] { btnPesquisarClick(); }); }, Qt::QueuedConnection);
    }
}

void TfrmPesquisaImovel::btnPesquisarClick()
{
    // Zeroed before the range check, so a refused search leaves no counts from the previous one.
    LocacaoMediaM2Quantidade = VendaMediaM2Quantidade = 0;
    const PesquisaImovelCriterios criterios = Criterios();
    if (const std::optional<QString> recusa = PesquisaImovelSql::FaixaRecusa(criterios)) {
        MensagemInformacao(*recusa);
        throw SilentAbort();
    }
    const bool foraDasRedes = ProcurarPor::ForaDasRedes(criterios.procurarPor);
    const bool preCadastro = criterios.origem == QLatin1String("Pre-Cadastro");
    // The networks take part only for a participating user, with a search field they support, and,
    // when coming from "Pre-Cadastro", only if there is text to search for.
    if (RedesConta().UsuarioParticipante() && !foraDasRedes && (!preCadastro || !criterios.texto.isEmpty())) {
        // With a network selected the rows come from that network again, otherwise from the
        // agency's database. Either way the counts per network are refreshed afterwards.
        if (RedeSelecionada())
            m_pesquisaRedes->DataSetPesquisaSubstituir();
        else
            pesquisaLocalAbrir();
        redesContar(criterios);
    } else {
        pesquisaLocalAbrir();
        // Given the condition above, a participating user with a supported field gets here only
        // from "Pre-Cadastro" with empty text, which is what the tip explains. It stays for 30000
        // ms, or 30 seconds.
        if (RedesConta().UsuarioParticipante() && !foraDasRedes)
            QToolTip::showText(m_ui->imgRede->mapToGlobal(QPoint(m_ui->imgRede->width() / 2, m_ui->imgRede->height())),
                               QStringLiteral("<b>Pesquisa na rede</b><br>Não foram especificados bairros para os perfis deste "
                                              "pré-cadastro.<br>Isso faz com que não seja possível fazer o cruzamento de perfil "
                                              "com imóveis de redes."),
                               m_ui->imgRede, {}, 30000);
    }
    // Reached only when the search did not throw, so a refused one is not logged.
    UtilsImovel.LogUsuario(QStringLiteral("Consulta"));
}

// The search on the agency's own database, with the statement of the screen's criteria.
void TfrmPesquisaImovel::pesquisaLocalAbrir()
{
    const bool bancoMySql = mysql();
    PesquisaImovelUsuario usuario;
    usuario.corretorFreeLancer = configuracao(QStringLiteral("IMOVELCONSULTASOMENTECAPTADOS")) == Sim;
    // The user's access and broker id are looked up only when the agency restricts the search to
    // listed properties; otherwise the defaults go to Montar.
    if (usuario.corretorFreeLancer) {
        PermissoesUsuario permissoes(m_modulos, [this] { return m_sm.Utils().ServidorBancoDados(); });
        usuario.acessoCorretor = permissoes.ProprietarioAcesso(false, {}) == TProprietarioAcesso::paCorretor;
        usuario.corretorId = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID")).toInt();
    }
    const PesquisaImovelCriterios criterios = Criterios();
    const PesquisaImovelInstrucao instrucao = m_sql.Montar(criterios, usuario, bancoMySql);
    ClientDataSet &resultado = Resultado();
    // The dataset may hold a network's rows, so it is closed and its provider and statement are
    // set again before each local search.
    resultado.close();
    resultado.setProvider(&m_modulos.DMO().conexao(), QStringLiteral("dspPesquisaImovel"));
    resultado.setCommandText(instrucao.sql);
    // Removes the dates of an earlier availability search; only that kind of search sets them
    // again below.
    resultado.params().clear();
    if (criterios.procurarPor == ProcurarPor::Disponibilidade) {
        resultado.setParam(QStringLiteral("DATAINICIO"), criterios.periodoDe);
        resultado.setParam(QStringLiteral("DATAFINAL"), criterios.periodoAte);
    }
    resultado.open();
    // Assigned after open, so a statement that fails to open does not replace the condition of the
    // last result.
    LinhaWhere = instrucao.linhaWhere;
    m_ui->DbGridResultado->setDataSet(&resultado);
    redeExibicao(false);
    ExibirTotais();
    // An expanded dialog shows dates for the previous rows until its calendars are refreshed.
    if (m_expandido && !m_calendarios.isEmpty())
        CalendarioDatasAtualizar();
}

// How many properties of the criteria each network holds, in the popup beside the network icon.
void TfrmPesquisaImovel::redesContar(const PesquisaImovelCriterios &criterios)
{
    // A condition through the photos is a subquery, which the networks do not run.
    if (criterios.opcao(OpcaoPesquisa::ComFoto))
        return;
    // The main rows are already loaded by now, so a network failure ends in a message and leaves
    // them in the grid.
    try {
        // Read again for each count, because the account set in the constructor may have changed
        // while the dialog lived on.
        m_pesquisaRedes->ContaLogada = Globais().ContaNuvem;
        m_pesquisaRedes->SQL = m_sql.ContagemSql(criterios);
        m_pesquisaRedes->Totais = m_sm.Redes().GetSQLCount(m_pesquisaRedes->ContaLogada, RedesConta().GetTodasRedes(), m_pesquisaRedes->SQL);
        m_pesquisaRedes->PosicaoDefinir(m_ui->imgRede);
        m_pesquisaRedes->Exibir();
        m_pesquisaRedes->TituloDefinir(QStringLiteral("Encontramos imóveis disponíveis com este perfil nas Redes de Imobiliária:"));
    } catch (const std::exception &) {
        MensagemInformacao(QStringLiteral("Encontramos dificuldade para retornar imóveis da Rede. A Rede deve estar disponível dentro "
                                          "de alguns minutos."));
    }
}

void TfrmPesquisaImovel::ExibirTotais()
{
    ClientDataSet &resultado = Resultado();
    // The grid is bound again before the columns are set, since this also runs after a network has
    // supplied the rows.
    m_ui->DbGridResultado->setDataSet(&resultado);
    gradeColunasExibir();
    const PesquisaImovelTotais totais = PesquisaImovelTotais::Calcular(resultado);
    LocacaoMediaM2Quantidade = totais.locacaoQuantidade;
    VendaMediaM2Quantidade = totais.vendaQuantidade;
    m_ui->lblRegistros->setText(QString::number(totais.registros));
    m_ui->lblMediaM2Locacao->setText(totais.mediaLocacao);
    m_ui->lblMediaM2Venda->setText(totais.mediaVenda);
}

// The print button, the advertiser's code and the photos option follow the database the result
// comes from.
void TfrmPesquisaImovel::redeExibicao(bool rede)
{
    m_ui->btnImprimir->setEnabled(!rede);
    if (QListWidgetItem *foto = m_ui->ckbOpcoes->item(OpcaoPesquisa::ComFoto)) {
        // Both the tick and the flags raise itemChanged, so the two changes are made under
        // m_opcoesMudando.
        m_opcoesMudando = true;
        // The tick is removed for a network but not restored on the way back: the option becomes
        // available again, unticked.
        if (rede)
            foto->setCheckState(Qt::Unchecked);
        foto->setFlags(rede ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        m_opcoesMudando = false;
    }
    gradeColunasExibir();
}

QString TfrmPesquisaImovel::EnderecoExibido(int linha, const QString &endereco) const
{
    // The agency's own addresses are shown unchanged; the partner rules apply only to network
    // rows.
    if (!RedeSelecionada())
        return endereco;
    const ClientDataSet &r = Resultado();
    // Values are taken by the painted row and not from the current record, because the grid draws
    // many rows without moving the cursor.
    const QVariant parceiro = r.valueAt(linha, r.fieldIndex(QStringLiteral("REDE_PARCEIRO_ID")));
    // An address the server withheld comes empty.
    const bool retido = r.valueAt(linha, r.fieldIndex(QStringLiteral("ENDERECO"))).toString().isEmpty();
    return ImovelEnderecoTexto(retido ? QStringLiteral("Não informado") : endereco, true,
                               [&]() -> std::optional<bool> { return m_pesquisaRedes->GetParceiro(parceiro.toInt()).ImovelEnderecoExibir; },
                               false, {});
}

void TfrmPesquisaImovel::gradeColunasExibir()
{
    // Starts from the full list each time, so the partner's code column returns when a network is
    // selected. Entries have the form "FIELD=...", hence the test with the equals sign.
    QStringList colunas = m_colunas;
    if (!RedeSelecionada())
        colunas.removeIf([](const QString &c) { return c.startsWith(QLatin1String("REDE_PARCEIRO_REGISTRO_CODIGO=")); });
    DataGrid &grade = *m_ui->DbGridResultado;
    grade.setColunas(colunas);
    static const std::pair<const char *, int> larguras[] = {
        {"CODIGO", 60},     {"ENDERECO", 250},     {"BAIRRO", 120},      {"CIDADE", 110},      {"TIPO", 90},
        {"SUBTIPONOME", 110}, {"VALORVENDA", 105}, {"VALORLOCACAO", 100}, {"DORMITORIO", 48}, {"SUITE", 48},
        {"VAGA", 48},       {"CONSTRUIDA", 100},   {"TERRENOTOTALM2", 80}, {"VALORVENDAM2", 105}, {"VALORLOCACAOM2", 110},
        {"NOME", 140},      {"STATUS", 80},        {"REDE_PARCEIRO_REGISTRO_CODIGO", 130}};
    // Applied after setColunas to the columns now present; a field that is not in the grid has
    // index -1 and is skipped.
    for (const auto &[campo, largura] : larguras)
        if (const int c = grade.colunaDoCampo(QLatin1String(campo)); c >= 0)
            grade.setColumnWidth(c, largura);
}

void TfrmPesquisaImovel::imgRedeClick()
{
    // With no result open yet, the click first runs a normal search.
    if (!Resultado().isActive())
        btnPesquisarClick();
    const int item = m_ui->lbProcurarPor->currentRow();
    // These three search fields concern the agency's own people, so the network popup is not
    // opened for them.
    if (item == ProcurarPor::Captador || item == ProcurarPor::Indicador || item == ProcurarPor::ColocadorPlaca)
        return;
    m_pesquisaRedes->PosicaoDefinir(m_ui->imgRede);
    m_pesquisaRedes->Exibir();
    m_pesquisaRedes->TituloDefinir(QStringLiteral("Encontramos imóveis disponíveis com este perfil nas Redes de Imobiliária:"));
}

void TfrmPesquisaImovel::DbGridResultadoDblClick()
{
    ClientDataSet &resultado = Resultado();
    // Needs a row with a property behind it; a double click on an empty result does nothing.
    if (!resultado.isActive() || resultado.isEmpty() || resultado.isNull(QStringLiteral("IMOVEL_ID")))
        return;
    const QString destino = Globais().PesquisaImovelDestino;
    PesquisaImovelEscolha escolha(m_sm, m_modulos);
    // If the choice is not carried out the dialog stays open and the user can pick another row.
    if (!escolha.Executar(destino, Globais().PesquisaImovelOrigem))
        return;
    // Set before accept, which goes through done and so runs FormClose.
    m_escolheu = true;
    accept();
}

void TfrmPesquisaImovel::DbGridResultadoTitleClick(const QString &campo)
{
    ClientDataSet &resultado = Resultado();
    // Only stored fields are sorted; a click on the title of another kind of column has no effect.
    if (resultado.isActive() && resultado.fieldByName(campo).kind == FieldKind::Data)
        DataSetOrdenar(resultado, campo);
}

void TfrmPesquisaImovel::btnImprimirClick()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Relatório"));
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(QStringLiteral("Imóvel"));
    const ClientDataSet &resultado = Resultado();
    // An open result is passed on so the report can start from the rows found; without one it
    // opens with no such filter.
    if (resultado.isActive())
        relatorio.PreencheFiltroRegistro(resultado, QString(), false, {QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO")},
                                         QStringLiteral("CODIGO"));
    relatorio.exec();
}

void TfrmPesquisaImovel::done(int resultado)
{
    // Accepting, rejecting and closing the window all pass through done, so FormClose runs
    // whichever way the dialog ends, before the base class hides it.
    ActionGuard::run([this] { FormClose(); });
    QDialog::done(resultado);
}
