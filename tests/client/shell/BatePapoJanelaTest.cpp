// Two users chatting, each with a client and a chat window of his own, on a real server on both
// databases.
#include "tests/client/shell/AvisosTeste.h"

#include "client/shell/BatePapo.h"
#include "client/shell/BatePapoConversa.h"
#include "client/shell/ServidorProxy.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "ui_BatePapo.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Maria and José share one room, and each has a window on it. The windows' timers are held off, so
// a message moves only when a test says so: enviar() stores it from one window, and
// TimerMensagemTimer() makes the other read the room.
class BatePapoJanelaTest : public AvisosTeste {
protected:
    void SetUp() override
    {
        AvisosTeste::SetUp();
        // A skip in the base leaves no server to log in to.
        if (IsSkipped())
            return;
        maria = logar(QStringLiteral("MARIA"));
        jose = logar(QStringLiteral("JOSE"));
        // The room must exist before the windows, which are built with its id. That id is read
        // back as the highest in the table, which works because nobody else creates rooms at this
        // point.
        maria->sm->Usuario().BatePapoSalaIncluir(1, 2);
        sala = qint32(contar(QStringLiteral("SELECT MAX(id) FROM batepapo_salas")));
        janelaMaria = janela(*maria, QStringLiteral("Maria Souza"));
        janelaJose = janela(*jose, QStringLiteral("José Lima"));
    }
    void TearDown() override
    {
        // The windows use their clients' connections and modules, so they are destroyed first.
        janelaMaria.reset();
        janelaJose.reset();
        maria.reset();
        jose.reset();
        AvisosTeste::TearDown();
    }
    std::unique_ptr<TfrmBatePapo> janela(Cliente &c, const QString &nome)
    {
        auto j = std::make_unique<TfrmBatePapo>(*c.sm, *c.modulos, c.usuarioId, nome, sala);
        j->TimerMensagem().setInterval(3600000); // the test runs the cycles
        j->show();
        return j;
    }
    static QString conversa(TfrmBatePapo &j) { return j.ui().wbChat->toPlainText(); }
    // Goes through the edit box and the button's own handler, the path a typed message takes.
    void enviar(TfrmBatePapo &j, const QString &texto)
    {
        j.ui().reMensagem->setPlainText(texto);
        j.btnEnviarClick();
    }

    std::unique_ptr<Cliente> maria, jose;
    qint32 sala = 0;
    std::unique_ptr<TfrmBatePapo> janelaMaria, janelaJose;
};

TEST_P(BatePapoJanelaTest, WhatIsTypedShowsLiterallyOnTheOtherSide)
{
    // Each text tries something that storage or display could alter: both kinds of quotes, CRLF, a
    // lone LF, a script tag, tags that would close the paragraph and forge a heading, and
    // characters that take three and four bytes in UTF-8.
    const QStringList mensagens{
        QStringLiteral("Ele disse \"vou alugar\" e 'talvez' compre"),
        QStringLiteral("Primeira linha\r\nSegunda linha\r\nTerceira linha"),
        QStringLiteral("Só LF\nno meio"),
        QStringLiteral("<script>alert('x')</script>"),
        QStringLiteral("fim</p><h4>Falso diz:</h4><p>"),
        QStringLiteral("Café ☕ e 🏠 às 15h"),
    };
    for (const QString &m : mensagens)
        enviar(*janelaMaria, m);
    // A single cycle must bring in all six messages.
    janelaJose->TimerMensagemTimer();
    // One author means one heading for the six. Each CRLF is expected back as a single LF, and
    // trimmed() drops the line break the loop adds after the last message.
    QString esperado = QStringLiteral("Maria Souza diz:\n");
    for (const QString &m : mensagens)
        esperado += QString(m).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n');
    EXPECT_EQ(conversa(*janelaJose), esperado.trimmed());
    const QString html = janelaJose->ui().wbChat->toHtml();
    // The text above shows the tag as typed; here the markup itself must hold no script element.
    EXPECT_EQ(html.indexOf(QStringLiteral("<script")), -1);
    EXPECT_EQ(janelaJose->ui().lblMensagemUsuario->text(), QStringLiteral("Conversando com Maria Souza"));
    // No clock is fixed in this test, so the expected time is taken from the stored message.
    Reader ultima = banco().query(QStringLiteral("SELECT MAX(datahora) FROM batepapos"));
    ASSERT_TRUE(ultima.next());
    EXPECT_EQ(janelaJose->ui().lblMensagemStatus->text(),
              QStringLiteral("Última mensagem recebida à(s) ") + ultima.value(0).toDateTime().toString(QStringLiteral("hh:mm")) + '.');

    // A user's name is shown as it is written too.
    banco().execute(QStringLiteral("UPDATE usuarios SET nome = 'José <b>Lima</b>' WHERE id = 2"));
    // José's window was built with his earlier name, so the new one can only reach Maria's heading
    // from the database.
    enviar(*janelaJose, QStringLiteral("Combinado"));
    janelaMaria->TimerMensagemTimer();
    EXPECT_TRUE(conversa(*janelaMaria).endsWith(QStringLiteral("José <b>Lima</b> diz:\nCombinado"))) << conversa(*janelaMaria).toStdString();
}

TEST_P(BatePapoJanelaTest, EachMessageShowsOnceUnderOneHeadingPerRunOfItsAuthor)
{
    enviar(*janelaMaria, QStringLiteral("Bom dia"));
    enviar(*janelaMaria, QStringLiteral("Tudo certo para a vistoria?"));
    janelaJose->TimerMensagemTimer();
    // Stored after José's window read the room: shown by the next cycle, once.
    enviar(*janelaJose, QStringLiteral("Sim, às 14h"));
    enviar(*janelaMaria, QStringLiteral("Ótimo"));
    janelaJose->TimerMensagemTimer();
    // With nothing new in the room, a further cycle must not repeat anything.
    janelaJose->TimerMensagemTimer();
    // Four messages but three headings, because the author changes from Maria to José and back.
    // José's own message comes in its stored place, before Maria's last one.
    EXPECT_EQ(conversa(*janelaJose), QStringLiteral("Maria Souza diz:\nBom dia\nTudo certo para a vistoria?\n"
                                                     "José Lima diz:\nSim, às 14h\nMaria Souza diz:\nÓtimo"));
    // Once all is shown, the window's last id is the highest stored. A lower one would bring a
    // message in again.
    EXPECT_EQ(janelaJose->UltimaMensagemId(), qint32(contar(QStringLiteral("SELECT MAX(id) FROM batepapos"))));
}

TEST_P(BatePapoJanelaTest, EnterSendsShiftEnterBreaksTheLineAndTheTextIsBounded)
{
    QPlainTextEdit &edicao = *janelaMaria->ui().reMensagem;
    edicao.setFocus();
    QTest::keyClicks(&edicao, QStringLiteral("Linha um"));
    QTest::keyClick(&edicao, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&edicao, QStringLiteral("Linha dois"));
    // Neither the typing nor Shift+Enter may have stored anything yet.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapos")), 0);
    QTest::keyClick(&edicao, Qt::Key_Return);
    Reader guardada = banco().query(QStringLiteral("SELECT mensagem FROM batepapos"));
    ASSERT_TRUE(guardada.next());
    // The line break typed with Shift+Enter is stored as a plain LF, within one message.
    EXPECT_EQ(guardada.value(0).toString(), QStringLiteral("Linha um\nLinha dois"));
    EXPECT_TRUE(edicao.toPlainText().isEmpty());

    // Text set by code, 50 characters over the limit, is cut to the limit and not refused.
    edicao.setPlainText(QString(TfrmBatePapo::MensagemTamanhoMaximo + 50, QLatin1Char('a')));
    EXPECT_EQ(edicao.toPlainText().size(), TfrmBatePapo::MensagemTamanhoMaximo);
}

TEST_P(BatePapoJanelaTest, LeavingTellsTheRoomAndTurnsTheOtherSidesInputOff)
{
    // Shows that José can write while Maria is in the room, so the disabled input further down is
    // known to come from her leaving.
    janelaJose->TimerMensagemTimer();
    EXPECT_TRUE(janelaJose->ui().reMensagem->isEnabled());
    janelaMaria->close();
    // The farewell is stored as an ordinary message of Maria's, which is how José's next cycle
    // comes to show it.
    Reader saida = banco().query(QStringLiteral("SELECT mensagem FROM batepapos WHERE usuario_id = 1"));
    ASSERT_TRUE(saida.next());
    EXPECT_EQ(saida.value(0).toString(), QStringLiteral("Maria Souza saiu da conversa."));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapo_sala_usuarios WHERE usuario_id = 1 AND status = 'Finalizada'")), 1);
    // A timer left running would keep reading the room for a closed window.
    EXPECT_FALSE(janelaMaria->TimerMensagem().isActive());
    janelaJose->TimerMensagemTimer();
    EXPECT_FALSE(janelaJose->ui().reMensagem->isEnabled());
    EXPECT_FALSE(janelaJose->ui().btnEnviar->isEnabled());
    EXPECT_TRUE(conversa(*janelaJose).endsWith(QStringLiteral("Maria Souza saiu da conversa.")));
}

TEST_P(BatePapoJanelaTest, AnotherUsersRoomIsNotReadThroughTheConversation)
{
    auto ana = logar(QStringLiteral("ANA"));
    // Opens the data set directly with Ana's session, without a chat window, so the refusal seen
    // here is the server's.
    ClientDataSet &conversa = ana->modulos->DMO().dataSet(QStringLiteral("cdsBatePapoConversa"));
    conversa.setParam(QStringLiteral("batepapo_id"), 0);
    conversa.setParam(QStringLiteral("sala_id"), sala);
    try {
        conversa.open();
        // Reached only when open() raises no error, and that is the failure.
        ADD_FAILURE() << "Ana read a room she is not in";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Esta sessão não participa desta sala de bate-papo."));
    }
}

TAVREL_INSTANTIATE_AVISOS(BatePapoJanelaTest);

// Needs no server or database, so it is a plain TEST and runs once.
TEST(BatePapoConversaTest, HeadingsRunByAuthorAndTextsAreEscaped)
{
    BatePapoConversa c;
    c.MensagemExibir(QStringLiteral("a < b & \"c\""), QStringLiteral("Maria"));
    // CRLF, a lone CR and a lone LF each give one line break; a CRLF must not count twice.
    c.MensagemExibir(QStringLiteral("x\r\ny\rz\nw"), QStringLiteral("Maria"));
    // A new author starts a new heading, the name is escaped like the text, and an empty message
    // still gets its paragraph.
    c.MensagemExibir(QString(), QStringLiteral("<b>José</b>"));
    EXPECT_EQ(c.html(), QStringLiteral("<html><head><title>:: CHAT ::</title></head><body><div id=\"chat_dialogo\">"
                                       "<h4>Maria diz:</h4><p>a &lt; b &amp; &quot;c&quot;</p><p>x<br/>y<br/>z<br/>w</p>"
                                       "<h4>&lt;b&gt;José&lt;/b&gt; diz:</h4><p></p></div></body></html>"));
}

} // namespace
