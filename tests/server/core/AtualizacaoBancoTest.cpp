#include "tests/server/core/EstatisticasTeste.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"
#include "schema/AgencySchema.h"
#include "schema/UpgradeLock.h"
#include "server/core/BackupAtualizacao.h"
#include "server/core/BackupFirebird.h"
#include "server/core/FerramentaFirebird.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Versao = AgencySchema::versionText();

QString versao(RemoteConnection &c)
{
    return c.callWith(QStringLiteral("TServidorUtils.BancoDadosVersao")).at(0).toString();
}

QString armazenada(Connection &banco)
{
    Reader r = banco.query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos WHERE id = 1"));
    return r.next() ? r.value(0).toString() : QString();
}

// Asks the version the way the client's wait does (a session of its own each time) until the answer
// is the program's or an error; answers the error's message, empty when the version came.
QString aguardarVersao(ServidorAgenciaTeste &servidor)
{
    for (int i = 0; i < 600; ++i) {
        try {
            const auto c = servidor.conectar(QStringLiteral("MARIA"));
            if (versao(*c) == Versao)
                return QString();
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        QThread::msleep(100);
    }
    return QStringLiteral("(sem resposta)");
}

// The upgrade backups beside an embedded database.
QStringList copias(const ConnectionSettings &banco)
{
    const QFileInfo arquivo(banco.database);
    return QDir(arquivo.absolutePath()).entryList({arquivo.completeBaseName() + QStringLiteral("-versao*.fbk")}, QDir::Files);
}

QString log(const ServidorAgenciaTeste &servidor)
{
    QFile f(QDir(servidor.pastaLogs()).filePath(QStringLiteral("TavrelAtualizacao.Log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class AtualizacaoBancoTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override { SKIP_WITHOUT_MYSQL(GetParam()); }
};

// A local service's database or a cloud account's: the session that points at it gets its answer at
// once while the upgrade runs, the version is what the client waits for, and the session then works.
TEST_P(AtualizacaoBancoTest, AnOlderDatabaseIsUpgradedWhileTheServerAnswersAndItsSessionsWorkAfterwards)
{
    ServidorAgenciaTeste servidor(GetParam(), {}, AgencySchema::oldestUpgradable);
    UsuarioTesteCriar(servidor.banco(), 7, QStringLiteral("MARIA"), QStringLiteral("maria-123"));
    // Held back (as another server's upgrade would hold it), the upgrade keeps the database at its
    // version; the session is answered at once, and told it is connected so its client checks the version.
    auto outro = std::make_unique<UpgradeLock>(servidor.bancoConfiguracao());
    const auto c = servidor.conectar(QStringLiteral("MARIA"));
    EXPECT_TRUE(c->callWith(QStringLiteral("TServidorUtils.ServidorConectado")).at(0).toBool());
    EXPECT_EQ(versao(*c), QString::number(AgencySchema::oldestUpgradable));
    // The agency's rows came after its indexes were built: Firebird still takes their tables for empty.
    const QStringList semMedida = GetParam() == DatabaseKind::Firebird ? IndicesSemMedida(servidor.banco()) : QStringList();
    if (GetParam() == DatabaseKind::Firebird) {
        ASSERT_FALSE(semMedida.isEmpty());
    }
    outro.reset();
    ASSERT_EQ(aguardarVersao(servidor), QString());
    EXPECT_EQ(versao(*c), Versao);
    EXPECT_EQ(armazenada(servidor.banco()), Versao);

    const ServidorAgenciaTeste::Desktop maria = servidor.logar(QStringLiteral("MARIA"), QStringLiteral("maria-123"));
    EXPECT_EQ(maria.acesso.UsuarioId, 7);
    servidor.banco().execute(QStringLiteral("INSERT INTO recibos (id, nomerazao) VALUES (2, 'Novo')"));
    Reader recibo = servidor.banco().query(QStringLiteral("SELECT ok FROM recibos WHERE id = 2"));
    ASSERT_TRUE(recibo.next());
    EXPECT_EQ(recibo.value(0).toString(), QStringLiteral("Sim")) << "the version 7 default";

    if (GetParam() == DatabaseKind::Firebird) {
        // Measured by the time a session could work on it (the rows written since aside).
        QStringList ainda;
        for (const QString &indice : IndicesSemMedida(servidor.banco()))
            if (semMedida.contains(indice))
                ainda << indice;
        EXPECT_EQ(ainda, QStringList());
        const QStringList feitas = copias(servidor.bancoConfiguracao());
        ASSERT_EQ(feitas.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("-versao%1-\\d{8}-\\d{6}\\.fbk$").arg(AgencySchema::oldestUpgradable))
                        .match(feitas.first())
                        .hasMatch())
            << feitas.first().toStdString();
        EXPECT_TRUE(log(servidor).contains(feitas.first())) << "the log says where the backup is";
    }
    EXPECT_TRUE(log(servidor).contains(QStringLiteral("na versão %1.").arg(Versao))) << log(servidor).toStdString();
}

// The step fails on the database (a table it changes is gone): every session of the database gets
// the step, the database's message and the backup, and the database stays at its version.
TEST_P(AtualizacaoBancoTest, AFailedStepIsTheAnswerOfEverySessionWithTheStepAndTheBackup)
{
    ServidorAgenciaTeste servidor(GetParam(), {}, AgencySchema::oldestUpgradable);
    servidor.banco().execute(QStringLiteral("DROP TABLE recibos"));
    const QString mensagem = aguardarVersao(servidor);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("A atualização do banco de dados falhou no passo %1 (da versão %2 para a %1): ")
                                        .arg(AgencySchema::oldestUpgradable + 1)
                                        .arg(AgencySchema::oldestUpgradable)))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("RECIBOS"), Qt::CaseInsensitive)) << mensagem.toStdString();
    if (GetParam() == DatabaseKind::Firebird) {
        const QStringList feitas = copias(servidor.bancoConfiguracao());
        ASSERT_EQ(feitas.size(), 1);
        EXPECT_TRUE(mensagem.endsWith(QStringLiteral("Cópia de segurança feita antes da atualização: ")
                                      + QFileInfo(servidor.bancoConfiguracao().database).absoluteDir().filePath(feitas.first())))
            << mensagem.toStdString();
    }
    EXPECT_EQ(armazenada(servidor.banco()), QString::number(AgencySchema::oldestUpgradable));
    // Logging in meets the same answer, and changes nothing.
    try {
        servidor.logar(QStringLiteral("MARIA"), QStringLiteral("maria-123"));
        ADD_FAILURE() << "logged in";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), mensagem);
    }
}

// A database of a newer program is refused with both versions named, before anything touches it.
TEST_P(AtualizacaoBancoTest, ANewerDatabaseIsRefusedNamingBothVersionsAndStaysAsItWas)
{
    ServidorAgenciaTeste servidor(GetParam());
    const QString nova = QString::number(AgencySchema::version + 1);
    servidor.banco().execute(QStringLiteral("UPDATE parametrizacaos SET versaobancodados = :v WHERE id = 1"), {{QStringLiteral("v"), nova}});
    const QString esperada = QStringLiteral("O banco de dados está na versão %1, mais nova que a versão %2 deste programa. Atualize o "
                                            "Tavrel para usar este banco de dados. Nada foi alterado no banco de dados.")
                                 .arg(nova, Versao);
    EXPECT_EQ(aguardarVersao(servidor), esperada);
    EXPECT_EQ(aguardarVersao(servidor), esperada) << "the answer stays";
    EXPECT_EQ(armazenada(servidor.banco()), nova);
    if (GetParam() == DatabaseKind::Firebird) {
        EXPECT_TRUE(copias(servidor.bancoConfiguracao()).isEmpty());
    }
}

TAVREL_ON_BOTH_DATABASES(AtualizacaoBancoTest);

// Of one database's upgrade backups the three newest stay; other files are not touched.
TEST(BackupAtualizacaoTest, KeepsTheThreeNewestBackupsOfTheDatabaseAndNothingElse)
{
    AgencyTestDatabase agencia(DatabaseKind::Firebird);
    const QFileInfo arquivo(agencia.settings().database);
    const QDir pasta = arquivo.absoluteDir();
    const QString nome = arquivo.completeBaseName();
    const QStringList antigas{nome + QStringLiteral("-versao5-20240101-080000.fbk"), nome + QStringLiteral("-versao6-20250301-080000.fbk"),
                              nome + QStringLiteral("-versao6-20250302-080000.fbk")};
    const QStringList alheias{QStringLiteral("outro-versao5-20200101-080000.fbk"), nome + QStringLiteral(".fbk"),
                              nome + QStringLiteral("-versao6-manual.fbk")};
    for (const QString &f : antigas + alheias) {
        QFile copia(pasta.filePath(f));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write("x");
    }
    const QString feita = BackupAtualizacao::Executar(agencia.settings(), 6, QString(),
                                                      QDateTime(QDate(2026, 12, 14), QTime(15, 30, 5)));
    EXPECT_EQ(feita, pasta.filePath(nome + QStringLiteral("-versao6-20261214-153005.fbk")));
    EXPECT_GT(QFileInfo(feita).size(), 1000);
    EXPECT_FALSE(pasta.exists(antigas[0])) << "the oldest goes";
    for (const QString &f : antigas.mid(1) + alheias)
        EXPECT_TRUE(pasta.exists(f)) << f.toStdString();
}

// A backup that fails leaves no file behind and keeps the one that had the name.
TEST(BackupFirebirdTest, AFailedBackupLeavesNothingAndKeepsTheFileThatHadTheName)
{
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("copia.fbk"));
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior");
    anterior.close();
    ConnectionSettings inexistente{DatabaseKind::Firebird, pasta.filePath(QStringLiteral("nao-existe.fdb"))};
    try {
        BackupFirebird::Executar(inexistente, destino);
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("gbak falhou"))) << e.message().toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("copia.fbk")});
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), "anterior");
}

// gbak asks for another file on its input when the disk fills up: a tool gets no input, so it ends
// with its error instead of waiting there until the deadline.
TEST(FerramentaFirebirdTest, AToolThatReadsItsInputGetsNoneAndEnds)
{
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(FerramentaFirebird::Executar(QStringLiteral("cat"), {}, {}, 60000), QString());
    EXPECT_LT(relogio.elapsed(), 30000);
    try {
        FerramentaFirebird::Executar(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo 'gbak: ERROR:disk full'")}, {}, 60000);
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("sh falhou (código 0): gbak: ERROR:disk full")) << "an error written with exit code 0";
    }
}

} // namespace
