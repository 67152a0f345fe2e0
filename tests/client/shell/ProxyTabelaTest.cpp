// The proxy table against the server's registry, the pending list against the server, and the
// proxy mechanism on a small test server.
#include "tests/support/TestServer.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ProxyTabela.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/client/shell/RegistroServidorTeste.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// findClass gives a null pointer for an unknown class, so the pointer is tested before its methods
// are looked up.
bool metodoExiste(const QString &classe, const QString &metodo)
{
    const auto *entrada = registroServidor().findClass(classe);
    return entrada && entrada->methods.contains(metodo);
}

bool provedorExiste(const QString &modulo, const QString &provedor)
{
    // A module unknown to the server, a class that hosts no providers and an unknown provider all
    // come back as nullopt, so each of them reads as "not served".
    return provedorDefinicao(modulo, provedor).has_value();
}

// Checks from the client to the server: each method the table declares must exist there with an
// equal signature. The next test goes the other way.
TEST(ProxyTabelaTest, EveryProxyMethodMatchesTheServersSignature)
{
    for (const ProxyClasse &classe : ProxyTabela()) {
        for (const ProxyMetodo &metodo : classe.metodos) {
            const QString nome = classe.servidor + QLatin1Char('.') + metodo.nome;
            if (!metodoExiste(classe.servidor, metodo.nome)) {
                ADD_FAILURE() << nome.toStdString() << " is not on the server";
                // Skips the comparison, which dereferences the class entry and would crash on a
                // missing class, while the remaining methods are still checked.
                continue;
            }
            // value() returns a temporary; binding the reference to its member keeps that
            // temporary alive to the end of the block.
            const MethodSignature &servidor =
                registroServidor().findClass(classe.servidor)->methods.value(metodo.nome).signature;
            EXPECT_EQ(servidor, metodo.assinatura) << nome.toStdString() << ": server " << servidor.toString().toStdString()
                                                   << ", client " << metodo.assinatura.toString().toStdString();
        }
    }
}

// Classes a later issue registers on the server show up here by name until their block is added
// to the proxy table.
TEST(ProxyTabelaTest, EveryServerClassTheClientCallsHasAProxyWithEveryMethod)
{
    // Gaps are collected and reported together, so one run names everything that still needs a
    // proxy.
    QStringList faltando;
    for (const QString &nome : registroServidor().classNames()) {
        const ServerClassRegistry::ClassEntry *entrada = registroServidor().findClass(nome);
        // Classes that host providers are left out here, their data sets being checked in
        // EveryDataSetIsServed, as are the classes listed as having no proxy.
        if (entrada->providerHost || ClassesSemProxy().contains(nome))
            continue;
        // The two iterators come from separate calls, so ProxyTabela() must give the same
        // container each time.
        const auto classe = std::find_if(ProxyTabela().cbegin(), ProxyTabela().cend(),
                                         [&](const ProxyClasse &c) { return c.servidor == nome; });
        if (classe == ProxyTabela().cend()) {
            faltando.append(nome + QStringLiteral(" (the whole class)"));
            // A class without any proxy is reported once, not once for each of its methods.
            continue;
        }
        for (auto metodo = entrada->methods.cbegin(); metodo != entrada->methods.cend(); ++metodo)
            if (!classe->metodo(metodo.key()))
                faltando.append(nome + QLatin1Char('.') + metodo.key());
    }
    faltando.sort();
    EXPECT_TRUE(faltando.isEmpty()) << "registered on the server without a proxy entry: "
                                    << faltando.join(QStringLiteral(", ")).toStdString();
    // A class may not be both exempt and in the table: an exemption left behind after its proxy is
    // added fails here.
    for (const QString &semProxy : ClassesSemProxy())
        EXPECT_FALSE(std::any_of(ProxyTabela().cbegin(), ProxyTabela().cend(),
                                 [&](const ProxyClasse &c) { return c.servidor == semProxy; }))
            << semProxy.toStdString();
}

TEST(ProxyTabelaTest, EveryDataSetIsServed)
{
    // Never connected: the declarations are read on the client, and the server side comes from the
    // registry in this same process.
    RemoteConnection semUso;
    ModulosCliente modulos(semUso);
    for (ModuloDados *modulo : modulos.Todos()) {
        for (const ModuloDados::Declaracao &d : modulo->declaracoes()) {
            const QString nome = modulo->provedor(d.nome);
            // The check uses the bare provider name, without the module prefix; nome serves only
            // the failure message.
            EXPECT_TRUE(provedorExiste(modulo->nome(), ModuloDados::ProvedorNome(d))) << nome.toStdString() << " is not served";
        }
    }
}

TEST(ProxyTabelaTest, DataSetsFollowTheProviderNamingRule)
{
    // The "cds" prefix becomes "dsp", and the Melro kind puts an "M" in front: cdsUsuarioPermissao
    // gives MdspUsuarioPermissao.
    EXPECT_EQ(ModuloDados::ProvedorNome({QStringLiteral("cdsUsuario")}), QStringLiteral("dspUsuario"));
    EXPECT_EQ(ModuloDados::ProvedorNome({QStringLiteral("cdsUsuarioPermissao"), ModuloDados::Provedor::Melro}),
              QStringLiteral("MdspUsuarioPermissao"));
    RemoteConnection semUso;
    ModulosCliente modulos(semUso);
    EXPECT_EQ(modulos.DMO().provedor(QStringLiteral("cdsConfiguracoes")), QStringLiteral("TDMO.dspConfiguracoes"));
    // Comparing addresses shows that a name always leads to the same data set object, so callers
    // share its state.
    EXPECT_EQ(&modulos.DMO().dataSet(QStringLiteral("cdsUsuario")), &modulos.DMO().dataSet(QStringLiteral("cdsUsuario")));
    // An undeclared name raises instead of creating a data set.
    EXPECT_THROW(modulos.DMO().dataSet(QStringLiteral("cdsInexistente")), AppError);
}

// A stand-in for the utilities class: a few answers of each kind, and two methods whose server side
// does not give what the table declares.
class TServidorUtilsTeste {
public:
    // An empty argument gets a visible answer, so the test can tell it arrived empty from an
    // answer that was lost.
    QString SessaoId(QString Conta) { return Conta.isEmpty() ? QStringLiteral("(vazia)") : Conta; }
    qint64 ObterId(QString TabelaNome)
    {
        if (TabelaNome == QLatin1String("bloqueada"))
            throw AppError(QStringLiteral("Tabela bloqueada"));
        // The base lies beyond the signed 32-bit limit of 2147483647, so a result cut to 32 bits
        // would show. Adding the name's length ties the answer to the argument: "outros" gives
        // 4000000006.
        return 4000000000LL + TabelaNome.size();
    }
    void ServidorBancoDados() {}       // the table declares a text result
    qint32 ServidorHora() { return 5; } // the table declares a text
};

// Outputs come back into the caller's references, before the result.
class TServidorConfiguracaoTeste {
public:
    // Administrador is assigned on every call, true only for "adm" with an empty Finalidade. The
    // result is the password's length, so "12345" gives 5.
    qint32 UsuarioAutorizar(QString Login, QString Senha, QString Finalidade, bool &Administrador)
    {
        Administrador = Login == QLatin1String("adm") && Finalidade.isEmpty();
        return qint32(Senha.size());
    }
};

class TTransacaoTeste {
public:
    // Static, so calls are kept in order whichever instance receives them; the test clears it
    // before each run.
    static inline QStringList chamadas;
    void Iniciar() { chamadas.append(QStringLiteral("Iniciar")); }
    void Finalizar() { chamadas.append(QStringLiteral("Finalizar")); }
    void Cancelar() { chamadas.append(QStringLiteral("Cancelar")); }
};

class ProxyBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registro.registerClass<TServidorUtilsTeste>(QStringLiteral("TServidorUtils"))
            .method(QStringLiteral("SessaoId"), &TServidorUtilsTeste::SessaoId, NothingRequired{})
            .method(QStringLiteral("ObterId"), &TServidorUtilsTeste::ObterId, NothingRequired{})
            .method(QStringLiteral("ServidorBancoDados"), &TServidorUtilsTeste::ServidorBancoDados, NothingRequired{})
            .method(QStringLiteral("ServidorHora"), &TServidorUtilsTeste::ServidorHora, NothingRequired{});
        registro.registerClass<TServidorConfiguracaoTeste>(QStringLiteral("TServidorConfiguracao"))
            .method(QStringLiteral("UsuarioAutorizar"), &TServidorConfiguracaoTeste::UsuarioAutorizar, NothingRequired{});
        registro.registerClass<TTransacaoTeste>(QStringLiteral("TTransacao"))
            .method(QStringLiteral("Iniciar"), &TTransacaoTeste::Iniciar, NothingRequired{})
            .method(QStringLiteral("Finalizar"), &TTransacaoTeste::Finalizar, NothingRequired{})
            .method(QStringLiteral("Cancelar"), &TTransacaoTeste::Cancelar, NothingRequired{});
        servidor = std::make_unique<TestServer>(registro);
        TSM::Parametros p;
        p.conexao = clientOptions(servidor->tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
    }
    // Destroyed in reverse order: the client first, then the server, then the registry it was
    // built on.
    ServerClassRegistry registro;
    std::unique_ptr<TestServer> servidor;
    std::unique_ptr<TSM> sm;
};

TEST_F(ProxyBaseTest, ValuesTravelAsDeclared)
{
    TServidorUtilsClient &utils = sm->Utils();
    EXPECT_EQ(&utils, &sm->Utils()) << "one proxy per class";
    EXPECT_EQ(utils.SessaoId(QString()), QStringLiteral("(vazia)")) << "empty text is sent as empty text";
    EXPECT_EQ(utils.SessaoId(QStringLiteral("ação")), QStringLiteral("ação"));
    EXPECT_EQ(utils.ObterId(QStringLiteral("outros")), 4000000006LL);
    // A try block instead of EXPECT_THROW, because the text matters too: the server raises only
    // "Tabela bloqueada", and the client's message carries the prefix in front of it.
    try {
        utils.ObterId(QStringLiteral("bloqueada"));
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Remote error: Tabela bloqueada"));
    }
    // The same method is called again after its error; one letter gives 4000000000 + 1.
    EXPECT_EQ(utils.ObterId(QStringLiteral("x")), 4000000001LL) << "an error leaves the method usable";
    bool administrador = false;
    EXPECT_EQ(sm->Configuracao().UsuarioAutorizar(QStringLiteral("adm"), QStringLiteral("12345"), QString(), administrador), 5);
    EXPECT_TRUE(administrador);
    // The variable still holds true from the call above, so false can only come from this answer
    // being written into it.
    EXPECT_EQ(sm->Configuracao().UsuarioAutorizar(QStringLiteral("ana"), QStringLiteral("1"), QString(), administrador), 1);
    EXPECT_FALSE(administrador) << "an output is set on every call";
}

TEST_F(ProxyBaseTest, AnAnswerOtherThanTheTableDeclaresIsAnErrorAndALostConnectionRaises)
{
    // The server method returns nothing and the one below returns a number, while the table
    // declares text for both; neither is silently converted.
    EXPECT_THROW(sm->Utils().ServidorBancoDados(), AppError);
    EXPECT_THROW(sm->Utils().ServidorHora(), AppError);
    try {
        sm->Usuario().Logado(1);
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        // serverMessage() gives the server's own words, without the prefix that message() adds.
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Classe remota não encontrada: TServidorUsuario"));
    }
    // Comes last because the calls above need a live server. The client object stays, and its next
    // call must raise ConnectionError, a different type from the server's own errors.
    servidor.reset();
    EXPECT_THROW(sm->Utils().SessaoId(QStringLiteral("x")), ConnectionError);
}

TEST_F(ProxyBaseTest, WorkInATransactionIsFinishedOrCancelledAndStoppedSilently)
{
    TTransacaoTeste::chamadas.clear();
    // Work that does nothing is still enclosed by a start and a finish.
    ExecutarEmTransacao(*sm, [] {});
    EXPECT_EQ(TTransacaoTeste::chamadas, (QStringList{QStringLiteral("Iniciar"), QStringLiteral("Finalizar")}));
    TTransacaoTeste::chamadas.clear();
    // The AppError thrown by the work does not reach the caller: the transaction is cancelled and
    // SilentAbort is raised in its place.
    EXPECT_THROW(ExecutarEmTransacao(*sm, [] { throw AppError(QStringLiteral("falhou")); }), SilentAbort);
    EXPECT_EQ(TTransacaoTeste::chamadas, (QStringList{QStringLiteral("Iniciar"), QStringLiteral("Cancelar")}));
}

} // namespace
