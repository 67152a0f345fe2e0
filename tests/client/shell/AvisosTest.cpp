// The main window's pollers against a real server on both databases (the cloud's paths over TLS on
// MariaDB): the online list, the heartbeat and a login taken over, scheduled-message alerts, the
// arrivals from the web site and the chat windows of new rooms.
#include "tests/client/shell/AvisosTeste.h"

#include "client/shell/AlertaMensagem.h"
#include "client/shell/AvisosPrincipal.h"
#include "client/shell/BatePapo.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/Notificacoes.h"
#include "client/shell/Pollers.h"
#include "client/shell/Principal.h"
#include "client/shell/ServidorProxy.h"
#include "common/Textos.h"
#include "platform/core/Clock.h"
#include "ui_BatePapo.h"
#include "ui_Notificacoes.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Beats, login times and alert times in these tests are offsets from this instant, 10:15:20, so a
// check such as "181 seconds silent" comes out the same on every run.
const QDateTime Agora(QDate(2026, 3, 10), QTime(10, 15, 20));

// Holds Maria's main window on the fixture's server with the time held still. The tests run the
// poller cycles themselves, then look at what the window shows and at what the database holds.
class AvisosTest : public AvisosTeste {
protected:
    void SetUp() override
    {
        AvisosTeste::SetUp();
        // A skip in the base SetUp() returns only from that function. Without this check the lines
        // below would use a servidor that was never created.
        if (IsSkipped())
            return;
        // Set before the login and the window, so that both already run at Agora.
        relogio = std::make_unique<FixedClock>(Agora);
        // The main login also fills Globais(), so it has to come before the window is built.
        maria = logar(QStringLiteral("MARIA"), true);
        TfrmPrincipal::Ambiente ambiente;
        ambiente.arquivoIni = pasta.filePath(QStringLiteral("Tavrel.ini"));
        ambiente.nuvem = nuvem();
        // Records the exit code instead of ending the test process.
        ambiente.encerrar = [this](int codigo) { encerrado = codigo; };
        principal = std::make_unique<TfrmPrincipal>(*maria->sm, *maria->modulos, ambiente);
    }
    void TearDown() override
    {
        // The window was built on maria's connection and modules, so it goes first. Both must be
        // gone before the base fixture drops the server they talk to.
        principal.reset();
        maria.reset();
        relogio.reset();
        AvisosTeste::TearDown();
    }
    AvisosPrincipal &avisos() { return principal->avisos(); }
    // One cycle of a poller of Maria's, and what it sent the window.
    template <class Poller>
    void ciclo()
    {
        // Each call builds a new poller, so nothing it remembers carries over to the next cycle.
        // Tests that depend on that memory keep one poller of their own.
        Poller p(*maria->sm, contexto(*maria), std::chrono::hours(1), avisos(), avisos());
        p.cicloExecutar();
        // The results reach the window as queued events. Delivering them here lets a test check
        // the window right after the call.
        QCoreApplication::sendPostedEvents(&avisos());
    }
    // Makes a user look logged in without a client. The same batida fills the login time and the
    // last beat, and the row id is 900 plus the user's: user 3 gets row 903, far from the few rows
    // the real logins add.
    void presenca(qint32 usuario, const QString &aplicacao, const QDateTime &batida)
    {
        banco().execute(QStringLiteral("INSERT INTO usuario_logados (id, usuario_id, datahora, fila_datahora, status, aplicacao, fila_ordem) "
                                       "VALUES (:id, :u, :d, :b, 'ONLINE', :a, :u)"),
                        {{QStringLiteral("id"), 900 + usuario}, {QStringLiteral("u"), usuario}, {QStringLiteral("d"), batida}, {QStringLiteral("b"), batida},
                         {QStringLiteral("a"), aplicacao}});
    }
    // Finds the footer by its object name, so renaming that label in the window breaks this lookup
    // at run time, not at compile time.
    QString rodape() { return principal->findChild<QLabel *>(QStringLiteral("rodapeUsuarios"))->text(); }

    std::unique_ptr<FixedClock> relogio;
    std::unique_ptr<Cliente> maria;
    std::unique_ptr<TfrmPrincipal> principal;
    // Stays at -1 until the window asks to end the program.
    int encerrado = -1;
};

// The server lists the others; the list shows the user first, so a user alone no longer reads
// "Nenhum usuário logado." while logged in, and his own row starts no chat.
TEST_P(AvisosTest, TheOnlineListShowsTheUserThenTheOthersWithTheirApplication)
{
    QListWidget &lista = principal->listaUsuarios();
    ciclo<TThreadListBoxUsuarios>();
    ASSERT_EQ(lista.count(), 1);
    // The expected text is computed, so the check follows whatever NomeAbreviar() makes of the
    // name with a limit of 15.
    EXPECT_EQ(lista.item(0)->text(), NomeAbreviar(LoginPassos::UsuarioCampo(*maria->modulos, QStringLiteral("NOME")).toString(), 15));
    EXPECT_EQ(rodape(), QStringLiteral("1 usuário logado.")) << "Maria alone";
    EXPECT_TRUE(avisos().UsuariosLogadosIds().isEmpty()) << "Maria is not among the others";

    // Kept in a variable so that José's connection stays open until the end of the test.
    auto jose = logar(QStringLiteral("JOSE"));
    ciclo<TThreadListBoxUsuarios>();
    EXPECT_EQ(rodape(), QStringLiteral("2 usuários logados."));

    // Ana's beat is 60 seconds old, within the three minutes the heartbeat allows, so she counts
    // as online. Her login time becomes 10:15:20 less 60 seconds, the 10:14:20 expected below.
    presenca(3, QStringLiteral("Web"), Agora.addSecs(-60));
    ciclo<TThreadListBoxUsuarios>();
    // Rows are Maria 0, José 1 and Ana 2. The further cycle refills the list while Ana is
    // selected, which is what the currentRow() check needs.
    lista.setCurrentRow(2);
    ciclo<TThreadListBoxUsuarios>();
    ASSERT_EQ(lista.count(), 3);
    EXPECT_EQ(rodape(), QStringLiteral("3 usuários logados."));
    // The user is left out here but not in the list, so entry i belongs to row i + 1: José, id 2,
    // is entry 0 and row 1.
    EXPECT_EQ(avisos().UsuariosLogadosIds(), (QList<qint32>{2, 3}));
    EXPECT_EQ(lista.item(1)->text(), QStringLiteral("José Lima"));
    EXPECT_EQ(lista.item(1)->toolTip(), QStringLiteral("Desktop"));
    EXPECT_EQ(lista.item(2)->text(), QStringLiteral("Ana Prado"));
    EXPECT_EQ(lista.item(2)->toolTip(), QStringLiteral("Web"));
    EXPECT_EQ(lista.item(2)->data(Qt::UserRole).toString(), QStringLiteral("10:14:20")) << "the time of her latest login";
    EXPECT_EQ(lista.currentRow(), 2) << "the selection survives the refill";

    // A web user gets no chat, nor the user himself; a desktop user gets a room, which the next
    // cycle opens and accepts.
    avisos().UsuarioChatIniciar(2);
    EXPECT_EQ(prompts->texts().value(0), QStringLiteral("O Chat do Tavrel, somente pode ser utilizado entre usuários da aplicação "
                                                         "Desktop. Futuramente as demais plataformas serão habilitadas."));
    // The argument is a row of the list, not a user id: 2 was Ana, 0 is Maria herself and 1 is
    // José.
    avisos().UsuarioChatIniciar(0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapo_salas")), 0);
    // Asked twice before a cycle runs, and each request creates a room of its own.
    avisos().UsuarioChatIniciar(1);
    avisos().UsuarioChatIniciar(1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapo_salas")), 2);
    ciclo<TThreadListBoxUsuarios>();
    const QList<QMdiSubWindow *> janelas = principal->area().subWindowList();
    ASSERT_EQ(janelas.size(), 2) << "two rooms, two windows";
    QList<qint32> salas;
    for (QMdiSubWindow *j : janelas)
        salas.append(qobject_cast<TfrmBatePapo *>(j->widget())->SalaId());
    // Two windows on the same room would also pass the size check above, so the ids are compared
    // too.
    EXPECT_NE(salas.at(0), salas.at(1));
    // Only Maria's poller has run, so her two places are active while José's still wait as 'Novo'.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapo_sala_usuarios WHERE usuario_id = 1 AND status = 'Ativa'")), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapo_sala_usuarios WHERE usuario_id = 2 AND status = 'Novo'")), 2)
        << "José's own poller opens his";
}

TEST_P(AvisosTest, TheHeartbeatKeepsThisLoginAndSendsTheSilentOffline)
{
    auto jose = logar(QStringLiteral("JOSE"));
    // One second beyond the 180 of three minutes.
    banco().execute(QStringLiteral("UPDATE usuario_logados SET fila_datahora = :b WHERE usuario_id = 2"),
                    {{QStringLiteral("b"), Agora.addSecs(-181)}});
    // Maria's own beat is even older than José's, at 600 seconds. She stays online only if the
    // cycle renews her row before it looks for silent ones.
    banco().execute(QStringLiteral("UPDATE usuario_logados SET fila_datahora = :b WHERE usuario_id = 1"),
                    {{QStringLiteral("b"), Agora.addSecs(-600)}});
    ciclo<TThreadUsuariosStatus>();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 2 AND status = 'OFFLINE'")), 1)
        << "silent for more than 3 minutes";
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 1 AND status = 'ONLINE'")), 1)
        << "her own beat came first";
    EXPECT_EQ(encerrado, -1);

    if (!nuvem())
        return;
    // The same user logs in on another computer: this one's next beat ends the program.
    auto outro = logar(QStringLiteral("MARIA"));
    // Both calls act for user 1 through the second client, while the window keeps the presence id
    // of its own login. Its next beat finds that login displaced.
    outro->sm->Configuracao().AlterarStatusDemaisUsuarios(1);
    outro->sm->Configuracao().UsuarioLogar(1);
    ciclo<TThreadUsuariosStatus>();
    EXPECT_EQ(encerrado, 1);
    EXPECT_FALSE(principal->isEnabled());
    EXPECT_EQ(prompts->texts().value(0), QStringLiteral("Atenção: Você foi desconectado ou acessou o Tavrel de outro computador. Por "
                                                         "este motivo, a sua conexão será encerrada."));
}

TEST_P(AvisosTest, AScheduledMessageRaisesAnAlertWithTheNotesText)
{
    // Notes are rich text on the desktop's Firebird, plain on the web's MariaDB.
    const QString descricao = nuvem() ? QStringLiteral("Levar as chaves.\nConfirmar às 9h.")
                                      : QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Levar as {\\b chaves}.\\par "
                                                       "Confirmar \\'e0s 9h.\\par}");
    // The alert is due at 10:15:35, 15 seconds after the clock but within the same minute, and
    // that is enough to raise it.
    banco().execute(QStringLiteral("INSERT INTO anotacaos (id, assunto, descricao, dataemitiraviso, usuario_id, privado) "
                                   "VALUES (50, 'Visita ao apartamento', :d, :aviso, 2, 'Não')"),
                    {{QStringLiteral("d"), descricao}, {QStringLiteral("aviso"), Agora.addSecs(15)}});
    // This row addresses the note to Maria, still unread; the note itself belongs to user 2.
    banco().execute(QStringLiteral("INSERT INTO anotacao_enviados (id, anotacao_id, usuario_id, lido) VALUES (50, 50, 1, 'Não')"));
    // One poller serves both cycles. With ciclo() each would start afresh, and the test could not
    // show that a poller alerts once for the same minute.
    TThreadVerificarMensagens p(*maria->sm, contexto(*maria), std::chrono::hours(1), avisos(), avisos());
    p.cicloExecutar();
    p.cicloExecutar();
    QCoreApplication::sendPostedEvents(&avisos());
    const QList<AlertaMensagem *> alertas = avisos().alertas();
    ASSERT_EQ(alertas.size(), 1) << "one alert for a minute two cycles visit";
    EXPECT_EQ(alertas.first()->cabecalho(), QStringLiteral("Alerta de agendamento"));
    // Both forms of the note must give this text. In the rich text, \b leaves no trace, \par
    // becomes a line break, \'e0 becomes "à" and the last \par adds no empty line.
    EXPECT_EQ(alertas.first()->mensagem(), QStringLiteral("Assunto: Visita ao apartamento\nLevar as chaves.\nConfirmar às 9h."));
    EXPECT_TRUE(alertas.first()->isVisible());
    alertas.first()->mensagemClicar(); // the relationship centre is not built yet: the alert just closes
    // The closed alert goes by a deferred delete, which waits for an event loop that is not
    // running here, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(avisos().alertas().isEmpty());
}

TEST_P(AvisosTest, ArrivalsFromTheWebSiteShowThePopUp)
{
    banco().execute(QStringLiteral("INSERT INTO precadastros (id, nomerazao, telefone1, interessado, valorinicial, valorfinal, "
                                   "areainicial, areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, status) "
                                   "VALUES (31, 'Contato do site', '4199', 'Compra', 0, 0, 0, 0, 0, 0, 2, 'Casa', 'Pendente')"));
    // Kept for the whole test because it must remember what it has announced: contact 31 shows the
    // pop-up in the first cycle and not in the second.
    TThreadNotificacoes poller(*maria->sm, contexto(*maria), std::chrono::hours(1), avisos(), avisos());
    // Hides the fixture's ciclo() and reuses the poller above instead of building one per cycle.
    const auto ciclo = [&] {
        poller.cicloExecutar();
        QCoreApplication::sendPostedEvents(&avisos());
    };
    ciclo();
    TfrmNotificacoes &popup = avisos().notificacoes();
    EXPECT_TRUE(popup.isVisible()) << "a newer lead than none";
    // isVisibleTo() tells whether the panel is shown within the pop-up, whatever the state of the
    // pop-up itself.
    EXPECT_FALSE(popup.ui().pnNotificacaoImovel->isVisibleTo(&popup));
    EXPECT_TRUE(popup.ui().pnNotificacaoPreCadastro->isVisibleTo(&popup));
    EXPECT_EQ(popup.ui().pnNotificacaoPreCadastro->y(), 58);
    EXPECT_EQ(popup.ui().lblNotificacaoPreCadastro->text(), QStringLiteral("1 novo contato recebido pelo seu site"));
    EXPECT_FALSE(popup.ui().lblNotificacaoNenhuma->isVisibleTo(&popup));
    popup.hide();
    ciclo();
    EXPECT_FALSE(popup.isVisible()) << "nothing newer";
    principal->acao(QStringLiteral("alNotificacoes"))->trigger();
    EXPECT_TRUE(popup.isVisible()) << "the button shows it as the poller left it";
    EXPECT_EQ(popup.ui().lblNotificacaoPreCadastro->text(), QStringLiteral("1 novo contato recebido pelo seu site"));

    // A newer arrival whose pop-up is still queued when the window stops its pollers (it is closing)
    // shows nothing: shown after the logout, it kept the program from ending.
    popup.hide();
    banco().execute(QStringLiteral("INSERT INTO precadastros (id, nomerazao, telefone1, interessado, valorinicial, valorfinal, "
                                   "areainicial, areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, status) "
                                   "VALUES (32, 'Outro contato', '4198', 'Compra', 0, 0, 0, 0, 0, 0, 2, 'Casa', 'Pendente')"));
    // The order is the point: the cycle queues the event, the pollers stop, and only then is it
    // delivered. The local ciclo() would deliver it before the stop and prove nothing.
    poller.cicloExecutar();
    avisos().PollersParar();
    QCoreApplication::sendPostedEvents(&avisos());
    EXPECT_FALSE(popup.isVisible());
    // Brings the pop-up back, so that closing the main window below has something to take away.
    principal->acao(QStringLiteral("alNotificacoes"))->trigger();

    // Leaving Tavrel takes the pop-up away with the main window: left showing, it would keep the
    // program running with no main window.
    principal->show();
    // Queued first because close() asks the question before it returns.
    prompts->enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
    principal->close();
    EXPECT_FALSE(principal->isVisible()) << prompts->texts().join(u'|').toStdString();
    EXPECT_FALSE(popup.isVisible());
}

TAVREL_INSTANTIATE_AVISOS(AvisosTest);

} // namespace
