// The proxy table against the server's registry, the pending list against the server, and the
// proxy mechanism on a small test server.
#include "tests/support/TestServer.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorPendente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/rpc/client/RemoteError.h"
#include "server/core/ServerModule.h"
#include "server/services/AreasServidor.h"

#include <gtest/gtest.h>

namespace {

const ServerClassRegistry &registroServidor()
{
    static const ServerClassRegistry registro = [] {
        ServerClassRegistry r;
        registrarClassesServidor(r);
        return r;
    }();
    return registro;
}

bool metodoExiste(const QString &classe, const QString &metodo)
{
    const auto *entrada = registroServidor().findClass(classe);
    return entrada && entrada->methods.contains(metodo);
}

bool provedorExiste(const QString &modulo, const QString &provedor)
{
    const auto *entrada = registroServidor().findClass(modulo);
    if (!entrada || !entrada->providerHost)
        return false;
    const ServerClassRegistry::Instance instancia = entrada->create();
    auto *servidor = dynamic_cast<ServerModule *>(entrada->providerHost(instancia.get()));
    try {
        servidor->provider(provedor);
        return true;
    } catch (const AppError &) {
        return false;
    }
}

TEST(ProxyTabelaTest, EveryProxyMethodMatchesTheServersSignatureOrWaitsForIt)
{
    for (const ProxyClasse &classe : ProxyTabela()) {
        for (const ProxyMetodo &metodo : classe.metodos) {
            const QString nome = classe.servidor + QLatin1Char('.') + metodo.nome;
            const bool pendente = ServidorPendente::Recursos().contains(nome);
            if (!metodoExiste(classe.servidor, metodo.nome)) {
                EXPECT_TRUE(pendente) << nome.toStdString() << " is not on the server and not pending";
                continue;
            }
            EXPECT_FALSE(pendente) << nome.toStdString() << " has arrived on the server: take it off the pending list";
            const MethodSignature &servidor =
                registroServidor().findClass(classe.servidor)->methods.value(metodo.nome).signature;
            EXPECT_EQ(servidor, metodo.assinatura) << nome.toStdString() << ": server " << servidor.toString().toStdString()
                                                   << ", client " << metodo.assinatura.toString().toStdString();
        }
    }
}

TEST(ProxyTabelaTest, EveryPendingResourceIsStillMissingAndEveryDataSetIsServedOrPending)
{
    for (const QString &recurso : ServidorPendente::Recursos()) {
        const QString dono = recurso.section(QLatin1Char('.'), 0, 0);
        const QString membro = recurso.section(QLatin1Char('.'), 1);
        const bool existe = membro.startsWith(QLatin1String("dsp")) || membro.startsWith(QLatin1String("Mdsp"))
                                ? provedorExiste(dono, membro)
                                : metodoExiste(dono, membro);
        EXPECT_FALSE(existe) << recurso.toStdString() << " has arrived on the server: take it off the pending list";
    }
    RemoteConnection semUso;
    ModulosCliente modulos(semUso);
    for (ModuloDados *modulo : modulos.Todos()) {
        for (const ModuloDados::Declaracao &d : modulo->declaracoes()) {
            const QString nome = modulo->provedor(d.nome);
            EXPECT_TRUE(provedorExiste(modulo->nome(), ModuloDados::ProvedorNome(d)) || ServidorPendente::Recursos().contains(nome))
                << nome.toStdString() << " is neither served nor pending";
        }
    }
}

TEST(ProxyTabelaTest, DataSetsFollowTheProviderNamingRule)
{
    EXPECT_EQ(ModuloDados::ProvedorNome({QStringLiteral("cdsUsuario")}), QStringLiteral("dspUsuario"));
    EXPECT_EQ(ModuloDados::ProvedorNome({QStringLiteral("cdsUsuarioPermissao"), ModuloDados::Provedor::Melro}),
              QStringLiteral("MdspUsuarioPermissao"));
    RemoteConnection semUso;
    ModulosCliente modulos(semUso);
    EXPECT_EQ(modulos.DMO().provedor(QStringLiteral("cdsConfiguracoes")), QStringLiteral("TDMO.dspConfiguracoes"));
    EXPECT_EQ(&modulos.DMO().dataSet(QStringLiteral("cdsUsuario")), &modulos.DMO().dataSet(QStringLiteral("cdsUsuario")));
    EXPECT_THROW(modulos.DMO().dataSet(QStringLiteral("cdsInexistente")), AppError);
}

// A stand-in for the utilities class: a few answers of each kind, and two methods whose server side
// does not give what the table declares.
class TServidorUtilsTeste {
public:
    QString SessaoId(QString Conta) { return Conta.isEmpty() ? QStringLiteral("(vazia)") : Conta; }
    qint64 ObterId(QString TabelaNome)
    {
        if (TabelaNome == QLatin1String("bloqueada"))
            throw AppError(QStringLiteral("Tabela bloqueada"));
        return 4000000000LL + TabelaNome.size();
    }
    void ServidorBancoDados() {}       // the table declares a text result
    qint32 ServidorHora() { return 5; } // the table declares a text
};

class TTransacaoTeste {
public:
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
            .method(QStringLiteral("SessaoId"), &TServidorUtilsTeste::SessaoId)
            .method(QStringLiteral("ObterId"), &TServidorUtilsTeste::ObterId)
            .method(QStringLiteral("ServidorBancoDados"), &TServidorUtilsTeste::ServidorBancoDados)
            .method(QStringLiteral("ServidorHora"), &TServidorUtilsTeste::ServidorHora);
        registro.registerClass<TTransacaoTeste>(QStringLiteral("TTransacao"))
            .method(QStringLiteral("Iniciar"), &TTransacaoTeste::Iniciar)
            .method(QStringLiteral("Finalizar"), &TTransacaoTeste::Finalizar)
            .method(QStringLiteral("Cancelar"), &TTransacaoTeste::Cancelar);
        servidor = std::make_unique<TestServer>(registro);
        TSM::Parametros p;
        p.conexao = clientOptions(servidor->tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
    }
    ServerClassRegistry registro;
    std::unique_ptr<TestServer> servidor;
    std::unique_ptr<TSM> sm;
};

TEST_F(ProxyBaseTest, EachMethodIsPreparedOnceAndValuesTravelAsDeclared)
{
    TServidorUtilsClient &utils = sm->Utils();
    EXPECT_EQ(&utils, &sm->Utils()) << "one proxy per class";
    EXPECT_EQ(utils.preparados(), 0);
    EXPECT_EQ(utils.SessaoId(QString()), QStringLiteral("(vazia)")) << "empty text is sent as empty text";
    EXPECT_EQ(utils.SessaoId(QStringLiteral("ação")), QStringLiteral("ação"));
    EXPECT_EQ(utils.ObterId(QStringLiteral("outros")), 4000000006LL);
    EXPECT_EQ(utils.preparados(), 2);
    try {
        utils.ObterId(QStringLiteral("bloqueada"));
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Remote error: Tabela bloqueada"));
    }
    EXPECT_EQ(utils.ObterId(QStringLiteral("x")), 4000000001LL) << "an error leaves the method usable";
}

TEST_F(ProxyBaseTest, AnAnswerOtherThanTheTableDeclaresIsAnErrorAndALostConnectionRaises)
{
    EXPECT_THROW(sm->Utils().ServidorBancoDados(), AppError);
    EXPECT_THROW(sm->Utils().ServidorHora(), AppError);
    try {
        sm->Usuario().Logado(1);
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Classe remota não encontrada: TServidorUsuario"));
    }
    servidor.reset();
    EXPECT_THROW(sm->Utils().SessaoId(QStringLiteral("x")), ConnectionError);
}

TEST_F(ProxyBaseTest, PendingResourcesAreSkippedAndOtherRefusalsReachTheCaller)
{
    ModulosCliente modulos(sm->Conexao());
    ClientDataSet &pendente = modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    EXPECT_FALSE(ServidorPendente::Tolerar([&] { pendente.open(); }));
    EXPECT_FALSE(pendente.isActive()) << "the skipped call changed nothing";
    EXPECT_TRUE(ServidorPendente::Tolerar([&] { sm->Utils().SessaoId(QStringLiteral("x")); }));
    EXPECT_THROW(ServidorPendente::Tolerar([&] { sm->Utils().ObterId(QStringLiteral("bloqueada")); }), RemoteError);
    EXPECT_THROW(ServidorPendente::Tolerar([&] { sm->Usuario().Logado(1); }), RemoteError)
        << "a missing class that is not pending is an error";
}

TEST_F(ProxyBaseTest, WorkInATransactionIsFinishedOrCancelledAndStoppedSilently)
{
    TTransacaoTeste::chamadas.clear();
    ExecutarEmTransacao(*sm, [] {});
    EXPECT_EQ(TTransacaoTeste::chamadas, (QStringList{QStringLiteral("Iniciar"), QStringLiteral("Finalizar")}));
    TTransacaoTeste::chamadas.clear();
    EXPECT_THROW(ExecutarEmTransacao(*sm, [] { throw AppError(QStringLiteral("falhou")); }), SilentAbort);
    EXPECT_EQ(TTransacaoTeste::chamadas, (QStringList{QStringLiteral("Iniciar"), QStringLiteral("Cancelar")}));
}

} // namespace
