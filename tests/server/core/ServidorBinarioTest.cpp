/*
 * Runs the built server program as a child process and checks it from outside: its messages on
 * standard error, its exit code, its ports and its files. A case writes the INI files into an
 * Instalacao, starts the program and either waits with aguardarMensagem for the ready message and
 * talks to it over TCP or HTTP, or expects it to end by itself. The INI must be written before the
 * start. Messages gather in a buffer owned by the case, so what is printed after the last wait has
 * to be read separately once the process has ended.
 */
#include "tests/support/FreePort.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestServer.h"
#include "tests/schema/AgencyTestDatabase.h"

#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/data/FirebirdEnvironment.h"
#include "schema/AgencySchema.h"
#include "server/shared/TConfiguracoes.h"
#include "server/shared/TLogin.h"
#include "server/shared/TransacaoServidor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Senha = QString::fromLatin1(TransportPassword::Default);

// A copy of TavrelServidor in a folder of its own (its "Tavrel.ini" and "sig_gen.ini" live beside
// it), with its own runtime folder for the single-instance guard and its own working folder.
class Instalacao {
public:
    Instalacao()
    {
        QFile::copy(QStringLiteral(TAVREL_SERVIDOR_BIN), programa.filePath(QStringLiteral("TavrelServidor")));
        QFile::setPermissions(execucao.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void escrever(const QString &arquivo, const QByteArray &conteudo)
    {
        // WriteOnly truncates, so writing a file again replaces it. It is closed on return, before
        // a server started next can read it.
        QFile f(programa.filePath(arquivo));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
    }
    // Destroying the returned QProcess kills a program that still runs, so a failed ASSERT leaves
    // no server behind. Declare it after its Instalacao: it is then destroyed first, while the
    // folders still exist.
    std::unique_ptr<QProcess> iniciar(const QStringList &argumentos)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Starts from one Instalacao share this folder, which is how a second start finds the
        // first; two Instalacao objects do not see each other.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao.path());
        env.remove(QStringLiteral("DISPLAY"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(trabalho.path());
        p->start(programa.filePath(QStringLiteral("TavrelServidor")), argumentos);
        // A failed start is not reported here; it shows later as a process that is not running.
        p->waitForStarted(10000);
        return p;
    }

    QTemporaryDir programa, execucao, trabalho;
};

// Reads the server's messages until one contains the text (or the process ends).
bool aguardarMensagem(QProcess &p, QByteArray &lido, const QByteArray &texto, int prazoMs = 15000)
{
    // `lido` keeps what earlier calls read, so a text already seen returns true at once and later
    // checks can search everything gathered so far.
    QDeadlineTimer prazo(prazoMs);
    while (!lido.contains(texto) && !prazo.hasExpired()) {
        // The process may print its last message and end between two reads, so the remaining
        // output is read before deciding.
        if (p.state() == QProcess::NotRunning) {
            lido += p.readAllStandardError();
            return lido.contains(texto);
        }
        // waitForReadyRead follows the current read channel, standard output by default, so text
        // on standard error need not end the wait. The short turns of 100 ms make sure it is
        // picked up soon.
        p.waitForReadyRead(100);
        lido += p.readAllStandardError();
    }
    return lido.contains(texto);
}

class ServidorBinarioTest : public ::testing::Test {
protected:
    // Qt's process and network classes rely on an application object, so it is made before the
    // test body runs.
    void SetUp() override { ensureApplication(); }
};

TEST_F(ServidorBinarioTest, LocalServiceServesBothTransportsAndEndsCleanlyOnSigterm)
{
    Instalacao inst;
    const quint16 http = freeLocalPort();
    const quint16 tcp = freeLocalPort();
    // The HTTP port comes from the INI file and the TCP port from the command line, written as
    // "-5211" for port 5211.
    inst.escrever(QStringLiteral("Tavrel.ini"), "[Servidor]\r\nPortaHttp=" + QByteArray::number(http) + "\r\n");
    auto servidor = inst.iniciar({QStringLiteral("-multi"), QStringLiteral("-MIN"), QStringLiteral("-%1").arg(tcp)});
    QByteArray mensagens;
    ASSERT_TRUE(aguardarMensagem(*servidor, mensagens, "em execu")) << mensagens.constData();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Serviço do Tavrel (Porta: %1)").arg(tcp).toUtf8()));

    RemoteConnection c;
    c.open(clientOptions(tcp, QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    // A fresh process numbers its sessions from 1.
    EXPECT_EQ(c.sessionId(), 1);
    try {
        c.call(QStringLiteral("TServidorInexistente.Metodo"), {QStringLiteral("imovels")});
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        // Before login nothing outside the way to login answers, not even to say what exists.
        EXPECT_EQ(e.message(), QStringLiteral("Remote error: É necessário entrar no sistema antes desta operação."));
    }
    RemoteConnection recusada;
    EXPECT_THROW(recusada.open(clientOptions(tcp, QStringLiteral("acme|maria|PRINCIPAL"), QStringLiteral("x"))), AppError);

    HttpTestClient rest(QStringLiteral("127.0.0.1"), http);
    rest.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), Senha);
    auto r = rest.get("/datasnap/rest/TServidorInexistente/Metodo/TavrelDesktop");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_TRUE(r.header("Pragma").isEmpty()) << "the transport password opens no session outside the way to login";
    EXPECT_TRUE(rest.get("/datasnap/rest/TServidorUtils/SessaoNome").header("Pragma").startsWith("dssession="));
    EXPECT_EQ(rest.get("/nada").status, 404);

    servidor->terminate(); // SIGTERM
    ASSERT_TRUE(servidor->waitForFinished(15000));
    // A process killed by an unhandled SIGTERM would be reported as CrashExit, so this shows that
    // the server handles the signal and exits by itself.
    EXPECT_EQ(servidor->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(servidor->exitCode(), 0);
    mensagens += servidor->readAllStandardError();
    EXPECT_TRUE(mensagens.contains("encerrado"));
    // This client was never closed, so its next call meets a connection that ended with the
    // server.
    EXPECT_THROW(c.call(QStringLiteral("TServidorInexistente.Metodo"), {}), ConnectionError);
}

// A new installation from its first start: the local service creates the embedded database with
// the first user, who logs in over TCP, must change the default password, and then works.
TEST_F(ServidorBinarioTest, FirstStartOfALocalServiceGivesADatabaseTheFirstUserCanWorkOn)
{
    Instalacao inst;
    const quint16 http = freeLocalPort();
    const quint16 tcp = freeLocalPort();
    // The folder "dados" does not exist yet, so the server has to create it along with the
    // database.
    const QString banco = inst.trabalho.filePath(QStringLiteral("dados/Tavrel.fdb"));
    inst.escrever(QStringLiteral("Tavrel.ini"), QStringLiteral("[Banco de Dados]\r\nCaminho=%1\r\n[Servidor]\r\nPortaHttp=%2\r\n")
                                                    .arg(banco)
                                                    .arg(http)
                                                    .toUtf8());
    auto servidor = inst.iniciar({QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-%1").arg(tcp)});
    QByteArray mensagens;
    // The database is created before the ready message, so this waits up to 180 s instead of the
    // default 15 s, and the file must exist as soon as the message is read.
    ASSERT_TRUE(aguardarMensagem(*servidor, mensagens, "em execu", 180000)) << mensagens.constData();
    EXPECT_TRUE(QFile::exists(banco));

    RemoteConnection c;
    c.open(clientOptions(tcp, QStringLiteral("|TORVANELL|PRINCIPAL"), Senha));
    c.callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), QStringLiteral("1"));
    const TLogin::Acesso acesso = TLogin::VerificarSenha(c, QStringLiteral("TORVANELL"), QStringLiteral("1234"), 0);
    // The default password logs in but does not yet open the rest: the id request is refused now
    // and accepted below, in the same session, once Salvar has changed the password.
    ASSERT_TRUE(acesso.SenhaTrocaObrigatoria);
    EXPECT_THROW(ProximoIdServidorObter(c, QStringLiteral("outros")), RemoteError);
    TConfiguracoes::Salvar(c, QStringLiteral("1234"), QStringLiteral("nova-senha1"), QStringLiteral("nova-senha1"));
    const qint32 presenca = c.callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), acesso.UsuarioId).at(0).toInteger();
    EXPECT_GT(presenca, 0);

    // A change applied inside the session's transaction and cancelled leaves nothing.
    const auto abrir = [&] {
        return OpenAnswer::fromCbor(c.providerRequest(QStringLiteral("TDMC"), QStringLiteral("dspOutros"), ProviderOp::Open,
                                                      OpenRequest{}.toCbor()));
    };
    Delta delta;
    delta.fields = abrir().packet.fields;
    // Only id and nomerazao get a value and a cleared unchanged flag; the other fields stay
    // invalid and marked as unchanged.
    QVariantList valores(delta.fields.size());
    QList<bool> inalterados(delta.fields.size(), true);
    valores[delta.fieldIndex(QStringLiteral("id"))] = ProximoIdServidorObter(c, QStringLiteral("outros"));
    valores[delta.fieldIndex(QStringLiteral("nomerazao"))] = QStringLiteral("Desfeito");
    inalterados[delta.fieldIndex(QStringLiteral("id"))] = inalterados[delta.fieldIndex(QStringLiteral("nomerazao"))] = false;
    delta.addInsert(valores, inalterados);
    // The transaction belongs to the session of c, so Apply and both reads must go through c. The
    // row count is 1 after Apply and 0 after Cancelar.
    c.callWith(QStringLiteral("TTransacao.Iniciar"));
    const ApplyAnswer aplicado = ApplyAnswer::fromCbor(
        c.providerRequest(QStringLiteral("TDMC"), QStringLiteral("dspOutros"), ProviderOp::Apply, ApplyRequest{delta, 0}.toCbor()));
    EXPECT_TRUE(aplicado.errors.isEmpty());
    EXPECT_EQ(abrir().packet.rows.size(), 1) << "visible inside the transaction";
    c.callWith(QStringLiteral("TTransacao.Cancelar"));
    EXPECT_TRUE(abrir().packet.rows.isEmpty());

    // The pollers' REST session acts for the same user on the same database.
    HttpTestClient rest(QStringLiteral("127.0.0.1"), http);
    // The REST token from the login takes the place of the password.
    rest.setBasicAuth(QStringLiteral("|TORVANELL|PRINCIPAL"), acesso.TokenRest);
    const auto sessao = rest.get("/datasnap/rest/TServidorUtils/SessaoId/TavrelDesktop");
    ASSERT_EQ(sessao.status, 200) << sessao.body.constData();
    // Drops the ten characters of "dssession=" and keeps the id.
    rest.setSession(sessao.header("Pragma").mid(10));
    // The answer names the database file, which shows that this session reached the one created
    // above.
    EXPECT_TRUE(rest.get("/datasnap/rest/TServidorUtils/ServidorParametros").body.contains("Tavrel.fdb"));

    servidor->terminate();
    ASSERT_TRUE(servidor->waitForFinished(15000));
    EXPECT_EQ(servidor->exitCode(), 0);
}

// Two local services started at once on one embedded database of an older version (two desktops of
// one agency updated together): one upgrades it, after a backup beside it, and the other waits for
// that and opens it as it is then; both report the program's version.
TEST_F(ServidorBinarioTest, TwoServersStartingOnAnOlderDatabaseUpgradeItOnceAndBothOpenIt)
{
    const AgencyTestDatabase agencia(DatabaseKind::Firebird, AgencySchema::oldestUpgradable, QStringLiteral("6/agencia.sql"));
    const QString banco = agencia.settings().database;
    Instalacao instalacoes[2];
    std::unique_ptr<QProcess> servidores[2];
    quint16 portas[2];
    // Ports and INI files are prepared for both servers first, so that the two starts in the next
    // loop follow each other closely and compete for the upgrade. iniciar waits only for the
    // process to start, not for its database.
    for (int i = 0; i < 2; ++i) {
        portas[i] = freeLocalPort();
        instalacoes[i].escrever(QStringLiteral("Tavrel.ini"),
                                QStringLiteral("[Banco de Dados]\r\nCaminho=%1\r\n[Servidor]\r\nPortaHttp=%2\r\n").arg(banco).arg(freeLocalPort()).toUtf8());
    }
    for (int i = 0; i < 2; ++i)
        servidores[i] = instalacoes[i].iniciar({QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-%1").arg(portas[i])});
    QByteArray mensagens[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(aguardarMensagem(*servidores[i], mensagens[i], "em execu", 60000))
            << mensagens[i].constData() << " exit " << servidores[i]->exitCode() << " " << servidores[i]->errorString().toStdString();
        RemoteConnection c;
        c.open(clientOptions(portas[i], QStringLiteral("|MARIA|PRINCIPAL"), Senha));
        QString versao;
        // Asks up to 600 times, 100 ms apart, so a server has at least a minute to reach the new
        // version before the check fails.
        for (int tentativa = 0; tentativa < 600 && versao != AgencySchema::versionText(); ++tentativa) {
            versao = c.callWith(QStringLiteral("TServidorUtils.BancoDadosVersao")).at(0).toString();
            QThread::msleep(100);
        }
        EXPECT_EQ(versao, AgencySchema::versionText()) << i;
    }
    for (int i = 0; i < 2; ++i) {
        servidores[i]->terminate();
        ASSERT_TRUE(servidores[i]->waitForFinished(15000));
        EXPECT_EQ(servidores[i]->exitCode(), 0);
        mensagens[i] += servidores[i]->readAllStandardError();
    }
    // Which server does the upgrade is left open: counts of 1 and 0 or 0 and 1 both pass, while a
    // sum of 2 would mean a second upgrade and 0 none. The output read after both ended is part of
    // the count.
    EXPECT_EQ(mensagens[0].count("Atualizando o banco de dados") + mensagens[1].count("Atualizando o banco de dados"), 1)
        << mensagens[0].constData() << mensagens[1].constData();

    // One backup, at the old version, holding the agency as it was.
    const QFileInfo arquivo(banco);
    // completeBaseName drops only the last suffix: for "agencia.fdb" the pattern is
    // "agencia-versao*.fbk".
    const QStringList copias = arquivo.absoluteDir().entryList({arquivo.completeBaseName() + QStringLiteral("-versao*.fbk")}, QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    const QString restaurado = instalacoes[0].trabalho.filePath(QStringLiteral("restaurado.fdb"));
    QProcess gbak;
    gbak.setProcessEnvironment(FirebirdEnvironment::toolEnvironment());
    // With -c gbak restores the backup into a new file, so the upgraded database is not touched.
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                        arquivo.absoluteDir().filePath(copias.first()), restaurado});
    ASSERT_TRUE(gbak.waitForFinished(60000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().constData();
    Connection restaurada({DatabaseKind::Firebird, restaurado});
    restaurada.open();
    // One row carries both proofs: the old version number, and the 3 rows of contareceber_parcelas
    // that came with the fixture.
    Reader r = restaurada.query(QStringLiteral("SELECT p.versaobancodados, (SELECT COUNT(*) FROM contareceber_parcelas) "
                                               "FROM parametrizacaos p WHERE p.id = 1"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QString::number(AgencySchema::oldestUpgradable));
    EXPECT_EQ(r.value(1).toInt(), 3);
}

TEST_F(ServidorBinarioTest, SecondInstanceWakesTheFirstUnlessSeveralAreAllowed)
{
    Instalacao inst;
    const quint16 tcp = freeLocalPort();
    inst.escrever(QStringLiteral("Tavrel.ini"), "[Servidor]\r\nPortaTcp=" + QByteArray::number(tcp) + "\r\nPortaHttp="
                                                    + QByteArray::number(freeLocalPort()) + "\r\n");
    // Without -multi the single-instance guard is on, and both ports come from the INI file.
    auto primeira = inst.iniciar({});
    QByteArray mensagens;
    ASSERT_TRUE(aguardarMensagem(*primeira, mensagens, "em execu")) << mensagens.constData();
    EXPECT_TRUE(mensagens.contains("sem certificado")); // cloud mode without TLS says so

    // The second start uses the same runtime folder, finds the first server, asks it to show
    // itself and ends with 0.
    auto segunda = inst.iniciar({});
    ASSERT_TRUE(segunda->waitForFinished(15000));
    EXPECT_EQ(segunda->exitCode(), 0);
    EXPECT_FALSE(segunda->readAllStandardError().contains("em execu")); // it opened nothing
    EXPECT_TRUE(aguardarMensagem(*primeira, mensagens, "pediu para mostrar"));

    // This setting lifts the guard. The third start reads the same Tavrel.ini and fails on the TCP
    // port that the first still holds, so the first must keep running until then.
    inst.escrever(QStringLiteral("sig_gen.ini"), "[Options]\r\nMultipleInstance=true\r\n");
    auto terceira = inst.iniciar({});
    ASSERT_TRUE(terceira->waitForFinished(15000));
    EXPECT_EQ(terceira->exitCode(), 1); // it ran, and could not bind the first one's TCP port
    EXPECT_TRUE(terceira->readAllStandardError().contains(QStringLiteral("Não foi possível abrir a porta TCP").toUtf8()));

    primeira->terminate();
    ASSERT_TRUE(primeira->waitForFinished(15000));
    EXPECT_EQ(primeira->exitCode(), 0);
}

TEST_F(ServidorBinarioTest, TcpPortEqualToTheHttpPortEndsWithTheBindError)
{
    Instalacao inst;
    const quint16 http = freeLocalPort();
    inst.escrever(QStringLiteral("Tavrel.ini"), "[Servidor]\r\nPortaHttp=" + QByteArray::number(http) + "\r\n");
    // One number serves both listeners: for port 5300 the INI says PortaHttp=5300 and the command
    // line "-5300". The message must name the TCP port.
    auto servidor = inst.iniciar({QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-%1").arg(http)});
    ASSERT_TRUE(servidor->waitForFinished(15000));
    EXPECT_EQ(servidor->exitCode(), 1);
    EXPECT_TRUE(servidor->readAllStandardError().contains(QStringLiteral("Não foi possível abrir a porta TCP %1").arg(http).toUtf8()));
}

// Settings the server cannot use end the start with their own message, before the database is prepared.
TEST_F(ServidorBinarioTest, UnusableSettingsEndTheStartWithTheirMessage)
{
    Instalacao inst;
    inst.escrever(QStringLiteral("Tavrel.ini"), QStringLiteral("[Banco de Dados]\r\nCaminho=%1\r\n[Servidor]\r\nPortaTcp=abc\r\n")
                                                    .arg(inst.trabalho.filePath(QStringLiteral("dados/Tavrel.fdb")))
                                                    .toUtf8());
    // A valid port on the command line does not make up for the INI value: PortaTcp=abc is still
    // checked and ends the start.
    auto servidor = inst.iniciar({QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-%1").arg(freeLocalPort())});
    ASSERT_TRUE(servidor->waitForFinished(180000));
    EXPECT_EQ(servidor->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(servidor->exitCode(), 1);
    EXPECT_TRUE(servidor->readAllStandardError().contains(QStringLiteral("Porta inválida em [Servidor] PortaTcp: abc").toUtf8()));
}

TEST_F(ServidorBinarioTest, CloudServerWithCertificateServesOnlyOverTls)
{
    Instalacao inst;
    // The certificate and its key are written into the program's folder. The INI names them
    // without a path while the process works in another folder, so such names must be resolved
    // from the program's own.
    const TlsConfig par = makeTestCertificate(inst.programa.path(), QStringLiteral("servidor"));
    const quint16 tcp = freeLocalPort();
    const quint16 http = freeLocalPort();
    inst.escrever(QStringLiteral("Tavrel.ini"), "[Servidor]\r\nCertificado=servidor.pem\r\nChavePrivada=servidor.key\r\nPortaTcp="
                                                    + QByteArray::number(tcp) + "\r\nPortaHttp=" + QByteArray::number(http) + "\r\n");
    auto servidor = inst.iniciar({QStringLiteral("-multi")});
    QByteArray mensagens;
    ASSERT_TRUE(aguardarMensagem(*servidor, mensagens, "em execu")) << mensagens.constData();
    EXPECT_FALSE(mensagens.contains("sem certificado"));

    // A TLS client checks the host name against the certificate, so both clients connect to
    // "localhost" by name.
    RemoteConnection::Options opcoes = clientOptions(tcp, QStringLiteral("acme|maria|PRINCIPAL"), Senha, QStringLiteral("localhost"));
    opcoes.tls = true;
    opcoes.trustedCertificates = {par.certificate};
    RemoteConnection c;
    c.open(opcoes);
    EXPECT_EQ(c.sessionId(), 1);

    HttpTestClient rest(QStringLiteral("localhost"), http, true, {par.certificate});
    rest.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), Senha);
    EXPECT_EQ(rest.get("/nada").status, 404);

    // The same options without TLS must fail, as the port does not also take plain sessions. The
    // limit of 1000 ms keeps the case short if the listener just stays silent.
    opcoes.tls = false;
    opcoes.connectTimeoutMs = 1000;
    RemoteConnection emClaro;
    EXPECT_THROW(emClaro.open(opcoes), AppError);

    servidor->terminate();
    ASSERT_TRUE(servidor->waitForFinished(15000));
    EXPECT_EQ(servidor->exitCode(), 0);
}

} // namespace
