/*
 * Builds the agenda window: a tab for each list of dues, wired to its data set, rights object,
 * grid and checkbox through the Definicoes table and m_controles. The first show removes the tabs
 * the user may not consult, restores the saved tab and loads it; later tab changes reload through
 * paginaMostrar. m_paginas must stay in step with the tabs, since a tab index is used directly as
 * an index into it. The handlers connected to the grids, checkboxes, tabs and print button run
 * through acao, which makes this window's Exception the current one first. Changes to the user's
 * row are posted as they happen and applied when the window closes.
 */
#include "client/agenda/Agenda.h"

#include "client/reports/FiltroRegistro.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_Agenda.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>

namespace {

using Pagina = AgendaRegras::Pagina;

// A field of the user's row, shared by the checkboxes of every page but receivables. The
// receivables checkbox is kept apart, as "Exibir" inside the CONFIGURACOES text.
const QString CampoExibirAgenda = QStringLiteral("EXIBIRAGENDA");

// What each page lists and the screen it belongs to.
struct Definicao {
    Pagina pagina;
    const char *dataSet; // of TDMO
    // Read with fromUtf8, because the screen names carry accents; the other strings are plain
    // ASCII and go through fromLatin1.
    const char *tela;    // its rights, its reports
    const char *chave;
    const char *log;
};

const QList<Definicao> &Definicoes()
{
    // The constructor and FormShow walk this table, so a new page needs a row here as well as
    // entries in m_controles and utils. Two rows may share a screen: both rental lists use
    // "Administração de Locação" and differ in data set.
    static const QList<Definicao> definicoes{
        {Pagina::ContaReceber, "cdsAgendaCtaReceber", "Contas a Receber", "CONTARECEBER_ID", "DOCUMENTO"},
        {Pagina::ContaPagar, "cdsAgendaCtaPagar", "Contas a Pagar", "CONTAPAGAR_ID", "DOCUMENTO"},
        {Pagina::ReajusteLocacao, "cdsLocacaoAgendaReajuste", "Administração de Locação", "LOCACAO_ID", "CONTRATONUMERO"},
        {Pagina::ReajusteVenda, "cdsVendaAgendaReajuste", "Administração de Venda", "VENDA_ID", "CONTRATONUMERO"},
        {Pagina::ContratoLiquidar, "cdsLocacaoAgendaLiquidar", "Administração de Locação", "LOCACAO_ID", "CONTRATONUMERO"},
    };
    return definicoes;
}

// Returns a reference into the static table, so it stays valid after the call. A page without a
// row throws instead of falling back to another page's data set.
const Definicao &definicao(Pagina pagina)
{
    for (const Definicao &d : Definicoes())
        if (d.pagina == pagina)
            return d;
    throw AppError(QStringLiteral("Página da agenda desconhecida."));
}

// The person key field of the list's current row and its value.
std::pair<QString, QVariant> pessoa(const ClientDataSet &lista)
{
    // recNo counts from 1 while PessoaCampo takes a row index from 0, so record 1 is row 0.
    // Callers check linhaAtual first, because an empty list has no row to read.
    const QString campo = AgendaRegras::PessoaCampo(lista, lista.recNo() - 1);
    return {campo, lista.value(lista.fieldIndex(campo))};
}

bool linhaAtual(const ClientDataSet &lista)
{
    return lista.isActive() && !lista.isEmpty();
}

} // namespace

TfrmAgenda::TfrmAgenda(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmAgenda>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The tab widget, grid, checkbox and total label of each page. The contract pages have no
    // total label, and totalMostrar skips a null one.
    m_controles = {
        {Pagina::ContaReceber, {m_ui->pageContaReceber, m_ui->gridCtaReceber, m_ui->ckbAgendaExibir, m_ui->lblTotalCtaReceber}},
        {Pagina::ContaPagar, {m_ui->pageContaPagar, m_ui->gridCtaPagar, m_ui->ckbExibirAgendaPagar, m_ui->lblTotalCtaPagar}},
        {Pagina::ReajusteLocacao, {m_ui->pageReajusteLocacao, m_ui->gridReajusteLocacao, m_ui->ckbExibirAgendaLocacao, nullptr}},
        {Pagina::ReajusteVenda, {m_ui->pageReajusteVenda, m_ui->DBGrid1, m_ui->ckbExibirAgendaVenda, nullptr}},
        {Pagina::ContratoLiquidar, {m_ui->pageContratoLiquidar, m_ui->gridContratoLiquidar, m_ui->ckbExibirAgendaLiquidar, nullptr}},
    };
    for (const Definicao &d : Definicoes()) {
        // A reference to this window's own member, so the settings below stay with the page for as
        // long as the window lives.
        TUtils &u = utils(d.pagina);
        u.Tela = QString::fromUtf8(d.tela);
        u.ChvPrimaria = QString::fromLatin1(d.chave);
        u.FieldLog = QString::fromLatin1(d.log);
        u.DataSetTela = &lista(d.pagina);
        u.Ligar(modulos.DMO(), sm);
        // value() returns a temporary copy, which the const reference keeps alive to the end of
        // the loop body. The copy holds only pointers, so g is still the real grid.
        const Controles &c = m_controles.value(d.pagina);
        DataGrid &g = *c.grade;
        g.setDataSet(&lista(d.pagina));
        // The grid is for looking and opening: with editing off, a double click is left free for
        // gradeDblClick.
        g.setEditTriggers(QAbstractItemView::NoEditTriggers);
        g.setSelectionMode(QAbstractItemView::ExtendedSelection);
        const Pagina p = d.pagina;
        // The page is captured by value, so each grid's handlers keep their own page after the
        // loop has moved on.
        connect(&g, &DataGrid::tituloClicado, this, [this, p](const QString &campo) { acao([this, p, campo] { DataSetOrdenar(lista(p), campo); }); });
        connect(&g, &QAbstractItemView::doubleClicked, this, [this, p] { acao([this, p] { gradeDblClick(p); }); });
        // The checkboxes store different things: receivables writes "Exibir" in the settings text,
        // the others write the EXIBIRAGENDA field. Both listen to clicked, which setChecked does
        // not emit, so filling the boxes from stored values does not write them back.
        if (p == Pagina::ContaReceber)
            connect(c.exibir, &QCheckBox::clicked, this, [this](bool marcado) { acao([this, marcado] { ckbAgendaExibirClick(marcado); }); });
        else
            connect(c.exibir, &QCheckBox::clicked, this, [this](bool marcado) { acao([this, marcado] { exibirAgendaGravar(marcado); }); });
    }
    connect(m_ui->btnImprimir, &QPushButton::clicked, this, [this] { acao([this] { btnImprimirClick(); }); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->PageControl, &QTabWidget::currentChanged, this, [this](int indice) { acao([this, indice] { paginaMostrar(indice); }); });
    Exception.Ligar(UtilsContaReceber, lista(Pagina::ContaReceber));
    // The payable and receivable reports of these rows' people, while the agenda is open.
    m_variaveis = RelatorioVariaveisRegistrar([this](const QString &tela, QVariantMap &variaveis) {
        for (const Pagina p : {Pagina::ContaReceber, Pagina::ContaPagar})
            if (tela == QString::fromUtf8(definicao(p).tela) && lista(p).isActive())
                variaveis.insert(QStringLiteral("NomeCadastroId"), AgendaRegras::NomeCadastroId(lista(p)));
    });
}

TfrmAgenda::~TfrmAgenda()
{
    // The registered function captures this window, so it has to be unregistered before the window
    // is gone; a report asking for variables later would otherwise call into a destroyed object.
    RelatorioVariaveisRemover(m_variaveis);
    // Clears the current handler only if it is still this window's; another window may have put
    // its own there since.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

// Wraps a handler's work. The handler object is set on every call, not once, because another
// window may have become current between two actions here. The result is that of ActionGuard::run.
bool TfrmAgenda::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

TUtils &TfrmAgenda::utils(Pagina pagina)
{
    switch (pagina) {
    case Pagina::ContaReceber:
        return UtilsContaReceber;
    case Pagina::ContaPagar:
        return UtilsContaPagar;
    case Pagina::ReajusteLocacao:
        return UtilsAgendaReajusteLocacao;
    case Pagina::ReajusteVenda:
        return UtilsAgendaReajusteVenda;
    case Pagina::ContratoLiquidar:
        // The last page leaves the switch and takes the return below, which also gives the
        // function a value on every path.
        break;
    }
    return UtilsAgendaLiquidar;
}

ClientDataSet &TfrmAgenda::lista(Pagina pagina) const
{
    return m_modulos.DMO().dataSet(QString::fromLatin1(definicao(pagina).dataSet));
}

DataGrid &TfrmAgenda::grade(Pagina pagina) const
{
    // FormShow takes removed pages out of m_controles, so a missing key means the grid has been
    // deleted along with its tab.
    const auto c = m_controles.constFind(pagina);
    if (c == m_controles.cend())
        throw AppError(QStringLiteral("Esta página foi removida da agenda."));
    return *c->grade;
}

QList<TfrmAgenda::Pagina> TfrmAgenda::paginas() const
{
    return m_paginas;
}

TfrmAgenda::Pagina TfrmAgenda::paginaAtual() const
{
    // The index is -1 when no tab is left, which the range check catches before m_paginas is read.
    const int indice = m_ui->PageControl->currentIndex();
    if (indice < 0 || indice >= m_paginas.size())
        throw SilentAbort(); // no page left to act on
    return m_paginas.at(indice);
}

QString TfrmAgenda::configuracoes() const
{
    // Returns an empty text when the user's ID cannot be read. The readers in AgendaRegras turn
    // that into the first page and an unticked box, and ValorGravar hands back text it cannot
    // parse unchanged.
    ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    if (LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("ID")).isNull())
        return {}; // not on the logged-in user's row
    // A long text the user's list brings only when asked for: read before it is shown or changed.
    if (usuario.value(QStringLiteral("CONFIGURACOES")).isNull())
        usuario.fetchBlobs();
    return usuario.value(QStringLiteral("CONFIGURACOES")).toString();
}

void TfrmAgenda::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again. Preparing twice would bring back
    // the saved tab over the user's choice, so only the first one counts.
    if (m_mostrado)
        return;
    m_mostrado = true;
    acao([this] { FormShow(); });
}

void TfrmAgenda::FormShow()
{
    if (QWidget *principal = window(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    ClientDataSet &permissoes = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuarioPermissao"));
    // Gives the CONSULTA value of the first row for the screen. With the data set closed, a field
    // absent or no such row it gives an empty text, which does not count as a refusal, so the page
    // stays.
    const auto consulta = [&permissoes](const QString &tela) {
        const int telaCampo = permissoes.isActive() ? permissoes.fieldIndex(QStringLiteral("lookupTela")) : -1;
        const int consultaCampo = permissoes.isActive() ? permissoes.fieldIndex(QStringLiteral("CONSULTA")) : -1;
        for (int linha = 0; telaCampo >= 0 && consultaCampo >= 0 && linha < permissoes.recordCount(); ++linha)
            if (permissoes.valueAt(linha, telaCampo).toString() == tela)
                return permissoes.valueAt(linha, consultaCampo).toString();
        return QString();
    };
    m_paginas = AgendaRegras::PaginasVisiveis(consulta);
    {
        // A removed page goes for good: the later ones move up one index.
        const QSignalBlocker bloqueio(m_ui->PageControl);
        // Signals are blocked here because removing tabs and setting the index would emit
        // currentChanged, and lists would load for tabs still being rearranged. The explicit
        // paginaMostrar at the end does that load once.
        for (const Definicao &d : Definicoes()) {
            if (m_paginas.contains(d.pagina))
                continue;
            // take() drops the page's pointers from the map before its widgets are destroyed, so
            // later loops over m_controles do not reach a deleted checkbox.
            QWidget *pagina = m_controles.take(d.pagina).pagina;
            // removeTab only detaches the page and leaves the widget alive, hence the delete that
            // follows.
            m_ui->PageControl->removeTab(m_ui->PageControl->indexOf(pagina));
            delete pagina;
        }
        const QString c = configuracoes();
        // Read against the pages that are left: a saved "4" with three pages remaining falls back
        // to 0. The position is an index and not a page, so it may mean another page once rights
        // change.
        m_ui->PageControl->setCurrentIndex(AgendaRegras::PosicaoLer(c, int(m_paginas.size())));
        m_ui->ckbAgendaExibir->setChecked(AgendaRegras::ExibirLer(c));
    }
    exibirAgendaSincronizar();
    paginaMostrar(m_ui->PageControl->currentIndex());
}

// Loads the page at a tab index. An index of -1, when every tab was removed, loads nothing.
void TfrmAgenda::paginaMostrar(int indice)
{
    if (indice < 0 || indice >= m_paginas.size())
        return;
    const Pagina pagina = m_paginas.at(indice);
    ClientDataSet &dados = lista(pagina);
    // Closed first so that the open below runs the query again with today's parameters, even when
    // the page was already loaded; this also refreshes the dates in a window left open overnight.
    dados.close();
    const QDate hoje = Clock::today();
    if (pagina == Pagina::ContaReceber || pagina == Pagina::ContaPagar) {
        dados.setParam(QStringLiteral("DATA"), hoje);
    } else {
        // On 10 March the contract lists ask for 10 to 25 March, while the account lists above
        // take the single date 10 March.
        const AgendaRegras::Periodo periodo = AgendaRegras::PeriodoContratos(hoje);
        dados.setParam(QStringLiteral("DATAINICIAL"), periodo.inicial);
        dados.setParam(QStringLiteral("DATAFINAL"), periodo.final);
    }
    // The tenants' and buyers' names of the contract lists.
    ClientDataSet &pessoas = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupInquilinoComprador"));
    // Opened once, on the first contract page shown, and then left open for the others.
    if (pagina != Pagina::ContaReceber && pagina != Pagina::ContaPagar && !pessoas.isActive())
        pessoas.open();
    dados.open();
    larguras(pagina);
    totalMostrar(pagina);
}

// Runs after the list is opened. A field without a column gives a negative index and is skipped,
// so a list need not have every field named here.
void TfrmAgenda::larguras(Pagina pagina)
{
    DataGrid &g = grade(pagina);
    const bool contas = pagina == Pagina::ContaReceber || pagina == Pagina::ContaPagar;
    const QList<std::pair<const char *, int>> colunas =
        contas ? QList<std::pair<const char *, int>>{{"VENCIMENTO", 95}, {"DOCUMENTO", 170}, {"VALORPARCELA", 110}}
               : QList<std::pair<const char *, int>>{{"CONTRATONUMERO", 85}, {"CODIGO", 95}, {"TIPOENDERECO", 70},
                                                     {"NUMERO", 60}, {"COMPLEMENTO", 110}, {"LookupNomeRazao", 190}};
    for (const auto &[campo, largura] : colunas)
        if (const int coluna = g.colunaDoCampo(QString::fromLatin1(campo)); coluna >= 0)
            g.setColumnWidth(coluna, largura);
    // The name or the address takes what is left.
    const int largo = g.colunaDoCampo(contas ? QStringLiteral("NOMERAZAO") : QStringLiteral("ENDERECO"));
    if (largo >= 0)
        g.horizontalHeader()->setSectionResizeMode(largo, QHeaderView::Stretch);
}

void TfrmAgenda::totalMostrar(Pagina pagina)
{
    // A page missing from the map gives a default Controles with a null label, so it ends here as
    // well.
    QLabel *total = m_controles.value(pagina).total;
    if (!total)
        return;
    // The sum may arrive as Currency or as another number. Currency is taken as it is, avoiding a
    // trip through double; anything else is converted, and a value that does not convert shows as
    // zero.
    const QVariant soma = lista(pagina).aggregateValue(QStringLiteral("Total"));
    const Currency valor = soma.metaType() == QMetaType::fromType<Currency>() ? soma.value<Currency>()
                                                                               : Currency::fromDouble(soma.toDouble()).value_or(Currency());
    total->setText(QStringLiteral("Total: ") + valor.toBrText());
}

void TfrmAgenda::exibirAgendaSincronizar()
{
    // An unset field reads as an empty text and leaves the boxes unticked.
    const bool marcado = LoginPassos::UsuarioCampo(m_modulos, CampoExibirAgenda).toString() == Sim;
    for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it)
        if (it.key() != Pagina::ContaReceber)
            it->exibir->setChecked(marcado);
}

void TfrmAgenda::exibirAgendaGravar(bool marcado)
{
    ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    if (!LoginPassos::UsuarioEditar(m_modulos))
        return;
    // Posted to the local data set; closeEvent applies it. The boxes are then set from the field
    // again, so a click on one page shows on the others that share it.
    usuario.setValue(CampoExibirAgenda, marcado ? Sim : Nao);
    usuario.post();
    exibirAgendaSincronizar();
}

void TfrmAgenda::usuarioConfiguracoesGravar(const QString &chave, const QString &valor)
{
    ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    const QString atuais = configuracoes();
    const QString novas = AgendaRegras::ValorGravar(atuais, chave, valor);
    // The order matters: UsuarioEditar is called only once there is something to change, so an
    // unchanged value leaves the user's row alone.
    if (novas == atuais || !LoginPassos::UsuarioEditar(m_modulos))
        return; // no settings of the agenda to change
    usuario.setValue(QStringLiteral("CONFIGURACOES"), novas);
    usuario.post();
}

void TfrmAgenda::ckbAgendaExibirClick(bool marcado)
{
    usuarioConfiguracoesGravar(QStringLiteral("Exibir"), marcado ? Sim : Nao);
}

void TfrmAgenda::gradeDblClick(Pagina pagina)
{
    ClientDataSet &dados = lista(pagina);
    switch (pagina) {
    case Pagina::ContaReceber: {
        // The result is not tested, so a refusal can stop the double click only by throwing. It
        // comes before the row check, and so applies on an empty list too.
        UtilsContaReceber.VerificaPermissao(QStringLiteral("Consulta"));
        if (!linhaAtual(dados))
            return;
        const auto [campo, pessoaId] = pessoa(dados);
        // The parameters are positional: person field, person, instalment, then receivable. The
        // payable call below passes its last two the other way round, the payable before the
        // instalment.
        Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                                   {campo, pessoaId, dados.value(QStringLiteral("CONTARECEBER_PARCELA_ID")),
                                    dados.value(QStringLiteral("CONTARECEBER_ID"))});
        // Logged after the screen has opened, so an opening that throws leaves no entry.
        UtilsContaReceber.LogUsuario(QStringLiteral("Consulta"));
        return;
    }
    case Pagina::ContaPagar: {
        if (!linhaAtual(dados))
            throw SilentAbort();
        const auto [campo, pessoaId] = pessoa(dados);
        // The payable screen of the main window's "Lançamentos", on the person, the payable and the instalment.
        Formularios::AbrirExecutar(QStringLiteral("TfrmContaPagar"), QStringLiteral("TfrmContaPagar.ContaPagarLocalizar"),
                                   {campo, pessoaId, dados.value(QStringLiteral("CONTAPAGAR_ID")),
                                    dados.value(QStringLiteral("CONTAPAGAR_PARCELA_ID"))});
        return;
    }
    default:
        contratoAbrir(pagina);
    }
}

void TfrmAgenda::contratoAbrir(Pagina pagina)
{
    ClientDataSet &dados = lista(pagina);
    if (!linhaAtual(dados))
        return;
    // Only the sales list leads to the sales screen; rentals to readjust and rentals ending both
    // open the rental one.
    const bool venda = pagina == Pagina::ReajusteVenda;
    const QString classe = venda ? QStringLiteral("TfrmAdministracaoVenda") : QStringLiteral("TfrmAdministracaoLocacao");
    // Copied before the other screen opens, so the search uses the clicked contract even if the
    // list moves meanwhile.
    const QVariant contrato = dados.value(QStringLiteral("CONTRATONUMERO"));
    // The administration screen of the main window's action, on the contract.
    Formularios::Abrir(classe);
    ClientDataSet &administracao = m_modulos.DMA().dataSet(venda ? QStringLiteral("cdsAdmVenda") : QStringLiteral("cdsAdmLocacao"));
    if (administracao.isActive())
        administracao.locate(QStringLiteral("CONTRATONUMERO"), {contrato});
    // Comes after locate, so the screen's routine runs with the contract already searched for.
    FormulariosAbertos::Executar(classe + QStringLiteral(".ExibirDadosPainel"));
}

void TfrmAgenda::btnImprimirClick()
{
    const Pagina pagina = paginaAtual();
    const Definicao &d = definicao(pagina);
    utils(pagina).VerificaPermissao(QStringLiteral("Relatório"));
    const Formularios::Fabrica fabrica = Formularios::Obter(RelatorioFormulario);
    // The window owns the form only for this call: exec blocks until the dialog closes, and the
    // pointer then deletes it.
    std::unique_ptr<QWidget> relatorio(fabrica());
    relatorio->setProperty("RelatorioTela", QString::fromUtf8(d.tela));
    // The account lists hand the report a record filter built from NOMERAZAO; the contract reports
    // get the screen name alone.
    if (pagina == Pagina::ContaReceber || pagina == Pagina::ContaPagar)
        relatorio->setProperty("FiltroRegistro",
                               PreencheFiltroRegistro(lista(pagina), QStringLiteral("Nome | "), true, {QStringLiteral("NOMERAZAO")}, QString()));
    if (auto *dialogo = qobject_cast<QDialog *>(relatorio.get()))
        dialogo->exec();
}

void TfrmAgenda::closeEvent(QCloseEvent *event)
{
    acao([this] {
        // With no tab left currentIndex is -1, and max stores "0" instead.
        usuarioConfiguracoesGravar(QStringLiteral("Posicao"), QString::number(std::max(0, m_ui->PageControl->currentIndex())));
        ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
        // Applies everything posted to the user's row, including checkbox changes made earlier.
        // The base closeEvent follows whatever acao returns, so its result does not hold the
        // window open.
        if (usuario.isActive() && DataSetAlterado(usuario))
            usuario.applyUpdates(0);
    });
    QWidget::closeEvent(event);
}
