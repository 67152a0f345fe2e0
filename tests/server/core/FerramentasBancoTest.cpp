/*
 * Runs the database tools end to end on a Firebird agency database: backup, restore and repair,
 * plus the check of whether a host is this computer. The fixture inserts neighbourhoods 1 to 20
 * and lets its connection go; each test then calls a tool and judges the outcome through
 * short-lived connections and the list of files beside the database. Progress lines reach the
 * fixture's linhas through a callback. A test that changes rows between two tool calls must let
 * its connection go first, since the tools shut the database.
 */
#include "platform/core/Errors.h"
#include "platform/core/SystemInfo.h"
#include "platform/data/Connection.h"
#include "server/core/FerramentasBanco.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/server/core/EstatisticasTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Passed to the tools as the time of the operation, so that names built from it can be predicted:
// the restore test expects 20261214-153005 in the kept file's name.
const QDateTime Momento(QDate(2026, 12, 14), QTime(15, 30, 5));

// Both ends are included: 21 to 25 adds five rows. nomes() builds the same texts for comparison,
// so the two must change together.
void bairrosInserir(Connection &banco, int de, int ate)
{
    for (int id = de; id <= ate; ++id)
        banco.execute(QStringLiteral("INSERT INTO bairros (id, nome) VALUES (:id, :nome)"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("nome"), QStringLiteral("Bairro %1").arg(id)}});
}

// Opens a connection of its own and drops it on return, so that none stays attached when the next
// tool shuts the database.
QStringList bairros(const ConnectionSettings &banco)
{
    Connection c(banco);
    c.open();
    // Declared after the connection and so destroyed before it. The order by id is what lets the
    // list be compared with nomes().
    Reader r = c.query(QStringLiteral("SELECT nome FROM bairros ORDER BY id"));
    QStringList nomes;
    while (r.next())
        nomes.append(r.value(0).toString());
    return nomes;
}

QStringList semMedida(const ConnectionSettings &banco)
{
    Connection c(banco);
    c.open();
    return IndicesSemMedida(c);
}

// The list bairros() gives when the table holds exactly these ids: nomes(1, 3) is "Bairro 1",
// "Bairro 2", "Bairro 3".
QStringList nomes(int de, int ate)
{
    QStringList n;
    for (int id = de; id <= ate; ++id)
        n.append(QStringLiteral("Bairro %1").arg(id));
    return n;
}

// The content comes back as hex, so a failed comparison prints readable text whatever the bytes
// are. A file that cannot be opened gives an empty string.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
}

// Replaces what the file held, as WriteOnly truncates it. ASSERT_TRUE needs a function returning
// void, and its failure leaves only this function, not the test that called it.
void gravarArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The files beside the database other than the database itself.
QStringList aoLado(const ConnectionSettings &banco)
{
    const QFileInfo arquivo(banco.database);
    QStringList outros = QDir(arquivo.absolutePath()).entryList(QDir::Files);
    outros.removeAll(arquivo.fileName());
    return outros;
}

// An agency database holding neighbourhoods 1..20, with the test's connection closed (the tools
// shut the database for every attachment).
class FerramentasBancoTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto c = agencia.connect();
        bairrosInserir(*c, 1, 20);
    }
    const ConnectionSettings &banco() const { return agencia.settings(); }
    // Captures this and fills linhas, which is declared further down: the callback must not be run
    // before the fixture is fully built.
    FerramentasBanco::Registro registro = [this](const QString &linha) { linhas.append(linha); };

    AgencyTestDatabase agencia{DatabaseKind::Firebird};
    QStringList linhas;
    QTemporaryDir pasta;
};

// A backup restores into the same rows; a restore brings them back in place of later ones, keeping
// the replaced database beside it under its own name, which still opens.
TEST_F(FerramentasBancoTest, ABackupIsProvenAndARestoreKeepsTheReplacedDatabase)
{
    const QString fbk = pasta.filePath(QStringLiteral("14-12-2026.fbk"));
    FerramentasBanco::Backup(banco(), fbk, registro);
    EXPECT_GT(QFileInfo(fbk).size(), 1000);
    EXPECT_TRUE(linhas.contains(QStringLiteral("Cópia verificada: ela restaura um banco de dados sem erros."))) << linhas.join('\n').toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("14-12-2026.fbk")}) << "no partial file left";

    {
        // Rows 21 to 25 come after the backup and tell the two databases apart later: 1 to 20 is
        // the restored one, 1 to 25 the replaced one. The block ends the connection before the
        // restore.
        auto c = agencia.connect();
        bairrosInserir(*c, 21, 25);
    }
    ASSERT_TRUE(semMedida(banco()).contains(QStringLiteral("BAIRROS.PK_BAIRRO"))) << "rows came after the indexes were built";
    const FerramentasBanco::Troca troca = FerramentasBanco::Restaurar(banco(), fbk, Momento, registro);
    EXPECT_EQ(bairros(banco()), nomes(1, 20));
    EXPECT_EQ(semMedida(banco()), QStringList()) << "the restore builds every index on its rows";
    // completeBaseName() drops only the last suffix: a database x.fdb is expected to be kept in
    // the same folder as x-antes-da-restauracao-20261214-153005.fdb.
    const QString mantido = QFileInfo(banco().database).dir().filePath(QFileInfo(banco().database).completeBaseName()
                                                                        + QStringLiteral("-antes-da-restauracao-20261214-153005.fdb"));
    EXPECT_EQ(troca.mantido, mantido);
    ConnectionSettings antigo = banco();
    antigo.database = mantido;
    EXPECT_EQ(bairros(antigo), nomes(1, 25)) << "the replaced database is kept whole and online";
    // The exact list is compared, so a working file left behind by the restore would fail here
    // too.
    EXPECT_EQ(aoLado(banco()), QStringList{QFileInfo(mantido).fileName()});
}

// A backup that cannot be written keeps the older file of that name.
TEST_F(FerramentasBancoTest, AFailedBackupKeepsTheOlderFile)
{
    const QString fbk = pasta.filePath(QStringLiteral("copia.fbk"));
    gravarArquivo(fbk, "backup anterior");
    // Where the backup is written first stands a folder: nothing can be written there, even by root.
    ASSERT_TRUE(QDir().mkpath(fbk + QStringLiteral(".parcial/ocupado")));
    try {
        FerramentasBanco::Backup(banco(), fbk, registro);
        // Reached only when Backup() returns normally. ADD_FAILURE() does not leave the test, so
        // the older file is still compared below.
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("gbak falhou"))) << e.message().toStdString();
    }
    EXPECT_EQ(lerArquivo(fbk), QString::fromLatin1(QByteArray("backup anterior").toHex()));
}

// What cannot be restored, or is of a newer program, is refused before the database is touched: it
// stays as it was, online, with nothing new beside it.
TEST_F(FerramentasBancoTest, ABackupThatCannotBeRestoredLeavesTheDatabaseAsItWas)
{
    const QString fbk = pasta.filePath(QStringLiteral("copia.fbk"));
    FerramentasBanco::Backup(banco(), fbk, registro);
    QFile inteiro(fbk);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    const QByteArray bytes = inteiro.readAll();
    inteiro.close();
    const QString truncado = pasta.filePath(QStringLiteral("truncado.fbk"));
    // Half of a real backup still begins like one, so its first bytes alone cannot give it away.
    gravarArquivo(truncado, bytes.left(bytes.size() / 2));

    {
        // The live database carries version 99 just long enough to be backed up, which gives a
        // backup of a newer program.
        auto c = agencia.connect();
        c->execute(QStringLiteral("UPDATE parametrizacaos SET versaobancodados = '99' WHERE id = 1"));
    }
    const QString futuro = pasta.filePath(QStringLiteral("futuro.fbk"));
    FerramentasBanco::Backup(banco(), futuro, registro);
    {
        // With its own version back, the live database gives no cause for a refusal. Row 21 is in
        // neither backup: had one of them been put in place, the list would end at 20.
        auto c = agencia.connect();
        c->execute(QStringLiteral("UPDATE parametrizacaos SET versaobancodados = :v WHERE id = 1"),
                   {{QStringLiteral("v"), AgencySchema::versionText()}});
        bairrosInserir(*c, 21, 21);
    }

    struct Caso {
        QString arquivo;
        QString erro;
    };
    for (const Caso &caso : {Caso{truncado, QStringLiteral("gbak")}, Caso{futuro, QStringLiteral("99")},
                             Caso{pasta.filePath(QStringLiteral("nao-existe.fbk")), QStringLiteral("não foi encontrado")}}) {
        try {
            FerramentasBanco::Restaurar(banco(), caso.arquivo, Momento, registro);
            ADD_FAILURE() << "restored " << caso.arquivo.toStdString();
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(caso.erro)) << e.message().toStdString();
        }
        // Checked after each case, since the three share one database and a change made by one
        // would blur the next.
        EXPECT_EQ(bairros(banco()), nomes(1, 21)) << caso.arquivo.toStdString();
        EXPECT_EQ(aoLado(banco()), QStringList{}) << caso.arquivo.toStdString();
    }
}

// A sound database keeps its rows, only its indexes measured again; a damaged one is rebuilt into a
// new file and the original kept byte for byte.
TEST_F(FerramentasBancoTest, ARepairMeasuresASoundDatabaseChangingNoRowAndKeepsADamagedOriginal)
{
    ASSERT_TRUE(semMedida(banco()).contains(QStringLiteral("BAIRROS.PK_BAIRRO"))) << "rows came after the indexes were built";
    const FerramentasBanco::Reparo limpo = FerramentasBanco::Reparar(banco(), Momento, registro);
    EXPECT_FALSE(limpo.reparado);
    EXPECT_TRUE(linhas.contains(QStringLiteral("Nenhum erro encontrado: o banco de dados não foi alterado.")));
    EXPECT_EQ(bairros(banco()), nomes(1, 20));
    EXPECT_EQ(aoLado(banco()), QStringList{});
    EXPECT_EQ(semMedida(banco()), QStringList());

    // Damage on the data page holding the neighbourhoods: its page header overwritten.
    QFile arquivo(banco().database);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    const QByteArray bytes = arquivo.readAll();
    const qint64 pagina = qFromLittleEndian<quint16>(bytes.constData() + 16); // the header page's page size
    const qint64 linha = bytes.indexOf("Bairro 1");
    ASSERT_GT(pagina, 0);
    // Also stops the test when the text is not found, as indexOf() then gives -1, and keeps the
    // damage off the first page, where the page size was read.
    ASSERT_GT(linha, pagina);
    // Rounds down to the start of the page: with pages of 8192 bytes, a match at 20000 gives 20000
    // - 3616 = 16384.
    const qint64 dano = linha - linha % pagina;
    arquivo.seek(dano);
    arquivo.write(QByteArray(64, '\xA5'));
    arquivo.close();
    // Reads the 64 overwritten bytes back from a given file. If it cannot be opened or positioned
    // the result is empty, which does not equal the expected 64 bytes.
    const auto danoLido = [&](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) && f.seek(dano) ? f.read(64) : QByteArray();
    };

    linhas.clear();
    const FerramentasBanco::Reparo reparo = FerramentasBanco::Reparar(banco(), Momento.addSecs(60), registro);
    ASSERT_TRUE(reparo.reparado) << linhas.join('\n').toStdString();
    EXPECT_EQ(danoLido(reparo.mantido), QByteArray(64, '\xA5')) << "the damaged original is kept as it was";
    EXPECT_EQ(aoLado(banco()), QStringList{QFileInfo(reparo.mantido).fileName()});
    // An upper bound rather than an exact list: rows on the overwritten page may be lost, but a
    // rebuild has none to add.
    EXPECT_LE(bairros(banco()).size(), 20) << "the rebuilt database opens and reads";
}

// Both spellings of the computer's own name are made at run time, so the table does not depend on
// the machine that runs it.
TEST(FerramentasBancoNesteComputadorTest, OnlyThisComputerInAnyCase)
{
    const struct {
        QString host;
        bool aqui;
    } casos[] = {
        {QString(), true},
        {QStringLiteral("LOCALHOST"), true},
        {QStringLiteral("localhost"), true},
        {SystemInfo::computerName().toUpper(), true},
        {SystemInfo::computerName().toLower(), true},
        {QStringLiteral("127.0.0.1"), true},
        {QStringLiteral("servidor-da-matriz"), false},
        {QStringLiteral("10.254.254.254"), false},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(FerramentasBanco::NesteComputador(caso.host), caso.aqui) << caso.host.toStdString();
}

} // namespace
