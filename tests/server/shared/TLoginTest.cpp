/*
 * Checks how the login settings are read from Tavrel.ini and written back. Most tests build an ini
 * text, let the fixture write it to a temporary folder and load it, then ask the resulting TLogin
 * for profiles, modes or connection data. Numbered sections hold the database profiles: the first
 * has no number in its section names, the second ends in 2, and so on. The save tests go back to
 * the file itself, to see that unrelated lines survive and that an unchanged value causes no
 * rewrite.
 */
#include "server/shared/TLogin.h"

#include "common/TextoCriptografar.h"
#include "platform/core/Errors.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/ConexaoParametros.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder of its own, since the test framework builds a new fixture
// object for each test.
class TLoginTest : public ::testing::Test {
protected:
    // Writes the text as UTF-8, replacing a file of the same name, and returns its path. The QFile
    // is closed by its destructor on return, so the caller can open the path at once.
    QString escrever(const QString &nome, const QString &conteudo)
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo.toUtf8());
        return caminho;
    }
    // Writes the settings file and loads it. The name is fixed, so a second call in the same test
    // overwrites the file of the first. ComArquivo only names the file; the tests call
    // LocalizaConfiguracoes before they ask for values.
    TLogin ler(const QString &conteudo)
    {
        TLogin login = TLogin::ComArquivo(escrever(QStringLiteral("Tavrel.ini"), conteudo));
        login.LocalizaConfiguracoes();
        return login;
    }

    QTemporaryDir pasta;
};

TEST_F(TLoginTest, ProfilesStopAtTheFirstWithoutAPath)
{
    // The third section has a name but no path and ends the list, so the fourth is not reached
    // although it has a path.
    const TLogin login = ler(QStringLiteral("[Banco de Dados]\nCaminho=C:\\a.fdb\nNome=Matriz\n"
                                            "[Banco de Dados2]\nCaminho=C:\\b.fdb\nNome=Filial\n"
                                            "[Banco de Dados3]\nNome=Sem caminho\n"
                                            "[Banco de Dados4]\nCaminho=C:\\d.fdb\nNome=Esquecida\n"));
    EXPECT_EQ(login.PerfisLista(), QStringList({QStringLiteral("1 - Matriz"), QStringLiteral("2 - Filial")}));
    EXPECT_EQ(login.Perfil(2).Caminho, QStringLiteral("C:\\b.fdb"));
    EXPECT_THROW(login.Perfil(4), AppError);
    // Profile numbers start at 1, as in the list entries, so 0 is out of range just like 4.
    EXPECT_THROW(login.Perfil(0), AppError);
    EXPECT_FALSE(login.ArquivoIniEmBranco());
}

TEST_F(TLoginTest, AllHundredProfilesAreReadAndNoMore)
{
    QString conteudo;
    // Writes 101 usable profiles, one more than are expected to be kept, so that the limit and not
    // a missing path ends the reading.
    for (int n = 1; n <= 101; ++n)
        conteudo += QStringLiteral("[%1]\nCaminho=/dados/%2.fdb\n").arg(PerfilSecao(QStringLiteral("Banco de Dados"), n)).arg(n);
    const TLogin login = ler(conteudo);
    // Stops the test on a wrong count, because Perfil throws for a number outside the list.
    ASSERT_EQ(login.Perfis().size(), TLogin::PerfisMaximo);
    EXPECT_EQ(login.Perfil(100).Caminho, QStringLiteral("/dados/100.fdb"));
}

TEST_F(TLoginTest, ProfileFieldsComeFromTheirSectionsAndThePasswordIsDeciphered)
{
    // The file has to hold the password in its ciphered form, so the test produces it with the
    // same function instead of a fixed text.
    const QString cifrada = TextoCriptografar(QStringLiteral("masterkey"), true);
    // Profile 2 stands before profile 1 in the text, so the order of sections in the file does not
    // matter. Profile 1 still needs its path, or the list would end before reaching 2.
    const TLogin login = ler(QStringLiteral("[Banco de Dados2]\nConta=acme\nCaminho=/b.fdb\nNome=N\n"
                                            "[Numero IP do Servidor2]\nIP=srv\n[Porta do Servidor2]\nPorta=3050\n"
                                            "[Usuario do Banco de Dados2]\nUsuario=SYSDBA\n"
                                            "[Senha do Banco de Dados2]\nSenha=%1\n"
                                            "[Banco de Dados]\nCaminho=/a.fdb\n")
                                 .arg(cifrada));
    const PerfilBancoDados &p = login.Perfil(2);
    EXPECT_EQ(p.Conta, QStringLiteral("acme"));
    EXPECT_EQ(p.NumeroIp, QStringLiteral("srv"));
    EXPECT_EQ(p.Porta, QStringLiteral("3050"));
    EXPECT_EQ(p.UsuarioBD, QStringLiteral("SYSDBA"));
    EXPECT_EQ(p.Senha, QStringLiteral("masterkey"));
    // Profile 1 has no password section, and its missing password stays empty instead of failing
    // to decipher.
    EXPECT_TRUE(login.Perfil(1).Senha.isEmpty());
}

// The location is address, slash, port, colon and path. Without a port the slash goes too, giving
// srv:C:\dados\banco.fdb, and a port without an address is ignored, so the last case yields the
// path alone.
TEST_F(TLoginTest, FirebirdLocationFromAddressPortAndPath)
{
    struct Caso {
        const char *ip, *porta, *esperado;
    };
    for (const Caso &c : {Caso{"srv", "3050", "srv/3050:C:\\dados\\banco.fdb"}, Caso{"srv", "", "srv:C:\\dados\\banco.fdb"},
                          Caso{"", "", "C:\\dados\\banco.fdb"}, Caso{"", "3050", "C:\\dados\\banco.fdb"}}) {
        PerfilBancoDados p;
        p.NumeroIp = QString::fromUtf8(c.ip);
        p.Porta = QString::fromUtf8(c.porta);
        p.Caminho = QStringLiteral("C:\\dados\\banco.fdb");
        EXPECT_EQ(p.LocalizacaoFirebird(), QString::fromUtf8(c.esperado)) << c.ip << "/" << c.porta;
    }
}

// Follows one profile through the whole chain: the text "1" becomes a profile number, the profile
// becomes connection data, and LerJson turns that data back into fields.
TEST_F(TLoginTest, FirebirdParametersOfAProfileDecodeToItsLocation)
{
    const TLogin login = ler(QStringLiteral("[Banco de Dados]\nCaminho=C:\\dados\\b.fdb\n[Numero IP do Servidor]\nIP=srv\n"
                                            "[Porta do Servidor]\nPorta=3050\n[Usuario do Banco de Dados]\nUsuario=SYSDBA\n"
                                            "[Senha do Banco de Dados]\nSenha=%1\n")
                                 .arg(TextoCriptografar(QStringLiteral("chave"), true)));
    const auto p = TConexaoParametros::LerJson(login.ConexaoFirebirdObterDados(TLogin::PerfilNumero(QStringLiteral("1"))));
    EXPECT_EQ(p.BancoDados, QStringLiteral("Firebird"));
    EXPECT_EQ(p.DataBase, QStringLiteral("srv/3050:C:\\dados\\b.fdb"));
    EXPECT_EQ(p.User_Name, QStringLiteral("SYSDBA"));
    EXPECT_EQ(p.Password, QStringLiteral("chave"));
    // Address and port already sit inside DataBase, so HostName is left empty.
    EXPECT_TRUE(p.HostName.isEmpty());
}

TEST_F(TLoginTest, ProfileNumbersAreReadFromTextOrListEntries)
{
    EXPECT_EQ(TLogin::PerfilNumero(QStringLiteral("7")), 7);
    // Entries of PerfisLista have the form "number - name", so a chosen entry can be passed as it
    // is. A name containing another " - " does not disturb the number.
    EXPECT_EQ(TLogin::PerfilNumero(QStringLiteral("12 - Filial - centro")), 12);
    // Text without a number is an error; it does not turn into profile 0.
    EXPECT_THROW(TLogin::PerfilNumero(QStringLiteral("um")), AppError);
    EXPECT_THROW(TLogin::PerfilNumero(QString()), AppError);
}

TEST_F(TLoginTest, ModeKeysAreTrueOnlyForSim)
{
    struct Caso {
        const char *valor;
        bool sim;
    };
    // The comparison is case-sensitive: "sim" counts as false, and so does an empty value.
    for (const Caso &c : {Caso{"Sim", true}, Caso{"sim", false}, Caso{"Não", false}, Caso{"", false}}) {
        // One arg call replaces both occurrences of %1, so the two keys receive the same value.
        const TLogin login = ler(QStringLiteral("[Tavrel]\nRemoto=%1\nVirtualizado=%1\n").arg(QString::fromUtf8(c.valor)));
        EXPECT_EQ(login.SoftwareNuvem(), c.sim) << c.valor;
        EXPECT_EQ(login.SoftwareVirtual(), c.sim) << c.valor;
        // Both keys are equal in each case, so this line does not tell which of them Aplicacao
        // follows.
        EXPECT_EQ(login.Aplicacao(), c.sim ? QStringLiteral("Virtual") : QStringLiteral("Desktop"));
    }
}

// With neither mode key set the result is Firebird, even for profile 2 with its account.
// Remoto=Sim gives MySQL even for profile 1 without one. Only under Virtualizado=Sim does the
// account decide: profile 1 has none and gives Firebird, profile 2 has acme and gives MySQL.
TEST_F(TLoginTest, DatabaseKindFollowsModeAndTheProfilesAccount)
{
    // Ends with a line break, so that the tests below can append a further section.
    const QString perfis = QStringLiteral("[Banco de Dados]\nCaminho=/a.fdb\n[Banco de Dados2]\nCaminho=/b\nConta=acme\n");
    EXPECT_EQ(ler(perfis).DefinirBancoDados(2), DatabaseKind::Firebird);
    EXPECT_EQ(ler(perfis + QStringLiteral("[Tavrel]\nRemoto=Sim\n")).DefinirBancoDados(1), DatabaseKind::MySQL);
    const TLogin virtualizado = ler(perfis + QStringLiteral("[Tavrel]\nVirtualizado=Sim\n"));
    EXPECT_EQ(virtualizado.DefinirBancoDados(1), DatabaseKind::Firebird);
    EXPECT_EQ(virtualizado.DefinirBancoDados(2), DatabaseKind::MySQL);
}

TEST_F(TLoginTest, LastUserAndAccountAreWrittenBackKeepingTheRest)
{
    // The comment line and the Porta key are there to show that saving keeps content it has no
    // part in.
    TLogin login = ler(QStringLiteral("; comentário\n[Tavrel]\nPorta=1300\n[Banco de Dados]\nCaminho=/a.fdb\n"));
    login.UltimoUsuarioLogadoSalvar(QStringLiteral("JOSÉ"));
    login.ContaSalvar(QStringLiteral("acme"));

    // Reads through a new object, so the values must come from the disk and not from what login
    // still holds in memory.
    TLogin relido = TLogin::ComArquivo(login.ArquivoIni());
    relido.LocalizaConfiguracoes();
    EXPECT_EQ(relido.UltimoUsuarioLogado(), QStringLiteral("JOSÉ"));
    EXPECT_EQ(relido.Conta(), QStringLiteral("acme"));
    EXPECT_EQ(relido.Perfil(1).Caminho, QStringLiteral("/a.fdb"));
    QFile arquivo(login.ArquivoIni());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("; comentário")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[Último usuário logado]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Porta=1300")));
}

// A value the file already holds is not written again (the file keeps its old time); another value,
// or one the file lacks, is.
TEST_F(TLoginTest, LastUserAndAccountRewriteTheFileOnlyWhenTheyChange)
{
    // One save action and whether it is expected to touch the file.
    struct Caso {
        const char *nome;
        std::function<void(TLogin &)> salvar;
        bool regravado;
    };
    const Caso casos[] = {
        {"same user", [](TLogin &l) { l.UltimoUsuarioLogadoSalvar(QStringLiteral("MARIA")); }, false},
        {"other user", [](TLogin &l) { l.UltimoUsuarioLogadoSalvar(QStringLiteral("JOSÉ")); }, true},
        {"same account", [](TLogin &l) { l.ContaSalvar(QStringLiteral("acme")); }, false},
        {"other account", [](TLogin &l) { l.ContaSalvar(QStringLiteral("outra")); }, true},
    };
    // Three days back is far beyond any rounding of file times, so a rewrite stands out clearly.
    const QDateTime antigo = QDateTime::currentDateTime().addDays(-3);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Writes the file afresh for each case, so that no case sees what the one before it saved.
        TLogin login = ler(QStringLiteral("[Banco de Dados]\nConta=acme\nCaminho=/a.fdb\n[Último usuário logado]\nUsuário=MARIA\n"));
        {
            // Qt needs the file open to set its time. The inner block closes it again before the
            // save under test runs.
            QFile arquivo(login.ArquivoIni());
            ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
            ASSERT_TRUE(arquivo.setFileTime(antigo, QFileDevice::FileModificationTime));
        }
        caso.salvar(login);
        // The margin of 60 seconds absorbs a file system that stores times coarsely; a rewritten
        // file is about three days newer than that.
        EXPECT_EQ(QFileInfo(login.ArquivoIni()).lastModified() > antigo.addSecs(60), caso.regravado);
    }
    // Even an empty user is written to a file without the key (its section shows up).
    TLogin vazio = ler(QStringLiteral("[Banco de Dados]\nCaminho=/a.fdb\n"));
    vazio.UltimoUsuarioLogadoSalvar(QString());
    QFile arquivo(vazio.ArquivoIni());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).contains(QStringLiteral("[Último usuário logado]")));
}

TEST_F(TLoginTest, MissingFileReadsEmptyAndAsksForTheFirstRunSetUp)
{
    // Does not go through ler, because that would create the file.
    TLogin login = TLogin::ComArquivo(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
    login.LocalizaConfiguracoes();
    EXPECT_TRUE(login.ArquivoIniEmBranco());
    // Even without a file there is one profile, with an empty name, so the list is not empty.
    EXPECT_EQ(login.PerfisLista(), QStringList{QStringLiteral("1 - ")});
    EXPECT_TRUE(login.UltimoUsuarioLogado().isEmpty());
}

// Covers the three situations in order: with no file the name comes back as asked for, with only
// the lower-case file that one is returned, and with both present the exact spelling wins.
TEST_F(TLoginTest, IniFileNamedInLowerCaseIsFound)
{
    EXPECT_EQ(ArquivoIniCaminho(pasta.path(), QStringLiteral("Tavrel")), QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
    const QString minusculo = escrever(QStringLiteral("tavrel.ini"), QStringLiteral("[Banco de Dados]\nCaminho=/x.fdb\n"));
    EXPECT_EQ(ArquivoIniCaminho(pasta.path(), QStringLiteral("Tavrel")), minusculo);
    escrever(QStringLiteral("Tavrel.ini"), QStringLiteral("[Banco de Dados]\nCaminho=/y.fdb\n"));
    EXPECT_EQ(ArquivoIniCaminho(pasta.path(), QStringLiteral("Tavrel")), QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
}

} // namespace

namespace {

TEST_F(TLoginTest, FirstUserComesFromTheSettingsWithTheShippedDefaults)
{
    const TLogin padrao = ler(QString());
    // With an empty settings file the text falls back on the built-in user and password.
    EXPECT_EQ(padrao.PrimeiroAcesso(), QStringLiteral("É a primeira vez que você entra no Tavrel? Então utilize:\r\nUsuário: TORVANELL\r\n"
                                                      "Senha: 1234\r\nÉ possivel cadastrar seu usuário e senha, no menu administrador."));
    const TLogin configurado = ler(QStringLiteral("[PrimeiroAcesso]\nUsuario=ADMIN\nSenha=9876\n"));
    EXPECT_EQ(configurado.PrimeiroUsuario(), QStringLiteral("ADMIN"));
    EXPECT_EQ(configurado.PrimeiroUsuarioSenha(), QStringLiteral("9876"));
    // Counts only the line breaks, so the wording of the hints may change without failing the
    // test.
    EXPECT_EQ(TLogin::DicasSenha().count(QStringLiteral("\r\n")), 4);
}

} // namespace
