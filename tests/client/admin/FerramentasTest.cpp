// The database tools' form on a real server: the jobs it offers per mode, a backup with its
// questions and messages, a restore refused or run to its restart, and the SQL panel.
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"

#include "client/admin/Ferramentas.h"
#include "client/admin/FerramentasRegras.h"
#include "client/shell/FormulariosAbertos.h"
#include "server/core/ConfiguracaoServidor.h"
#include "server/core/FerramentaTrabalho.h"
#include "ui_Ferramentas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using FerramentasRegras::Trabalho;

// Opens the tools' form against a server of the database kind under test. The file picker and the
// main window's operations are replaced by lambdas that record into the members below, so a test
// sets a path, clicks a button and then reads the counters, the prompts and the form.
class FerramentasTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip in the base class does not end this method, so it returns by itself. form then
        // stays null, which TearDown tolerates because resetting an empty unique_ptr does nothing.
        if (IsSkipped())
            return;
        // The paths are read when the picker is called, so a test may change salvarEm or abrir
        // between clicks. Each title is kept to show which question was asked.
        TfrmFerramentas::ArquivoEscolher = [this](const QString &titulo, const QString &, const QString &, bool salvar) {
            titulos.append(titulo);
            return salvar ? salvarEm : abrir;
        };
        // The main window's operations the tools ask for.
        FormulariosAbertos::Registrar(&principal, QStringLiteral("TfrmPrincipal.TemporizadoresDesligar"), [this] { desligados++; });
        FormulariosAbertos::Registrar(&principal, QStringLiteral("TfrmPrincipal.TemporizadoresLigar"), [this] { ligados++; });
        FormulariosAbertos::Registrar(&principal, QStringLiteral("TfrmPrincipal.Reiniciar"), [this] { reinicios++; });
        form = std::make_unique<TfrmFerramentas>(*sm, *modulos);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A failed ASSERT can leave a test while its job is still running, so the job is waited
        // for before the form is destroyed.
        FerramentaTrabalho::Aguardar(120000);
        form.reset();
        // The hook is static and captures this fixture; left in place, it would outlive the object
        // it points to.
        TfrmFerramentas::ArquivoEscolher = {};
        ClienteUsuariosTeste::TearDown();
    }
    // The server writes backups only into its backup folders: the test's folder is one.
    void configurar(ConfiguracaoServidor &c) override { c.pastasBackup = {pasta.path()}; }
    Ui::TfrmFerramentas &ui() { return form->controles(); }
    // qWaitFor keeps the event loop turning while it waits, so the job's end can reach the form.
    // It gives false after 120 seconds, which is why callers wrap it in ASSERT_TRUE.
    bool aguardar() { return QTest::qWaitFor([&] { return form->TrabalhoAtual() == Trabalho::Nenhum; }, 120000); }
    // The order is backup, restore, repair, SQL; the expected lists in the tests are read in that
    // order.
    QList<bool> botoes()
    {
        return {ui().btnBackup->isEnabled(), ui().btnRestaurar->isEnabled(), ui().btnReparar->isEnabled(), ui().btnSQL->isEnabled()};
    }

    // A plain QObject takes the main window's place as the object the operations are registered
    // under. Being declared before form, it is destroyed after it.
    QObject principal;
    std::unique_ptr<TfrmFerramentas> form;
    QTemporaryDir pasta;
    // What the replaced picker answers: salvarEm when the form asks where to save, abrir when it
    // asks what to open.
    QString salvarEm, abrir;
    QStringList titulos;
    // How often the form asked for the timers to be turned off, turned on again, and the program
    // restarted.
    int desligados = 0, ligados = 0, reinicios = 0;
};

TEST_P(FerramentasTest, TheCloudOffersOnlyTheSqlJob)
{
    if (tipo() == DatabaseKind::MySQL)
        EXPECT_EQ(botoes(), (QList<bool>{false, false, false, true}));
    else
        EXPECT_EQ(botoes(), (QList<bool>{true, true, true, true}));
}

// A backup into the chosen file, proven by the server; an existing file is replaced only on Yes.
TEST_P(FerramentasTest, ABackupAsksBeforeReplacingAFileAndTellsHowItEnded)
{
    if (tipo() == DatabaseKind::MySQL)
        GTEST_SKIP() << "local mode only";
    salvarEm = pasta.filePath(QStringLiteral("14-12-2026.fbk"));
    // An older backup (it begins as backups do: the server replaces nothing else).
    const QByteArray antigo = QByteArray::fromHex("000204") + "anterior";
    QFile anterior(salvarEm);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write(antigo);
    // Closing flushes the 11 bytes (3 from the hex text, 8 from "anterior") to disk, so the size
    // compared after the refusal is the real one.
    anterior.close();

    prompts->enqueue(PromptButton::No);
    const qsizetype antes = prompts->texts().size();
    ui().btnBackup->click();
    EXPECT_EQ(textosDesde(antes),
              QStringList{QStringLiteral("Já existe um backup com este nome. Deseja apagar o backup existente e criar um novo?")});
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Onde deseja salvar seu backup?")});
    EXPECT_EQ(form->TrabalhoAtual(), Trabalho::Nenhum);
    EXPECT_EQ(botoes(), (QList<bool>{true, true, true, true})) << "the buttons come back";
    // Still 11 bytes: answering No left the older file alone.
    EXPECT_EQ(QFileInfo(salvarEm).size(), antigo.size());

    prompts->enqueue(PromptButton::Yes);
    ui().btnBackup->click();
    // This state and the checks up to the status text are read straight after the click, before
    // aguardar lets the event loop run and the form return to idle.
    EXPECT_EQ(form->TrabalhoAtual(), Trabalho::Backup);
    EXPECT_EQ(botoes(), (QList<bool>{false, false, false, false})) << "one job at a time";
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("Aguarde enquanto o backup é efetuado. Não é possível cancelar esse processo."));
    ASSERT_TRUE(aguardar());
    EXPECT_EQ(prompts->texts().last(), QStringLiteral("Backup Efetuado com sucesso!"));
    // The file that stood here had 11 bytes, so a size above 1000 can only come from the new
    // backup.
    EXPECT_GT(QFileInfo(salvarEm).size(), 1000);
    EXPECT_TRUE(ui().memoRestaurarBackup->toPlainText().contains(QStringLiteral("Cópia verificada")));
    EXPECT_EQ(botoes(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(desligados, 0) << "a backup leaves the window's timers alone";

    // A folder that does not exist: the server refuses before it starts and says why; the buttons
    // come back and the older backup stays.
    salvarEm = pasta.filePath(QStringLiteral("nao-existe/copia.fbk"));
    // No answer is queued, because nothing exists at this path and so there is nothing to replace.
    ui().btnBackup->click();
    ASSERT_TRUE(aguardar());
    EXPECT_TRUE(prompts->texts().last().contains(QStringLiteral("A pasta do backup não existe: ") + pasta.filePath(QStringLiteral("nao-existe"))))
        << prompts->texts().last().toStdString();
    EXPECT_EQ(botoes(), (QList<bool>{true, true, true, true}));
    EXPECT_GT(QFileInfo(pasta.filePath(QStringLiteral("14-12-2026.fbk"))).size(), 1000);
}

// A file that is no backup is refused at once; the main window's timers are not touched.
TEST_P(FerramentasTest, ARestoreRefusesWhatIsNoBackup)
{
    if (tipo() == DatabaseKind::MySQL)
        GTEST_SKIP() << "local mode only";
    // The file is never created, and the refusal is expected directly after the click, without
    // waiting for a job.
    abrir = pasta.filePath(QStringLiteral("copia.txt"));
    const qsizetype antes = prompts->texts().size();
    ui().btnRestaurar->click();
    EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Este não é um tipo de backup válido! Restauração não efetuada.")});
    EXPECT_EQ(desligados, 0);
    // A backup the server cannot find: refused before the swap, the window's timers back on.
    abrir = pasta.filePath(QStringLiteral("nao-existe.FBK"));
    ui().btnRestaurar->click();
    ASSERT_TRUE(aguardar());
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("Ocorreu um erro ao restaurar o backup. Verifique o log para continuar..."));
    EXPECT_TRUE(ui().memoRestaurarBackup->toPlainText().contains(QStringLiteral("não foi encontrado")));
    // The count was still 0 after the refused .txt, so this single pause belongs to the second
    // attempt: a name ending in .FBK passes the first check and gets as far as the job.
    EXPECT_EQ(desligados, 1);
    ui().btnRestaurarBackupOk->click();
    EXPECT_EQ(reinicios, 1) << "after a restore the program starts again";
}

// A restore run to its end: the backup's rows are in place, the replaced database is kept beside
// it, the jobs stay off and "OK" restarts the program.
TEST_P(FerramentasTest, ACompletedRestoreBringsBackTheBackupsRowsAndRestarts)
{
    if (tipo() == DatabaseKind::MySQL)
        GTEST_SKIP() << "local mode only";
    // These three rows go into the backup. The fourth is inserted after it, so its absence at the
    // end proves that the data was really replaced and not merely left as it was.
    for (int id = 1; id <= 3; ++id)
        inserir(QStringLiteral("bairros"), {{"id", id}, {"nome", QStringLiteral("Bairro %1").arg(id)}});
    salvarEm = pasta.filePath(QStringLiteral("copia.fbk"));
    ui().btnBackup->click();
    ASSERT_TRUE(aguardar());
    // Fatal, since the restore below needs the file this backup writes.
    ASSERT_EQ(prompts->texts().last(), QStringLiteral("Backup Efetuado com sucesso!"));
    inserir(QStringLiteral("bairros"), {{"id", 4}, {"nome", QStringLiteral("Depois do backup")}});

    abrir = salvarEm;
    ui().btnRestaurar->click();
    EXPECT_EQ(desligados, 1) << "the window's timers pause before the database is shut";
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("O backup está sendo restaurado. Não é possível cancelar esse processo."));
    ASSERT_TRUE(aguardar());
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("Restauração completada com sucesso. Clique em Ok para continuar..."));
    EXPECT_FALSE(ui().memoRestaurarBackup->toPlainText().isEmpty()) << "the log reads";
    EXPECT_EQ(botoes(), (QList<bool>{false, false, false, false})) << "only a restart leads on";
    EXPECT_TRUE(ui().btnRestaurarBackupOk->isEnabled());
    EXPECT_EQ(valores(QStringLiteral("SELECT nome FROM bairros ORDER BY id")),
              (QStringList{QStringLiteral("Bairro 1"), QStringLiteral("Bairro 2"), QStringLiteral("Bairro 3")}));
    // The kept copy is looked for in the database's own folder, under the database's base name
    // with a suffix; the pattern leaves the rest of the name open.
    const QFileInfo banco(bancoLocal().database);
    const QStringList guardados = QDir(banco.absolutePath()).entryList({banco.completeBaseName() + QStringLiteral("-antes-da-restauracao-*")});
    EXPECT_EQ(guardados.size(), 1) << "the replaced database is kept";
    ui().btnRestaurarBackupOk->click();
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(ligados, 0) << "the timers stay off until the restart";
}

// A repair of a sound database: its status and log, the success message, the rows untouched and a
// restart on "OK".
TEST_P(FerramentasTest, ACompletedRepairTellsItsSuccessAndRestarts)
{
    if (tipo() == DatabaseKind::MySQL)
        GTEST_SKIP() << "local mode only";
    inserir(QStringLiteral("bairros"), {{"id", 1}, {"nome", QStringLiteral("Centro")}});
    // Unlike the backup and the restore, the repair needs no path, so neither salvarEm nor abrir
    // is set.
    ui().btnReparar->click();
    EXPECT_EQ(desligados, 1);
    EXPECT_EQ(form->TrabalhoAtual(), Trabalho::Reparo);
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("Aguarde enquanto o Banco de dados é reparado. Não é possível cancelar esse processo."));
    ASSERT_TRUE(aguardar());
    EXPECT_EQ(prompts->texts().last(), QStringLiteral("Banco de dados restaurado/reparado com sucesso!"));
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("Clique em Ok para reiniciar o sistema."));
    EXPECT_FALSE(ui().memoRestaurarBackup->toPlainText().isEmpty());
    EXPECT_EQ(botoes(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(valores(QStringLiteral("SELECT nome FROM bairros")), QStringList{QStringLiteral("Centro")});
    ui().btnRestaurarBackupOk->click();
    EXPECT_EQ(reinicios, 1);
}

// Runs on both database kinds, as the SQL job is offered in each. No aguardar is needed: the
// outcome is checked directly after each click.
TEST_P(FerramentasTest, TheSqlPanelRunsAScriptAndTellsItsFailure)
{
    ui().btnSQL->click();
    EXPECT_EQ(ui().paginas->currentWidget(), ui().PanelSQL);
    const qsizetype antes = prompts->texts().size();
    ui().btnProcessar->click();
    EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Não há script para ser processado. Tente novamente.")});

    // The first statement is valid and the second names a table that does not exist, so the script
    // fails halfway and the message must quote the failing statement.
    ui().memoScript->setPlainText(QStringLiteral("INSERT INTO bairros (id, nome) VALUES (1, 'Centro');\nINSERT INTO nada (id) VALUES (1);"));
    ui().btnProcessar->click();
    EXPECT_TRUE(prompts->texts().last().contains(QStringLiteral("INSERT INTO nada"))) << prompts->texts().last().toStdString();
    EXPECT_EQ(ui().paginas->currentWidget(), ui().PanelSQL) << "the panel stays";
    EXPECT_TRUE(ui().btnProcessar->isVisibleTo(form.get()));
    // On Firebird the failed script leaves nothing behind, not even its first insert. The count is
    // not checked on MySQL.
    if (tipo() == DatabaseKind::Firebird) {
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM bairros")), 0);
    }

    // Uses id 2, so the run does not depend on whether the failed script's row with id 1 is still
    // there.
    ui().memoScript->setPlainText(QStringLiteral("INSERT INTO bairros (id, nome) VALUES (2, 'Norte');"));
    ui().btnProcessar->click();
    EXPECT_EQ(ui().lblStatus->text(), QStringLiteral("Script processado com sucesso. Clique no botão \"Fechar\"!"));
    // After a success the cancel button serves as the close button. Clicking it returns to the
    // buttons' page, empties the script and restores its caption, so the panel opens fresh the
    // next time.
    EXPECT_EQ(ui().btnCancelarScript->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM bairros WHERE id = 2")), 1);
    ui().btnCancelarScript->click();
    EXPECT_EQ(ui().paginas->currentWidget(), ui().pgBotoes);
    EXPECT_EQ(ui().memoScript->toPlainText(), QString());
    EXPECT_EQ(ui().btnCancelarScript->text(), QStringLiteral("Cancelar"));
}

TEST(FerramentasRegrasTest, NamesAndExtensions)
{
    EXPECT_EQ(FerramentasRegras::BackupNome(QDate(2026, 12, 12)), QStringLiteral("12-12-2026.fbk"));
    // The extension counts in any letter case, and a folder in front of the name does no harm.
    for (const char *valido : {"a.fbk", "/x/A.FBK", "c.Fbk"})
        EXPECT_TRUE(FerramentasRegras::BackupValido(QString::fromLatin1(valido))) << valido;
    // "a.fbk.zip" ends in another extension, ".fbk" has no name before the dot, and "fbk" has no
    // dot at all.
    for (const char *invalido : {"a.txt", "a.fbk.zip", ".fbk", "fbk"})
        EXPECT_FALSE(FerramentasRegras::BackupValido(QString::fromLatin1(invalido))) << invalido;
    // The "Erro: " mark is cut from the log line and the remainder follows the job's own message
    // after a line break.
    EXPECT_EQ(FerramentasRegras::MensagemFinal(Trabalho::Reparo, QStringLiteral("Erro: gfix falhou")),
              QStringLiteral("Ocorreu um erro ao reparar o banco de dados!\r\ngfix falhou"));
    EXPECT_EQ(FerramentasRegras::MensagemFinal(Trabalho::Backup, QString()), QString()) << "still running";
}

// Instantiates the fixture for Firebird and MySQL; the tests for backup, restore and repair skip
// themselves on MySQL.
TAVREL_ON_BOTH_DATABASES(FerramentasTest);

} // namespace
