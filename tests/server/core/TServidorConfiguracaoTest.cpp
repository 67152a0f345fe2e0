/*
 * Exercises the server's login, session, transaction, directory and REST rules over real TCP and
 * HTTP connections, on Firebird and MySQL. The fixture creates an agency database with an active
 * user MARIA and an inactive JOSE, points an INI profile or a central directory at it, and runs
 * the container on its own thread. A session connects, names its database with ConectarBancoDados
 * and then logs in, in that order. Results are judged by the server's refusal text, which recusa
 * turns into a string, or by rows read through a connection apart from the server's.
 */
#include "tests/support/HttpTestClient.h"
#include "tests/support/PrivateMariaDb.h"
#include "tests/support/TestServer.h"
#include "tests/server/core/UsuarioTeste.h"

#include "common/Senhas.h"
#include "common/TextoCriptografar.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/packet/ProviderMessages.h"
#include "platform/data/SqlScript.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/client/TransportPassword.h"
#include "schema/AgencySchema.h"
#include "schema/CentralDirectorySchema.h"
#include "server/services/AreasServidor.h"
#include "server/core/ClienteAreaTokens.h"
#include "server/core/ConexaoCentral.h"
#include "server/core/ContaDiretorio.h"
#include "server/core/MetodosAntesLogin.h"
#include "server/core/SenhaHash.h"
#include "server/core/DestinoBanco.h"
#include "server/core/SessaoServidor.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/ReconexaoArquivo.h"
#include "server/shared/TConfiguracoes.h"
#include "server/shared/TLogin.h"
#include "server/shared/TransacaoServidor.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <QMutex>
#include <atomic>
#include <latch>
#include <thread>

namespace {

const QString Senha = QString::fromLatin1(TransportPassword::Default);
const QString SenhaMaria = QStringLiteral("segredo1");
// One text answers a wrong password, an unknown login, an inactive user and a spent re-login
// token, so the caller can't tell which it was. The comparison is exact, line break included.
const QString UsuarioInvalido = QStringLiteral("Usuário ou Senha inválidos!\r\nDigite novamente para continuar...");
// Short enough for tests: waits from the third failure on, a lock at the fifth, for two seconds.
const TentativasLogin::Limites LimitesLogin{2, std::chrono::milliseconds(200), std::chrono::milliseconds(400), 5,
                                            std::chrono::milliseconds(2000)};

// The directory row that points an account at a database.
QString definicoes(const QString &conta, const ConnectionSettings &banco)
{
    // Port 3307 on host db gives db:3307, while port 0 means that none was set and leaves the host
    // alone.
    const QString host = banco.port ? QStringLiteral("%1:%2").arg(banco.host).arg(banco.port) : banco.host;
    // The five values are replaced in one pass of arg, so a percent sign inside one of them isn't
    // taken for another place marker. The account fills %1 twice: as the value of conta and as the
    // key of its settings.
    return QStringLiteral(R"({"conta":"%1","vudizizozid":{"contas":{"%1":{"database_nome":"%2","database_host":"%3",)"
                          R"("database_usuario":"%4","database_senha":"%5"}}}})")
        .arg(conta, banco.database, host, banco.user, banco.password);
}

// A real server over TCP with the server classes, pointed at an agency database: a profile of the
// server's INI file (Firebird) or an account of a central directory (MySQL).
class TServidorConfiguracaoTest : public ::testing::TestWithParam<DatabaseKind> {
protected:
    // The steps build on one another: the database with its users, then the INI profile or
    // directory row that points at it, then the server, whose connection supplier relies on both.
    void SetUp() override
    {
        if (GetParam() == DatabaseKind::MySQL)
            TAVREL_REQUIRE_MYSQL();
        ensureApplication();
        agencia = std::make_unique<AgencyTestDatabase>(GetParam());
        banco = agencia->connect();
        // MARIA's password is stored in the old form, which her first login rewrites as a hash.
        // JOSE gets the same password and differs by inativo, so a refusal of his login comes from
        // that column.
        banco->execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, inativo) VALUES (:id, :login, :senha, :inativo)"),
                       {{QStringLiteral("id"), 1}, {QStringLiteral("login"), QStringLiteral("MARIA")},
                        {QStringLiteral("senha"), TextoCriptografar(SenhaMaria, true)}, {QStringLiteral("inativo"), QStringLiteral("Não")}});
        banco->execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, inativo) VALUES (2, 'JOSE', :senha, 'Sim')"),
                       {{QStringLiteral("senha"), TextoCriptografar(SenhaMaria, true)}});
        if (GetParam() == DatabaseKind::Firebird) {
            QFile ini(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            // The section without a number is profile 1, hence destino "1" below; a further
            // profile carries its number in the section name, as in "Banco de Dados2".
            ini.write(QStringLiteral("[Banco de Dados]\nCaminho=%1\n").arg(agencia->settings().database).toUtf8());
            ini.close();
            ArquivoIniPastaDefinir(pasta.path());
            destino = QStringLiteral("1");
        } else {
            prepararDiretorio();
            destino = QStringLiteral("acme");
        }
        thread.start();
        // The container is built on the thread that later stops and destroys it. LimitesLogin
        // replaces the default limits here so that waits and locks fit into a test's run.
        noServidor([this] {
            ConfiguracaoServidor c;
            c.senhaTransporte = Senha;
            c.login = LimitesLogin;
            container = std::make_unique<TscServerContainer>(c, pasta.path());
            registrarClassesServidor(container->registro());
            // Before ConectarBancoDados a session works on the agency's database, as a local
            // service's sessions do.
            conexoes = std::make_unique<SessaoConexoes>(container->sessoes(), container->logs(), [this](const Session &s) {
                // This destino is the session's own and hides the fixture's member of the same
                // name. While it is empty the agency's settings are used directly; otherwise
                // DestinoBanco works them out from it.
                const QString destino = SessaoServidor::Destino(s);
                return destino.isEmpty() ? agencia->settings() : DestinoBanco::Configuracao(destino);
            });
            // Both listeners take a free port from the system, so test processes can run side by
            // side; the tests read the numbers back with portaTcp() and portaHttp().
            container->iniciarTcp(QHostAddress::LocalHost, 0);
            container->iniciarHttp(QHostAddress::LocalHost, 0);
        });
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp ended early by a skip or a failed assertion, and then
        // container is still null. Quitting and waiting for a thread that wasn't started returns
        // at once.
        if (container)
            noServidor([this] {
                container->parar();
                // The connection supplier was built on the container's sessions and logs, so it is
                // released while they still exist.
                conexoes.reset();
                container.reset();
            });
        thread.quit();
        thread.wait();
        // The setting outlives this fixture, while the folder it names is deleted along with
        // pasta; the next test must not be left with that path.
        ArquivoIniPastaDefinir(QString());
        if (diretorio) {
            auto db = diretorio->connect();
            // Database users belong to the MySQL server and not to a database, so they would stay
            // behind when the test databases go. This needs the directory's server to be running.
            for (const QString &usuario : usuariosCriados)
                db->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(usuario));
        }
    }

    // Fills the directory with three contracts: acme and acme2 of product 38, and acmex of product
    // 49. The names share a prefix and acme2 has the lower id, so a loose match on acme could land
    // on the wrong database, and acmex shows whether the product is respected.
    void prepararDiretorio()
    {
        diretorio = std::make_unique<TestDatabase>(DatabaseKind::MySQL);
        auto db = diretorio->connect();
        SqlScript::run(*db, CentralDirectorySchema::script());
        outra = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        const auto inserir = [&](int id, const QString &conta, const ConnectionSettings &alvo, int produto) {
            db->execute(QStringLiteral("INSERT INTO venda_contratos (id, produto_id, definicoes) VALUES (:id, :produto, :d)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("produto"), produto}, {QStringLiteral("d"), definicoes(conta, alvo)}});
        };
        inserir(1, QStringLiteral("acme2"), usuarioProprio(*db, outra->settings()), 38);
        inserir(2, QStringLiteral("acme"), usuarioProprio(*db, agencia->settings()), 38);
        inserir(3, QStringLiteral("acmex"), usuarioProprio(*db, outra->settings()), 49);
        ConfiguracaoDiretorio c;
        c.conexao = diretorio->settings();
        c.produto = QStringLiteral("38");
        c.chaveRaiz = QStringLiteral("vudizizozid");
        // The directory is set for the process and not handed to the server: the tests call
        // ConexaoMySqlObterDados without passing it. It has to be in place before an account is
        // looked up.
        ConexaoCentralDefinir(c);
    }

    // Each account has a database user of its own with a password, as the directory requires.
    ConnectionSettings usuarioProprio(Connection &servidor, ConnectionSettings banco)
    {
        // MySQL user names hold at most 32 characters. The end of the database name is kept, so a
        // name of 40 characters loses its first 8, and databases must differ in their last 32 to
        // get different users.
        banco.user = banco.database.right(32);
        // The password depends on the name's length alone, so a second call for the same database
        // returns the one its user was created with: a name of 20 characters gives senha-20.
        banco.password = QStringLiteral("senha-%1").arg(banco.database.size());
        // The settings of outra pass here twice, for acme2 and for acmex. The second time the user
        // exists and CREATE USER would fail, so just the settings are returned.
        if (!usuariosCriados.contains(banco.user)) {
            // The bare percent sign is MySQL's wildcard for the host; arg replaces a percent sign
            // only when a digit follows it, so this one survives.
            servidor.execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(banco.user, banco.password));
            servidor.execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(banco.database, banco.user));
            usuariosCriados.append(banco.user);
        }
        return banco;
    }

    // Queues trabalho on the server thread, where receptor lives, and waits for it to end, so it
    // may capture local variables by reference. The thread's event loop must be running, and a
    // call from that thread would deadlock.
    void noServidor(const std::function<void()> &trabalho)
    {
        QMetaObject::invokeMethod(&receptor, trabalho, Qt::BlockingQueuedConnection);
    }

    // Opens a transport session and nothing more: the caller still has to name the database and
    // log in. The user name is the same on both databases, so on Firebird the account part doesn't
    // choose the database.
    std::unique_ptr<RemoteConnection> conectar()
    {
        auto c = std::make_unique<RemoteConnection>();
        c->open(clientOptions(container->portaTcp(), QStringLiteral("acme|MARIA|PRINCIPAL"), Senha));
        return c;
    }
    // MARIA's passwords of `quantas` sessions checked at once (`senha` of each), after `antes`; the
    // sessions connect first: on a busy machine their connections may take longer than the test's
    // short memory of failures.
    QStringList senhasAoMesmoTempo(int quantas, const std::function<QString(int)> &senha, const std::function<void()> &antes = {})
    {
        // The run has two gates. conectadas opens once the threads have connected and named their
        // database; antes then runs while no password has been sent; partida finally releases the
        // checks together.
        std::latch conectadas(quantas);
        std::latch partida(1);
        QStringList respostas;
        QMutex trava;
        std::vector<std::thread> tentativas;
        for (int i = 0; i < quantas; ++i)
            tentativas.emplace_back([&, i] {
                auto c = conectar();
                c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
                conectadas.count_down();
                partida.wait();
                const QString r = recusa([&] { TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), senha(i), 0); });
                // The lock is taken after the check has ended, so the checks overlap and just the
                // append is serialised. Answers arrive in finishing order, so callers count them
                // and don't match them to an index.
                QMutexLocker l(&trava);
                respostas << r;
            });
        conectadas.wait();
        if (antes)
            antes();
        partida.count_down();
        // The threads use the latches, the mutex and the list by reference, so they must end
        // before these go out of scope.
        for (std::thread &t : tentativas)
            t.join();
        return respostas;
    }
    // Does a whole desktop login as MARIA and keeps its answer in acesso, replacing that of an
    // earlier call. Keep the returned connection open while acesso.TokenRest is in use, because
    // that token ends with the desktop session.
    std::unique_ptr<RemoteConnection> logar()
    {
        auto c = conectar();
        c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        acesso = TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaMaria, 0);
        EXPECT_EQ(acesso.UsuarioId, 1);
        return c;
    }
    // Turns the outcome of a call into text, so that one comparison covers success and refusal:
    // the server's message, or "(aceita)" when the call returns. Exceptions other than RemoteError
    // pass through to the caller.
    static QString recusa(const std::function<void()> &chamada)
    {
        try {
            chamada();
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return QStringLiteral("(aceita)");
    }
    // Reads through the test's own connection, so it counts what the server has committed and not
    // what a session still holds open. The query must return a row with the number in its first
    // column.
    qint64 contar(const QString &sql)
    {
        Reader r = banco->query(sql);
        r.next();
        return r.value(0).toLongLong();
    }

    // Holds the test's INI file, the server's security log and the re-login file.
    QTemporaryDir pasta;
    std::unique_ptr<AgencyTestDatabase> agencia;
    // The database behind both acme2 and acmex. It is null on Firebird, as diretorio is.
    std::unique_ptr<AgencyTestDatabase> outra;
    std::unique_ptr<TestDatabase> diretorio;
    // Names of the database users made by usuarioProprio, both to avoid creating one twice and to
    // drop them in TearDown.
    QStringList usuariosCriados;
    std::unique_ptr<Connection> banco;
    // What ConectarBancoDados receives: the number of an INI profile on Firebird, the name of an
    // account on MySQL.
    QString destino;
    TLogin::Acesso acesso; // of the latest logar()
    QThread thread;
    // Target of the calls that noServidor queues; it has no other role.
    QObject receptor;
    std::unique_ptr<TscServerContainer> container;
    std::unique_ptr<SessaoConexoes> conexoes;

public:
    // The object is moved while the thread hasn't started yet, which Qt allows; calls queued to it
    // are handled once the event loop runs.
    TServidorConfiguracaoTest() { receptor.moveToThread(&thread); }
};

// The session here has named its database but hasn't logged in, and these calls must work in that
// state because the login screen comes before there is a user.
TEST_P(TServidorConfiguracaoTest, TheLoginPathAnswersBeforeLogin)
{
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    EXPECT_TRUE(c->callWith(QStringLiteral("TServidorUtils.ServidorConectado")).at(0).toBool());
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorUtils.ServidorBancoDados")).at(0).toString(), databaseKindName(GetParam()));
    // The real time can't be predicted, so first just the form of the answer is checked: day
    // before month, and seconds included.
    EXPECT_TRUE(QDateTime::fromString(c->callWith(QStringLiteral("TServidorUtils.ServidorHora")).at(0).toString(),
                                      QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                    .isValid());
    {
        // The server runs in this same process, so a clock pinned by the test is the one its
        // thread reads. 5 January comes back as 05/01, which also settles the order of day and
        // month.
        FixedClock relogio(QDateTime(QDate(2026, 1, 5), QTime(9, 15, 30)));
        EXPECT_EQ(c->callWith(QStringLiteral("TServidorUtils.ServidorHora")).at(0).toString(), "05/01/2026 09:15:30")
            << "the server's clock, so that a calendar made up for a run reaches the desktop";
    }
    // The server's name for the session must equal the one the client holds, since other checks
    // compare stored rows with it.
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorUtils.SessaoId"), QStringLiteral("acme")).at(0).toString(), c->sessionName());
    // Before login the server tells where the profile's database is but leaves the password empty.
    if (GetParam() == DatabaseKind::Firebird) {
        const auto p = TConexaoParametros::LerJson(
            c->callWith(QStringLiteral("TServidorConfiguracao.ParametrosFirebird"), QStringLiteral("1")).at(0).toString());
        EXPECT_EQ(p.DataBase, agencia->settings().database);
        EXPECT_TRUE(p.Password.isEmpty());
    }
}

TEST_P(TServidorConfiguracaoTest, AnEmbeddedProfileWhoseFileIsMissingGetsANewDatabase)
{
    if (GetParam() != DatabaseKind::Firebird)
        GTEST_SKIP() << "only a local profile's embedded database is created by the server";
    const QString novo = QDir(pasta.path()).filePath(QStringLiteral("nova/agencia.fdb"));
    // Only the folder is made, so the file itself is what the server has to create.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(novo).path()));
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
    // Append keeps the section of profile 1 that SetUp wrote; the new one becomes profile 2.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[Banco de Dados2]\nCaminho=%1\n").arg(novo).toUtf8());
    ini.close();
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(novo));
    // An empty database file wouldn't pass here: it has to carry the schema at its current
    // version, which is read through the session that caused its creation.
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorUtils.BancoDadosVersao")).at(0).toString(), AgencySchema::versionText());
    // The new database has the first user of the first-access hint, who must change its password.
    const TLogin::Acesso acessoPrimeiro = TLogin::VerificarSenha(*c, QStringLiteral("TORVANELL"), QStringLiteral("1234"), 0);
    EXPECT_TRUE(acessoPrimeiro.SenhaTrocaObrigatoria);
}

// The database is named first, so the refusals can't come from a missing connection; the login is
// the one step left out.
TEST_P(TServidorConfiguracaoTest, MethodsOutsideTheLoginPathRefuseBeforeLogin)
{
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    const QString exigeLogin = QStringLiteral("É necessário entrar no sistema antes desta operação.");
    const QString texto = QStringLiteral("SELECT 1 FROM parametrizacaos");
    // The methods get arguments of the number and kind they take, so the answer is about the login
    // and not about a malformed call.
    const std::pair<const char *, QCborArray> chamadas[] = {
        {"TTransacao.Iniciar", {}},
        {"TTransacao.Finalizar", {}},
        {"TTransacao.Cancelar", {}},
        {"TServidorUtils.ObterId", {QStringLiteral("outros")}},
        {"TServidorUtils.ExecutarQuery", {texto}},
        {"TServidorUtils.ScriptExecutar", {texto}},
        {"TServidorUtils.ServidorParametros", {}},
        {"TServidorConfiguracao.UsuarioLogar", {1}},
        {"TServidorConfiguracao.AlterarStatusDemaisUsuarios", {1}},
        {"TServidorConfiguracao.UsuarioComputadorLogado", {1, 1, QStringLiteral("{}")}},
        {"TServidorConfiguracao.SenhaValidar", {SenhaMaria}},
        {"TServidorConfiguracao.SenhaAlterar", {SenhaMaria, QStringLiteral("outra")}},
        {"TServidorConfiguracao.CriptografarTexto", {texto}},
    };
    for (const auto &[metodo, entradas] : chamadas) {
        // The rule is checked twice, as the predicate states it and as the running server applies
        // it, so the two can't drift apart unnoticed.
        EXPECT_FALSE(MetodoAntesLoginPermitido(QString::fromLatin1(metodo))) << metodo;
        EXPECT_EQ(recusa([&] { c->call(QString::fromLatin1(metodo), entradas); }), exigeLogin) << metodo;
    }
    // The login method itself has to be open, or no session could get past this stage.
    EXPECT_TRUE(MetodoAntesLoginPermitido(QStringLiteral("TServidorConfiguracao.UsuarioAutenticar")));
}

TEST_P(TServidorConfiguracaoTest, PasswordChangeNeedsTheCurrentOneAndStoresAHash)
{
    auto c = logar();
    EXPECT_FALSE(c->callWith(QStringLiteral("TServidorConfiguracao.SenhaValidar"), QStringLiteral("errada")).at(0).toBool());
    // The new password would be acceptable, so this refusal is about the current one alone.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.SenhaAlterar"), QStringLiteral("errada"), QStringLiteral("nova-senha9")); }),
              QStringLiteral("A senha atual não é válida!\r\nPor favor, verifique para continuar..."));
    // The three fail for different reasons: curta1 mixes letters and digits but has 6 characters,
    // semnumeros has 10 letters and no digit, and 12345678 has 8 digits and no letter. The
    // accepted nova-senha9 has 11 characters of both kinds.
    for (const QString &fraca : {QStringLiteral("curta1"), QStringLiteral("semnumeros"), QStringLiteral("12345678")})
        EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.SenhaAlterar"), SenhaMaria, fraca); }),
                  SenhaFracaMensagem())
            << fraca.toStdString();
    c->callWith(QStringLiteral("TServidorConfiguracao.SenhaAlterar"), SenhaMaria, QStringLiteral("nova-senha9"));
    // The row is read directly, so what is checked is the stored value and not the server's
    // opinion of it.
    Reader linha = banco->query(QStringLiteral("SELECT senha FROM usuarios WHERE id = 1"));
    ASSERT_TRUE(linha.next());
    EXPECT_TRUE(SenhaHash::Confere(QStringLiteral("nova-senha9"), linha.value(0).toString()));
    // The same session must now validate against the new password, not against what it knew at its
    // login.
    EXPECT_TRUE(c->callWith(QStringLiteral("TServidorConfiguracao.SenhaValidar"), QStringLiteral("nova-senha9")).at(0).toBool());
}

TEST_P(TServidorConfiguracaoTest, ComputerNumberGoesIntoTheUsersOwnSettingsAndNothingElseChanges)
{
    // The apostrophe in the theme's name shows whether the settings come through the later
    // rewriting with their quotes intact.
    banco->execute(QStringLiteral("UPDATE usuarios SET configuracoes = :c WHERE id = 1"),
                   {{QStringLiteral("c"), QStringLiteral(R"({"Aplicacao":{"Windows":{"Tema":{"Nome":"x'y"}}}})")}});
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    // A computer number other than 0 makes the login issue a re-login token, which is written into
    // these settings. That gives the stored row something that the client's older copy lacks.
    ASSERT_FALSE(TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaMaria, 4711).TokenReconexao.isEmpty());
    // The client's copy of the settings was read before its login: no re-login token, an old theme.
    const QString json = QStringLiteral(R"({"Aplicacao":{"Windows":{"LoginAutomatico":{"NumeroIdentificacao":"0"},"Tema":{"Nome":"velho"}}}})");
    // The call carries computer 4712, user 1 and the client's stale copy, with number 0 and theme
    // velho. Storing that copy whole would lose the token and bring back the old theme; the row
    // must take the 4712 alone.
    c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioComputadorLogado"), qint32(4712), qint32(1), json);
    Reader linha = banco->query(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = 1"));
    ASSERT_TRUE(linha.next());
    const Json::Value salvo = Json::parseObject(linha.value(0).toString());
    const Json::Value &windows = salvo.at("Aplicacao").at("Windows");
    EXPECT_EQ(windows.at("LoginAutomatico").value("NumeroIdentificacao", std::string()), "4712");
    EXPECT_TRUE(windows.at("LoginAutomatico").contains("Token")) << "the re-login token of the same login stays";
    EXPECT_EQ(windows.at("Tema").value("Nome", std::string()), "x'y") << "only its own key changes";
    // The second argument is now user 2, while the session belongs to user 1.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioComputadorLogado"), qint32(1), qint32(2), json); }),
              QStringLiteral("Esta sessão não pode agir por outro usuário."));
}

// An authorisation prompt checks another user's password and leaves the session's user alone; three
// wrong passwords in a row end the prompts of that session.
TEST_P(TServidorConfiguracaoTest, AuthorisationChecksAnotherUserWithoutChangingTheSessionsUser)
{
    UsuarioTesteCriar(*banco, 3, QStringLiteral("ANA"), QStringLiteral("chefe-123"));
    banco->execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 3"));
    UsuarioTesteCriar(*banco, 4, QStringLiteral("RUI"), QStringLiteral("rui-12345"));
    // The answer has two parts: whether the user holds the right asked for, and that user's id. A
    // right password without the right gives false with the id, whereas a wrong password is an
    // error.
    const auto autorizar = [](RemoteConnection &c, const QString &login, const QString &senha) {
        const QCborArray r = c.callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), login, senha,
                                        QStringLiteral("Administrador"));
        return std::pair<bool, qint64>(r.at(0).toBool(), r.at(1).toInteger());
    };
    {
        // The administrator's login and password are correct here, but an authorisation doesn't
        // replace the session's own login.
        auto antes = conectar();
        antes->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        EXPECT_EQ(recusa([&] { autorizar(*antes, QStringLiteral("ANA"), QStringLiteral("chefe-123")); }),
                  QStringLiteral("É necessário entrar no sistema antes desta operação."));
    }
    auto c = logar();
    EXPECT_EQ(autorizar(*c, QStringLiteral("ANA"), QStringLiteral("chefe-123")), std::make_pair(true, qint64(3)));
    // RUI is found and his password is right, but he is no administrator: hence false with his id,
    // 4.
    EXPECT_EQ(autorizar(*c, QStringLiteral("RUI"), QStringLiteral("rui-12345")), std::make_pair(false, qint64(4)));
    // Still MARIA's session: it acts for user 1 and not for the one who authorised.
    c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1));
    // ANA has just authorised something, and the session still can't act as user 3.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(3)); }),
              QStringLiteral("Esta sessão não pode agir por outro usuário."));

    const QString excedido = QStringLiteral("Usuário ou Senha inválidos!\r\nExcedido o número máximo (três) de tentativas.");
    // Unknown and inactive logins are not counted; a right password starts the count again.
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("ANA"), QStringLiteral("x")); }), UsuarioInvalido);
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("ANA"), QStringLiteral("y")); }), UsuarioInvalido);
    // Clears the two failures above. The count then runs: ANA's x is one, JOSE and NINGUEM add
    // nothing, RUI's y is two and ANA's z is three, which brings the other text. So the count
    // belongs to the session and not to the login tried.
    autorizar(*c, QStringLiteral("ANA"), QStringLiteral("chefe-123"));
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("ANA"), QStringLiteral("x")); }), UsuarioInvalido);
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("JOSE"), SenhaMaria); }), UsuarioInvalido);
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("NINGUEM"), QStringLiteral("x")); }), UsuarioInvalido);
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("RUI"), QStringLiteral("y")); }), UsuarioInvalido);
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("ANA"), QStringLiteral("z")); }), excedido);
    // Once the count is spent, a right password is refused too.
    EXPECT_EQ(recusa([&] { autorizar(*c, QStringLiteral("ANA"), QStringLiteral("chefe-123")); }), excedido);
    // The session's own work goes on.
    EXPECT_GT(ProximoIdServidorObter(*c, QStringLiteral("outros")), 0);
}

TEST_P(TServidorConfiguracaoTest, LoginChecksThePasswordAndRewritesTheOldFormAsAHash)
{
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    // All attempts use one session, so its limit of three failures applies to the whole test.
    const auto autenticar = [&](const QString &login, const QString &senha) {
        return recusa([&] { TLogin::VerificarSenha(*c, login, senha, 0); });
    };
    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), QStringLiteral("errada")), UsuarioInvalido);
    EXPECT_EQ(autenticar(QStringLiteral("maria"), SenhaMaria), UsuarioInvalido); // the login is exact
    EXPECT_EQ(autenticar(QStringLiteral("JOSE"), SenhaMaria), UsuarioInvalido);  // inactive
    EXPECT_EQ(autenticar(QStringLiteral("NINGUEM"), SenhaMaria), UsuarioInvalido);
    // Of the five refusals just two name MARIA herself, and unknown or inactive logins aren't
    // counted. That stays below the session's limit of three, so the right password on the next
    // lines is still checked.
    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), QString()), UsuarioInvalido);

    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), SenhaMaria), QStringLiteral("(aceita)"));
    Reader linha = banco->query(QStringLiteral("SELECT senha FROM usuarios WHERE id = 1"));
    ASSERT_TRUE(linha.next());
    const QString armazenada = linha.value(0).toString();
    // The first successful login has replaced the old form in the row.
    EXPECT_TRUE(SenhaHash::EhHash(armazenada));
    EXPECT_TRUE(SenhaHash::Confere(SenhaMaria, armazenada));

    // The next login goes through the hash; the old form no longer opens it.
    logar();
    // The row gets the known hash back, and the old stored text is then offered as if it were the
    // password. It must fail, or whoever had read an old row could log in with its content.
    banco->execute(QStringLiteral("UPDATE usuarios SET senha = :s WHERE id = 1"), {{QStringLiteral("s"), armazenada}});
    // This is a connection and hides the fixture's database of the same name.
    auto outra = conectar();
    outra->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    EXPECT_EQ(recusa([&] { TLogin::VerificarSenha(*outra, QStringLiteral("MARIA"), TextoCriptografar(SenhaMaria, true), 0); }),
              UsuarioInvalido);
}

TEST_P(TServidorConfiguracaoTest, TransactionsCommitOnceAndCancelLeavesNothing)
{
    auto c = logar();
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM usuario_logados");
    // UsuarioLogar inserts a row into usuario_logados, which makes it a convenient write to count.
    const auto logarPresenca = [&] { c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1)); };

    // Inner wrapper inside an outer one, then a failure in the outer: nothing written.
    EXPECT_THROW(TransacaoServidorExecutar(*c, [&] {
                     // The inner wrapper must not commit on its own: its row has to disappear when
                     // the outer one fails afterwards.
                     TransacaoServidorExecutar(*c, logarPresenca);
                     EXPECT_GT(ProximoIdServidorObter(*c, QStringLiteral("outros")), 0);
                     // The failure comes after the writes, so there is something to undo. It
                     // reaches the caller as SilentAbort, the exception the wrapper throws in
                     // place of the AppError.
                     throw AppError(QStringLiteral("falha depois de gravar"));
                 }),
                 SilentAbort);
    EXPECT_EQ(contar(contagem), 0);

    // Iniciar twice keeps one transaction; Finalizar commits it once; Cancelar without one is harmless.
    c->callWith(QStringLiteral("TTransacao.Iniciar"));
    c->callWith(QStringLiteral("TTransacao.Iniciar"));
    logarPresenca();
    c->callWith(QStringLiteral("TTransacao.Finalizar"));
    // The transaction has already ended, so this must not take back the row that Finalizar
    // committed.
    c->callWith(QStringLiteral("TTransacao.Cancelar"));
    EXPECT_EQ(contar(contagem), 1);

    // One row from the inner wrapper and one from the outer join the earlier one: 1 + 2 = 3.
    TransacaoServidorExecutar(*c, [&] { TransacaoServidorExecutar(*c, logarPresenca); logarPresenca(); });
    EXPECT_EQ(contar(contagem), 3);
    // The day's queue order repeats the highest of the day.
    EXPECT_EQ(contar(QStringLiteral("SELECT MAX(fila_ordem) FROM usuario_logados")), 1);
}

// Connecting again to the session's own database keeps its connection only while it holds nothing
// open: a transaction left open is rolled back as the connection it ran on is replaced.
TEST_P(TServidorConfiguracaoTest, ConnectingAgainRollsBackWhatTheSessionHeldOpen)
{
    auto c = logar();
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM usuario_logados");
    c->callWith(QStringLiteral("TTransacao.Iniciar"));
    c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1));
    // The presence row is written but not committed at this point, so the reconnection decides its
    // fate.
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    // The transaction is gone by now, and whether Finalizar then complains doesn't matter here;
    // the count below is the test.
    try {
        c->callWith(QStringLiteral("TTransacao.Finalizar"));
    } catch (const AppError &) {
    }
    EXPECT_EQ(contar(contagem), 0);

    // With nothing open, naming the same database again leaves the session logged in and usable,
    // and a write outside a transaction is committed at once.
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1));
    EXPECT_EQ(contar(contagem), 1);
}

TEST_P(TServidorConfiguracaoTest, ProviderChangesJoinTheSessionsTransaction)
{
    // An administrator: her rights rows, made at the connection, grant the register used here.
    banco->execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    auto c = logar();
    // Inserts a row the way a desktop does: Open supplies the provider's fields, a record is built
    // over them, and Apply sends it.
    const auto gravarOutro = [&] {
        Delta delta;
        delta.fields = OpenAnswer::fromCbor(c->providerRequest(QStringLiteral("TDMC"), QStringLiteral("dspOutros"), ProviderOp::Open,
                                                               OpenRequest{{}, {}, 0, {}}.toCbor()))
                           .packet.fields;
        // The record's lists run parallel to the delta's fields. The flags all start as unchanged,
        // so a field is sent with a value only where the flag is cleared as well, here for id and
        // nomerazao.
        DeltaRecord r{DeltaKind::Insert, QVariantList(delta.fields.size()), QVariantList(delta.fields.size()),
                      QList<bool>(delta.fields.size(), true)};
        // The id is drawn through the same session, inside the transaction that the wrapper has
        // opened.
        r.newValues[delta.fieldIndex(QStringLiteral("id"))] = ProximoIdServidorObter(*c, QStringLiteral("outros"));
        r.unchanged[delta.fieldIndex(QStringLiteral("id"))] = false;
        r.newValues[delta.fieldIndex(QStringLiteral("nomerazao"))] = QStringLiteral("Outro");
        r.unchanged[delta.fieldIndex(QStringLiteral("nomerazao"))] = false;
        delta.records.append(r);
        const ApplyAnswer resposta = ApplyAnswer::fromCbor(c->providerRequest(
            QStringLiteral("TDMC"), QStringLiteral("dspOutros"), ProviderOp::Apply, ApplyRequest{delta, 0}.toCbor()));
        // In a lambda ASSERT_TRUE leaves just the lambda, so the counts below run all the same.
        // The message is read only on failure, when the list isn't empty.
        ASSERT_TRUE(resposta.errors.isEmpty()) << resposta.errors.first().message.toStdString();
    };
    // Apply has succeeded before the exception, so an empty table shows that the provider wrote
    // inside the session's transaction and didn't commit by itself.
    EXPECT_THROW(TransacaoServidorExecutar(*c, [&] {
                     gravarOutro();
                     throw AppError(QStringLiteral("desistiu"));
                 }),
                 SilentAbort);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM outros")), 0);
    TransacaoServidorExecutar(*c, gravarOutro);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM outros")), 1);
}

TEST_P(TServidorConfiguracaoTest, IdsComeOnlyForTableIdentifiers)
{
    auto c = logar();
    const qint64 primeiro = ProximoIdServidorObter(*c, QStringLiteral("outros"));
    // Two draws in a row are consecutive, such as 7 and 8, because nobody else draws for this
    // table during the test.
    EXPECT_EQ(ProximoIdServidorObter(*c, QStringLiteral("outros")), primeiro + 1);
    // None of the names is an identifier. Just the beginning of the message is compared.
    for (const QString &nome : {QStringLiteral("outros; DROP TABLE usuarios"), QStringLiteral("x')--"), QString()})
        EXPECT_TRUE(recusa([&] { ProximoIdServidorObter(*c, nome); }).startsWith(QStringLiteral("Nome de tabela inválido")));
}

TEST_P(TServidorConfiguracaoTest, ALoggedInSessionActsOnlyForItsUserAndDatabase)
{
    auto c = logar();
    const QString outroUsuario = QStringLiteral("Esta sessão não pode agir por outro usuário.");
    // User 2 exists, so the refusal is about the session's owner and not about an unknown id.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(2)); }), outroUsuario);
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.AlterarStatusDemaisUsuarios"), qint32(2)); }),
              outroUsuario);
    // JOSE is inactive, yet the answer isn't the usual text for a failed login: that the session
    // already has a user is settled before his credentials count.
    EXPECT_EQ(recusa([&] { TLogin::VerificarSenha(*c, QStringLiteral("JOSE"), SenhaMaria, 0); }),
              QStringLiteral("Esta sessão já entrou no sistema com outro usuário."));
    // acme2 is a valid account, while profile 2 has no section in the INI file; in both cases the
    // refusal is about changing the account after login.
    const QString outroDestino = GetParam() == DatabaseKind::Firebird ? QStringLiteral("2") : QStringLiteral("acme2");
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), outroDestino); }),
              QStringLiteral("A conta desta sessão não pode ser trocada depois do login."));
    // Naming the same destination again changes nothing and is accepted, which lets a client
    // repeat the call.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino); }),
              QStringLiteral("(aceita)"));
}

// Runs the fixture's tests once for each database and ends their names with its kind. Tests added
// to this suite further down are covered too, since the order in the source doesn't matter to
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(Bancos, TServidorConfiguracaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         [](const auto &info) { return databaseKindName(info.param).toStdString(); });

// Cloud accounts and customer-area tokens, against a central directory on MariaDB.
using ContaDiretorioTest = TServidorConfiguracaoTest;

TEST_P(ContaDiretorioTest, OnlyTheExactAccountOfTheProductMatches)
{
    // The two accounts differ by one character at the end and must lead to different databases.
    EXPECT_EQ(ConexaoMySqlObterDados(QStringLiteral("acme")).DataBase, agencia->settings().database);
    EXPECT_EQ(ConexaoMySqlObterDados(QStringLiteral("acme2")).DataBase, outra->settings().database);
    const QString erro = QStringLiteral("Ocorreu um erro ao obter os dados da sua conta.\rVerifique para continuar...");
    // They fail for different reasons: acm_ and acm% would match as LIKE patterns, acmex belongs
    // to product 49, ac is a mere prefix, and the last one tries to leave the quoted text. The
    // answer is the same for them all.
    for (const QString &conta : {QStringLiteral("acm_"), QStringLiteral("acm%"), QStringLiteral("acmex"), QStringLiteral("ac"),
                                 QStringLiteral("acme\" OR 1=1 -- ")}) {
        try {
            ConexaoMySqlObterDados(conta);
            ADD_FAILURE() << conta.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), erro) << conta.toStdString();
        }
    }
    // The underscore, the percent sign and the backslash each get a backslash in front, so they
    // match just themselves. The outer percent signs stay wildcards, and the closing quote is what
    // keeps acme from matching acme2.
    EXPECT_EQ(ContaPadraoLike(QStringLiteral("a_b%c\\")), QStringLiteral("%\"conta\":\"a\\_b\\%c\\\\\"%"));
}

TEST_P(ContaDiretorioTest, CustomerAreaTokensLastADay)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // At 23 and 25 hours the first two rows lie on either side of the 24-hour limit. The third is
    // young enough but names no person.
    banco->execute(QStringLiteral("INSERT INTO cliente_area_acessos (id, datahora, sessao, inquilinocomprador_id) VALUES "
                                  "(1, :d, 'recente', 4), (2, :v, 'vencido', 4), (3, :d, 'sem-pessoa', NULL)"),
                   {{QStringLiteral("d"), agora.addSecs(-23 * 3600)}, {QStringLiteral("v"), agora.addSecs(-25 * 3600)}});
    ClienteAreaTokens tokens;
    EXPECT_TRUE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("recente")));
    EXPECT_EQ(tokens.ClienteAreaAcessoObter(QStringLiteral("acme"), QStringLiteral("recente"))->Pessoa.InquilinoCompradorId, 4);
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("sem-pessoa"))) << "a token names its person";
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("vencido")));
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("outro")));
    // The token is a row of acme's own database, so it means nothing under another account. An
    // account that doesn't exist gives false as well, not an exception.
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme2"), QStringLiteral("recente")));
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("desconhecida"), QStringLiteral("recente")));
}

TEST_P(ContaDiretorioTest, AVerifiedCustomerTokenIsRememberedForAWhileWithoutTheDatabases)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // quase is 24 hours less 3 seconds old, so it has about three seconds left to live.
    banco->execute(QStringLiteral("INSERT INTO cliente_area_acessos (id, datahora, sessao, proprietario_id) VALUES (1, :d, 'recente', 2), "
                                  "(2, :q, 'quase', 2)"),
                   {{QStringLiteral("d"), agora.addSecs(-3600)}, {QStringLiteral("q"), agora.addSecs(-24 * 3600 + 3)}});
    // Accepted tokens are remembered for five seconds here.
    ClienteAreaTokens tokens(std::chrono::milliseconds(5000));
    EXPECT_TRUE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("recente")));
    EXPECT_TRUE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("quase")));
    // Neither the account's database nor the directory is asked again meanwhile.
    banco->execute(QStringLiteral("DELETE FROM cliente_area_acessos"));
    // Contract 2 is acme's, so from here on neither the token's row nor the way to its database
    // can be found.
    diretorio->connect()->execute(QStringLiteral("DELETE FROM venda_contratos WHERE id = 2"));
    EXPECT_TRUE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("recente")));
    // outro was not verified earlier, so the memory has nothing for it and it is refused.
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("outro")));
    // 3.3 seconds outlast the 3 that quase had left but not the 5 of the memory, so quase falls
    // and recente stays. The further 2 seconds make 5.3, and recente is looked up again, in vain.
    QThread::msleep(3300);
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("quase"))) << "never past its 24 hours";
    EXPECT_TRUE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("recente")));
    QThread::msleep(2000);
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("recente"))) << "then checked again";
}

// A stream of made-up tokens costs no database: an unknown token is refused again for a while
// without asking the account's database.
TEST_P(ContaDiretorioTest, AnUnknownTokenIsRefusedAgainForAWhileWithoutTheDatabase)
{
    // Accepted tokens are kept for no time at all, refused ones for 1.5 seconds, so what is seen
    // here is the memory of refusals alone.
    ClienteAreaTokens tokens(std::chrono::milliseconds(0), std::chrono::milliseconds(1500));
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("emitido-depois")));
    banco->execute(QStringLiteral("INSERT INTO cliente_area_acessos (id, datahora, sessao, inquilinocomprador_id) VALUES (1, :d, "
                                  "'emitido-depois', 4)"),
                   {{QStringLiteral("d"), QDateTime::currentDateTime()}});
    EXPECT_FALSE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("emitido-depois"))) << "not asked again";
    // An account without a contract gives an empty optional instead of an exception.
    EXPECT_FALSE(tokens.ContaBanco(QStringLiteral("desconhecida")).has_value());
    // 1.6 seconds pass the 1.5 of the refusal's memory, so the row inserted meanwhile is now
    // found.
    QThread::msleep(1600);
    EXPECT_TRUE(tokens.ClienteAreaSessaoValida(QStringLiteral("acme"), QStringLiteral("emitido-depois")));
    EXPECT_TRUE(tokens.ContaBanco(QStringLiteral("acme")).has_value());
}

TEST_P(ContaDiretorioTest, ParametersNameTheDatabaseButNoCredentials)
{
    auto c = conectar();
    // Before login an account known or not gets the same answer: none.
    for (const QString &conta : {QStringLiteral("acme"), QStringLiteral("desconhecida")})
        EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.ParametrosMySQL"), conta); }),
                  QStringLiteral("É necessário entrar no sistema antes desta operação."))
            << conta.toStdString();
    // The session without a login is replaced by one that is logged in to acme.
    c = logar();
    const auto p = TConexaoParametros::LerJson(
        c->callWith(QStringLiteral("TServidorConfiguracao.ParametrosMySQL"), QStringLiteral("acme")).at(0).toString());
    EXPECT_EQ(p.DataBase, agencia->settings().database);
    // The directory does hold a user and a password for acme, put there by usuarioProprio, so
    // empty values mean that the server left them out.
    EXPECT_TRUE(p.User_Name.isEmpty());
    EXPECT_TRUE(p.Password.isEmpty());
    // acme2 exists, but a session may ask just about its own account.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.ParametrosMySQL"), QStringLiteral("acme2")); }),
              QStringLiteral("A conta desta sessão não pode ser trocada depois do login."));
}

TEST_P(ContaDiretorioTest, ReleasesAreJudgedByTheNewestOfTheProduct)
{
    auto db = diretorio->connect();
    // The client's version goes in as a JSON string, the accepted ones as a ready-made array
    // without quotes. url1 carries the row's id, so an answer tells which release it came from.
    const auto publicar = [&](int id, int produto, const QString &cliente, const QString &servidores) {
        db->execute(QStringLiteral("INSERT INTO _atualizacaos (id, produto_id, versao, url1, url2, sha256) "
                                   "VALUES (:id, :p, :v, :u1, 'u2', 'ab12')"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("p"), produto},
                     {QStringLiteral("v"), QStringLiteral(R"({"Aplicacao":{"Windows":{"Versao":{"Cliente":"%1","Servidor":%2}}}})")
                                               .arg(cliente, servidores)},
                     {QStringLiteral("u1"), QStringLiteral("u1-%1").arg(id)}});
    };
    // Row 9 is written before row 5, so the newest is a matter of the id and not of the order of
    // insertion. Row 12 has a higher id but belongs to another product.
    publicar(9, 38, QStringLiteral("2.0"), QStringLiteral(R"(["2.0","1.9"])"));
    publicar(5, 38, QStringLiteral("1.0"), QStringLiteral(R"(["1.0"])"));
    publicar(12, 49, QStringLiteral("3.0"), QStringLiteral(R"(["3.0"])"));
    auto c = conectar();
    const auto compativel = [&](const QString &v) {
        return c->callWith(QStringLiteral("TServidorConfiguracao.ServidorClienteCompativel"), v).at(0).toBool();
    };
    // 1.9 is in row 9's list. 1.0 is listed only in the older row 5, and 3.0 only under product
    // 49, so both are refused.
    EXPECT_TRUE(compativel(QStringLiteral("1.9")));
    EXPECT_FALSE(compativel(QStringLiteral("1.0")));
    EXPECT_FALSE(compativel(QStringLiteral("3.0")));
    const auto atualizacao = [&](const QString &v) {
        return c->callWith(QStringLiteral("TServidorConfiguracao.VerificarAtualizacao"), v).at(0).toString();
    };
    // 2.0 is answered with row 9's addresses. 1.0 was published too, in row 5, but the older
    // release isn't consulted and the answer is empty.
    EXPECT_EQ(atualizacao(QStringLiteral("2.0")), QStringLiteral(R"({"URL1":"u1-9","URL2":"u2","SHA256":"ab12"})"));
    EXPECT_EQ(atualizacao(QStringLiteral("1.0")), QString());
}

// The alias gives these tests a suite name of their own, so they run on MySQL alone although the
// fixture is the same.
INSTANTIATE_TEST_SUITE_P(Nuvem, ContaDiretorioTest, ::testing::Values(DatabaseKind::MySQL),
                         [](const auto &info) { return databaseKindName(info.param).toStdString(); });

// The database server restarted under logged-in sessions, on a MariaDB of the test's own, so that
// the tests running meanwhile keep theirs.
class ReinicioBancoTest : public TServidorConfiguracaoTest {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        // The private server has to be up before the base SetUp, which creates the agency
        // databases and the directory.
        privado = std::make_unique<PrivateMariaDb>();
        TServidorConfiguracaoTest::SetUp();
    }
    void TearDown() override
    {
        // The base TearDown still connects to the directory to drop the database users, so it must
        // run before the private server goes.
        TServidorConfiguracaoTest::TearDown();
        banco.reset(); // the databases on the private server go before it
        agencia.reset();
        outra.reset();
        diretorio.reset();
        privado.reset();
    }
    // Returns with the server running again on the same data; the connections that were open on it
    // are cut.
    void reiniciar()
    {
        privado->stop();
        privado->start();
    }

    std::unique_ptr<PrivateMariaDb> privado;
};

TEST_P(ReinicioBancoTest, SessionsOutliveARestartAndATransactionCutShortFailsClearly)
{
    // Two logged-in sessions face the restart, this one over TCP and the poller over HTTP, so that
    // both ways of calling are seen to recover.
    auto c = logar();
    HttpTestClient poller(QStringLiteral("127.0.0.1"), container->portaHttp());
    poller.setBasicAuth(QStringLiteral("acme|MARIA|PRINCIPAL"), acesso.TokenRest);
    const auto sessao = poller.get("/datasnap/rest/TServidorUtils/SessaoId/acme");
    ASSERT_EQ(sessao.status, 200) << sessao.body.constData();
    poller.setSession(sessao.header("Pragma").mid(10));
    ASSERT_EQ(poller.get("/datasnap/rest/TServidorUtils/ObterId/outros").status, 200);
    const auto obterId = [&] { return c->callWith(QStringLiteral("TServidorUtils.ObterId"), QStringLiteral("outros")).at(0).toInteger(); };
    // The number drawn before the restart is the yardstick: a greater one afterwards shows that
    // the counter was kept.
    const qint64 antes = obterId();

    reiniciar();
    EXPECT_GT(obterId(), antes) << "outside a transaction the next call reopens its connection";
    const auto depois = poller.get("/datasnap/rest/TServidorUtils/ObterId/outros");
    EXPECT_EQ(depois.status, 200) << depois.body.constData();

    c->callWith(QStringLiteral("TTransacao.Iniciar"));
    // Makes the transaction use its connection before the restart cuts it.
    obterId();
    reiniciar();
    // Reopening in silence would let the rest of the work be committed without its first part, so
    // the call fails and says that the transaction was undone.
    EXPECT_EQ(recusa([&] { obterId(); }),
              QStringLiteral("A conexão com o banco de dados caiu durante a transação, que foi desfeita. Repita a operação."));
    // Ends the broken transaction without an error, after which the session works again and can
    // begin a new one.
    c->callWith(QStringLiteral("TTransacao.Finalizar"));
    EXPECT_NO_THROW(obterId()) << "and the next one works";
    c->callWith(QStringLiteral("TTransacao.Iniciar"));
    EXPECT_NO_THROW(obterId());
    c->callWith(QStringLiteral("TTransacao.Finalizar"));

    privado->stop(); // the directory is on it too
    // A directory that can't be reached gets a text different from that of an unknown account, so
    // users aren't told that their account is wrong when the service is down.
    try {
        ConexaoMySqlObterDados(QStringLiteral("acme"));
        ADD_FAILURE() << "the directory answered while down";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O serviço está temporariamente indisponível. Tente novamente em alguns minutos."));
    }
    // The base TearDown needs this server once more to drop the database users.
    privado->start();
}

INSTANTIATE_TEST_SUITE_P(Nuvem, ReinicioBancoTest, ::testing::Values(DatabaseKind::MySQL),
                         [](const auto &info) { return databaseKindName(info.param).toStdString(); });

} // namespace

namespace {

// MARIA logs in with a computer number, gets a token, and the token is then tried from a wrong
// computer, altered, empty, right and used again.
TEST_P(TServidorConfiguracaoTest, ReloginTokenWorksOnceAndOnlyFromItsComputer)
{
    QString token;
    {
        auto c = conectar();
        c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        EXPECT_TRUE(TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaMaria, 0).TokenReconexao.isEmpty())
            << "no computer, no re-login token";
        token = TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaMaria, 77).TokenReconexao;
        EXPECT_GE(token.size(), 40);
    }
    Reader linha = banco->query(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = 1"));
    ASSERT_TRUE(linha.next());
    EXPECT_FALSE(linha.value(0).toString().contains(token)) << "only the token's digest is stored";

    // The client keeps the token in "reconexao.pwd" for the automatic login after a restart.
    const TLogin login = TLogin::ComArquivo(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
    // Each attempt takes a new session and writes the file anew, because reading it for the login
    // consumes it. The result is the outcome along with the token for the next login.
    const auto reconectar = [&](qint32 computador, const QString &t) {
        auto c = conectar();
        c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        ReconexaoArquivo::Gravar(pasta.path(), t);
        QString proximo;
        // proximo is assigned only if the login succeeds, so a refusal leaves it empty. The
        // optional holds a value here because the file has just been written.
        const QString resultado = recusa([&] { proximo = login.LoginAutomatico(*c, QStringLiteral("MARIA"), computador)->TokenReconexao; });
        EXPECT_FALSE(ReconexaoArquivo::Existe(pasta.path())) << "the file is read once";
        return std::pair{resultado, proximo};
    };
    // A try from computer 78 is refused without spending the token, which still works from 77
    // below.
    EXPECT_EQ(reconectar(78, token).first, UsuarioInvalido);
    EXPECT_EQ(reconectar(77, token + QLatin1Char('x')).first, UsuarioInvalido);
    EXPECT_EQ(reconectar(77, QString()).first, UsuarioInvalido);
    const auto [aceita, proximo] = reconectar(77, token);
    EXPECT_EQ(aceita, QStringLiteral("(aceita)"));
    EXPECT_EQ(reconectar(77, token).first, UsuarioInvalido) << "a token works once";
    // proximo came from the one accepted attempt; it works although the token before it is spent.
    EXPECT_EQ(reconectar(77, proximo).first, QStringLiteral("(aceita)")) << "each automatic login hands over the next token";
    auto semArquivo = conectar();
    // With no file there is nothing to try, and the answer is an empty optional and not a refusal
    // by the server.
    EXPECT_FALSE(login.LoginAutomatico(*semArquivo, QStringLiteral("MARIA"), 77).has_value());
}

} // namespace

namespace {

TEST_P(TServidorConfiguracaoTest, PresenceRepeatsTheDaysQueueOrderAndOfflineSparesWebRows)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Two earlier rows of the same user: number 900 is from today, on the Web, with order 5, and
    // number 901 is from yesterday, on the Desktop, with order 9. A maximum that ignored the day
    // would give 9, and a plain counter 6.
    const QString inserir = QStringLiteral("INSERT INTO usuario_logados (id, usuario_id, datahora, status, aplicacao, fila_ordem) "
                                           "VALUES (:id, 1, :datahora, 'ONLINE', :aplicacao, :ordem)");
    banco->execute(inserir, {{QStringLiteral("id"), 900}, {QStringLiteral("datahora"), agora},
                             {QStringLiteral("aplicacao"), QStringLiteral("Web")}, {QStringLiteral("ordem"), 5}});
    banco->execute(inserir, {{QStringLiteral("id"), 901}, {QStringLiteral("datahora"), agora.addDays(-1)},
                             {QStringLiteral("aplicacao"), QStringLiteral("Desktop")}, {QStringLiteral("ordem"), 9}});
    auto c = logar();
    const qint64 id = c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1)).at(0).toInteger();
    Reader linha = banco->query(QStringLiteral("SELECT fila_ordem, status, aplicacao, sessao FROM usuario_logados WHERE id = :id"),
                                {{QStringLiteral("id"), id}});
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toInt(), 5) << "today's highest, not yesterday's and not one more";
    EXPECT_EQ(linha.value(1).toString(), QStringLiteral("ONLINE"));
    EXPECT_EQ(linha.value(2).toString(), QStringLiteral("Desktop"));
    // The presence row keeps the name by which the client knows its session.
    EXPECT_EQ(linha.value(3).toString(), c->sessionName());

    // Three rows are ONLINE here: 900, 901 and the session's new one. Afterwards 900 alone is
    // left, so the desktop rows of the user go offline, that of the calling session included.
    c->callWith(QStringLiteral("TServidorConfiguracao.AlterarStatusDemaisUsuarios"), qint32(1));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE status = 'ONLINE'")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE status = 'ONLINE' AND id = 900")), 1);
}

} // namespace

namespace {

TEST_P(TServidorConfiguracaoTest, TheThirdWrongPasswordOfASessionEndsItsAttempts)
{
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    const auto autenticar = [&](const QString &login, const QString &senha) {
        return recusa([&] { TLogin::VerificarSenha(*c, login, senha, 0); });
    };
    const QString excedido = QStringLiteral("Usuário ou Senha inválidos!\r\nExcedido o número máximo (três) de tentativas.");
    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), QStringLiteral("errada1")), UsuarioInvalido);
    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), QStringLiteral("errada2")), UsuarioInvalido);
    EXPECT_EQ(autenticar(QStringLiteral("NINGUEM"), QStringLiteral("x")), UsuarioInvalido) << "an unknown login is not counted";
    // The third wrong password for a known login: NINGUEM in between didn't count. The text
    // changes on this very attempt, not on the one after it.
    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), QStringLiteral("errada3")), excedido);
    EXPECT_EQ(autenticar(QStringLiteral("MARIA"), SenhaMaria), excedido) << "not even the right password is checked any more";
    // The session stays open but isn't logged in, so it gets the ordinary refusal.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TTransacao.Iniciar")); }),
              QStringLiteral("É necessário entrar no sistema antes desta operação."));
    // Three failures stay below falhasBloqueio, which is five, so the login itself isn't locked
    // and a new session can enter.
    logar(); // another session starts afresh
}

TEST_P(TServidorConfiguracaoTest, TwoSimultaneousReloginsWithOneTokenOpenOneSession)
{
    QString token;
    {
        auto c = conectar();
        c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        token = TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaMaria, 77).TokenReconexao;
    }
    // Each round races with the token that the winner of the round before received, so the chain
    // of tokens is tested along with the race.
    for (int rodada = 0; rodada < 3; ++rodada) {
        std::unique_ptr<RemoteConnection> sessoes[2];
        // Connecting and naming the database happen before the race, which leaves only the
        // re-login itself to overlap.
        for (auto &s : sessoes) {
            s = conectar();
            s->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        }
        std::atomic<int> prontas{0};
        QString novos[2];
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                ++prontas;
                // Spins until both threads have arrived; a blocking wait could wake them further
                // apart.
                while (prontas < 2) {
                }
                // The loser's refusal is expected and leaves its entry empty. The threads write to
                // different entries, and these are read after the join, so no lock is needed.
                try {
                    novos[i] = sessoes[i]->callWith(QStringLiteral("TServidorConfiguracao.UsuarioReconectar"), QStringLiteral("MARIA"),
                                                    qint32(77), token).at(0).toString();
                } catch (const RemoteError &) {
                }
            });
        for (auto &t : threads)
            t.join();
        // Two winners would mean that a token can be used twice, and none that the race lost it,
        // so the sum has to be exactly 1.
        ASSERT_EQ(int(!novos[0].isEmpty()) + int(!novos[1].isEmpty()), 1) << "round " << rodada;
        token = novos[0].isEmpty() ? novos[1] : novos[0];
    }
}

TEST_P(TServidorConfiguracaoTest, RawSqlRunsForAdministratorsOnlyAndIsLogged)
{
    UsuarioTesteCriar(*banco, 3, QStringLiteral("ANA"), QStringLiteral("chefe-123"));
    banco->execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 3"));
    // Firebird has no SELECT without a FROM, so its form reads the one-row system table
    // rdb$database.
    const QString manutencao = GetParam() == DatabaseKind::Firebird ? QStringLiteral("SELECT current_date FROM rdb$database")
                                                                    : QStringLiteral("SELECT NOW()");
    // Sets a column to itself: a write as far as the rights go, but without any change to the
    // data.
    const QString alterar = QStringLiteral("UPDATE parametrizacaos SET versaobancodados = versaobancodados");
    auto comum = logar();
    EXPECT_NO_THROW(comum->callWith(QStringLiteral("TServidorUtils.ScriptExecutar"), manutencao)) << "the keep-alive's statement";
    // MARIA is no administrator, so both methods refuse her statement, though the maintenance
    // query above was let through for her.
    for (const char *metodo : {"TServidorUtils.ScriptExecutar", "TServidorUtils.ExecutarQuery"})
        EXPECT_EQ(recusa([&] { comum->callWith(QString::fromLatin1(metodo), alterar); }),
                  QStringLiteral("Somente 'Usuários Administradores' podem executar comandos SQL diretamente."))
            << metodo;

    auto administrador = conectar();
    administrador->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    TLogin::VerificarSenha(*administrador, QStringLiteral("ANA"), QStringLiteral("chefe-123"), 0);
    EXPECT_NO_THROW(administrador->callWith(QStringLiteral("TServidorUtils.ExecutarQuery"), alterar));
    EXPECT_NO_THROW(administrador->callWith(QStringLiteral("TServidorUtils.ScriptExecutar"), QStringLiteral("SELECT 1 FROM parametrizacaos")));
    // No user has id 99, so nothing is changed. The statement is there for its quoted value, which
    // is looked for in the log below.
    EXPECT_NO_THROW(administrador->callWith(QStringLiteral("TServidorUtils.ExecutarQuery"),
                                            QStringLiteral("UPDATE usuarios SET email = 'hash-secreto' WHERE id = 99")));

    QFile log(QDir(pasta.path()).filePath(QString::fromLatin1(LogsServidor::ArquivoSeguranca)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(log.readAll());
    // Refused and executed statements both leave a line, with the method and the user's login.
    EXPECT_TRUE(linhas.contains(QStringLiteral("ExecutarQuery recusado por MARIA")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("ExecutarQuery executado por ANA")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("ScriptExecutar executado por ANA")));
    EXPECT_FALSE(linhas.contains(manutencao)) << "the keep-alive is not logged";
    // The statement is logged with a question mark in place of the text in quotes, while the
    // number 99 stays readable.
    EXPECT_TRUE(linhas.contains(QStringLiteral("UPDATE usuarios SET email = ? WHERE id = 99")));
    EXPECT_FALSE(linhas.contains(QStringLiteral("hash-secreto"))) << "quoted values stay out of the log";
}

// Attempts made at once at the lock's threshold: each holds a place while its password is
// checked, so no more passwords are checked than the limit leaves.
TEST_P(TServidorConfiguracaoTest, ParallelAttemptsNeverCheckMorePasswordsThanTheLimit)
{
    const QString bloqueado =
        QStringLiteral("Usuário ou Senha inválidos!\r\nMuitas tentativas sem sucesso: aguarde alguns minutos para tentar novamente.");
    constexpr int Tentativas = 40;
    const QStringList respostas = senhasAoMesmoTempo(
        Tentativas, [](int i) { return QStringLiteral("errada-%1").arg(i); },
        [&] {
            // Four failures leave one place before the lock at the fifth. Each is made in its own
            // session, because a single session would reach its limit of three first and give
            // another answer.
            for (int i = 0; i < LimitesLogin.falhasBloqueio - 1; ++i) {
                auto c = conectar();
                c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
                EXPECT_EQ(recusa([&] { TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), QStringLiteral("errada"), 0); }), UsuarioInvalido);
            }
        });
    // One of the 40 passwords takes the last place, is checked and found wrong. The other 39 are
    // turned away with the lock's text.
    EXPECT_EQ(respostas.count(bloqueado), Tentativas - 1) << respostas.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(respostas.count(UsuarioInvalido), 1);
}

// A shared login's burst of right passwords (a reconnect storm) is no lock: each right one frees
// its place; a burst of wrong ones still checks no more passwords than the lock's limit.
TEST_P(TServidorConfiguracaoTest, RightPasswordsAtOnceAllEnterWhileWrongOnesAtOnceStillLock)
{
    const QString bloqueado =
        QStringLiteral("Usuário ou Senha inválidos!\r\nMuitas tentativas sem sucesso: aguarde alguns minutos para tentar novamente.");
    // One password for a whole burst, so the index that senhasAoMesmoTempo passes isn't used.
    const auto rajada = [&](int quantas, const QString &senha) { return senhasAoMesmoTempo(quantas, [&](int) { return senha; }); };
    // Twenty right passwords are four times the limit of five, so places that weren't given back
    // would show as refusals.
    const QStringList certas = rajada(20, SenhaMaria);
    EXPECT_EQ(certas.count(QStringLiteral("(aceita)")), 20) << certas.join(QStringLiteral(" / ")).toStdString();
    const QStringList erradas = rajada(40, QStringLiteral("errada"));
    // The burst starts with no failures counted, so five wrong passwords are checked and get the
    // usual text, and the other 40 - 5 = 35 meet the lock.
    EXPECT_EQ(erradas.count(UsuarioInvalido), LimitesLogin.falhasBloqueio) << erradas.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(erradas.count(bloqueado), 40 - LimitesLogin.falhasBloqueio);
}

TEST_P(TServidorConfiguracaoTest, WrongPasswordsAcrossSessionsWaitLongerAndThenLockTheLoginForAWhile)
{
    const QString bloqueado =
        QStringLiteral("Usuário ou Senha inválidos!\r\nMuitas tentativas sem sucesso: aguarde alguns minutos para tentar novamente.");
    // Every attempt in a session of its own: the count follows the login and the address.
    const auto tentar = [&](const QString &login, const QString &senha, qint64 *ms = nullptr) {
        auto c = conectar();
        c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
        QElapsedTimer relogio;
        // Started after the connection is made, so the measure covers the password check with its
        // wait and not the connecting.
        relogio.start();
        const QString resultado = recusa([&] { TLogin::VerificarSenha(*c, login, senha, 0); });
        if (ms)
            *ms = relogio.elapsed();
        return resultado;
    };
    qint64 ms[5] = {};
    // The fifth failure still gets the usual text, though it is the one that sets the lock; the
    // new text shows from the sixth attempt on.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tentar(QStringLiteral("MARIA"), QStringLiteral("errada"), &ms[i]), UsuarioInvalido) << i;
    // LimitesLogin gives 200 ms after two failures and at most 400 ms. Only lower bounds are
    // checked, since a busy machine may add to the times.
    EXPECT_GE(ms[2], 200) << "the third attempt waits";
    EXPECT_GE(ms[3], 400) << "and each further one longer";
    EXPECT_EQ(tentar(QStringLiteral("MARIA"), SenhaMaria), bloqueado) << "locked: not even the right password";
    for (int i = 0; i < 5; ++i) // an unknown login ends the same way, telling nothing
        EXPECT_EQ(tentar(QStringLiteral("NINGUEM"), QStringLiteral("errada")), UsuarioInvalido) << i;
    EXPECT_EQ(tentar(QStringLiteral("NINGUEM"), QStringLiteral("errada")), bloqueado);

    // 2.1 seconds pass the lock's 2. MARIA's lock began before the tries with NINGUEM, so hers is
    // over by then.
    QThread::msleep(2100);
    EXPECT_EQ(tentar(QStringLiteral("MARIA"), SenhaMaria), QStringLiteral("(aceita)")) << "the lock ends";
    QFile log(QDir(pasta.path()).filePath(QString::fromLatin1(LogsServidor::ArquivoSeguranca)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(log.readAll());
    // The log tells of the lock and of its end, with the login after the slash. The line break
    // after the name in the second check makes sure that the name ends there.
    EXPECT_TRUE(linhas.contains(QStringLiteral("/MARIA bloqueado"))) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Fim do bloqueio do login ")) && linhas.contains(QStringLiteral("/MARIA\n")))
        << linhas.toStdString();
}

TEST_P(TServidorConfiguracaoTest, TheDefaultPasswordOpensOnlyTheWayToChangeIt)
{
    // Both users carry the mark, given as 'Sim', but just TORVANELL also has the default password;
    // the last lines use ANA to tell the two conditions apart.
    UsuarioTesteCriar(*banco, 3, QStringLiteral("TORVANELL"), QStringLiteral("1234"), QStringLiteral("Sim"));
    UsuarioTesteCriar(*banco, 4, QStringLiteral("ANA"), QStringLiteral("propria1"), QStringLiteral("Sim"));
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    EXPECT_EQ(recusa([&] { TLogin::VerificarSenha(*c, QStringLiteral("TORVANELL"), QStringLiteral("qualquer"), 0); }), UsuarioInvalido)
        << "a user marked with the default password is not opened by any password";
    // Computer 77 would normally bring a re-login token, so its absence is due to the pending
    // change.
    const TLogin::Acesso primeiro = TLogin::VerificarSenha(*c, QStringLiteral("TORVANELL"), QStringLiteral("1234"), 77);
    EXPECT_TRUE(primeiro.SenhaTrocaObrigatoria);
    EXPECT_TRUE(primeiro.TokenReconexao.isEmpty()) << "no automatic login before the change";

    const QString trocar = QStringLiteral("É necessário alterar a senha padrão antes de continuar.");
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TTransacao.Iniciar")); }), trocar);
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(3)); }), trocar);
    // Provider requests take another path than method calls and have to be held back as well.
    EXPECT_EQ(recusa([&] {
                  c->providerRequest(QStringLiteral("TDMC"), QStringLiteral("dspOutros"), ProviderOp::Open, OpenRequest{}.toCbor());
              }),
              trocar);
    // The arguments are the current password, the new one and its repetition. The default is
    // refused as its own successor, or the obligation could be met without a change.
    EXPECT_EQ(recusa([&] { TConfiguracoes::Salvar(*c, QStringLiteral("1234"), QStringLiteral("1234"), QStringLiteral("1234")); }),
              QStringLiteral("A nova senha deve ser diferente da senha padrão."));
    TConfiguracoes::Salvar(*c, QStringLiteral("1234"), QStringLiteral("forte-2026"), QStringLiteral("forte-2026"));
    // The same session goes on after the change, with no need for a second login.
    EXPECT_EQ(recusa([&] { c->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(3)); }), QStringLiteral("(aceita)"));
    // The change also clears the mark in mensagempadrao, so later logins aren't stopped.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuarios WHERE id = 3 AND mensagempadrao = 'Não'")), 1);

    auto depois = conectar();
    depois->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    EXPECT_FALSE(TLogin::VerificarSenha(*depois, QStringLiteral("TORVANELL"), QStringLiteral("forte-2026"), 0).SenhaTrocaObrigatoria);
    auto outra = conectar();
    outra->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    EXPECT_FALSE(TLogin::VerificarSenha(*outra, QStringLiteral("ANA"), QStringLiteral("propria1"), 0).SenhaTrocaObrigatoria)
        << "the mark alone, without the default password, obliges nothing";
}

// The pollers' REST sessions, opened with the REST token of a desktop login.
TEST_P(TServidorConfiguracaoTest, TheRestTokenActsForTheDesktopUserOnItsDatabaseWhileItLives)
{
    // The connection is held in c because the token lives just as long as this session; closing it
    // is the test's last step.
    auto c = logar();
    const QString usuario = QStringLiteral("acme|MARIA|PRINCIPAL");
    // The account in the address is a fixed name on Firebird, where there are no accounts, and the
    // directory's account on MySQL.
    const QByteArray conta = GetParam() == DatabaseKind::Firebird ? "TavrelDesktop" : "acme";
    // Makes a client without a session, so its first request has to authenticate by name and
    // password.
    const auto rest = [&](const QString &nome, const QString &senha) {
        HttpTestClient h(QStringLiteral("127.0.0.1"), container->portaHttp());
        h.setBasicAuth(nome, senha);
        return h;
    };

    auto poller = rest(usuario, acesso.TokenRest);
    const auto sessao = poller.get("/datasnap/rest/TServidorUtils/SessaoId/" + conta);
    ASSERT_EQ(sessao.status, 200) << sessao.body.constData();
    // From here on the poller's requests run in the session that the first one opened.
    poller.setSession(sessao.header("Pragma").mid(10));
    const auto parametros = poller.get("/datasnap/rest/TServidorUtils/ServidorParametros");
    ASSERT_EQ(parametros.status, 200) << parametros.body.constData();
    EXPECT_TRUE(parametros.body.contains(agencia->settings().database.toUtf8())) << "the desktop session's database";
    EXPECT_EQ(poller.get("/datasnap/rest/TServidorUtils/ObterId/outros").status, 200);
    // acme2 is a real account in the directory, so the error comes from the session being bound to
    // acme.
    if (GetParam() == DatabaseKind::MySQL) {
        EXPECT_EQ(poller.get("/datasnap/rest/TServidorUtils/SessaoId/acme2").status, 500) << "nor another account";
    }

    // The token is valid, but it is presented under JOSE's name, so the name and the token have to
    // match.
    EXPECT_EQ(rest(QStringLiteral("acme|JOSE|PRINCIPAL"), acesso.TokenRest).get("/datasnap/rest/TServidorUtils/SessaoId/" + conta).status, 401)
        << "the token belongs to its desktop session's user name";
    EXPECT_EQ(rest(usuario, acesso.TokenRest + QLatin1Char('x')).get("/datasnap/rest/TServidorUtils/SessaoId/" + conta).status, 401);
    // The transport password is accepted as a credential, hence 403 for the missing login and not
    // the 401 that a wrong token gets.
    auto transporte = rest(usuario, Senha);
    EXPECT_EQ(transporte.get("/datasnap/rest/TServidorUtils/ServidorParametros").status, 403)
        << "the transport password alone logs no one in";
    // Nor does it stand in for the token on the token's session, once that session's name is known.
    transporte.setSession(sessao.header("Pragma").mid(10));
    const auto trocada = transporte.get("/datasnap/rest/TServidorUtils/ServidorParametros");
    EXPECT_EQ(trocada.status, 401);
    EXPECT_EQ(trocada.body, R"({"error":"Usu\u00e1rio ou senha inv\u00e1lidos."})");
    // The failed try with the transport password must not end or alter the session it aimed at.
    EXPECT_EQ(poller.get("/datasnap/rest/TServidorUtils/ObterId/outros").status, 200) << "the session itself goes on";

    // The REST sessions stay open: wait for the desktop session itself to end.
    const int desktop = c->sessionId();
    // Finds the desktop session in the server's own list; the id the client knows is the identity
    // used there.
    const auto desktopVivo = [&] {
        const QList<SessionInfo> sessoes = container->sessoes().sessions();
        return std::any_of(sessoes.begin(), sessoes.end(), [&](const SessionInfo &s) { return s.identity == desktop; });
    };
    c->close();
    // The server notices the closing in its own time, so this looks again each 10 ms, 500 times at
    // most, which is about five seconds.
    for (int i = 0; i < 500 && desktopVivo(); ++i)
        QThread::msleep(10);
    // An assertion that ends the test, because the two checks below say nothing while the desktop
    // session is alive.
    ASSERT_FALSE(desktopVivo());
    EXPECT_EQ(poller.get("/datasnap/rest/TServidorUtils/ServidorParametros").status, 401) << "the token ends with its session";
    // A new session can't be opened with the token either, so its end covers both uses.
    EXPECT_EQ(rest(usuario, acesso.TokenRest).get("/datasnap/rest/TServidorUtils/SessaoId/" + conta).status, 401);
}

// The REST session is opened while the desktop still owes its password change, and is used before
// and after it.
TEST_P(TServidorConfiguracaoTest, ARestSessionWaitsForItsDesktopsPasswordChange)
{
    UsuarioTesteCriar(*banco, 3, QStringLiteral("TORVANELL"), QStringLiteral("1234"), QStringLiteral("Sim"));
    auto c = conectar();
    c->callWith(QStringLiteral("TServidorConfiguracao.ConectarBancoDados"), destino);
    const TLogin::Acesso primeiro = TLogin::VerificarSenha(*c, QStringLiteral("TORVANELL"), QStringLiteral("1234"), 0);
    HttpTestClient poller(QStringLiteral("127.0.0.1"), container->portaHttp());
    // The name is that of the desktop's transport session, which conectar opens as MARIA, although
    // the user logged in on it is TORVANELL.
    poller.setBasicAuth(QStringLiteral("acme|MARIA|PRINCIPAL"), primeiro.TokenRest);
    const auto sessao = poller.get("/datasnap/rest/TServidorUtils/SessaoNome");
    ASSERT_EQ(sessao.status, 200);
    poller.setSession(sessao.header("Pragma").mid(10));
    // The token opens the session, but work is refused with 403 until the desktop has changed its
    // password.
    EXPECT_EQ(poller.get("/datasnap/rest/TServidorUtils/ServidorParametros").status, 403);
    TConfiguracoes::Salvar(*c, QStringLiteral("1234"), QStringLiteral("forte-2026"), QStringLiteral("forte-2026"));
    // Neither the session nor the token was renewed, so the REST session follows the desktop's
    // present state and not the one it was opened in.
    EXPECT_EQ(poller.get("/datasnap/rest/TServidorUtils/ServidorParametros").status, 200);
}

} // namespace
