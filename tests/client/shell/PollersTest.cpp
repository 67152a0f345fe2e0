// The pollers' cycles against a small server whose user, notification and session classes record
// what they are asked and answer by script, on the local bridge's paths and, over TLS, on the cloud
// web API's.
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestServer.h"

#include "client/shell/Pollers.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/CaminhosNuvem.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The clock times and the notes' times share this day, so the expected request texts can be
// written out in full.
const QDate Dia(2026, 3, 10);

QDateTime as(int hora, int minuto, int segundo)
{
    return QDateTime(Dia, QTime(hora, minuto, segundo));
}

// What the server classes were asked, and what they answer; shared with the bridge's threads.
struct Roteiro {
    // Guards chamadas and the script while a server method reads it. The tests set the script
    // fields without it, so they must do so while no request is being answered.
    QMutex trava;
    QStringList chamadas;
    // With "Não" the cloud heartbeat goes on to its other requests. "Sim" reports the login as
    // taken over, and "erro" makes the method raise.
    QString offline = QStringLiteral("Não");
    QStringList contagens; // answers of the four counters, in the order asked; "erro" raises
    struct Nota {
        // The id and the subject go out in the reply; aviso only decides whether the note falls
        // within the period asked for.
        qint32 id;
        QDateTime aviso;
        QString assunto;
    };
    QList<Nota> notas;
    int mensagensFalhas = 0;  // the next scheduled-messages requests that fail
    int descricaoFalhas = 0;  // the next description requests that fail
    // Stays in force until it is cleared, unlike the two failure counts above, which go down by
    // one with each failed request.
    bool usuariosFalha = false;
    // Handed out once: the request that reads the rooms also empties the list.
    QList<qint32> salasNovas;

    // Takes the lock itself. QMutex is not recursive by default, so a server method must call this
    // before it locks trava, or it would deadlock.
    void anotar(const QString &chamada)
    {
        QMutexLocker t(&trava);
        chamadas.append(chamada);
    }
    // Returns the calls and empties the list in one locked step, so each check sees what was asked
    // since the last read and no call is lost in between.
    QStringList lidas()
    {
        QMutexLocker t(&trava);
        return std::exchange(chamadas, {});
    }
};

// The server classes are registered by type and get no reference to the fixture, so they reach the
// script through this pointer. It is valid from SetUp to TearDown.
Roteiro *roteiro = nullptr;

// Each row must give its values in the order of campos.
DataPacket tabela(const QList<FieldDef> &campos, const QList<QVariantList> &linhas)
{
    DataPacket p;
    p.fields = campos;
    p.rows = linhas;
    return p;
}

class TServidorUtilsFalso {
public:
    QString SessaoId(QString Conta)
    {
        roteiro->anotar(QStringLiteral("SessaoId ") + Conta);
        // The answer is the name of the session this very call runs in, so the client learns of a
        // session the server really holds.
        return CallContext::session().name();
    }
};

// The methods are registered with an "update" prefix that the request paths leave out: in the
// DataSnap REST convention the prefix stands for a POST.
class TServidorUsuarioFalso {
public:
    void updateLoginDataHoraAtualizar(qint32 Id) { roteiro->anotar(QStringLiteral("LoginDataHoraAtualizar %1").arg(Id)); }
    QString updateOffline(qint32 Id)
    {
        // Noted before the script is consulted, so a request that is answered with an error still
        // shows up among the calls.
        roteiro->anotar(QStringLiteral("Offline %1").arg(Id));
        QMutexLocker t(&roteiro->trava);
        if (roteiro->offline == QLatin1String("erro"))
            throw AppError(QStringLiteral("falha"));
        return roteiro->offline;
    }
    void updateSemRepostaStatusAtualizar(QString Status, qint32 Minutos)
    {
        roteiro->anotar(QStringLiteral("SemRepostaStatusAtualizar %1 %2").arg(Status).arg(Minutos));
    }
    DataPacket updateUsuarioLogados(qint32 Id)
    {
        roteiro->anotar(QStringLiteral("UsuarioLogados %1").arg(Id));
        QMutexLocker t(&roteiro->trava);
        if (roteiro->usuariosFalha)
            throw AppError(QStringLiteral("Erro ao buscar usuários logados."));
        // The same two users on every request. The times are typed values here, and the window is
        // expected to get them as text, such as 08:05:00.
        return tabela({{QStringLiteral("USUARIO_ID"), FieldType::Integer}, {QStringLiteral("FILA_ORDEM"), FieldType::Integer},
                       {QStringLiteral("NOME"), FieldType::String, 50}, {QStringLiteral("DATAHORA"), FieldType::Time},
                       {QStringLiteral("APLICACAO"), FieldType::String, 10}},
                      {{2, 1, QStringLiteral("José da Silva Lima"), QTime(8, 5, 0), QStringLiteral("Desktop")},
                       {3, 2, QStringLiteral("Ana Prado"), QTime(9, 30, 15), QStringLiteral("Web")}});
    }
    DataPacket updateBatePapoNovoObter(qint32 Id)
    {
        roteiro->anotar(QStringLiteral("BatePapoNovoObter %1").arg(Id));
        QMutexLocker t(&roteiro->trava);
        QList<QVariantList> linhas;
        // The exchange leaves the script without rooms, so a second request gets an empty table
        // unless the test adds more.
        for (const qint32 sala : std::exchange(roteiro->salasNovas, {}))
            linhas.append(QVariantList{sala});
        return tabela({{QStringLiteral("BATEPAPO_SALA_ID"), FieldType::Integer}}, linhas);
    }
    void updateBatePapoSalaAtivar(qint32 Id, qint32 Sala) { roteiro->anotar(QStringLiteral("BatePapoSalaAtivar %1 %2").arg(Id).arg(Sala)); }
};

// The four counters draw on one queue of answers through contagem(), so a test must list the
// answers in the order in which the poller asks.
class TServidorNotificacoesFalso {
public:
    QString updateImoveisPendenteQtd() { return contagem(QStringLiteral("ImoveisPendenteQtd")); }
    QString updateImoveisPendenteUltimoId() { return contagem(QStringLiteral("ImoveisPendenteUltimoId")); }
    QString updatePreCadastroPendenteQtd(qint32 Corretor) { return contagem(QStringLiteral("PreCadastroPendenteQtd %1").arg(Corretor)); }
    QString updatePreCadastroPendenteUltimoId(qint32 Corretor)
    {
        return contagem(QStringLiteral("PreCadastroPendenteUltimoId %1").arg(Corretor));
    }
    DataPacket updateMensagensAgendadas(QString Usuario, QString Inicio, QString Fim)
    {
        roteiro->anotar(QStringLiteral("MensagensAgendadas %1 %2 %3").arg(Usuario, Inicio, Fim));
        QMutexLocker t(&roteiro->trava);
        // The first operand keeps the count from going below zero. With 1, this request fails and
        // leaves 0; the next one skips the decrement and is answered.
        if (roteiro->mensagensFalhas > 0 && roteiro->mensagensFalhas--)
            throw AppError(QStringLiteral("Erro ao buscar mensagens!"));
        // The period arrives as text, and this pattern has to match what the request writes, such
        // as 2026-03-10 10:15:00.
        const QDateTime de = QDateTime::fromString(Inicio, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QDateTime ate = QDateTime::fromString(Fim, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QList<QVariantList> linhas;
        // Both ends are inclusive: a note for 10:15:30 is found from 10:15:00 to 10:15:59 but not
        // from 10:15:59 onwards, while one for exactly 10:15:59 would be found by both.
        for (const Roteiro::Nota &n : std::as_const(roteiro->notas))
            if (n.aviso >= de && n.aviso <= ate)
                linhas.append({n.id, n.assunto});
        return tabela({{QStringLiteral("ID"), FieldType::Integer}, {QStringLiteral("ASSUNTO"), FieldType::String, 50}}, linhas);
    }
    QString updateMensagemAgendadaDescricao(qint32 Id)
    {
        roteiro->anotar(QStringLiteral("MensagemAgendadaDescricao %1").arg(Id));
        QMutexLocker t(&roteiro->trava);
        if (roteiro->descricaoFalhas > 0 && roteiro->descricaoFalhas--)
            throw AppError(QStringLiteral("falha"));
        return QStringLiteral("Texto da nota %1").arg(Id);
    }

private:
    // Takes the next answer whichever counter is asking. An exhausted queue answers "0", so a test
    // that sets nothing sees no arrivals.
    QString contagem(const QString &chamada)
    {
        roteiro->anotar(chamada);
        QMutexLocker t(&roteiro->trava);
        const QString resposta = roteiro->contagens.isEmpty() ? QStringLiteral("0") : roteiro->contagens.takeFirst();
        if (resposta == QLatin1String("erro"))
            throw AppError(QStringLiteral("falha"));
        return resposta;
    }
};

// What reached the window, one line per call, in order.
class DestinoTeste : public QObject, public DestinoPollers {
public:
    QStringList eventos;
    void SessaoEncerrada() override { eventos << QStringLiteral("SessaoEncerrada"); }
    void AlertaDeMensagemExibir(qint32 AnotacaoId, const QString &Assunto, const QString &Descricao) override
    {
        // Both texts go in with a single arg call, so a percent sign and digit inside the subject
        // are not taken for the description's placeholder.
        eventos << QStringLiteral("Alerta %1 %2 | %3").arg(AnotacaoId).arg(Assunto, Descricao);
    }
    void UsuariosListaPreencher(const QList<UsuarioOnline> &usuarios) override
    {
        QStringList linhas;
        for (const UsuarioOnline &u : usuarios)
            linhas << QStringLiteral("%1 %2 %3 %4").arg(u.id).arg(u.nome, u.hora, u.aplicacao);
        eventos << QStringLiteral("Lista: ") + linhas.join(QStringLiteral("; "));
    }
    void UsuariosListaLimpar() override { eventos << QStringLiteral("Lista limpa"); }
    void BatePapoAbrir(qint32 SalaId) override { eventos << QStringLiteral("BatePapo %1").arg(SalaId); }
    void ContadoresExibir(qint32 imoveis, qint32 preCadastros) override
    {
        eventos << QStringLiteral("Contadores %1 %2").arg(imoveis).arg(preCadastros);
    }
    void NotificacaoMostrar() override { eventos << QStringLiteral("Mostrar"); }
    QStringList lidos()
    {
        // No event loop runs in these tests, so calls queued for this object are delivered here.
        // Without this, they would not yet be in eventos when it is read.
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(eventos, {});
    }
};

// The parameter is the mode: false for the local bridge, true for the cloud.
class PollersTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Comes first because Qt's event delivery and networking rely on an application object.
        ensureApplication();
        // Has to point at this test's script before the server can answer anything, since the fake
        // methods use it without checking for null.
        roteiro = &m_roteiro;
        // The fakes are registered under the names that the request paths carry, not under their
        // own C++ names.
        registro.registerClass<TServidorUtilsFalso>(QStringLiteral("TServidorUtils"))
            .method(QStringLiteral("SessaoId"), &TServidorUtilsFalso::SessaoId, NothingRequired{});
        registro.registerClass<TServidorUsuarioFalso>(QStringLiteral("TServidorUsuario"))
            .method(QStringLiteral("updateLoginDataHoraAtualizar"), &TServidorUsuarioFalso::updateLoginDataHoraAtualizar, NothingRequired{})
            .method(QStringLiteral("updateOffline"), &TServidorUsuarioFalso::updateOffline, NothingRequired{})
            .method(QStringLiteral("updateSemRepostaStatusAtualizar"), &TServidorUsuarioFalso::updateSemRepostaStatusAtualizar, NothingRequired{})
            .method(QStringLiteral("updateUsuarioLogados"), &TServidorUsuarioFalso::updateUsuarioLogados, NothingRequired{})
            .method(QStringLiteral("updateBatePapoNovoObter"), &TServidorUsuarioFalso::updateBatePapoNovoObter, NothingRequired{})
            .method(QStringLiteral("updateBatePapoSalaAtivar"), &TServidorUsuarioFalso::updateBatePapoSalaAtivar, NothingRequired{});
        registro.registerClass<TServidorNotificacoesFalso>(QStringLiteral("TServidorNotificacoes"))
            .method(QStringLiteral("updateImoveisPendenteQtd"), &TServidorNotificacoesFalso::updateImoveisPendenteQtd, NothingRequired{})
            .method(QStringLiteral("updateImoveisPendenteUltimoId"), &TServidorNotificacoesFalso::updateImoveisPendenteUltimoId, NothingRequired{})
            .method(QStringLiteral("updatePreCadastroPendenteQtd"), &TServidorNotificacoesFalso::updatePreCadastroPendenteQtd, NothingRequired{})
            .method(QStringLiteral("updatePreCadastroPendenteUltimoId"), &TServidorNotificacoesFalso::updatePreCadastroPendenteUltimoId, NothingRequired{})
            .method(QStringLiteral("updateMensagensAgendadas"), &TServidorNotificacoesFalso::updateMensagensAgendadas, NothingRequired{})
            .method(QStringLiteral("updateMensagemAgendadaDescricao"), &TServidorNotificacoesFalso::updateMensagemAgendadaDescricao, NothingRequired{});
        TestServer::Options opcoes;
        // Translates the cloud paths to the registered classes, so that one set of fakes answers
        // in both modes.
        opcoes.rest.aliases = CaminhosNuvem::Traduzir;
        opcoes.rest.loginTimeout = std::chrono::milliseconds(2000); // ended sessions are swept every 200 ms
        TSM::Parametros p;
        p.conexao.userName = QStringLiteral("acme|MARIA|PRINCIPAL");
        if (nuvem()) {
            // The server's own certificate is also what the client is told to accept, so the TLS
            // connection needs no outside authority.
            opcoes.tls = makeTestCertificate(pasta.path(), QStringLiteral("servidor"));
            p.nuvem = true;
            p.confiaveis = {opcoes.tls.certificate};
        }
        servidor = std::make_unique<TestServer>(registro, opcoes);
        // The port is known only once the server exists, so the client's address is completed
        // here, before TSM is built from these parameters.
        if (nuvem())
            p.restHost = QStringLiteral("localhost:%1").arg(servidor->httpPort());
        else
            p.restSessaoLocal = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServidorUtils/SessaoId/TavrelDesktop").arg(servidor->httpPort());
        sm = std::make_unique<TSM>(p);
        contexto.nuvem = nuvem();
        // Different ids again, so that the recorded calls tell them apart: 1 is the user, 70 the
        // login and 8 the broker.
        contexto.usuarioId = 1;
        contexto.usuarioLogadoId = 70;
        contexto.corretorId = 8;
        // The default for these tests; the broker's case clears it before it builds its own
        // poller.
        contexto.administrador = true;
        contexto.tokenRest = TestAccess::Password;
        contexto.contaNuvem = QStringLiteral("acme");
        contexto.portaHttpLocal = QString::number(servidor->httpPort());
    }
    void TearDown() override
    {
        // The client goes before the server it talks to, and the script pointer is cleared last,
        // since the server's methods use it.
        sm.reset();
        servidor.reset();
        roteiro = nullptr;
    }
    bool nuvem() const { return GetParam(); }
    // The interval of an hour keeps a started poller to a single cycle within a test. Other tests
    // call cicloExecutar themselves and start no thread. A test that needs another contexto
    // changes it before calling this.
    template <class Poller>
    std::unique_ptr<Poller> poller(std::chrono::milliseconds intervalo = std::chrono::hours(1))
    {
        return std::make_unique<Poller>(*sm, contexto, intervalo, destino, destino);
    }
    // The calls after the session's.
    QStringList chamadas()
    {
        // Opening a session is itself recorded. Dropping those entries lets the expected lists
        // hold the poller's requests alone, whenever the session was opened. Reading also empties
        // the record.
        QStringList c = m_roteiro.lidas();
        c.removeIf([](const QString &s) { return s.startsWith(QLatin1String("SessaoId")); });
        return c;
    }

    Roteiro m_roteiro;
    QTemporaryDir pasta;
    // Fields are destroyed in reverse order, so the registry and the temporary directory outlive
    // the server and the client even without TearDown.
    ServerClassRegistry registro;
    std::unique_ptr<TestServer> servidor;
    std::unique_ptr<TSM> sm;
    PollerContexto contexto;
    DestinoTeste destino;
};

// The same poller runs through the rows in turn. On the cloud it asks first whether the login was
// taken over, and a "Sim" ends the cycle before the beat and the silent users' request.
TEST_P(PollersTest, TheHeartbeatBeatsThisLoginAndSendsTheSilentOffline)
{
    struct Caso {
        const char *offline; // the taken-over test's answer (cloud)
        QStringList chamadas;
        QStringList eventos;
    };
    // The cloud beats the login's id, 70, and the local bridge the user's, 1.
    const QString batida = QStringLiteral("LoginDataHoraAtualizar %1").arg(nuvem() ? 70 : 1);
    const QString silenciosos = QStringLiteral("SemRepostaStatusAtualizar OFFLINE 3");
    // The "Sim" row has to be the last on the cloud, as it ends the poller. Locally the script
    // says "Sim" as well, and the missing Offline call shows that the question is not put there.
    const QList<Caso> casos =
        nuvem() ? QList<Caso>{{"Não", {QStringLiteral("Offline 70"), batida, silenciosos}, {}},
                              {"erro", {QStringLiteral("Offline 70"), batida, silenciosos}, {}}, // not a "Sim": still online
                              {"Sim", {QStringLiteral("Offline 70")}, {QStringLiteral("SessaoEncerrada")}}}
                : QList<Caso>{{"Sim", {batida, silenciosos}, {}}}; // locally nothing is taken over
    auto p = poller<TThreadUsuariosStatus>();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.offline);
        m_roteiro.offline = QString::fromUtf8(c.offline);
        p->cicloExecutar();
        EXPECT_EQ(chamadas(), c.chamadas);
        EXPECT_EQ(destino.lidos(), c.eventos);
    }
    // The cloud's last row ended its poller; the local one has had no reason to stop.
    EXPECT_EQ(p->parado(), nuvem()) << "a taken-over login's heartbeat ends";
}

// One poller is used throughout because it carries the end of the last successful period over as
// the start of the next. Each FixedClock sits in its own block, so its time holds for one cycle.
TEST_P(PollersTest, AScheduledMessageIsAlertedOnceAndNoneIsSkipped)
{
    m_roteiro.notas = {{100, as(10, 15, 30), QStringLiteral("Visita às 10h")},
                       {101, as(10, 16, 20), QStringLiteral("Ligar ao proprietário")},
                       {102, as(10, 20, 5), QStringLiteral("Assinatura")}};
    auto p = poller<TThreadVerificarMensagens>();
    {
        // The first cycle asks for the whole current minute, 10:15:00 to 10:15:59, so the note for
        // 10:15:30 is alerted at 10:15:10, ahead of its time.
        FixedClock agora(as(10, 15, 10));
        p->cicloExecutar();
    }
    EXPECT_EQ(chamadas(), (QStringList{QStringLiteral("MensagensAgendadas 1 2026-03-10 10:15:00 2026-03-10 10:15:59"),
                                       QStringLiteral("MensagemAgendadaDescricao 100")}));
    EXPECT_EQ(destino.lidos(), QStringList{QStringLiteral("Alerta 100 Visita às 10h | Texto da nota 100")});
    {
        // The start has moved to 10:15:59, the end of the last period, which leaves the note for
        // 10:15:30 outside.
        FixedClock agora(as(10, 15, 55)); // the same minute again: nothing twice
        p->cicloExecutar();
    }
    EXPECT_EQ(chamadas(), QStringList{QStringLiteral("MensagensAgendadas 1 2026-03-10 10:15:59 2026-03-10 10:15:59")});
    EXPECT_EQ(destino.lidos(), QStringList());
    {
        // The period runs from 10:15:59 to 10:17:59 and so takes in the note for 10:16:20,
        // although no cycle ran during that minute.
        FixedClock agora(as(10, 17, 40)); // two minutes late: 10:16 is asked too
        p->cicloExecutar();
    }
    EXPECT_EQ(chamadas(), (QStringList{QStringLiteral("MensagensAgendadas 1 2026-03-10 10:15:59 2026-03-10 10:17:59"),
                                       QStringLiteral("MensagemAgendadaDescricao 101")}));
    EXPECT_EQ(destino.lidos(), QStringList{QStringLiteral("Alerta 101 Ligar ao proprietário | Texto da nota 101")});

    // An error reply ends the cycle; the next asks the period again.
    m_roteiro.mensagensFalhas = 1;
    {
        // The request for messages fails, so the start stays at 10:17:59 and the note for 10:20:05
        // is still ahead of it.
        FixedClock agora(as(10, 20, 10));
        p->cicloExecutar();
    }
    EXPECT_EQ(destino.lidos(), QStringList());
    // Now the list arrives and the description fails. That too must keep the start where it was,
    // or note 102 would be lost.
    m_roteiro.descricaoFalhas = 1;
    {
        FixedClock agora(as(10, 21, 0));
        p->cicloExecutar();
    }
    EXPECT_EQ(destino.lidos(), QStringList()) << "a description that failed: asked again next time";
    {
        FixedClock agora(as(10, 21, 50));
        p->cicloExecutar();
    }
    // The calls of the last three cycles are read together. Each starts at 10:17:59, because
    // neither failure moved the start; the first has no description request, as its list never
    // came.
    EXPECT_EQ(chamadas(), (QStringList{QStringLiteral("MensagensAgendadas 1 2026-03-10 10:17:59 2026-03-10 10:20:59"),
                                       QStringLiteral("MensagensAgendadas 1 2026-03-10 10:17:59 2026-03-10 10:21:59"),
                                       QStringLiteral("MensagemAgendadaDescricao 102"),
                                       QStringLiteral("MensagensAgendadas 1 2026-03-10 10:17:59 2026-03-10 10:21:59"),
                                       QStringLiteral("MensagemAgendadaDescricao 102")}));
    EXPECT_EQ(destino.lidos(), QStringList{QStringLiteral("Alerta 102 Assinatura | Texto da nota 102")});
}

TEST_P(PollersTest, TheOnlineListAndTheNewRooms)
{
    // Two rooms, to show that each is activated on the server and opened in the window, in the
    // order received.
    m_roteiro.salasNovas = {41, 42};
    auto p = poller<TThreadListBoxUsuarios>();
    p->cicloExecutar();
    EXPECT_EQ(chamadas(), (QStringList{QStringLiteral("UsuarioLogados 1"), QStringLiteral("BatePapoNovoObter 1"),
                                       QStringLiteral("BatePapoSalaAtivar 1 41"), QStringLiteral("BatePapoSalaAtivar 1 42")}));
    EXPECT_EQ(destino.lidos(), (QStringList{QStringLiteral("Lista: 2 José da Silva Lima 08:05:00 Desktop; 3 Ana Prado 09:30:15 Web"),
                                            QStringLiteral("BatePapo 41"), QStringLiteral("BatePapo 42")}));
    // The rooms were used up by the first cycle, so clearing the list is the one event expected
    // from this one.
    m_roteiro.usuariosFalha = true;
    p->cicloExecutar();
    EXPECT_EQ(destino.lidos(), QStringList{QStringLiteral("Lista limpa")}) << "an error reply empties the list";
}

TEST_P(PollersTest, TheArrivalsFromTheWebSite)
{
    struct Caso {
        const char *descricao;
        QStringList respostas; // property count, lead count, lead id, property id
        QStringList eventos;
    };
    // The rows build on each other through the ids the poller remembers. Lead 15 is new in the
    // second row and known in the third. The unreadable count "abc" must discard that whole reply:
    // property 9 still counts as new in the fifth row, which would not be so had the fourth stored
    // it. The last row repeats known ids, so nothing is shown.
    const QList<Caso> casos{
        {"nothing yet", {"0", "0", "0", "0"}, {QStringLiteral("Contadores 0 0")}},
        {"a newer lead", {"0", "2", "15", "0"}, {QStringLiteral("Contadores 0 2"), QStringLiteral("Mostrar")}},
        {"the same again", {"0", "2", "15", "0"}, {QStringLiteral("Contadores 0 2")}},
        {"a reply that is no number", {"1", "abc", "16", "9"}, {}},
        {"the ids were kept", {"1", "2", "15", "9"}, {QStringLiteral("Contadores 1 2"), QStringLiteral("Mostrar")}},
        {"an error reply", {"erro"}, {}},
        {"settled since", {"0", "0", "15", "9"}, {QStringLiteral("Contadores 0 0")}},
    };
    auto p = poller<TThreadNotificacoes>();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Replaces the whole queue, so answers left over from a cycle that ended early do not
        // reach the next row.
        m_roteiro.contagens = c.respostas;
        p->cicloExecutar();
        EXPECT_EQ(destino.lidos(), c.eventos);
    }
    // These are the calls of every row together, so just the first cycle's four are compared. The
    // leads are asked for with 0 although corretorId is 8.
    const QStringList pedidos = chamadas();
    EXPECT_EQ(pedidos.mid(0, 4), (QStringList{QStringLiteral("ImoveisPendenteQtd"), QStringLiteral("PreCadastroPendenteQtd 0"),
                                              QStringLiteral("PreCadastroPendenteUltimoId 0"), QStringLiteral("ImoveisPendenteUltimoId")}))
        << "an administrator's: every broker's leads";

    // A broker where brokers see their own captures only: no property counters, his leads.
    contexto.administrador = false;
    // Together with the cleared administrator flag, this leaves out both property requests. Two
    // answers are then enough: 3 leads, the latest with id 20, and the property counter is shown
    // as 0.
    contexto.corretorFreeLancer = true;
    // A new poller remembers no ids from the rows above, so lead 20 is an arrival for it.
    auto corretor = poller<TThreadNotificacoes>();
    m_roteiro.contagens = {"3", "20"};
    corretor->cicloExecutar();
    EXPECT_EQ(chamadas(), (QStringList{QStringLiteral("PreCadastroPendenteQtd 8"), QStringLiteral("PreCadastroPendenteUltimoId 8")}));
    EXPECT_EQ(destino.lidos(), (QStringList{QStringLiteral("Contadores 0 3"), QStringLiteral("Mostrar")}));
}

// Here the poller runs on its own thread, where the tests above call its cycle directly.
TEST_P(PollersTest, APollerStopsAtOnceAndEndsItsSession)
{
    auto p = poller<TThreadUsuariosStatus>();
    p->start();
    QStringList vistas;
    // Each read empties the record, so the calls are gathered in vistas across the attempts. The
    // awaited call is the last of a heartbeat's cycle, so by then the cycle's requests have been
    // received.
    ASSERT_TRUE(ServidorAgenciaTeste::aguardar([&] {
        vistas += m_roteiro.lidas();
        return vistas.contains(QStringLiteral("SemRepostaStatusAtualizar OFFLINE 3"));
    }));
    // The cycle's several requests share one session.
    EXPECT_EQ(servidor->restSessionCount(), 1);
    // Started before parar, so the three seconds cover the stop request as well as the wait.
    QDeadlineTimer prazo(3000);
    p->parar();
    // With an interval of an hour, the deadline can be met only if parar interrupts the sleep.
    EXPECT_TRUE(p->wait(prazo)) << "asleep for an hour, it wakes and ends";
    // Polled rather than checked once, since the server may drop the session slightly after the
    // client's thread has ended.
    EXPECT_TRUE(ServidorAgenciaTeste::aguardar([&] { return servidor->restSessionCount() == 0; })) << "its session ended";
}

// The generator gives the two runs readable suffixes, Local and Nuvem. GoogleTest requires such
// names to be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Modos, PollersTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? std::string("Nuvem") : std::string("Local"); });

} // namespace
