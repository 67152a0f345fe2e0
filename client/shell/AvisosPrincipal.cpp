/*
 * Runs the main window's notices: the list of online users, the chat windows, the stacked message
 * alerts and the notification counters. It owns the poller threads that work in the background and
 * the alert windows, while the list and its footer belong to the main window. PollersIniciar
 * starts the three basic pollers and NotificacoesIniciar adds a fourth for certain users;
 * PollersEncerrar must finish before any of them is destroyed. The list's rows and
 * m_usuariosLogadosIds are filled together, with the user's own row first and without an id.
 */
#include "client/shell/AvisosPrincipal.h"

#include "client/shell/AlertaMensagem.h"
#include "client/shell/BatePapo.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ImagensAvisos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/Notificacoes.h"
#include "client/shell/Pollers.h"
#include "client/shell/Principal.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/Textos.h"
#include "platform/core/Clock.h"
#include "platform/ui/ActionGuard.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>

namespace {

// One set of intervals for the process, made on first use. It is read when the pollers are
// created, so IntervalosDefinir has to come before they are started.
AvisosPrincipal::Intervalos &intervalos()
{
    static AvisosPrincipal::Intervalos i;
    return i;
}

// usuarioItem stores the time and the application under these roles and the delegate reads them
// back, so both sides must use the same ones.
constexpr int PapelHora = Qt::UserRole;
constexpr int PapelAplicacao = Qt::UserRole + 1;

// An online user's row: his picture, his short name over the time of his login, and the picture of
// his application at the right.
class UsuariosOnlineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &) const override { return {opcao.rect.width(), 40}; }

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const QRect r = opcao.rect;
        // The view uses one painter for all rows; save and restore keep this row's font and pen
        // out of the next.
        p->save();
        const bool selecionado = opcao.state & QStyle::State_Selected;
        p->fillRect(r, selecionado ? QColor(0xcf, 0xe0, 0xf5) : QColor(0xff, 0xff, 0xff));
        p->setPen(QColor(0xe4, 0xe4, 0xe4));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->drawPixmap(r.left() + 5, r.top() + (r.height() - 23) / 2, ImagensAvisos::Usuario());
        const bool web = indice.data(PapelAplicacao).toString() == QLatin1String("Web");
        const QPixmap plataforma = ImagensAvisos::Plataforma(web ? 1 : 0);
        p->drawPixmap(r.right() - 6 - plataforma.width(), r.top() + (r.height() - plataforma.height()) / 2, plataforma);
        QFont nome = opcao.font;
        nome.setBold(true);
        p->setFont(nome);
        p->setPen(QColor(0x20, 0x20, 0x20));
        // Leaves 34 pixels at the left for the user's picture and 26 at the right for the
        // application's: a row 200 wide has 140 for text. The name starts 4 below the top and the
        // time 17 lower, so both lines fit in the height of 40.
        const QRect texto(r.left() + 34, r.top() + 4, r.width() - 34 - 26, 17);
        p->drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, indice.data(Qt::DisplayRole).toString());
        QFont info = opcao.font;
        info.setPointSize(7);
        p->setFont(info);
        p->setPen(QColor(0x70, 0x70, 0x70));
        p->drawText(texto.translated(0, 17), Qt::AlignLeft | Qt::AlignVCenter, indice.data(PapelHora).toString());
        p->restore();
    }
};

} // namespace

void AvisosPrincipal::IntervalosDefinir(const Intervalos &i)
{
    intervalos() = i;
}

AvisosPrincipal::AvisosPrincipal(TfrmPrincipal &principal, TSM &sm, ModulosCliente &modulos)
    : m_principal(principal), m_sm(sm), m_modulos(modulos), m_lista(principal.listaUsuarios()),
      m_rodape(principal.findChild<QLabel *>(QStringLiteral("rodapeUsuarios"))),
      m_notificacoes(std::make_unique<TfrmNotificacoes>(&principal)) // a tool window of the main window, never a window of its own
{
    // The user's own row shows the moment this object was built as his login time.
    m_entrada = Clock::now().time().toString(QStringLiteral("hh:mm:ss"));
    m_lista.setItemDelegate(new UsuariosOnlineDelegate(&m_lista));
    m_lista.setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #c8c8c8; }"));
    connect(&m_lista, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ActionGuard::run([this, item] { UsuarioChatIniciar(m_lista.row(item)); }); });
    // The button may be missing, and then only this styling is skipped.
    if (QToolButton *botao = botaoNotificacoes()) {
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->defaultAction()->setIcon(ImagensAvisos::Notificacoes(36));
    }
}

// The order matters: a QThread must not be destroyed while running, so the pollers are stopped and
// waited for before they are cleared. The alerts have no parent window, so they are deleted here;
// one that is already gone is a null QPointer, and deleting null does nothing.
AvisosPrincipal::~AvisosPrincipal()
{
    PollersEncerrar(); // a cycle under way ends before its poller goes
    m_pollers.clear();
    for (const QPointer<AlertaMensagem> &alerta : std::exchange(m_alertas, {}))
        delete alerta.data();
}

// toInt turns a null or non-numeric CORRETOR_ID into 0.
PollerContexto AvisosPrincipal::contexto() const
{
    return PollerContexto::DoLogin(m_sm, m_principal.UsuarioAdmOuAdmFuncao(), m_principal.CorretorFreeLancer(),
                                   LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CORRETOR_ID")).toInt());
}

// Meant to be called once per login, since each call adds three more threads. All three are
// created before the first one starts.
void AvisosPrincipal::PollersIniciar()
{
    m_recebendo = true;
    UsuariosListaPreencher({}); // the user himself, before the first cycle brings the others
    const PollerContexto c = contexto();
    const Intervalos &i = intervalos();
    m_pollers.push_back(std::make_unique<TThreadUsuariosStatus>(m_sm, c, i.usuariosStatus, *this, *this));
    m_pollers.push_back(std::make_unique<TThreadVerificarMensagens>(m_sm, c, i.mensagens, *this, *this));
    m_pollers.push_back(std::make_unique<TThreadListBoxUsuarios>(m_sm, c, i.listaUsuarios, *this, *this));
    for (const auto &poller : m_pollers)
        poller->start();
}

void AvisosPrincipal::NotificacoesIniciar()
{
    const PollerContexto c = contexto();
    // Only the cloud mode has this poller, and there only for an administrator or a freelance
    // broker with an id: a broker with id 7 gets it, one with id 0 does not.
    if (!c.nuvem || !(c.administrador || (c.corretorFreeLancer && c.corretorId > 0)))
        return;
    m_recebendo = true;
    m_pollers.push_back(std::make_unique<TThreadNotificacoes>(m_sm, c, intervalos().notificacoes, *this, *this));
    // Starts just the poller added above; the earlier ones were started by PollersIniciar.
    m_pollers.back()->start();
}

// Asks the threads to stop without waiting, so a cycle may still be ending on return;
// PollersEncerrar is the call that waits.
void AvisosPrincipal::PollersParar()
{
    m_recebendo = false;
    for (const auto &poller : m_pollers)
        poller->parar();
}

void AvisosPrincipal::PollersEncerrar()
{
    // All are told to stop before the first wait, so they wind down side by side and not one after
    // another.
    PollersParar();
    for (const auto &poller : m_pollers)
        poller->wait();
}

// The pointers stay owned by m_pollers and must not be kept beyond this object's life.
QList<PollerThread *> AvisosPrincipal::pollers() const
{
    QList<PollerThread *> lista;
    for (const auto &poller : m_pollers)
        lista.append(poller.get());
    return lista;
}

QString AvisosPrincipal::UsuariosRodape(int quantidade)
{
    if (quantidade == 0)
        return QStringLiteral("Nenhum usuário logado.");
    if (quantidade == 1)
        return QStringLiteral("1 usuário logado.");
    return QString::number(quantidade) + QStringLiteral(" usuários logados.");
}

void AvisosPrincipal::SessaoEncerrada()
{
    m_principal.SessaoEncerrada();
}

namespace {

QListWidgetItem *usuarioItem(const UsuarioOnline &u)
{
    // The list that receives the item owns it. Anything other than "Web" counts as Desktop, and
    // the tool tip set below is what UsuarioChatIniciar later checks.
    auto *item = new QListWidgetItem(u.nome.isEmpty() ? QString() : NomeAbreviar(u.nome, 15));
    const bool web = u.aplicacao == QLatin1String("Web");
    item->setToolTip(web ? QStringLiteral("Web") : QStringLiteral("Desktop"));
    item->setData(PapelHora, u.hora);
    item->setData(PapelAplicacao, u.aplicacao);
    item->setSizeHint(QSize(0, 40));
    return item;
}

} // namespace

// The server lists the others (those a chat can reach); the list says who is online, and the user
// is: without his own row a user alone read "Nenhum usuário logado." while logged in.
void AvisosPrincipal::usuarioProprioIncluir()
{
    // No id is added to m_usuariosLogadosIds for this row, which is why row n of the list matches
    // id n - 1.
    m_lista.addItem(usuarioItem({Globais().UsuarioId, LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("NOME")).toString(),
                                 m_entrada, QStringLiteral("Desktop")}));
}

// Rebuilds rows and ids together to keep them in step. The user's own row is counted too: two
// others give "3 usuários logados.", and an empty list gives "1 usuário logado.".
void AvisosPrincipal::UsuariosListaPreencher(const QList<UsuarioOnline> &usuarios)
{
    // clear() loses the selection, so the row number is remembered and selected again if the new
    // list is long enough. It is kept by position, not by user.
    const int selecionado = m_lista.currentRow();
    m_lista.clear();
    m_usuariosLogadosIds.clear();
    usuarioProprioIncluir();
    for (const UsuarioOnline &u : usuarios) {
        m_usuariosLogadosIds.append(u.id);
        m_lista.addItem(usuarioItem(u));
    }
    if (m_rodape)
        m_rodape->setText(UsuariosRodape(m_lista.count()));
    if (selecionado >= 0 && selecionado < m_lista.count())
        m_lista.setCurrentRow(selecionado);
}

void AvisosPrincipal::UsuariosListaLimpar()
{
    m_lista.clear();
    m_usuariosLogadosIds.clear();
    usuarioProprioIncluir();
}

// The item is read with the original row and only then is the row lowered to index the ids: row 3
// becomes id index 2, and row 0, the user himself, becomes -1 and ends the call.
void AvisosPrincipal::UsuarioChatIniciar(int linha)
{
    QListWidgetItem *item = m_lista.item(linha);
    --linha; // the first row is the user himself
    if (!item || linha < 0 || linha >= m_usuariosLogadosIds.size())
        return;
    if (item->toolTip() != QLatin1String("Desktop")) {
        MensagemInformacao(QStringLiteral("O Chat do Tavrel, somente pode ser utilizado entre usuários da aplicação Desktop. "
                                          "Futuramente as demais plataformas serão habilitadas."));
        return;
    }
    // This only asks the server for the room; the window is the work of BatePapoAbrir, which needs
    // the room's id.
    m_sm.Usuario().BatePapoSalaIncluir(Globais().UsuarioId, m_usuariosLogadosIds.at(linha));
}

void AvisosPrincipal::BatePapoAbrir(qint32 SalaId)
{
    ActionGuard::run([this, SalaId] {
        auto *chat = new TfrmBatePapo(m_sm, m_modulos, Globais().UsuarioId,
                                      LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("NOME")).toString(), SalaId);
        chat->setFixedSize(507, 468);
        QMdiArea &area = m_principal.area();
        QMdiSubWindow *janela = area.addSubWindow(chat, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                            | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->setWindowIcon(m_principal.windowIcon());
        // Shown before it is centred, so that the size measured below includes the frame.
        janela->show();
        const QSize livre = area.viewport()->size() - janela->size();
        // Centres the window in the area: 1000 by 700 free for a window of 520 by 500 gives 240,
        // 100. A larger window stays at 0, 0 so its title bar can be reached.
        janela->move(std::max(0, livre.width() / 2), std::max(0, livre.height() / 2));
    });
}

// Alerts already destroyed leave null QPointers behind until the next alertasEmpilhar, so they are
// skipped here.
QList<AlertaMensagem *> AvisosPrincipal::alertas() const
{
    QList<AlertaMensagem *> abertos;
    for (const QPointer<AlertaMensagem> &alerta : m_alertas)
        if (alerta)
            abertos.append(alerta);
    return abertos;
}

void AvisosPrincipal::AlertaDeMensagemExibir(qint32 AnotacaoId, const QString &Assunto, const QString &Descricao)
{
    auto *alerta = new AlertaMensagem(AnotacaoId, Assunto, Descricao);
    connect(alerta, &AlertaMensagem::mensagemClicada, this, &AvisosPrincipal::alertaClicado);
    connect(alerta, &QObject::destroyed, this, [this] { alertasEmpilhar(); }, Qt::QueuedConnection); // once it is gone
    m_alertas.append(alerta);
    // Placed before show(), so the alert appears in its final position instead of jumping there.
    alertasEmpilhar();
    alerta->show();
}

// Stacks the alerts upwards from the bottom right corner, the oldest lowest, with 6 pixels between
// them. On a free area of 1920 by 1040 the base starts at 1031; a first alert 100 high and 320
// wide goes to 1591, 931, and the next one's base is 925.
void AvisosPrincipal::alertasEmpilhar()
{
    // Removes the destroyed alerts first, because the loop below uses each pointer without
    // checking it.
    m_alertas.removeAll(nullptr);
    QScreen *tela = m_principal.screen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    int base = livre.bottom() - 8;
    for (const QPointer<AlertaMensagem> &alerta : std::as_const(m_alertas)) {
        alerta->adjustSize();
        alerta->move(livre.right() - 8 - alerta->width(), base - alerta->height());
        base -= alerta->height() + 6;
    }
}

void AvisosPrincipal::alertaClicado(qint32 AnotacaoId)
{
    // "Minhas anotações" of the relationship centre, on the note.
    ActionGuard::run([this, AnotacaoId] {
        // The form must be open before the operation runs, since operations are registered by
        // forms while they are open.
        m_principal.FormularioAbrir(QStringLiteral("TfrmCentralRelacionamento"));
        FormulariosAbertos::Executar(QStringLiteral("TfrmCentralRelacionamento.MinhasAnotacoesLocalizar"), {AnotacaoId});
    });
}

// Answers null when the tool bar or the action is missing, or when the action has no tool button
// there; callers have to check.
QToolButton *AvisosPrincipal::botaoNotificacoes() const
{
    auto *barra = m_principal.findChild<QToolBar *>(QStringLiteral("ToolBar"));
    QAction *acao = m_principal.acao(QStringLiteral("alNotificacoes"));
    return barra && acao ? qobject_cast<QToolButton *>(barra->widgetForAction(acao)) : nullptr;
}

void AvisosPrincipal::ContadoresExibir(qint32 imoveis, qint32 preCadastros)
{
    m_imoveis = imoveis;
    m_preCadastros = preCadastros;
    // One counter above zero is enough for image 35: 0 and 2 give 35, 0 and 0 give 36, the image
    // the constructor starts with.
    if (QAction *acao = m_principal.acao(QStringLiteral("alNotificacoes")))
        acao->setIcon(ImagensAvisos::Notificacoes(imoveis > 0 || preCadastros > 0 ? 35 : 36));
    m_notificacoes->NotificacaoImovel(imoveis > 0, imoveis);
    m_notificacoes->NotificacaoPreCadastro(preCadastros > 0, preCadastros);
}

void AvisosPrincipal::NotificacaoMostrar()
{
    // Uses the counts kept by the last ContadoresExibir, so opening the window asks the server
    // nothing.
    m_notificacoes->NenhumaExibir(m_imoveis == 0 && m_preCadastros == 0);
    NotificacoesExibir();
}

void AvisosPrincipal::NotificacoesExibir()
{
    QToolButton *botao = botaoNotificacoes();
    // The button's place is converted to screen coordinates because the notification window is
    // positioned on the screen; without a button Posicao receives an empty rectangle.
    const QRect naTela = botao ? QRect(botao->mapToGlobal(QPoint(0, 0)), botao->size()) : QRect();
    const QPoint posicao = TfrmNotificacoes::Posicao(naTela, m_notificacoes->width(), m_principal.frameGeometry().top());
    m_notificacoes->NotificacaoExibir(posicao.x(), posicao.y());
}
