/*
 * Shows the server's users, sessions and connections and lets the operator disconnect one. The
 * monitor's change signals start zero-delay timers, whose listing methods rebuild the lists from
 * fresh snapshots and restore the selection by key. Selections are linked: a user decides which
 * sessions are listed, and the chosen sessions select their connections. While a list is rebuilt,
 * m_listando mutes the selection handlers. Hiding goes through TimerMinimizar and the notification
 * icon, and ending goes through closeEvent.
 */
#include "server/window/TfrmPrincipal.h"

#include "server/core/MonitorServidor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QColor VerdeServico(98, 145, 47);
constexpr int PapelChave = Qt::UserRole;      // a user row's key, a session row's name
constexpr int PapelConexao = Qt::UserRole + 1; // a connection row's id and its session's identity
constexpr int PapelSessao = Qt::UserRole + 2;

// The server's mark: a green tile with a "T", for the window and the notification area.
QIcon iconeServidor()
{
    QIcon icone;
    // One drawing per size keeps the mark sharp where the desktop wants a small or a large icon.
    // At 64 pixels the corner radius is 12.8 and the letter 48 pixels; at 16 they are 3.2 and 12.
    for (const int lado : {16, 32, 64}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(VerdeServico);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 5.0, lado / 5.0);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setBold(true);
        fonte.setPixelSize(lado * 3 / 4);
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("T"));
        // The painter has to finish before the pixmap is copied into the icon.
        p.end();
        icone.addPixmap(imagem);
    }
    return icone;
}

QLabel *titulo(const QString &texto, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    fonte.setPixelSize(16);
    rotulo->setFont(fonte);
    return rotulo;
}

QListWidget *lista(QAbstractItemView::SelectionMode modo, QWidget *pai)
{
    auto *l = new QListWidget(pai);
    l->setSelectionMode(modo);
    l->setAlternatingRowColors(true);
    return l;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(MonitorServidor &monitor, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_monitor(monitor)
{
    setWindowTitle(QStringLiteral("Servidor Tavrel Nuvem"));
    setWindowIcon(iconeServidor());
    resize(647, 556);

    m_faces = new QStackedLayout(this);
    // Builds the lists and lblUpTime, so it has to come before the timers and listings below,
    // which use them.
    m_faces->addWidget(montarMonitor());
    m_faces->addWidget(pnServicoInfo = montarServicoInfo());
    m_faces->setCurrentIndex(0);

    TrayIcon.setIcon(windowIcon());
    TrayIcon.setToolTip(windowTitle());
    auto *menuBandeja = new QMenu(this);
    menuBandeja->addAction(QStringLiteral("Mostrar"), this, &TfrmPrincipal::MostrarNaFrente);
    // Goes through close(), so ending from the menu runs the same closeEvent as the window's own
    // button, even while the window is hidden.
    menuBandeja->addAction(QStringLiteral("Encerrar o servidor"), this, &QWidget::close);
    TrayIcon.setContextMenu(menuBandeja);
    connect(&TrayIcon, &QSystemTrayIcon::activated, this, &TfrmPrincipal::TrayIconClick);

    TimerMinimizar.setInterval(TimerMinimizarMs);
    TimerMinimizar.setSingleShot(true);
    connect(&TimerMinimizar, &QTimer::timeout, this, &TfrmPrincipal::TimerMinimizarTimer);
    TimerUpTime.setInterval(1000);
    connect(&TimerUpTime, &QTimer::timeout, this, [this] { lblUpTime->setText(m_monitor.TempoAtivo()); });
    TimerUpTime.start();

    // The monitor's signals come from the sessions' threads; a burst of them becomes one refresh.
    m_usuariosPendentes.setSingleShot(true);
    m_conexoesPendentes.setSingleShot(true);
    connect(&m_usuariosPendentes, &QTimer::timeout, this, &TfrmPrincipal::UsuariosListar);
    connect(&m_conexoesPendentes, &QTimer::timeout, this, &TfrmPrincipal::ConexoesListar);
    // Queued delivery runs the lambda on the window's thread, where the timer and the widgets
    // belong. Calling start(0) on a timer that is already waiting only restarts it, so signals
    // queued together end in one listing.
    connect(&monitor, &MonitorServidor::usuariosAlterados, this, [this] { m_usuariosPendentes.start(0); }, Qt::QueuedConnection);
    connect(&monitor, &MonitorServidor::conexoesAlteradas, this, [this] { m_conexoesPendentes.start(0); }, Qt::QueuedConnection);
    // The signals tell of later changes only, so the state at start-up is fetched here.
    UsuariosListar();
    ConexoesListar();
}

TfrmPrincipal::~TfrmPrincipal() = default;

QWidget *TfrmPrincipal::montarMonitor()
{
    auto *pagina = new QWidget(this);
    auto *grade = new QGridLayout(pagina);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setHorizontalSpacing(10);

    lstUsuarios = lista(QAbstractItemView::SingleSelection, pagina);
    // Several sessions or connections can be selected at once, each click toggling one row; users
    // are chosen one at a time because the session list shows a single user's sessions.
    lstSessoes = lista(QAbstractItemView::MultiSelection, pagina);
    lstConexoes = lista(QAbstractItemView::MultiSelection, pagina);
    grade->addWidget(titulo(QStringLiteral("Usuários"), pagina), 0, 0);
    grade->addWidget(titulo(QStringLiteral("Sessões"), pagina), 0, 1);
    grade->addWidget(lstUsuarios, 1, 0);
    grade->addWidget(lstSessoes, 1, 1);
    grade->addWidget(titulo(QStringLiteral("Conexões Tcp"), pagina), 2, 0, 1, 2);
    grade->addWidget(lstConexoes, 3, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(1, 3);
    grade->setRowStretch(3, 2);

    auto *rodape = new QHBoxLayout;
    rodape->setSpacing(6);
    ckbChamadasLogHabilitar = new QCheckBox(QStringLiteral("Habilitar Log das Chamadas"), pagina);
    lblUpTime = new QLabel(m_monitor.TempoAtivo(), pagina);
    lblUpTime->setToolTip(QStringLiteral("Tempo em execução"));
    rodape->addWidget(ckbChamadasLogHabilitar);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Em execução há"), pagina));
    rodape->addWidget(lblUpTime);
    grade->addLayout(rodape, 4, 0, 1, 2);

    menuConexaoFechar = new QMenu(lstConexoes);
    Desconectar1 = menuConexaoFechar->addAction(QStringLiteral("Desconectar"));
    lstConexoes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstConexoes, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        // Checked each time the menu opens, so Desconectar is offered only while some connection
        // is selected.
        Desconectar1->setEnabled(!lstConexoes->selectedItems().isEmpty());
        menuConexaoFechar->popup(lstConexoes->viewport()->mapToGlobal(ponto));
    });
    connect(Desconectar1, &QAction::triggered, this, &TfrmPrincipal::Desconectar1Click);
    // clear() and setCurrentItem() in a refresh also emit this signal. Without the m_listando test
    // a rebuild would run lstUsuariosClick and drop the operator's selections.
    connect(lstUsuarios, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_listando)
            lstUsuariosClick();
    });
    connect(lstSessoes, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_listando)
            lstSessoesClick();
    });
    // When the operator deselects the last connection, the sessions are deselected too. The
    // m_listando test matters here: lstSessoesClick empties this selection before filling it, and
    // without the test that step would clear the sessions just chosen.
    connect(lstConexoes, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_listando && lstConexoes->selectedItems().isEmpty())
            lstSessoes->clearSelection();
    });
    connect(ckbChamadasLogHabilitar, &QCheckBox::toggled, this, [this](bool ligado) { m_monitor.LogHabilitar(ligado); });
    return pagina;
}

QWidget *TfrmPrincipal::montarServicoInfo()
{
    auto *painel = new QLabel(QStringLiteral("Serviço do Tavrel"), this);
    painel->setAlignment(Qt::AlignCenter);
    // A child widget does not paint its own Window colour by default; without this the green would
    // not show.
    painel->setAutoFillBackground(true);
    QPalette cores = painel->palette();
    cores.setColor(QPalette::Window, VerdeServico);
    cores.setColor(QPalette::WindowText, cores.color(QPalette::HighlightedText));
    painel->setPalette(cores);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    fonte.setPixelSize(28);
    painel->setFont(fonte);
    return painel;
}

void TfrmPrincipal::ServicoLocalConfigurar(const QString &titulo)
{
    setWindowTitle(titulo);
    TrayIcon.setToolTip(titulo);
    // Only the visible page changes. The monitor page stays alive behind it, and its lists and
    // up-time go on being refreshed.
    m_faces->setCurrentWidget(pnServicoInfo);
    setFixedSize(320, 180);
    // The hiding waits for the event loop, so the panel is seen for a moment once the window is
    // shown.
    TimerMinimizar.start();
}

void TfrmPrincipal::MostrarNaFrente()
{
    // The icon is on show only while the window is hidden; TimerMinimizarTimer shows it again.
    TrayIcon.hide();
    showNormal();
    raise();
    activateWindow();
}

void TfrmPrincipal::UsuariosListar()
{
    const QListWidgetItem *atual = lstUsuarios->currentItem();
    // Both the key and the selected state are read before clear(), which deletes the items and
    // leaves atual dangling. The current row can be unselected, so being current is not enough.
    const QString selecionada = atual && atual->isSelected() ? atual->data(PapelChave).toString() : QString();
    m_listando = true;
    lstUsuarios->clear();
    for (const MonitorServidor::Usuario &u : m_monitor.Usuarios()) {
        auto *item = new QListWidgetItem(u.texto, lstUsuarios);
        item->setData(PapelChave, u.chave);
        if (u.chave == selecionada)
            lstUsuarios->setCurrentItem(item); // the selection follows the user, not the row
    }
    m_listando = false;
    // Called directly because the selection signals were muted above. If the selected user has
    // gone, no row is current and the session list comes out empty.
    SessoesListar();
}

void TfrmPrincipal::SessoesListar()
{
    // Sessions are remembered by name before the rows are deleted, and those still present are
    // selected again below.
    QSet<QString> selecionadas;
    for (const QListWidgetItem *item : lstSessoes->selectedItems())
        selecionadas.insert(item->data(PapelChave).toString());
    const QListWidgetItem *usuario = lstUsuarios->currentItem();
    m_listando = true;
    lstSessoes->clear();
    // Without a selected user the list simply stays empty.
    if (usuario && usuario->isSelected())
        for (const MonitorServidor::Sessao &s : m_monitor.Sessoes(usuario->data(PapelChave).toString())) {
            // The identity is what the server's logs name a session by.
            auto *item = new QListWidgetItem(
                QStringLiteral("[%1] %2 %3").arg(s.identidade).arg(s.rest ? QStringLiteral("REST") : QStringLiteral("TCP"), s.nome),
                lstSessoes);
            item->setData(PapelChave, s.nome);
            item->setData(PapelSessao, s.identidade);
            item->setSelected(selecionadas.contains(s.nome));
        }
    // Released only after the old selection is restored, so a refresh does not pass for a click
    // and reselect the connections.
    m_listando = false;
}

void TfrmPrincipal::ConexoesListar()
{
    // Connection ids survive the rebuild while row positions do not: if the row above a selected
    // one closes, the selection still stays with the same connection.
    QSet<quint64> selecionadas;
    for (const QListWidgetItem *item : lstConexoes->selectedItems())
        selecionadas.insert(item->data(PapelConexao).toULongLong());
    m_listando = true;
    lstConexoes->clear();
    for (const MonitorServidor::Conexao &c : m_monitor.Conexoes()) {
        // Whose connection it is, once its client identified itself.
        const QString texto = c.usuario.isEmpty() ? c.texto : c.texto + QStringLiteral(" - ") + MonitorServidor::UsuarioChaveObter(c.usuario);
        auto *item = new QListWidgetItem(texto, lstConexoes);
        item->setData(PapelConexao, c.id);
        item->setData(PapelSessao, c.sessao);
        item->setToolTip(c.usuario);
        item->setSelected(selecionadas.contains(c.id));
    }
    m_listando = false;
    // Once the selected connections have closed, the session selection is dropped as well. The
    // signals were muted during the rebuild, so the handler in montarMonitor could not do it.
    if (lstConexoes->selectedItems().isEmpty())
        lstSessoes->clearSelection();
}

void TfrmPrincipal::lstUsuariosClick()
{
    lstConexoes->clearSelection();
    // Needed even after the line above, which emits nothing when no connection was selected. It
    // also keeps SessoesListar from carrying a selection over to a session of the same name under
    // the new user.
    lstSessoes->clearSelection();
    SessoesListar();
}

void TfrmPrincipal::lstSessoesClick()
{
    QSet<int> sessoes;
    for (const QListWidgetItem *item : lstSessoes->selectedItems())
        sessoes.insert(item->data(PapelSessao).toInt());
    // Mutes the connection handler while the selection is emptied and refilled; otherwise the
    // empty moment would clear the sessions that are driving it.
    m_listando = true;
    lstConexoes->clearSelection();
    for (int i = 0; i < lstConexoes->count(); ++i) {
        QListWidgetItem *item = lstConexoes->item(i);
        const int sessao = item->data(PapelSessao).toInt();
        // Session 0 never matches. With sessions 4 and 7 chosen, connections of 4 and 7 are
        // selected, while those of 5 and 0 are not.
        if (sessao != 0 && sessoes.contains(sessao))
            item->setSelected(true);
    }
    m_listando = false;
}

void TfrmPrincipal::Desconectar1Click()
{
    const QList<QListWidgetItem *> selecionadas = lstConexoes->selectedItems();
    // A refresh can remove the selected rows while the menu is open, so the selection may be empty
    // by now, and first() needs an element.
    if (!selecionadas.isEmpty())
        m_monitor.Desconectar(selecionadas.first()->data(PapelConexao).toULongLong()); // its row goes when it closes
}

void TfrmPrincipal::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // The same event also comes when the window is restored or maximised, hence the isMinimized
    // test. Without a notification area the timer is not started and the window stays minimised as
    // usual.
    if (evento->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
        TimerMinimizar.start();
}

void TfrmPrincipal::TimerMinimizarTimer()
{
    // Without a notification area a hidden window could not come back: it stays on the task bar.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Reached when ServicoLocalConfigurar started the timer. Minimising raises changeEvent,
        // whose own notification area test keeps it from starting the timer again.
        showMinimized();
        return;
    }
    hide();
    TrayIcon.show();
}

void TfrmPrincipal::TrayIconClick(QSystemTrayIcon::ActivationReason motivo)
{
    // Other reasons, such as the right click that opens the context menu, do not bring the window
    // back.
    if (motivo == QSystemTrayIcon::Trigger || motivo == QSystemTrayIcon::DoubleClick)
        MostrarNaFrente();
}

void TfrmPrincipal::closeEvent(QCloseEvent *evento)
{
    if (!m_encerrado) {
        // Set before the shutdown begins, so a further close event is accepted without calling
        // Encerrar or emitting encerrado a second time.
        m_encerrado = true;
        // A pending timer could otherwise fire later and show the notification icon for a window
        // that has closed.
        TimerMinimizar.stop();
        TrayIcon.hide();
        m_monitor.Encerrar();
        // Emitted after Encerrar returns, since the listener may end the program on it.
        emit encerrado();
    }
    evento->accept();
}
