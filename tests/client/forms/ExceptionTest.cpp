// The error translator fed with errors the two database engines really raise, server refusals
// and the lost connection.
#include "client/forms/Exception.h"
#include "client/shell/Globais.h"
#include "common/Mensagens.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/data/DatabaseError.h"
#include "server/shared/ReconexaoArquivo.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTcpServer>

namespace {

// Raises real errors on MariaDB and Firebird, or builds them by hand, and compares the text
// TException shows the user. erroDe turns a thrown DatabaseError into an ErroTraduzir, and
// traduzir runs it through TrataErros with scripted prompts recording the messages. Each test
// starts from a fresh fixture with one row, id 1, in departamentos, which the duplicate-key and
// locking cases depend on.
class ExceptionTest : public DatabaseTest {
protected:
    void prepare() override
    {
        aplicacaoJanelas();
        GlobaisLimpar();
        Globais().BancoDadosTipo = kind() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
        createTable(QStringLiteral("CREATE TABLE departamentos (id INTEGER NOT NULL PRIMARY KEY, descricao VARCHAR(30) NOT NULL)"));
        db().execute(QStringLiteral("INSERT INTO departamentos (id, descricao) VALUES (1, 'Aluguéis')"));
        // Translation is off unless this is set; the refusals test switches it back to show that
        // even a known error then passes through.
        tradutor.ExceptionHabilitado = true;
    }
    // The error the statement raises, as applying a change brings it back.
    ErroTraduzir erroDe(const std::function<void()> &comando)
    {
        try {
            comando();
        } catch (const DatabaseError &e) {
            // The third field, which marks a lost connection, keeps its default here; the
            // reconnection test sets it by hand.
            return {e.message(), e.nativeCode()};
        }
        // ADD_FAILURE records the failure but doesn't stop the test, so an empty error still has
        // to be returned.
        ADD_FAILURE() << "o comando não falhou";
        return {};
    }
    // The translation: whether it was handled and what the user read.
    QString traduzir(const ErroTraduzir &erro)
    {
        // The scripted prompts stand in for the message boxes only while escopo lives, so no
        // window waits for a click.
        auto prompts = std::make_shared<ScriptedPrompts>();
        ScopedPrompts escopo(prompts);
        // TrataErros returns true when it did not handle the error, the reverse of what its name
        // suggests.
        const bool naoTratado = tradutor.TrataErros(erro);
        // An empty string therefore means handled without a word, and "[não tratado]" alone means
        // not handled and nothing shown.
        return (naoTratado ? QStringLiteral("[não tratado]") : QString()) + prompts->texts().join('|');
    }

    // A new object per test, so foreign-key lists set in one don't reach another. PastaReconexao
    // and Reiniciar are static and do outlive a test.
    TException tradutor;
};

TEST_P(ExceptionTest, DatabaseErrorsByTheirEnginesCodes)
{
    const bool maria = kind() == DatabaseKind::MySQL;
    struct Caso {
        const char *nome;
        std::function<void()> comando;
        QString inicio;
    };
    // Closes every expected text in this test, since the comparison below is of the whole message.
    const QString verifique = QStringLiteral("\r\nPor favor, verifique para continuar...");
    const QList<Caso> casos = {
        {"chave duplicada",
         [&] { db().execute(QStringLiteral("INSERT INTO departamentos (id, descricao) VALUES (1, 'Vendas')")); },
         maria ? QStringLiteral("Este nome já está cadastrado.") + verifique : QStringLiteral("Este Nome, já está Cadastrado!") + verifique},
        {"coluna obrigatória",
         [&] { db().execute(QStringLiteral("INSERT INTO departamentos (id, descricao) VALUES (2, NULL)")); },
         QStringLiteral("O valor '' inserido no campo 'DESCRICAO' não é válido!\r\nValor nulo, em branco ou inválido.") + verifique},
        {"banco inexistente",
         [&] {
             // A copy of the working settings with only the database changed, so the failure comes
             // from the missing database: an unknown name on MariaDB, a path through missing
             // folders on Firebird.
             ConnectionSettings s = database().settings();
             s.database = maria ? QStringLiteral("nao_existe_tavrel") : QDir::temp().filePath(QStringLiteral("nao/existe/tavrel.fdb"));
             Connection c(s);
             c.open();
         },
         QStringLiteral("O Caminho do Banco de Dados está incorreto ou o arquivo é inválido.") + verifique},
    };
    for (const Caso &c : casos) {
        const ErroTraduzir erro = erroDe(c.comando);
        EXPECT_EQ(traduzir(erro), c.inicio) << c.nome << ": " << erro.mensagem.toStdString() << " (" << erro.codigo << ")";
    }
}

TEST_P(ExceptionTest, LockWaitAndRefusedConnectionOnMariaDb)
{
    if (kind() != DatabaseKind::MySQL)
        GTEST_SKIP() << "o Firebird embutido espera pelo bloqueio e não recusa conexões";
    auto outra = database().connect();
    // The first connection keeps its transaction open and so holds the lock on row 1 while the
    // second tries to change it.
    db().begin();
    db().execute(QStringLiteral("UPDATE departamentos SET descricao = 'A' WHERE id = 1"));
    // Both connections run on this one thread, so the lock can't be released during the wait; one
    // second keeps the engine's longer default from holding up the test.
    outra->execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    const ErroTraduzir espera = erroDe([&] { outra->execute(QStringLiteral("UPDATE departamentos SET descricao = 'B' WHERE id = 1")); });
    // Only after the second connection has given up is the lock released.
    db().rollback();
    EXPECT_EQ(traduzir(espera), "Ocorreu um erro ao tentar gravar/inserir os dados.\r\nPor favor, tente novamente...");

    // Listening on port 0 lets the system pick a free port; once closed, nobody answers there and
    // a connection is refused.
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = livre.serverPort();
    livre.close();
    ConnectionSettings s = database().settings();
    // The numeric address matters: MySQL clients on Unix take the name localhost as a request for
    // the local socket and would ignore the port.
    s.host = QStringLiteral("127.0.0.1");
    s.port = porta;
    const ErroTraduzir recusa = erroDe([&] { Connection(s).open(); });
    EXPECT_TRUE(traduzir(recusa).startsWith("Não foi possível conectar ao servidor.")) << recusa.mensagem.toStdString() << recusa.codigo;
}

// Firebird does not make a writer wait for a row another transaction changed since its own began:
// the change is refused at once as a conflict, and the user is told someone else is changing it.
TEST_P(ExceptionTest, AnUpdateConflictOnFirebird)
{
    if (kind() != DatabaseKind::Firebird)
        GTEST_SKIP() << "o MariaDB espera pelo bloqueio (caso acima)";
    auto outra = database().connect();
    // This transaction must begin before the other connection writes, so that the change is newer
    // than its view of the row.
    ASSERT_TRUE(outra->begin());
    db().execute(QStringLiteral("UPDATE departamentos SET descricao = 'A' WHERE id = 1"));
    const ErroTraduzir conflito = erroDe([&] { outra->execute(QStringLiteral("UPDATE departamentos SET descricao = 'B' WHERE id = 1")); });
    outra->rollback();
    EXPECT_EQ(traduzir(conflito), "Este registro ou relacionados a este estão sendo alterados por outro usuário no momento!\r\n"
                                  "Para sua segurança, todas as alterações serão desfeitas.\r\nPor favor, tente novamente mais tarde...")
        << conflito.mensagem.toStdString() << " (" << conflito.codigo << ")";
}

TEST_P(ExceptionTest, ServerRefusalsReferencesAndWhatIsNotKnown)
{
    // The "Remote error: " prefix is cut and the server's own sentence is shown as it came.
    EXPECT_EQ(traduzir({QStringLiteral("Remote error: Conta não encontrada!")}), "Conta não encontrada!");
    // The two lists are read in parallel: fk2anotacaos in the message matches the second name
    // whatever its case, and so gives the second screen, 'Anotações'.
    tradutor.ForeignKeyNome = {QStringLiteral("FK1CONTACORRENTES"), QStringLiteral("FK2ANOTACAOS")};
    tradutor.ForeignKeyTela = {QStringLiteral("Contas Bancárias"), QStringLiteral("Anotações")};
    EXPECT_EQ(traduzir({QStringLiteral("O registro é usado em anotacaos (violação da referência fk2anotacaos)."), kind() == DatabaseKind::MySQL ? 1451 : -530}),
              "Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela 'Anotações'.\r\nPor favor, verifique para continuar...");
    // With no code and no known wording, the error is handed back and no message appears.
    EXPECT_EQ(traduzir({QStringLiteral("Falha inesperada no disco")}), "[não tratado]");
    tradutor.ExceptionHabilitado = false;
    EXPECT_EQ(traduzir({QStringLiteral("Remote error: Conta não encontrada!")}), "[não tratado]");
}

TEST_P(ExceptionTest, LostConnectionKeepsTheTokenAndRestarts)
{
    QTemporaryDir pasta;
    int reinicios = 0;
    TException::PastaReconexao = pasta.path();
    // Counts restarts in place of really restarting the program.
    TException::Reiniciar = [&] { ++reinicios; };
    Globais().TokenReconexao = QStringLiteral("token-de-volta");
    const QString titulo = MensagemTitulo();

    // An empty title is how the translator knows it runs in the server.
    MensagemTituloDefinir(QString()); // the server: no restart, nothing recognised
    EXPECT_EQ(traduzir({QStringLiteral("conexão perdida"), 0, true}), "[não tratado]");
    EXPECT_EQ(reinicios, 0);

    MensagemTituloDefinir(QStringLiteral("Torvanell Tavrel"));
    // On the desktop the lost connection is handled silently: the token is saved and one restart
    // asked for.
    EXPECT_EQ(traduzir({QStringLiteral("conexão perdida"), 0, true}), "");
    EXPECT_EQ(reinicios, 1);
    // Reads back the token that the translator left in the folder for the restarted program.
    EXPECT_EQ(ReconexaoArquivo::Consumir(pasta.path()), std::optional<QString>(QStringLiteral("token-de-volta")));

    // Title, restart function and folder are shared by the whole process, so they are put back for
    // the tests that follow.
    MensagemTituloDefinir(titulo);
    TException::Reiniciar = {};
    TException::PastaReconexao.clear();
}

TAVREL_ON_BOTH_DATABASES(ExceptionTest);

} // namespace
