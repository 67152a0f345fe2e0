// The cloud start's pieces: the network test after a lost connection, the wait for the database
// update, the version check and self-update, and the banner of the login.
#include "tests/support/TestServer.h"

#include "client/shell/BancoDadosAtualizar.h"
#include "client/shell/ConexaoTeste.h"
#include "client/shell/ControleVersao.h"
#include "client/shell/Login.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "server/shared/ReconexaoArquivo.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// Executar is run against loopback ports in place of the real server and internet addresses. One
// listener stays open and the other is closed again, so the three results come about without
// leaving this computer.
TEST(ConexaoTesteTest, TheServerFirstThenTheInternetTellWhatIsMissing)
{
    ensureApplication();
    QTcpServer aberto;
    ASSERT_TRUE(aberto.listen(QHostAddress::LocalHost, 0));
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    // The number has to be read while the socket listens, because serverPort() is 0 after close().
    // A port that was just given back refuses connections, which stands for an unreachable
    // destination.
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    const TConexaoTeste::Destino servidorAberto{QStringLiteral("127.0.0.1"), aberto.serverPort()};
    const TConexaoTeste::Destino servidorFechado{QStringLiteral("127.0.0.1"), portaFechada};

    struct Caso {
        TConexaoTeste::Destino servidor, internet;
        TConexaoTeste::Resultado resultado;
        // Whether the reconnection file is still in the folder after the test of the connection.
        bool arquivoFica;
    };
    // In the first case the internet destination is closed and the result is still Conectado: a
    // server that answers settles the matter. The internet destination makes a difference when the
    // server fails, telling ServidorIndisponivel from SemInternet.
    const Caso casos[] = {
        {servidorAberto, servidorFechado, TConexaoTeste::Resultado::Conectado, true},
        {servidorFechado, servidorAberto, TConexaoTeste::Resultado::ServidorIndisponivel, false},
        {servidorFechado, servidorFechado, TConexaoTeste::Resultado::SemInternet, false},
    };
    for (const Caso &caso : casos) {
        // A new folder with a freshly written file for each case, since the failing cases remove
        // it and would otherwise affect the next one.
        QTemporaryDir pasta;
        ReconexaoArquivo::Gravar(pasta.path(), QStringLiteral("token"));
        const TConexaoTeste teste(caso.servidor, caso.internet, pasta.path());
        EXPECT_EQ(teste.Executar(1000), caso.resultado);
        EXPECT_EQ(ReconexaoArquivo::Existe(pasta.path()), caso.arquivoFica);
    }
    const TConexaoTeste teste(servidorAberto, servidorAberto, QString());
    EXPECT_EQ(teste.Mensagem(TConexaoTeste::Resultado::Conectado), QStringLiteral("Conexão ao servidor do Tavrel efetuada com sucesso."));
    EXPECT_EQ(teste.Mensagem(TConexaoTeste::Resultado::SemInternet),
              QStringLiteral("Não foi possível efetuar conexão com o banco de dados do Tavrel, pois, aparentemente não há conexão com a internet."));
}

// The wait function is replaced by one that notes the milliseconds, so no time passes. With the
// version never arriving there are 31 attempts and 30 waits of 60000 ms between them, half an hour
// in real use.
TEST(BancoDadosAtualizarTest, ThirtyOneAttemptsAMinuteApartAndAnErrorEndsTheWait)
{
    struct Caso {
        const char *nome;
        // Attempts are counted from 1, in this field and in erroNa.
        int atualizadoNa; // -1: never
        int erroNa;       // -1: none
        bool atualizado;
        int tentativas;
    };
    // In the last case the version would arrive at attempt 20, but the exception at attempt 5 ends
    // the wait with false, so five calls are made and not twenty.
    const Caso casos[] = {
        {"at once", 1, -1, true, 1},
        {"at the eleventh", 11, -1, true, 11},
        {"never", -1, -1, false, 31},
        {"error at the first", -1, 1, false, 1},
        {"error at the fifth", 20, 5, false, 5},
    };
    for (const Caso &caso : casos) {
        // The lambdas below hold chamadas and esperas by reference, so both start anew with each
        // case and must be declared before espera.
        int chamadas = 0;
        QList<int> esperas;
        TBancoDadosAtualizar espera(
            [&] {
                ++chamadas;
                // The error is checked before the version is answered, as a connection that fails
                // gives no version. Executar has to catch the AppError itself: it returns false
                // and lets nothing through.
                if (chamadas == caso.erroNa)
                    throw AppError(QStringLiteral("Remote error: sem conexão"));
                return chamadas == caso.atualizadoNa ? QStringLiteral("7") : QStringLiteral("6");
            },
            QStringLiteral("7"), 60000, [&](int ms) { esperas.append(ms); });
        EXPECT_EQ(espera.Executar(), caso.atualizado) << caso.nome;
        EXPECT_EQ(chamadas, caso.tentativas) << caso.nome;
        EXPECT_EQ(espera.tentativas(), caso.tentativas) << caso.nome;
        // The parentheses matter: they build a list of tentativas - 1 entries that are all 60000,
        // while braces would build a list of those two numbers. One attempt gives an empty list,
        // eleven give ten waits.
        EXPECT_EQ(esperas, QList<int>(caso.tentativas - 1, 60000)) << caso.nome << ": a wait after each miss but the last";
    }
}

// A small server: the database version and the account the attempts connect to.
class TServidorUtilsVersao {
public:
    // Counts the calls of ConectarBancoDados in the class below. It is static so that the test can
    // read it without holding the object that the server calls, and atomic because the server's
    // side writes it.
    static inline std::atomic<int> sessoes{0};
    QString BancoDadosVersao() { return QStringLiteral("7"); }
};
class TServidorConfiguracaoConta {
public:
    // The account name of the last attempt, read by the test after that attempt has returned.
    static inline QString conta;
    void ConectarBancoDados(QString BancoDados)
    {
        conta = BancoDados;
        ++TServidorUtilsVersao::sessoes;
    }
};

// PelaConexao gives back a function that makes one attempt per call. Calling it twice and finding
// two sessions shows that the second call connected again and did not go on with the first
// connection.
TEST(BancoDadosAtualizarTest, EachAttemptIsAFreshSessionOnAConnectionOfItsOwn)
{
    ensureApplication();
    ServerClassRegistry registro;
    // The name in the registry is the one the client calls, so it must stay TServidorUtils
    // although the C++ class is named differently. The same holds for TServidorConfiguracao below.
    registro.registerClass<TServidorUtilsVersao>(QStringLiteral("TServidorUtils"))
        .method(QStringLiteral("BancoDadosVersao"), &TServidorUtilsVersao::BancoDadosVersao, NothingRequired{});
    registro.registerClass<TServidorConfiguracaoConta>(QStringLiteral("TServidorConfiguracao"))
        .method(QStringLiteral("ConectarBancoDados"), &TServidorConfiguracaoConta::ConectarBancoDados, NothingRequired{});
    TestServer servidor(registro);
    const auto tentativa = TBancoDadosAtualizar::PelaConexao(
        clientOptions(servidor.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password), QStringLiteral("acme"));
    EXPECT_EQ(tentativa(), QStringLiteral("7"));
    EXPECT_EQ(tentativa(), QStringLiteral("7"));
    EXPECT_EQ(TServidorConfiguracaoConta::conta, QStringLiteral("acme"));
    EXPECT_EQ(TServidorUtilsVersao::sessoes, 2);
    // Building the attempt with a wrong password does not fail; calling it does. The AppError is
    // the same type with which the table above ends the wait.
    const auto recusada = TBancoDadosAtualizar::PelaConexao(
        clientOptions(servidor.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), QStringLiteral("errada")), QStringLiteral("acme"));
    EXPECT_THROW(recusada(), AppError);
}

// What the version check asks the server, as a test class answers it.
class TServidorUtilsAtualizacao {
public:
    // The answers are statics, so a test can change them between two calls on a server that is
    // already running.
    static inline QString banco, servidor;
    QString BancoDadosVersao() { return banco; }
    QString ServidorVersao() { return servidor; }
};
class TServidorConfiguracaoAtualizacao {
public:
    static inline bool compativel = true;
    static inline QString urls;
    // The client's argument is ignored: compativel alone decides, whatever version the client
    // reports.
    bool ServidorClienteCompativel(QString) { return compativel; }
    QString VerificarAtualizacao(QString) { return urls; }
};

// Runs TavrelAtualizar over a real TSM session to a test server, while ambiente replaces what
// would reach outside: the wait for the database, the download and the start of the installer.
// These replacements keep a record of their calls, which the tests compare.
class TavrelAtualizarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // Both classes are registered before the server is built on the registry and before the
        // client connects.
        registro.registerClass<TServidorUtilsAtualizacao>(QStringLiteral("TServidorUtils"))
            .method(QStringLiteral("BancoDadosVersao"), &TServidorUtilsAtualizacao::BancoDadosVersao, NothingRequired{})
            .method(QStringLiteral("ServidorVersao"), &TServidorUtilsAtualizacao::ServidorVersao, NothingRequired{});
        registro.registerClass<TServidorConfiguracaoAtualizacao>(QStringLiteral("TServidorConfiguracao"))
            .method(QStringLiteral("ServidorClienteCompativel"), &TServidorConfiguracaoAtualizacao::ServidorClienteCompativel, NothingRequired{})
            .method(QStringLiteral("VerificarAtualizacao"), &TServidorConfiguracaoAtualizacao::VerificarAtualizacao, NothingRequired{});
        servidor = std::make_unique<TestServer>(registro);
        TSM::Parametros p;
        p.conexao = clientOptions(servidor->tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
        ambiente.versaoPrograma = QStringLiteral("2.0.0.0");
        // The database version this client expects. The tests have the server answer "7" for a
        // database that is up to date and "6" for one that is behind.
        ambiente.versaoEsquema = QStringLiteral("7");
        ambiente.aguardarBanco = [this] {
            ++esperasBanco;
            return bancoAtualiza;
        };
        ambiente.baixar = [this](const QString &url, QIODevice &destino, const TControleVersao::Progresso &) {
            // Noted before the lookup, so an address whose download fails is in the list too and
            // the order of the tries can be checked.
            enderecos.append(url);
            if (!arquivos.contains(url))
                throw AppError(QStringLiteral("Host not found"));
            destino.write(arquivos.value(url));
        };
        ambiente.iniciar = [this](const QString &programa, const QStringList &argumentos) {
            // The file is read during the call, so the test compares the bytes that were on disk
            // when the installer was started, and does not depend on where the download was
            // stored.
            QFile arquivo(programa);
            arquivo.open(QIODevice::ReadOnly);
            iniciados.append({arquivo.readAll(), argumentos});
            return true;
        };
    }
    AtualizacaoResultado atualizar() { return TavrelAtualizar(*sm, ambiente); }

    // The order of these members matters: they are destroyed in reverse, so the client session
    // goes first, then the server, then the registry the server was built on.
    ServerClassRegistry registro;
    std::unique_ptr<TestServer> servidor;
    std::unique_ptr<TSM> sm;
    AtualizacaoAmbiente ambiente;
    int esperasBanco = 0;
    bool bancoAtualiza = true;
    QStringList enderecos;
    QHash<QString, QByteArray> arquivos;
    QList<std::pair<QByteArray, QStringList>> iniciados;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
};

// Three runs on one session: version 7 needs no wait, version 6 waits and succeeds, and version 6
// with a failing wait throws SilentAbort. The count of 2 shows that the first run did not wait,
// and the empty prompt list that an accepted client is told nothing.
TEST_F(TavrelAtualizarTest, AnAcceptedClientWaitsOnlyForADatabaseBehind)
{
    TServidorUtilsAtualizacao::banco = QStringLiteral("7");
    EXPECT_EQ(atualizar(), AtualizacaoResultado::Atual);
    EXPECT_EQ(esperasBanco, 0);
    TServidorUtilsAtualizacao::banco = QStringLiteral("6");
    EXPECT_EQ(atualizar(), AtualizacaoResultado::BancoAtualizado);
    bancoAtualiza = false;
    EXPECT_THROW(atualizar(), SilentAbort) << "a wait that gave up ends the start";
    EXPECT_EQ(esperasBanco, 2);
    EXPECT_TRUE(prompts->texts().isEmpty());
}

// First a good update whose second address works, then a row of answers that must each end in
// SilentAbort without a start, and last a server that gives no version.
TEST_F(TavrelAtualizarTest, ARefusedClientRunsOnlyAnInstallerWhoseDigestMatches)
{
    TServidorConfiguracaoAtualizacao::compativel = false;
    TServidorUtilsAtualizacao::banco = QStringLiteral("7");
    TServidorUtilsAtualizacao::servidor = QStringLiteral("2.1.0.0");
    const QByteArray instalador = "#!/bin/sh\necho instalando\n";
    const QString digesto = TControleVersao::DigestoCalcular(instalador);
    const QString url1 = QStringLiteral("https://a.exemplo/tavrel.run"), url2 = QStringLiteral("https://b.exemplo/tavrel.run");

    // The first address fails, the second serves the file.
    arquivos.insert(url2, instalador);
    // The digest is sent in upper case on purpose: the comparison has to accept it in either case.
    // url1 is not in arquivos, so its download throws and url2 is tried next.
    TServidorConfiguracaoAtualizacao::urls = QStringLiteral(R"({"URL1":"%1","URL2":"%2","SHA256":"%3"})").arg(url1, url2, digesto.toUpper());
    EXPECT_EQ(atualizar(), AtualizacaoResultado::InstaladorIniciado);
    EXPECT_EQ(enderecos, (QStringList{url1, url2}));
    ASSERT_EQ(iniciados.size(), 1);
    EXPECT_EQ(iniciados[0].first, instalador);
    EXPECT_EQ(iniciados[0].second, QStringList{QStringLiteral("/SILENT")});
    // The version notice is the first prompt of a refused client. The reason for a failure
    // therefore comes second, which is why the cases below look at index 1.
    EXPECT_TRUE(prompts->texts().value(0).startsWith(QStringLiteral("ATENÇÃO: A versão do seu Tavrel Nuvem '2.0.0.0' é diferente")));

    struct Recusa {
        const char *nome;
        QString urls;
        QString mensagem;
    };
    const QString download = QStringLiteral("Não foi possível fazer o download do arquivo.\rAguarde um minuto e tente executar o sistema novamente.");
    const QString leitura = QStringLiteral("Ocorreu um erro ao obter a versão da atualização.\rTente novamente...");
    // The first two cases serve a real file but with a wrong digest or none. The plain http case
    // has the right digest and, through the line after the table, a file to download, so just its
    // scheme can cause the refusal. The last two fail before any download, with the reading
    // message.
    const Recusa recusas[] = {
        {"another file", QStringLiteral(R"({"URL1":"%1","URL2":"","SHA256":"%2"})").arg(url2, QString(64, QLatin1Char('0'))), download},
        {"no digest", QStringLiteral(R"({"URL1":"%1","URL2":"%1"})").arg(url2), download},
        {"plain http", QStringLiteral(R"({"URL1":"http://b.exemplo/tavrel.run","SHA256":"%1"})").arg(digesto), download},
        {"URL1 only, failing", QStringLiteral(R"({"URL1":"%1","SHA256":"%2"})").arg(url1, digesto), download},
        {"empty answer", QString(), leitura},
        {"not JSON", QStringLiteral("URL1=x"), leitura},
    };
    arquivos.insert(QStringLiteral("http://b.exemplo/tavrel.run"), instalador);
    for (const Recusa &recusa : recusas) {
        TServidorConfiguracaoAtualizacao::urls = recusa.urls;
        // New prompts for each case, so that index 1 counts from this case's own notice. value(1)
        // gives an empty text if there was no second prompt, and the comparison then fails without
        // a crash.
        prompts = std::make_shared<ScriptedPrompts>();
        ScopedPrompts outro(prompts);
        EXPECT_THROW(atualizar(), SilentAbort) << recusa.nome;
        EXPECT_EQ(prompts->texts().value(1), recusa.mensagem) << recusa.nome;
    }
    EXPECT_EQ(iniciados.size(), 1) << "nothing else was started";

    // urls still holds the text that is not JSON from the last case, which gave the reading
    // message in the loop. Another message here shows that a missing server version is dealt with
    // before that answer is read.
    TServidorUtilsAtualizacao::servidor.clear();
    prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts outro(prompts);
    EXPECT_THROW(atualizar(), SilentAbort);
    EXPECT_EQ(prompts->texts().value(1),
              QStringLiteral("O link para o download da sua versão não foi encontrado, entre em contato com o nosso suporte."));
}

// The first and the last day both belong to the period: the 10th and the 20th show the banner, the
// 9th and the 21st do not. The day is passed in, so the test does not depend on the clock.
TEST(AnuncioTest, TheBannerOfTheDayOnly)
{
    const QString anuncio = QStringLiteral(R"({"datainicial":"10/03/2024","datafinal":"20/03/2024","bannerurl":"https://x/promo",)"
                                           R"("bannertitulo":"Promoção","bannerimagem":"https://x/b.jpg"})");
    const auto hoje = [&](const QDate &d) { return TfrmLogin::AnuncioLer(anuncio, d); };
    ASSERT_TRUE(hoje(QDate(2024, 3, 10)));
    EXPECT_EQ(hoje(QDate(2024, 3, 20))->titulo, QStringLiteral("Promoção"));
    EXPECT_EQ(hoje(QDate(2024, 3, 15))->imagem, QStringLiteral("https://x/b.jpg"));
    EXPECT_FALSE(hoje(QDate(2024, 3, 9)));
    EXPECT_FALSE(hoje(QDate(2024, 3, 21)));
    // Text that is not JSON, and a start date written year first, give no banner and no exception,
    // so a bad answer cannot stop the login.
    EXPECT_FALSE(TfrmLogin::AnuncioLer(QStringLiteral("nada"), QDate(2024, 3, 15)));
    EXPECT_FALSE(TfrmLogin::AnuncioLer(QStringLiteral(R"({"datainicial":"2024-03-10","datafinal":"20/03/2024"})"), QDate(2024, 3, 15)));
}

} // namespace
