/*
 * Drives the server's main window over a running test server, without a visible desktop. Client
 * sessions are opened over TCP, and the tests wait until the window's lists show them, since the
 * window learns of sessions some time after they connect. Actions are then triggered on the
 * widgets, and their effect is checked both in the window and at the clients or the server
 * container. The fixture builds server, monitor and window in that order and takes them down in
 * reverse.
 */
#include "tests/server/core/ServidorAgenciaTeste.h"

#include "server/core/MonitorServidor.h"
#include "server/window/TfrmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Never destroyed, like the test server's application object: its destructor would run after the
// SQL module's statics are gone.
void aplicacao()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so they have
    // to be static too.
    static int argc = 1;
    static char nome[] = "test_server_window";
    static char *argv[] = {nome, nullptr};
    // Created on the first call only; later tests find the same application, as a process may have
    // just one.
    static QApplication *const app = new QApplication(argc, argv);
    (void)app;
}

// The window over a real server (QT_QPA_PLATFORM=offscreen), with desktop sessions over TCP.
class TfrmPrincipalTest : public ::testing::Test {
protected:
    // The application has to exist before any widget. The monitor is built on the server's
    // container and the window on the monitor, which fixes the order of the rest.
    void SetUp() override
    {
        aplicacao();
        servidor = std::make_unique<ServidorAgenciaTeste>(DatabaseKind::Firebird);
        monitor = std::make_unique<MonitorServidor>(servidor->container(), servidor->pastaLogs());
        janela = std::make_unique<TfrmPrincipal>(*monitor);
        janela->show();
    }
    // Goes backwards through SetUp, so the window is gone before the monitor it was built on, and
    // the monitor before the server.
    void TearDown() override
    {
        janela.reset();
        monitor.reset();
        servidor.reset();
    }

    // The texts of the list's rows from top to bottom, so that they can be compared or filtered in
    // one go.
    static QStringList textos(const QListWidget *lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t.append(lista->item(i)->text());
        return t;
    }

    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<MonitorServidor> monitor;
    std::unique_ptr<TfrmPrincipal> janela;
};

TEST_F(TfrmPrincipalTest, TheListsFollowTheSessionsAndDisconnectEndsTheChosenOne)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Servidor Tavrel Nuvem"));
    auto maria1 = servidor->sessao(QStringLiteral("acme|maria|PRINCIPAL"));
    auto maria2 = servidor->sessao(QStringLiteral("acme|maria|PRINCIPAL"));
    auto jose = servidor->sessao(QStringLiteral("acme|jose|PRINCIPAL"));
    // Two sessions of maria make one row among the users but two among the connections, hence 2
    // and 3. A wrong count stops the test here, before rows are read by index.
    ASSERT_TRUE(ServidorAgenciaTeste::aguardar([&] { return janela->lstUsuarios->count() == 2 && janela->lstConexoes->count() == 3; }));
    // Each connection names its user once its client identified itself, the last one too.
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] {
        return textos(janela->lstConexoes).filter(QRegularExpression(QStringLiteral(R"(^127\.0\.0\.1:\d+ - acme\((maria|jose)\)$)"))).size() == 3;
    })) << textos(janela->lstConexoes).join(QLatin1Char('\n')).toStdString();
    // The number in brackets counts the user's sessions. jose stands first although he connected
    // last, so the rows do not follow the order of arrival.
    EXPECT_TRUE(textos(janela->lstUsuarios).at(0).startsWith(QStringLiteral("acme(jose)[1] - ")));
    EXPECT_TRUE(textos(janela->lstUsuarios).at(1).startsWith(QStringLiteral("acme(maria)[2] - ")));
    EXPECT_TRUE(janela->lstSessoes->count() == 0) << "no user chosen yet";

    // Row 1 is maria; choosing her fills the list of sessions.
    janela->lstUsuarios->setCurrentRow(1);
    // Builds the row expected for a session from the client's own view of its id and name.
    const auto linhaSessao = [](const RemoteConnection &c) { return QStringLiteral("[%1] TCP %2").arg(c.sessionId()).arg(c.sessionName()); };
    EXPECT_EQ(textos(janela->lstSessoes), (QStringList{linhaSessao(*maria1), linhaSessao(*maria2)}));
    janela->lstSessoes->item(1)->setSelected(true); // the second session of maria: its TCP connection is chosen
    const QList<QListWidgetItem *> escolhidas = janela->lstConexoes->selectedItems();
    // maria has two connections, and only the one of the chosen session may be selected, or the
    // disconnect below would end both.
    ASSERT_EQ(escolhidas.size(), 1);

    janela->Desconectar1->trigger();
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return janela->lstConexoes->count() == 2; }));
    // A wait of its own, because the user's session count may change later than the list of
    // connections.
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return textos(janela->lstUsuarios).at(1).startsWith(QStringLiteral("acme(maria)[1] - ")); }));
    EXPECT_EQ(janela->lstUsuarios->currentRow(), 1) << "still maria";
    EXPECT_EQ(textos(janela->lstSessoes), QStringList{linhaSessao(*maria1)});
    EXPECT_TRUE(janela->lstConexoes->selectedItems().isEmpty());
    // The client object still exists, so the lost connection shows only when it makes a call. The
    // session of maria that was not chosen has to go on answering.
    EXPECT_THROW(maria2->callWith(QStringLiteral("TServidorUtils.SessaoNome")), std::exception) << "its connection was closed";
    EXPECT_EQ(maria1->callWith(QStringLiteral("TServidorUtils.SessaoNome")).at(0).toString(), maria1->sessionName());

    // jose leaves: the rows above maria move, the selection stays with her.
    jose->close();
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return janela->lstUsuarios->count() == 1; }));
    // With jose gone maria moves from row 1 to row 0, so the selection has to follow the user and
    // not the row number.
    EXPECT_EQ(janela->lstUsuarios->currentRow(), 0);
    EXPECT_EQ(textos(janela->lstSessoes), QStringList{linhaSessao(*maria1)});
}

TEST_F(TfrmPrincipalTest, TheLogSwitchWritesTheDumpAndTheUpTimeTicks)
{
    const QString despejo = QDir(servidor->pastaLogs()).filePath(QString::fromLatin1(MonitorServidor::ArquivoConexoes));
    EXPECT_FALSE(janela->ckbChamadasLogHabilitar->isChecked());
    janela->ckbChamadasLogHabilitar->setChecked(true);
    // Checked without waiting: the dump has to be written by the time the switch returns.
    EXPECT_TRUE(QFile::exists(despejo));
    EXPECT_TRUE(servidor->container().logHabilitado());
    janela->ckbChamadasLogHabilitar->setChecked(false);
    EXPECT_FALSE(servidor->container().logHabilitado());

    const QRegularExpression tempo(QStringLiteral(R"(^\d\d:\d\d:\d\d$)"));
    // The label starts at zero, so the wait ends with the first tick, and only then is the format
    // checked.
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return janela->lblUpTime->text() != QLatin1String("00:00:00"); }));
    EXPECT_TRUE(tempo.match(janela->lblUpTime->text()).hasMatch());
}

TEST_F(TfrmPrincipalTest, TheLocalServiceIsASmallPanelThatGetsOutOfTheWay)
{
    // Turns the full window into the small panel, sets the title and starts the timer that later
    // puts the window away.
    janela->ServicoLocalConfigurar(QStringLiteral("Serviço do Tavrel (Porta: 1500)"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Serviço do Tavrel (Porta: 1500)"));
    EXPECT_EQ(janela->size(), QSize(320, 180));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(janela->minimumSize(), janela->maximumSize()) << "not resizable";
    EXPECT_TRUE(janela->pnServicoInfo->isVisible());
    EXPECT_FALSE(janela->lstUsuarios->isVisible());
    EXPECT_TRUE(janela->TimerMinimizar.isActive());
    // Half a second later it leaves the desktop: to the notification area, or (without one, as
    // here) to the task bar, never out of reach.
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return !janela->TimerMinimizar.isActive(); }));
    // Whether there is a notification area depends on the machine, so both outcomes are covered:
    // hidden with an icon, or minimized without one.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_FALSE(janela->isVisible());
        EXPECT_TRUE(janela->TrayIcon.isVisible());
    } else {
        EXPECT_TRUE(janela->isMinimized());
    }
    janela->MostrarNaFrente(); // what a second start of the program asks for
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(janela->isMinimized());
    // The icon only stands in for the hidden window, so it goes away once the window is back.
    EXPECT_FALSE(janela->TrayIcon.isVisible());
}

TEST_F(TfrmPrincipalTest, ClosingEndsEverySessionAndTheProgram)
{
    auto maria = servidor->sessao(QStringLiteral("acme|maria|PRINCIPAL"));
    // The two sessions differ on purpose: this one leaves main connection parameters behind, which
    // closing has to clear as well.
    auto conectada = servidor->conectar(QStringLiteral("MARIA")); // with a main connection
    int encerrado = 0;
    // Counts the signal instead of noting that it came, so a second one would fail the test.
    QObject::connect(janela.get(), &TfrmPrincipal::encerrado, [&] { ++encerrado; });
    // Read before closing, while the server is still listening on it.
    const quint16 http = servidor->container().portaHttp();
    // close returns true only if the window accepts the request.
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(encerrado, 1);
    EXPECT_EQ(servidor->container().sessoes().sessionCount(), 0);
    EXPECT_TRUE(SessaoConexoes::instancia().parametrosPrincipais().isEmpty());
    QTcpServer livre;
    // Listening on the same port succeeds only if the server has let go of it.
    EXPECT_TRUE(livre.listen(QHostAddress::LocalHost, http));
}

} // namespace
