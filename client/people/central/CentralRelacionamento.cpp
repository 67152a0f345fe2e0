/*
 * Runs the window that lists users' notes and messages, with panels to filter, read, mark, open
 * and create them. The combos are gathered into a selection, which becomes the SQL conditions and
 * parameters of a data set borrowed by name from the administration module; the search box then
 * narrows the opened rows in memory. A successful filter starts a one-minute timer that rereads
 * the list, and regaining activation rereads it too. The first query waits for the first show,
 * since the constructor just fills the combos and connects the signals. Closing the window stops
 * the timer and closes the borrowed list.
 */
#include "client/people/central/CentralRelacionamento.h"

#include "client/search/PesquisaPadrao.h"
#include "client/people/central/AnotacaoRegistro.h"
#include "client/reports/Relatorio.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "server/shared/CadastroTabelas.h"
#include "ui_CentralRelacionamento.h"

#include <QCloseEvent>
#include <QFont>
#include <QMenu>
#include <QStyle>

namespace {

const QString Tela = QStringLiteral("Central de Relacionamento");
const QString ANOTACAO_ID = QStringLiteral("ANOTACAO_ID");
const QString LIDO = QStringLiteral("LIDO");
// In milliseconds, as QTimer expects: 60000 ms is 60 s between two rereads of the list.
constexpr int Minuto = 60000;

} // namespace

// Binds the shared data sets to the grid and helper objects without opening the notes list. The
// permissions object gets a function rather than a value, so the database type is read when it
// asks for it, not at construction.
TfrmCentralRelacionamento::TfrmCentralRelacionamento(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmCentralRelacionamento>()), m_sm(sm), m_modulos(modulos),
      m_permissoes(modulos, [] { return Globais().BancoDadosTipo; })
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmCentralRelacionamento"));
    // Qt deletes the window once it is closed, so it has to be created on the heap and no pointer
    // to it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    Utils.Ligar(modulos.DMO(), sm);
    Utils.Tela = Tela;
    Utils.ChvPrimaria = ANOTACAO_ID;
    Utils.FieldLog = QStringLiteral("ASSUNTO");
    Utils.DataSetTela = &Anotacoes();
    // This is the people list of the new-note panel: Novo opens it, PessoaPesquisar and NovoOk
    // read its current record, and NovoCancelar closes it.
    Cadastro.DataSetTela = &lista("cdsCentralRelacionamentoCadastro");

    m_ui->pnPeriodo->hide();
    m_ui->pnNovo->hide();
    m_ui->pnSemRetornoPeriodo->hide();
    m_ui->splAnotacoes->setStretchFactor(0, 3);
    m_ui->splAnotacoes->setStretchFactor(1, 1);
    m_ui->DbGridCentralRelacionamento->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ui->DbGridCentralRelacionamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->DbGridCentralRelacionamento->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_ui->DbGridCentralRelacionamento->setDataSet(&Anotacoes());
    const QIcon naoLida = style()->standardIcon(QStyle::SP_FileDialogNewFolder);
    const QIcon lida = style()->standardIcon(QStyle::SP_DialogOpenButton);
    // Called per cell and role; an empty QVariant means no special look. For a row whose LIDO is
    // Nao, the text columns turn bold and the LIDO column shows the unread icon; for other rows
    // nothing is bold and that column shows the read icon.
    m_ui->DbGridCentralRelacionamento->setAparencia([this, naoLida, lida](int linha, const QString &campo, int papel) -> QVariant {
        const ClientDataSet &a = Anotacoes();
        const int coluna = a.fieldIndex(LIDO);
        // The index is looked up at each call because the list is closed and reopened while the
        // grid stays bound to it; without the field there is nothing to decide on.
        if (coluna < 0)
            return {};
        const bool naoLido = a.valueAt(linha, coluna).toString() == Nao;
        const bool colunaLido = campo.compare(LIDO, Qt::CaseInsensitive) == 0;
        if (papel == Qt::FontRole && naoLido && !colunaLido) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        if (colunaLido && papel == Qt::DecorationRole)
            return naoLido ? naoLida : lida;
        // An empty string, unlike the empty QVariant below, is a real answer: it blanks the raw
        // flag so that the icon stands alone.
        if (colunaLido && papel == Qt::DisplayRole)
            return QString();
        return {};
    });
    // The interval is just set here. AnotacoesFiltrar starts the timer after a query has opened.
    m_timer.setInterval(Minuto);
    connect(&m_timer, &QTimer::timeout, this, [this] { acao([this] { AnotacoesAtualizar(); }); });

    seletoresPreencher();
    ligar();
    ligarAgenda();
    operacoesRegistrar();
}

TfrmCentralRelacionamento::~TfrmCentralRelacionamento() = default;

ClientDataSet &TfrmCentralRelacionamento::lista(const char *nome) const
{
    // The agenda's contract and finance lists are the general module's, the others the
    // administration module's.
    const QString n = QString::fromLatin1(nome);
    // The name alone picks the module, and the match is case-sensitive:
    // "cdsCentralRelacionamentoCadastro" has no "Agenda" and goes to DMA. A new list has to be
    // named accordingly.
    const bool geral = n.contains(QLatin1String("Agenda"));
    return geral ? m_modulos.DMO().dataSet(n) : m_modulos.DMA().dataSet(n);
}

ClientDataSet &TfrmCentralRelacionamento::Anotacoes() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsCentralRelacionamento"));
}

ClientDataSet &TfrmCentralRelacionamento::Descricao() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsCentralRelacionamentoDescricao"));
}

bool TfrmCentralRelacionamento::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

QVariant TfrmCentralRelacionamento::usuarioCampo(const QString &campo) const
{
    return LoginPassos::UsuarioCampo(m_modulos, campo);
}

// Built anew from the login record at each call, so a changed login is seen by the next filter. A
// null CORRETOR_ID converts to 0 and counts as not being a broker.
AnotacoesFiltro::Usuario TfrmCentralRelacionamento::usuario() const
{
    AnotacoesFiltro::Usuario u;
    u.id = usuarioCampo(QStringLiteral("ID")).toLongLong();
    u.administrador = usuarioCampo(QStringLiteral("ADMINISTRADOR")).toString() == Sim;
    u.corretor = usuarioCampo(QStringLiteral("CORRETOR_ID")).toLongLong() > 0;
    return u;
}

// Selects the SQL dialect in AnotacoesFiltrar: a server name other than exactly "MySQL" gets the
// Firebird text.
bool TfrmCentralRelacionamento::mysql() const
{
    return m_sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
}

// Fills the filter combos. In cbxLido the four fixed items come first and one item per listed user
// follows, with m_usuarios holding the ids in the same order; Selecao relies on that pairing to
// turn a position back into a user id.
void TfrmCentralRelacionamento::seletoresPreencher()
{
    Ui::TfrmCentralRelacionamento &u = *m_ui;
    u.cbxStatus->addItems(AnotacoesFiltro::StatusItens());
    u.cbxOcorrencia->addItems(AnotacoesFiltro::OcorrenciaItens());
    u.cbxCadastro->addItems(AnotacoesFiltro::TelaItens());
    u.cbxExibir->addItems(AnotacoesFiltro::ExibirItens());
    u.cbxExibir->setCurrentIndex(AnotacoesFiltro::DoDia);
    // AnotacoesFiltro's constants are used as positions in this combo, so the order of these items
    // must agree with them.
    u.cbxLido->addItems({QStringLiteral("---------- Minhas anotações ----------"), QStringLiteral("Não Lida"), QStringLiteral("Lida"),
                         QStringLiteral("----------  Outros Usuários   ----------")});
    // A freelance broker reads only his own notes.
    if (m_permissoes.CorretorFreeLancer() && usuarioCampo(QStringLiteral("CORRETOR_ID")).toLongLong() > 0
        && !m_permissoes.UsuarioAdmOuAdmFuncao()) {
        // Leaves three items and an empty m_usuarios. The separator test elsewhere then compares 0
        // + 4 with 3 and fails, so it does not act on a separator that is gone.
        u.cbxLido->removeItem(AnotacoesFiltro::Separador);
        return;
    }
    // The user list is shared through the module: it is opened if needed, left open afterwards,
    // and not reread if it was already open.
    ClientDataSet &usuarios = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    if (!usuarios.isActive())
        usuarios.open();
    const int id = usuarios.fieldIndex(QStringLiteral("ID")), nome = usuarios.fieldIndex(QStringLiteral("NOME"));
    const int inativo = usuarios.fieldIndex(QStringLiteral("INATIVO"));
    for (int i = 0; i < usuarios.recordCount(); ++i) {
        // A skipped user gets neither a combo item nor an id, which keeps the two lists aligned.
        // If the INATIVO field is absent, nobody is skipped.
        if (inativo >= 0 && usuarios.valueAt(i, inativo).toString() == Sim)
            continue;
        u.cbxLido->addItem(usuarios.valueAt(i, nome).toString());
        m_usuarios.append(usuarios.valueAt(i, id).toInt());
    }
}

// Connects the widgets of the notes page and the new-note panel to their methods. The work runs
// through ActionGuard, directly or by way of acao.
void TfrmCentralRelacionamento::ligar()
{
    Ui::TfrmCentralRelacionamento &u = *m_ui;
    // QComboBox emits activated when the user picks an item, not when code sets the index. Code
    // that changes a combo must therefore call the filter itself, as the cancel button of the
    // period panel does.
    for (QComboBox *c : {u.cbxStatus, u.cbxOcorrencia, u.cbxCadastro, u.cbxExibir, u.cbxLido})
        connect(c, &QComboBox::activated, this, [this, c] {
            acao([this, c] {
                // The separator is a heading, not a choice, so picking it falls back to the user's
                // own notes. The count proves that it exists: with 5 users, 5 + 4 equals the 9
                // items.
                if (m_ui->cbxLido->currentIndex() == AnotacoesFiltro::Separador && m_usuarios.size() + 4 == m_ui->cbxLido->count())
                    m_ui->cbxLido->setCurrentIndex(AnotacoesFiltro::Minhas);
                // The separator has already been replaced above, so a position beyond Lidas is
                // another user here. A broker looking at someone else's notes is moved to the
                // "Atendimento" category before the query is built.
                if (c == m_ui->cbxLido && usuario().corretor && m_ui->cbxLido->currentIndex() > AnotacoesFiltro::Lidas)
                    m_ui->cbxCadastro->setCurrentText(QStringLiteral("Atendimento"));
                // The same origin is passed whichever combo changed, because AnotacoesFiltrar
                // distinguishes "btnOkPeriodo" from the rest and nothing more.
                AnotacoesFiltrar(QStringLiteral("cbxStatus"));
            });
        });
    ActionGuard::connect(u.btnOkPeriodo, [this] { AnotacoesFiltrar(QStringLiteral("btnOkPeriodo")); });
    // The combo leaves the custom period before the filter runs; otherwise AnotacoesFiltrar would
    // show the period panel again instead of querying.
    ActionGuard::connect(u.btnCancelarPeriodo, [this] {
        m_ui->pnPeriodo->hide();
        m_ui->cbxExibir->setCurrentIndex(AnotacoesFiltro::DoDia);
        AnotacoesFiltrar(QStringLiteral("btnCancelarPeriodo"));
    });
    connect(u.txtPesquisa, &QLineEdit::textChanged, this, [this](const QString &t) { acao([this, t] { PesquisaFiltrar(t); }); });
    // A click on an unread note marks it as read. Notes already read are left alone, which spares
    // a needless update.
    connect(u.DbGridCentralRelacionamento, &QAbstractItemView::clicked, this, [this] {
        acao([this] {
            ClientDataSet &a = Anotacoes();
            if (!a.isActive() || a.isEmpty()) {
                m_ui->txtDescricao->clear();
                return;
            }
            if (a.value(LIDO).toString() == Nao)
                LidoMarcar(true);
        });
    });
    connect(u.DbGridCentralRelacionamento, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { AnotacaoAbrir(); }); });
    // Sorting is limited to fields of kind Data; a click on the title of another kind of field
    // does nothing.
    connect(u.DbGridCentralRelacionamento, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            ClientDataSet &a = Anotacoes();
            if (a.isActive() && a.fieldByName(campo).kind == FieldKind::Data)
                DataSetOrdenar(a, campo);
        });
    });
    // Adds an action to the grid itself. The ActionsContextMenu policy set in the constructor
    // makes Qt build the right-click menu from these actions, in the order they are added.
    const auto menu = [this](const QString &texto, std::function<void()> f) {
        auto *item = new QAction(texto, m_ui->DbGridCentralRelacionamento);
        connect(item, &QAction::triggered, this, [this, f] { acao(f); });
        m_ui->DbGridCentralRelacionamento->addAction(item);
    };
    menu(QStringLiteral("Marcar item como lido"), [this] { LidoMarcar(true); });
    menu(QStringLiteral("Marcar item como não lido"), [this] { LidoMarcar(false); });
    menu(QStringLiteral("Abrir registro da mensagem"), [this] { RegistroMensagemAbrir(); });
    ActionGuard::connect(u.btnNovo, [this] { Novo(); });
    ActionGuard::connect(u.btnNovoOk, [this] { NovoOk(); });
    ActionGuard::connect(u.btnNovoCancelar, [this] { NovoCancelar(); });
    ActionGuard::connect(u.btnImprimir, [this] { Imprimir(); });
    connect(u.rbCadastro, &QRadioButton::toggled, this, [this](bool marcado) {
        m_ui->cbxPessoa->setEnabled(marcado);
        m_ui->btnPessoaPesquisar->setEnabled(marcado);
    });
    ActionGuard::connect(u.btnPessoaPesquisar, [this] { PessoaPesquisar(); });
    connect(u.paginas, &QTabWidget::currentChanged, this, [this](int i) { acao([this, i] { paginaMostrar(i); }); });
}

// Publishes two operations under text names so that they can be called without this class's
// header. Arguments arrive as a QVariantList; a missing first one reads as note id 0.
void TfrmCentralRelacionamento::operacoesRegistrar()
{
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmCentralRelacionamento.MinhasAnotacoesLocalizar"),
                                  [this](const QVariantList &a) {
                                      acao([this, a] { MinhasAnotacoesLocalizar(a.value(0).toInt()); });
                                      return QVariant();
                                  });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmCentralRelacionamento.AbrirDescricaoAnotacao"),
                                  [this] { acao([this] { AbrirDescricaoAnotacao(); }); });
}

// Takes a snapshot of the filter widgets. If OutroUsuario is 4, position 6 reads m_usuarios entry
// 2; a position outside the list gives id 0 rather than an invalid read.
AnotacoesFiltro::Selecao TfrmCentralRelacionamento::Selecao() const
{
    const Ui::TfrmCentralRelacionamento &u = *m_ui;
    AnotacoesFiltro::Selecao s;
    s.ler = u.cbxLido->currentIndex();
    // Without the separator (a freelance broker) the items end at "Lida".
    if (s.ler >= AnotacoesFiltro::OutroUsuario)
        s.outroUsuarioId = m_usuarios.value(s.ler - AnotacoesFiltro::OutroUsuario);
    s.status = u.cbxStatus->currentText();
    s.ocorrencia = u.cbxOcorrencia->currentText();
    s.tela = u.cbxCadastro->currentText();
    s.exibir = u.cbxExibir->currentIndex();
    s.inicial = u.dtpDataInicial->date();
    s.final_ = u.dtpDataFinal->date();
    return s;
}

// Rebuilds and reopens the list from the current selection. The origin matters for a custom
// period, which takes two passes: one to ask for the dates and one, from the OK button, to query
// with them.
void TfrmCentralRelacionamento::AnotacoesFiltrar(const QString &origem)
{
    // The timer restarts at the very end, so it stays stopped while the period is being asked for
    // or if the query fails to open.
    m_timer.stop();
    m_ui->txtDescricao->clear();
    AnotacoesFiltro::Selecao s = Selecao();
    const AnotacoesFiltro::Usuario u = usuario();
    const QString recusa = AnotacoesFiltro::Restringir(s, u);
    // A refusal does not end the filter: the user is told, the combo is set to the category now
    // held in the selection, and the query goes on with that selection.
    if (!recusa.isEmpty()) {
        MensagemInformacao(recusa);
        m_ui->cbxCadastro->setCurrentText(s.tela);
    }
    ClientDataSet &a = Anotacoes();
    a.close();
    if (s.exibir == AnotacoesFiltro::DefinirPeriodo) {
        // First pass: the list stays closed, both dates are reset to today and the total shows 0.
        // Changing another combo while a custom period is chosen also lands here, so the dates
        // have to be confirmed again.
        if (origem != QLatin1String("btnOkPeriodo")) {
            m_ui->dtpDataInicial->setDate(Clock::today());
            m_ui->dtpDataFinal->setDate(Clock::today());
            m_ui->pnPeriodo->show();
            totalExibir();
            return;
        }
        m_ui->pnPeriodo->hide();
    }
    TMelroSqlConstrutor &construtor = m_modulos.DMA().construtor(QStringLiteral("mscCentralRelacionamento"));
    AnotacoesFiltro::CondicoesMontar(construtor, s, u);
    // The conditions must be in the builder before its text is read, and both the text and the
    // parameters must be set before the list opens.
    a.setCommandText(construtor.Querys().Items(0).Texto(mysql() ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird));
    const QVariantMap parametros = AnotacoesFiltro::Parametros(s, u, Clock::today());
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        a.setParam(it.key(), it.value());
    a.open();
    larguras();
    // The search text outlives the query, so it is applied again to the new rows; this call also
    // refreshes the total.
    PesquisaFiltrar(m_ui->txtPesquisa->text());
    m_timer.start();
}

// Rereads the list with the command and parameters last set, then returns to the note that was
// current. A closed list stays closed, so the timer or an activation cannot open it while a period
// is being asked for.
void TfrmCentralRelacionamento::AnotacoesAtualizar()
{
    ClientDataSet &a = Anotacoes();
    if (!a.isActive())
        return;
    const QVariant atual = a.isEmpty() ? QVariant() : a.value(ANOTACAO_ID);
    a.close();
    a.open();
    // The search filter goes back on before the current note is looked up, so that the position is
    // set on the final set of rows.
    PesquisaFiltrar(m_ui->txtPesquisa->text());
    if (atual.isValid())
        a.locate(ANOTACAO_ID, {atual});
}

// Narrows the open list to notes whose subject or description contains the text, ignoring case and
// outer spaces. Blank text removes the filter. The total is updated even when the list is closed.
void TfrmCentralRelacionamento::PesquisaFiltrar(const QString &texto)
{
    ClientDataSet &a = Anotacoes();
    if (a.isActive()) {
        // The text is matched as typed, in memory: no statement is built from it.
        const QString t = texto.trimmed();
        if (t.isEmpty())
            a.setFiltered(false);
        else {
            // The text is captured by value because the data set keeps this function after the
            // method has returned.
            a.setFilter([t](const RecordValues &r) {
                return r.value(QStringLiteral("ASSUNTO")).toString().contains(t, Qt::CaseInsensitive)
                       || r.value(QStringLiteral("DESCRICAO")).toString().contains(t, Qt::CaseInsensitive);
            });
            a.setFiltered(true);
        }
    }
    totalExibir();
}

void TfrmCentralRelacionamento::larguras()
{
    // The widths again once the lists' fields are known: a grid first bound to a closed list lays
    // them out before it has columns.
    for (DataGrid *grade : findChildren<DataGrid *>())
        grade->setLarguras(grade->larguras());
}

void TfrmCentralRelacionamento::totalExibir()
{
    const ClientDataSet &a = Anotacoes();
    m_ui->lblTotal->setText(QStringLiteral("%1 Anotações / Mensagens").arg(a.isActive() ? a.recordCount() : 0));
}

// Loads the description of the current note through a separate data set, queried by the note's id.
// That set is closed first so that it reopens with the new parameter, and with no current note the
// text box is cleared.
void TfrmCentralRelacionamento::AbrirDescricaoAnotacao()
{
    ClientDataSet &d = Descricao();
    d.close();
    const ClientDataSet &a = Anotacoes();
    if (!a.isActive() || a.isEmpty()) {
        m_ui->txtDescricao->clear();
        return;
    }
    d.setParam(QStringLiteral("ID"), a.value(ANOTACAO_ID));
    d.open();
    const QString texto = d.isEmpty() ? QString() : d.value(QStringLiteral("DESCRICAO")).toString();
    // Descriptions may be HTML or plain text. Plain text has to go through setPlainText, since
    // HTML rendering would collapse its line breaks.
    if (Qt::mightBeRichText(texto))
        m_ui->txtDescricao->setHtml(texto);
    else
        m_ui->txtDescricao->setPlainText(texto);
}

// The filter for callers in code, where no activated signal is emitted. It applies the same
// separator fallback as the combo handler before querying.
void TfrmCentralRelacionamento::cbxStatusCloseUp()
{
    if (m_ui->cbxLido->currentIndex() == AnotacoesFiltro::Separador && m_usuarios.size() + 4 == m_ui->cbxLido->count())
        m_ui->cbxLido->setCurrentIndex(AnotacoesFiltro::Minhas);
    AnotacoesFiltrar(QStringLiteral("cbxStatus"));
}

// Brings a given note into view: the page and the "own notes" choice come first, then the query,
// because the note can be located just in rows already loaded, and its description is read from
// the current record.
void TfrmCentralRelacionamento::MinhasAnotacoesLocalizar(qint32 AnotacaoId)
{
    m_ui->paginas->setCurrentWidget(m_ui->tsAnotacoes);
    m_ui->cbxLido->setCurrentIndex(AnotacoesFiltro::Minhas);
    cbxStatusCloseUp();
    Anotacoes().locate(ANOTACAO_ID, {AnotacaoId});
    AbrirDescricaoAnotacao();
    m_ui->DbGridCentralRelacionamento->setFocus();
}

// Changes the current record's flag, posts it to the data set and hands the pending change to
// DataSetAplicar with the text for a failure. The click handler and both menu items share it.
void TfrmCentralRelacionamento::LidoMarcar(bool lido)
{
    ClientDataSet &a = Anotacoes();
    if (!a.isActive() || a.isEmpty())
        return;
    a.edit();
    a.setValue(LIDO, lido ? Sim : Nao);
    a.post();
    DataSetAplicar(a, QStringLiteral("Não foi possível marcar a anotação."));
}

void TfrmCentralRelacionamento::anotacaoJanelaAbrir(qint32 anotacaoId, TUtils &utils)
{
    TfrmAnotacao notas(m_sm, m_modulos, Cadastro, utils, this);
    // The dialog lives on the stack, so Qt must not delete it on close; the same applies to the
    // one in NovoOk.
    notas.setAttribute(Qt::WA_DeleteOnClose, false);
    notas.Anotacao.AbrirAnotacao(anotacaoId, 0, QString());
    notas.exec();
}

// Opens the current note in the window its key calls for. With no current note, the id is 0 and
// the key is empty.
void TfrmCentralRelacionamento::AnotacaoAbrir()
{
    ClientDataSet &a = Anotacoes();
    const bool vazio = !a.isActive() || a.isEmpty();
    const qint32 id = vazio ? 0 : a.value(ANOTACAO_ID).toInt();
    const QString chave = vazio ? QString() : AnotacaoRegistro::ChaveObter([&a](const QString &c) { return a.value(c); });
    // The destructor refreshes the list on whichever way the method ends, including the returns
    // inside the switch. It goes through ActionGuard because an exception escaping a destructor
    // would terminate the program.
    struct Atualizar {
        TfrmCentralRelacionamento &f;
        ~Atualizar() { ActionGuard::run([this] { f.AnotacoesAtualizar(); }); }
    } atualizar{*this};
    // A payable's or receivable's note opens in the finance notes window, a lead's in its visits
    // window.
    TUtils utils = Utils;
    switch (AnotacaoRegistro::JanelaDaChave(chave)) {
    case AnotacaoRegistro::Janela::Financeiro:
        return Formularios::ExibirCom(QStringLiteral("TfrmAnotacaoFinanceiro"), {{QStringLiteral("Chave"), chave.toLower()}, {QStringLiteral("AnotacaoId"), id}});
    case AnotacaoRegistro::Janela::Visita:
        return Formularios::ExibirCom(QStringLiteral("TfrmImovelVisita"), {{QStringLiteral("AnotacaoId"), id}});
    case AnotacaoRegistro::Janela::Anotacao:
        break;
    }
    // The window receives the local copy of Utils by reference, so what it changes there does not
    // reach this form's own Utils.
    anotacaoJanelaAbrir(id, utils);
}

// Opens the record a note is about. AnotacaoRegistro maps the row to a destination with its
// screen, key field, form class and operation; a note without a destination does nothing. The
// rights are checked before the form opens, and the access is logged after.
void TfrmCentralRelacionamento::RegistroMensagemAbrir()
{
    ClientDataSet &a = Anotacoes();
    if (!a.isActive() || a.isEmpty())
        return;
    const auto valor = [&a](const QString &c) { return a.value(c); };
    const std::optional<AnotacaoRegistro::Destino> destino = AnotacaoRegistro::Registro(valor);
    if (!destino)
        return;
    // A separate helper carries the destination's screen name, so the permission check and the log
    // entry refer to that screen and not to this one.
    TUtils utils;
    utils.Ligar(m_modulos.DMO(), m_sm);
    utils.Tela = destino->tela;
    const qint32 id = valor(destino->chave).toInt();
    // Owners have a rule of their own. A non-broker needs the "Consulta" right; an ordinary broker
    // skips it but must be linked to the owner; a freelance broker passes through both checks.
    if (destino->chave == QLatin1String("PROPRIETARIO_ID")) {
        const qint64 corretor = usuarioCampo(QStringLiteral("CORRETOR_ID")).toLongLong();
        if (corretor <= 0 || m_permissoes.CorretorFreeLancer())
            utils.VerificaPermissao(QStringLiteral("Consulta"));
        if (corretor > 0 && !m_sm.Corretor().ProprietarioPertenceCorretor(id, qint32(corretor), usuarioCampo(QStringLiteral("ID")).toInt())) {
            MensagemInformacao(QStringLiteral("Você não possui permissão para visualizar o cadastro deste proprietário, pois, ele pertence a "
                                              "outro usuário ou corretor."));
            return;
        }
    } else {
        utils.VerificaPermissao(QStringLiteral("Consulta"));
    }
    // The bare id is the default argument list. The branches below replace it for operations that
    // expect other arguments.
    QVariantList argumentos{id};
    if (destino->chave == QLatin1String("CONTAPAGAR_ID") || destino->chave == QLatin1String("CONTARECEBER_ID")) {
        // The person the payable or receivable belongs to: its keys, read from the server.
        const bool pagar = destino->chave == QLatin1String("CONTAPAGAR_ID");
        // The keys are kept in a member, not a local, because the receivable's arguments carry a
        // pointer to this data set and the form may read it through that pointer.
        m_pessoaChaves.close();
        m_pessoaChaves.loadPacket(pagar ? m_sm.ContaPagar().InformacaoChaveEstrangeira(id) : m_sm.ContaReceber().InformacaoChaveEstrangeira(id));
        const auto [chave, pessoa] = PessoaChave(m_pessoaChaves);
        // A receivable opens on its first instalment: the note names none.
        argumentos = pagar ? QVariantList{chave, pessoa, id, 0}
                           : QVariantList{QVariant::fromValue<QObject *>(&m_pessoaChaves), pessoa, id, 0};
    } else if (destino->chave == QLatin1String("LOCACAO_ID") || destino->chave == QLatin1String("VENDA_ID")) {
        argumentos = {0, id};
    } else if (destino->chave == QLatin1String("CONTACORRENTE_LANCAMENTO_ID")) {
        // A ledger entry opens its current account, so the account id is looked up first. With no
        // row or no such field, the argument is a null value.
        const DataPacket conta = m_sm.Lancamento().InformacaoContaCorrente(id);
        const int campo = conta.fieldIndex(QStringLiteral("CONTACORRENTE_ID"));
        argumentos = {conta.rows.isEmpty() || campo < 0 ? QVariant() : conta.rows.first().value(campo)};
    }
    Formularios::AbrirExecutar(destino->classe, destino->operacao, argumentos);
    utils.LogUsuario(QStringLiteral("Consulta"));
}

// Opens the new-note panel and disables the list until NovoCancelar or NovoOk restores it. The
// people list is reread each time so that the combo matches it row for row.
void TfrmCentralRelacionamento::Novo()
{
    m_ui->splAnotacoes->setEnabled(false);
    m_ui->pnNovo->show();
    m_ui->rbAtendimento->setChecked(true);
    // Done explicitly because toggled is not emitted when rbAtendimento was already the checked
    // button.
    m_ui->cbxPessoa->setEnabled(false);
    m_ui->btnPessoaPesquisar->setEnabled(false);
    ClientDataSet &pessoas = *Cadastro.DataSetTela;
    pessoas.close();
    pessoas.open();
    m_ui->cbxPessoa->clear();
    const int nome = pessoas.fieldIndex(QStringLiteral("NOMERAZAO")), tipo = pessoas.fieldIndex(QStringLiteral("TIPOCADASTRO"));
    // Combo row i stands for record i + 1, a pairing NovoOk and PessoaPesquisar depend on. Passing
    // both texts to one arg call keeps a "%2" inside a name from being replaced.
    for (int i = 0; i < pessoas.recordCount(); ++i)
        m_ui->cbxPessoa->addItem(QStringLiteral("%1 (%2)").arg(pessoas.valueAt(i, nome).toString().trimmed(),
                                                               pessoas.valueAt(i, tipo).toString().trimmed()));
}

void TfrmCentralRelacionamento::PessoaPesquisar()
{
    // The person search positions the panel's list on the person picked (its mode's own work).
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("CentralRelacionamento");
    // Closed before the dialog is built so that it does not start from the rows of an earlier
    // search.
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
    const ClientDataSet &pessoas = *Cadastro.DataSetTela;
    // Record numbers start at 1 and combo positions at 0, so record 3 selects item 2.
    if (pessoas.isActive() && !pessoas.isEmpty())
        m_ui->cbxPessoa->setCurrentIndex(pessoas.recNo() - 1);
    AnotacoesAtualizar();
}

void TfrmCentralRelacionamento::NovoCancelar()
{
    m_ui->splAnotacoes->setEnabled(true);
    m_ui->pnNovo->hide();
    Cadastro.DataSetTela->close();
}

void TfrmCentralRelacionamento::NovoOk()
{
    // Restores the panel on every exit, including the error for a missing person. It is declared
    // before the dialog and so destroyed after it, which keeps the people list open for as long as
    // the dialog exists.
    struct Voltar {
        TfrmCentralRelacionamento &f;
        ~Voltar()
        {
            f.NovoCancelar();
            ActionGuard::run([this] { f.AnotacoesAtualizar(); });
        }
    } voltar{*this};
    ClientDataSet &pessoas = *Cadastro.DataSetTela;
    QString chave;
    if (m_ui->rbCadastro->isChecked()) {
        const int linha = m_ui->cbxPessoa->currentIndex();
        if (linha < 0 || pessoas.isEmpty())
            throw AppError(QStringLiteral("Selecione o cadastro da anotação."));
        // The inverse of the step in PessoaPesquisar: combo item 2 positions the list on record 3,
        // whose table name then yields the note's key.
        pessoas.setRecNo(linha + 1);
        chave = ChaveEstrangeiraNome(pessoas.value(QStringLiteral("TABELA")).toString().trimmed()).toLower();
        Cadastro.NomeTabela = pessoas.value(QStringLiteral("TABELA")).toString().trimmed();
    }
    TfrmAnotacao notas(m_sm, m_modulos, Cadastro, Utils, this);
    notas.setAttribute(Qt::WA_DeleteOnClose, false);
    // The key is empty for an "Atendimento" note, which belongs to no person's record.
    notas.Anotacao.AbrirAnotacaoNovo(0, chave);
    notas.exec();
}

void TfrmCentralRelacionamento::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(Tela);
    relatorio.exec();
}

void TfrmCentralRelacionamento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window reappears, but the initial loading must happen
    // once.
    if (m_mostrado)
        return;
    // Set before the loading, so a failure does not make it run again at the next show. It also
    // opens the gate in changeEvent, which ignores activations that come before the first show.
    m_mostrado = true;
    acao([this] {
        corretoresPreencher();
        cbxStatusCloseUp();
    });
    // The pages the user's rights forbid are locked from the first show: on a real display the
    // main window may be activated before this form is shown, and no activation follows.
    acao([this] { paginasBloquear(); });
    // Opened inside a window that is already active (a child of the main window) no activation
    // follows: the page's first refresh is now.
    if (isActiveWindow())
        ativacaoAtualizar();
}

void TfrmCentralRelacionamento::paginasBloquear()
{
    PaginaPermissaoBloquear(QStringLiteral("Administração de Locação"), m_ui->tsLocacao);
    PaginaPermissaoBloquear(QStringLiteral("Administração de Venda"), m_ui->tsVenda);
    // The finance page is checked against three screens, since it gathers content from more than
    // one of them.
    for (const char *tela : {"Contas a Pagar em aberto", "Contas a Receber em aberto", "Contas"})
        PaginaPermissaoBloquear(QString::fromUtf8(tela), m_ui->tsFinanceiro);
    // The leads without return are leads: a user who may not consult them has the page locked.
    PaginaPermissaoBloquear(QStringLiteral("Pré-Cadastro"), m_ui->tsPreCadastro);
}

void TfrmCentralRelacionamento::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange on both gaining and losing activation; isActiveWindow keeps the
    // refresh to the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_mostrado)
        ativacaoAtualizar();
}

// Refreshes the window when it becomes active. The locks are settled before m_bloqueadas is
// consulted, so the leads query does not run for a locked page. The steps share one guarded
// action, so an exception in one skips those after it.
void TfrmCentralRelacionamento::ativacaoAtualizar()
{
    acao([this] {
        AnotacoesAtualizar();
        paginasBloquear();
        if (!m_bloqueadas.contains(m_ui->tsPreCadastro))
            PreCadastrosSemRetornoFiltrar();
    });
}

void TfrmCentralRelacionamento::closeEvent(QCloseEvent *event)
{
    m_timer.stop();
    // The list belongs to the module and outlives this window, so it has to be closed here
    // explicitly.
    Anotacoes().close();
    QWidget::closeEvent(event);
}
