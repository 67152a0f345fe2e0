/*
 * Drives the database tools and the SQL script tool through the server's remote calls, checking
 * who may use them, on which kind of database and where a backup may be written. The fixture
 * starts a server with one administrator and one ordinary user, and the tests log sessions in as
 * either. An accepted tool call only starts a job: recusa() tells whether it was accepted, and
 * aguardarFerramenta() must then poll the same session until the job ends. Results are read from
 * the database through a separate connection, from the files in the backup folder and from the
 * server's logs.
 */
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include "platform/rpc/client/RemoteError.h"
#include "server/core/FerramentaTrabalho.h"
#include "server/core/LogsServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Shared by both users, so logar() needs only the login.
const QString Senha = QStringLiteral("senha-1234");

// Turns a remote call into a text that can be compared: the server's message when it refuses,
// "(aceita)" when the call returns. Other exceptions pass through and fail the test. For a tool,
// "(aceita)" means that the job was started, not that it has finished.
template <class F>
QString recusa(F &&chamada)
{
    try {
        chamada();
    } catch (const RemoteError &e) {
        return e.serverMessage();
    }
    return QStringLiteral("(aceita)");
}

// The session's job polled as the tools' form polls it, until it ends: its state and every line.
std::pair<QString, QStringList> aguardarFerramenta(RemoteConnection &c)
{
    QStringList linhas;
    // 1200 polls with 100 ms between them: at least two minutes pass before the wait is given up
    // as "(sem fim)", which equals none of the states the tests expect.
    for (int i = 0; i < 1200; ++i) {
        const QCborArray r = c.callWith(QStringLiteral("TServidorUtils.FerramentaSituacao"), QString());
        // The out parameter comes first, the answer last.
        const QString log = r.at(0).toString();
        // Splitting an empty text would give one empty line, so a poll without news must add
        // nothing.
        if (!log.isEmpty())
            linhas += log.split(QLatin1Char('\n'));
        // Looked at after the log of the same answer has been added, so the lines that arrive
        // together with the end are not lost.
        if (!r.at(1).toString().isEmpty())
            return {r.at(1).toString(), linhas};
        QThread::msleep(100);
    }
    return {QStringLiteral("(sem fim)"), linhas};
}

// First column of the first row, or an invalid QVariant when there is no row. It opens a
// connection of its own, so it reads the database from outside the sessions under test.
QVariant valor(const ConnectionSettings &banco, const QString &sql)
{
    Connection c(banco);
    c.open();
    Reader r = c.query(sql);
    return r.next() ? r.value(0) : QVariant();
}

class FerramentasServidorTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_MYSQL(GetParam());
        ConfiguracaoServidor configuracao;
        // The server's single backup folder, and therefore also the first one, where relative
        // names go. It is set before the server is built because the constructor takes the
        // configuration.
        configuracao.pastasBackup = {pasta.path()};
        servidor = std::make_unique<ServidorAgenciaTeste>(GetParam(), configuracao);
        UsuarioTesteCriar(servidor->banco(), 3, QStringLiteral("ANA"), Senha);
        // Both users are created in the same way; this update is what sets user 3 apart as the
        // administrator.
        servidor->banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 3"));
        UsuarioTesteCriar(servidor->banco(), 4, QStringLiteral("JOSE"), Senha);
    }
    // Runs before the fixture's members are destroyed. A test that stops halfway may leave its job
    // running, and the job would otherwise outlast the server and the folder it works with.
    void TearDown() override { FerramentaTrabalho::Aguardar(60000); }
    // Only the connection is moved out of the login's result, and the caller owns it: the session
    // lasts as long as the test keeps the pointer.
    std::unique_ptr<RemoteConnection> logar(const QString &login) { return std::move(servidor->logar(login, Senha).conexao); }
    // Reads the file again at each call, so entries written since the last one are seen. A missing
    // file gives an empty text, which fails the contains() checks.
    QString seguranca() const
    {
        QFile f(QDir(servidor->pastaLogs()).filePath(QString::fromLatin1(LogsServidor::ArquivoSeguranca)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<ServidorAgenciaTeste> servidor;
    QTemporaryDir pasta;
};

// Administrators, or sessions an administrator authorised, back up and restore a local database
// through the server; every attempt, refused or not, goes to the security log.
TEST_P(FerramentasServidorTest, ToolsRunForAnAdministratorOrAnAuthorisedSessionOnALocalDatabaseOnly)
{
    const QString fbk = pasta.filePath(QStringLiteral("14-12-2026.fbk"));
    auto jose = logar(QStringLiteral("JOSE"));
    // Takes the session as a parameter, so that the very same request can be repeated by users
    // with different rights.
    const auto backup = [&](RemoteConnection &c) { return recusa([&] { c.callWith(QStringLiteral("TServidorUtils.BackupIniciar"), fbk); }); };
    // On MySQL even the administrator is refused, for a backup and for a repair alike, and the
    // refusal is logged. There is no job to follow, so the test ends here.
    if (GetParam() == DatabaseKind::MySQL) {
        auto ana = logar(QStringLiteral("ANA"));
        EXPECT_EQ(backup(*ana), QStringLiteral("As ferramentas do banco de dados estão disponíveis somente no modo local."));
        EXPECT_EQ(recusa([&] { ana->callWith(QStringLiteral("TServidorUtils.ReparoIniciar")); }),
                  QStringLiteral("As ferramentas do banco de dados estão disponíveis somente no modo local."));
        EXPECT_TRUE(seguranca().contains(QStringLiteral("BackupIniciar recusado por ANA"))) << seguranca().toStdString();
        return;
    }
    EXPECT_EQ(backup(*jose), QStringLiteral("Somente 'Usuários Administradores' podem usar as ferramentas do banco de dados."));
    EXPECT_TRUE(seguranca().contains(QStringLiteral("BackupIniciar recusado por JOSE"))) << seguranca().toStdString();
    EXPECT_FALSE(QFileInfo::exists(fbk));

    // The session stays the ordinary user's. The administrator's name and password given in this
    // call are what turn the refusal above into an acceptance.
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha, QStringLiteral("Administrador"));
    // An ASSERT, because without an accepted backup there would be no job to wait for and no file
    // to restore further down.
    ASSERT_EQ(backup(*jose), QStringLiteral("(aceita)"));
    const auto [estado, linhas] = aguardarFerramenta(*jose);
    EXPECT_EQ(estado, QStringLiteral("Concluido")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Cópia verificada: ela restaura um banco de dados sem erros.")));
    // The window reads the steps in Portuguese; the tool's own lines go to the tools' log alone.
    const auto daFerramenta = [](const QString &linha) { return linha.startsWith(QLatin1String("gbak:")); };
    EXPECT_TRUE(std::none_of(linhas.cbegin(), linhas.cend(), daFerramenta)) << linhas.join('\n').toStdString();
    QFile logFerramentas(QDir(servidor->pastaLogs()).filePath(QString::fromLatin1(LogsServidor::ArquivoFerramentas)));
    ASSERT_TRUE(logFerramentas.open(QIODevice::ReadOnly));
    const QString registrado = QString::fromUtf8(logFerramentas.readAll());
    EXPECT_TRUE(registrado.contains(QStringLiteral("gbak:"))) << registrado.left(2000).toStdString();
    EXPECT_TRUE(registrado.contains(QStringLiteral("Cópia verificada: ela restaura um banco de dados sem erros.")));
    EXPECT_GT(QFileInfo(fbk).size(), 1000);
    // The log holds two entries for one backup: this one names who ran it, the next one adds the
    // file and the outcome.
    EXPECT_TRUE(seguranca().contains(QStringLiteral("BackupIniciar executado por JOSE"))) << seguranca().toStdString();
    EXPECT_TRUE(seguranca().contains(QStringLiteral("BackupIniciar de JOSE (%1) concluído.").arg(fbk)));

    auto ana = logar(QStringLiteral("ANA"));
    // The last suffix decides: "copia.fbk.zip" contains ".fbk" but does not end in it. Neither
    // file exists, and the answer is still about the type, so the name is judged before the file
    // is looked for.
    for (const QString &errado : {QStringLiteral("copia.txt"), QStringLiteral("copia.fbk.zip")})
        EXPECT_EQ(recusa([&] { ana->callWith(QStringLiteral("TServidorUtils.RestauracaoIniciar"), pasta.filePath(errado)); }),
                  QStringLiteral("Este não é um tipo de backup válido! Restauração não efetuada."));

    // A row written after the backup is gone once it is restored; a new session works on the restored
    // database, as the client's restart opens one.
    servidor->banco().execute(QStringLiteral("INSERT INTO bairros (id, nome) VALUES (77, 'Depois do backup')"));
    // The same backup under a name in capitals: ".FBK" has to be accepted just as ".fbk" is.
    const QString maiusculo = pasta.filePath(QStringLiteral("COPIA.FBK"));
    ASSERT_TRUE(QFile::copy(fbk, maiusculo));
    ASSERT_EQ(recusa([&] { ana->callWith(QStringLiteral("TServidorUtils.RestauracaoIniciar"), maiusculo); }), QStringLiteral("(aceita)"));
    EXPECT_EQ(aguardarFerramenta(*ana).first, QStringLiteral("Concluido"));
    // valor() connects anew, so it reaches the database now in place. Row 77 was inserted after
    // the backup and would be counted if the restore had not replaced it.
    EXPECT_EQ(valor(servidor->bancoConfiguracao(), QStringLiteral("SELECT COUNT(*) FROM bairros WHERE id = 77")).toInt(), 0);
    auto depois = logar(QStringLiteral("ANA"));
    EXPECT_EQ(depois->callWith(QStringLiteral("TServidorUtils.ServidorBancoDados")).at(0).toString(), QStringLiteral("Firebird"));
}

// One job at a time in the whole server; a session that started none is told so.
TEST_P(FerramentasServidorTest, OneJobAtATime)
{
    if (GetParam() == DatabaseKind::MySQL)
        GTEST_SKIP() << "tools are local only";
    auto ana = logar(QStringLiteral("ANA"));
    // A second session of the same user: being told that it has no job, below, shows that a job
    // belongs to the session and not to the user.
    auto outra = logar(QStringLiteral("ANA"));
    EXPECT_TRUE(outra->callWith(QStringLiteral("TServidorUtils.FerramentaSituacao"), QString()).at(1).toString().startsWith(QStringLiteral("Erro: ")));
    ana->callWith(QStringLiteral("TServidorUtils.BackupIniciar"), pasta.filePath(QStringLiteral("a.fbk")));
    // The first backup may still be running or may have ended when this call arrives, so either
    // answer is right: a refusal in the first case, an acceptance in the second.
    const QString segunda = recusa([&] { outra->callWith(QStringLiteral("TServidorUtils.BackupIniciar"), pasta.filePath(QStringLiteral("b.fbk"))); });
    EXPECT_TRUE(segunda == QStringLiteral("(aceita)") || segunda.startsWith(QStringLiteral("Já existe uma ferramenta em execução")))
        << segunda.toStdString();
    EXPECT_EQ(aguardarFerramenta(*ana).first, QStringLiteral("Concluido"));
    // An accepted second backup is a job of the other session, so it has to be polled there.
    if (segunda == QStringLiteral("(aceita)")) { // the first one had ended already
        EXPECT_EQ(aguardarFerramenta(*outra).first, QStringLiteral("Concluido"));
    }
}

// A backup is written only as a ".fbk" inside the server's backup folders, new or over an older
// backup: never over the live database, the server's files, a file that is not a backup or through
// a link; a relative name goes into the first folder. A refused name leaves every file as it was.
TEST_P(FerramentasServidorTest, TheBackupWritesOnlyABackupInsideTheBackupFolders)
{
    if (GetParam() == DatabaseKind::MySQL)
        GTEST_SKIP() << "tools are local only";
    auto ana = logar(QStringLiteral("ANA"));
    const QDir backups(pasta.path());
    // The path part of the database setting, needed here as a plain file name for the size check
    // and for the attempt to write over it.
    const QString banco = FirebirdLocation::parse(servidor->bancoConfiguracao().database).path;
    const auto escrever = [](const QString &arquivo, const QByteArray &conteudo) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    const auto ler = [](const QString &arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Two files that the backups must leave alone: one with another extension, and one with the
    // right extension whose content is no backup. Both are compared after each case.
    escrever(backups.filePath(QStringLiteral("Tavrel.ini")), "[Servidor]\nSenhaTransporte=x\n");
    escrever(backups.filePath(QStringLiteral("notas.fbk")), "não é um backup");
    QTemporaryDir fora;
    // The link and its target both lie in the backup folder and end in ".fbk", so neither the
    // folder rule nor the extension rule can explain the refusal.
    ASSERT_TRUE(QFile::link(backups.filePath(QStringLiteral("notas.fbk")), backups.filePath(QStringLiteral("atalho.fbk"))));
    const QString ForaDasPastas = QStringLiteral("O backup só pode ser gravado nas pastas de backup do servidor (%1).").arg(pasta.path());
    // The %1 stays open here and is filled by each case with its own file.
    const QString NaoEhBackup = QStringLiteral("Já existe um arquivo com este nome que não é um backup: %1. Escolha outro nome.");
    // recusa holds the whole message expected, and gravado the full path where an accepted backup
    // must appear; its default lets the refused rows leave it out. The order of the last two rows
    // matters: the first creates relativo.fbk and the second writes over it.
    const struct {
        QString arquivo;
        QString recusa; // empty: written
        QString gravado{};
    } casos[] = {
        {banco, QStringLiteral("O backup deve ser um arquivo com a extensão .fbk: %1").arg(banco)},
        {backups.filePath(QStringLiteral("Tavrel.ini")), QStringLiteral("O backup deve ser um arquivo com a extensão .fbk: %1").arg(backups.filePath(QStringLiteral("Tavrel.ini")))},
        {backups.filePath(QStringLiteral("notas.fbk")), NaoEhBackup.arg(backups.filePath(QStringLiteral("notas.fbk")))},
        {backups.filePath(QStringLiteral("atalho.fbk")), NaoEhBackup.arg(backups.filePath(QStringLiteral("atalho.fbk")))},
        {QStringLiteral("../fora.fbk"), ForaDasPastas},
        {QDir(fora.path()).filePath(QStringLiteral("fora.fbk")), ForaDasPastas},
        {QStringLiteral("sem-pasta/copia.fbk"), QStringLiteral("A pasta do backup não existe: %1").arg(backups.filePath(QStringLiteral("sem-pasta")))},
        {QStringLiteral("relativo.fbk"), QString(), backups.filePath(QStringLiteral("relativo.fbk"))},
        {backups.filePath(QStringLiteral("relativo.fbk")), QString(), backups.filePath(QStringLiteral("relativo.fbk"))}, // over a backup
    };
    // Taken before the first case, to be compared once all of them have run.
    const qint64 tamanho = QFileInfo(banco).size();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.arquivo.toStdString());
        const QByteArray notas = ler(backups.filePath(QStringLiteral("notas.fbk")));
        const QString r = recusa([&] { ana->callWith(QStringLiteral("TServidorUtils.BackupIniciar"), caso.arquivo); });
        if (!caso.recusa.isEmpty()) {
            EXPECT_EQ(r, caso.recusa);
        } else {
            ASSERT_EQ(r, QStringLiteral("(aceita)"));
            // The file may be opened only after the job has ended, as acceptance alone does not
            // mean that it is complete.
            EXPECT_EQ(aguardarFerramenta(*ana).first, QStringLiteral("Concluido"));
            QFile gravado(caso.gravado);
            ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
            EXPECT_EQ(gravado.read(3), QByteArray::fromHex("000204")) << "a backup";
        }
        // Runs for refused and accepted cases alike: both files keep their bytes, and nothing
        // appears outside the backup folder, neither at the absolute path nor at the one reached
        // through "..".
        EXPECT_EQ(ler(backups.filePath(QStringLiteral("notas.fbk"))), notas);
        EXPECT_EQ(ler(backups.filePath(QStringLiteral("Tavrel.ini"))), QByteArray("[Servidor]\nSenhaTransporte=x\n"));
        EXPECT_FALSE(QFileInfo::exists(QDir(fora.path()).filePath(QStringLiteral("fora.fbk"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("../fora.fbk"))));
    }
    EXPECT_EQ(QFileInfo(banco).size(), tamanho);
    // An equal size does not prove that the content is intact, so the database is also opened and
    // queried.
    EXPECT_EQ(valor(servidor->bancoConfiguracao(), QStringLiteral("SELECT COUNT(*) FROM usuarios WHERE id = 3")).toInt(), 1)
        << "the live database still opens";
}

// The SQL tool runs a script in one transaction: on Firebird the first failure undoes the others and
// names the statement; MariaDB keeps what it committed and says so.
TEST_P(FerramentasServidorTest, AScriptStopsAtItsFirstFailureAndFirebirdUndoesTheRest)
{
    auto jose = logar(QStringLiteral("JOSE"));
    const QString script = QStringLiteral("INSERT INTO bairros (id, nome) VALUES (1, 'Centro; antigo');\n"
                                          "-- a comment; with a semicolon\n"
                                          "INSERT INTO tabela_inexistente (id) VALUES (2);\n"
                                          "INSERT INTO bairros (id, nome) VALUES (3, 'Norte');\n");
    const auto executar = [&](RemoteConnection &c) { return recusa([&] { c.callWith(QStringLiteral("TServidorUtils.ScriptExecutar"), script); }); };
    EXPECT_EQ(executar(*jose), QStringLiteral("Somente 'Usuários Administradores' podem executar comandos SQL diretamente."));
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha, QStringLiteral("Administrador"));
    const QString erro = executar(*jose);
    EXPECT_TRUE(erro.contains(QStringLiteral("linha 3"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Comando: INSERT INTO tabela_inexistente"))) << erro.toStdString();
    const int gravados = valor(servidor->bancoConfiguracao(), QStringLiteral("SELECT COUNT(*) FROM bairros")).toInt();
    // The insert of row 1 worked before the failure, so a count of 0 shows that it was undone. On
    // MySQL the count is left unchecked and only the wording of the message is tested.
    if (GetParam() == DatabaseKind::Firebird) {
        EXPECT_TRUE(erro.contains(QStringLiteral("Nenhum comando do script foi gravado."))) << erro.toStdString();
        EXPECT_EQ(gravados, 0);
    } else {
        EXPECT_TRUE(erro.contains(QStringLiteral("No MySQL"))) << erro.toStdString();
    }

    // SET TERM for a body holding ";", and a value with ";" inside quotes.
    const QString corpo = GetParam() == DatabaseKind::Firebird
                              ? QStringLiteral("INSERT INTO bairros (id, nome) VALUES (5, 'a;b');\n"
                                               "SET TERM ^ ;\n"
                                               "EXECUTE BLOCK AS BEGIN INSERT INTO bairros (id, nome) VALUES (6, 'c'); "
                                               "INSERT INTO bairros (id, nome) VALUES (7, 'd'); END^\n"
                                               "SET TERM ; ^\n")
                              : QStringLiteral("INSERT INTO bairros (id, nome) VALUES (5, 'a;b');\n"
                                               "INSERT INTO bairros (id, nome) VALUES (6, 'c');\n"
                                               "INSERT INTO bairros (id, nome) VALUES (7, 'd');\n");
    // Between the two SET TERM lines a statement ends at "^", so the block with its inner ";" goes
    // out as a single statement. MySQL gets the same three rows as plain inserts, which lets the
    // checks below serve both. Ids 5 to 7 do not clash with a row 1 kept from the first script.
    EXPECT_EQ(recusa([&] { jose->callWith(QStringLiteral("TServidorUtils.ScriptExecutar"), corpo); }), QStringLiteral("(aceita)"));
    EXPECT_EQ(valor(servidor->bancoConfiguracao(), QStringLiteral("SELECT nome FROM bairros WHERE id = 5")).toString(), QStringLiteral("a;b"));
    EXPECT_EQ(valor(servidor->bancoConfiguracao(), QStringLiteral("SELECT COUNT(*) FROM bairros WHERE id IN (6, 7)")).toInt(), 2);
}

TAVREL_ON_BOTH_DATABASES(FerramentasServidorTest);

} // namespace
