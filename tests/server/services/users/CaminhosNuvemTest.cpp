// The web API's paths the cloud desktops' pollers use, answered by our own bridge as the calls of
// its own paths; "closesession" ends the caller's REST session.
#include "tests/server/services/users/UsuariosTeste.h"

#include "server/core/CaminhosNuvem.h"

namespace {

// Exercises the translation alone, with no server or session behind it.
TEST(CaminhosNuvemTraducaoTest, EachHostedPathIsTheCallOfTheBridgesOwnPath)
{
    // Some rows fix edge cases: the slash that ends "usuariologados/" adds no segment, and
    // "Imobili%C3%A1ria%20Sol" is decoded as UTF-8 into the single segment "Imobiliária Sol".
    const struct {
        const char *caminho;
        const char *classe; // empty: not a path of the web API
        const char *metodo;
        QStringList segmentos;
    } casos[] = {
        {"/tavrel/usuarios/logindatahoraatualizar", "TServidorUsuario", "LoginDataHoraAtualizar", {}},
        {"/tavrel/usuarios/offline", "TServidorUsuario", "Offline", {}},
        {"/tavrel/usuarios/semrepostastatusatualizar", "TServidorUsuario", "SemRepostaStatusAtualizar", {}},
        {"/tavrel/usuarios/usuariologados/", "TServidorUsuario", "UsuarioLogados", {}},
        {"/tavrel/usuarios/batepaponovoobter", "TServidorUsuario", "BatePapoNovoObter", {}},
        {"/tavrel/usuarios/batepaposalaativar", "TServidorUsuario", "BatePapoSalaAtivar", {}},
        {"/tavrel/notificacoes/mensagensagendadas", "TServidorNotificacoes", "MensagensAgendadas", {}},
        {"/tavrel/notificacoes/mensagemagendadadescricao", "TServidorNotificacoes", "MensagemAgendadaDescricao", {}},
        {"/tavrel/notificacoes/imoveispendenteqtd", "TServidorNotificacoes", "ImoveisPendenteQtd", {}},
        {"/tavrel/notificacoes/imoveispendenteultimoid", "TServidorNotificacoes", "ImoveisPendenteUltimoId", {}},
        {"/tavrel/notificacoes/precadastropendenteqtd", "TServidorNotificacoes", "PreCadastroPendenteQtd", {}},
        {"/tavrel/notificacoes/precadastropendenteultimoid", "TServidorNotificacoes", "PreCadastroPendenteUltimoId", {}},
        {"/tavrel/utils/sessaoid/Imobili%C3%A1ria%20Sol", "TServidorUtils", "SessaoId", {QStringLiteral("Imobiliária Sol")}},
        {"/tavrel/usuarios/Offline", "", "", {}},              // the web API's paths are in lower case
        {"/tavrel/usuarios/redes", "", "", {}},                // only what the pollers use
        {"/tavrel/utils/scriptexecutar", "", "", {}},
        {"/tavrel/notificacoes", "", "", {}},
        {"/datasnap/rest/TServidorUsuario/Offline", "", "", {}}, // the bridge's own
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho);
        const auto alvo = CaminhosNuvem::Traduzir(QByteArray(c.caminho));
        // An empty class marks a path that must give no translation at all, so there is no target
        // to compare.
        if (!*c.classe) {
            EXPECT_FALSE(alvo.has_value());
            continue;
        }
        // A missing target ends the test here, before it is dereferenced below.
        ASSERT_TRUE(alvo.has_value());
        EXPECT_EQ(alvo->className, QString::fromLatin1(c.classe));
        EXPECT_EQ(alvo->methodName, QString::fromLatin1(c.metodo));
        EXPECT_EQ(alvo->segments, c.segmentos);
        EXPECT_FALSE(alvo->endsSession);
    }
    // This path is no method call, so the session flag is what is checked, the one that must be
    // false for the paths above.
    const auto fim = CaminhosNuvem::Traduzir("/tavrel/utils/closesession");
    ASSERT_TRUE(fim.has_value());
    EXPECT_TRUE(fim->endsSession);
}

using CaminhosNuvemTest = UsuariosTeste;

TEST_P(CaminhosNuvemTest, APollerWorksOnTheHostedPathsAndClosesItsSession)
{
    auto maria = logar();
    auto jose = logar(QStringLiteral("JOSE"));
    // José is the user expected in the online list further down, and this call on his desktop
    // connection comes before the poller asks for it.
    jose.conexao->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(2));
    HttpTestClient poller(QStringLiteral("127.0.0.1"), servidor->container().portaHttp());
    // The user name joins account, login and a third part with bars, and the password is the REST
    // token that Maria's desktop login received.
    poller.setBasicAuth(ServidorAgenciaTeste::Conta + QStringLiteral("|MARIA|PRINCIPAL"), maria.acesso.TokenRest);
    // The path takes the account's name on MySQL and a fixed name on the other database.
    const QByteArray conta = mysql() ? ServidorAgenciaTeste::Conta.toUtf8() : QByteArrayLiteral("TavrelDesktop");
    const HttpTestClient::Reply sessao = poller.get("/tavrel/utils/sessaoid/" + conta);
    ASSERT_EQ(sessao.status, 200) << sessao.body.constData();
    // The answer has the form {"result":["<name>"]}, and the first element is the session's name.
    const QByteArray nome = QByteArray::fromStdString(nlohmann::json::parse(sessao.body.toStdString()).at("result").at(0).get<std::string>());
    // The later requests of this client carry the name, so they belong to the session just opened.
    poller.setSession(nome);

    const HttpTestClient::Reply usuarios = poller.post("/tavrel/usuarios/usuariologados", R"({"_parameters":[1]})");
    ASSERT_EQ(usuarios.status, 200) << usuarios.body.constData();
    const DataPacket online = tabela(nlohmann::json::parse(usuarios.body.toStdString()).at("result").at(0));
    EXPECT_EQ(coluna(online, QStringLiteral("NOME")), QStringList{QStringLiteral("José Lima")});
    // The session is Maria's, user 1, so asking as user 2 fails although the path and the
    // credentials are the same.
    EXPECT_EQ(poller.post("/tavrel/usuarios/usuariologados", R"({"_parameters":[2]})").status, 500) << "only for her own user";

    const HttpTestClient::Reply fim = poller.get("/tavrel/utils/closesession");
    EXPECT_EQ(fim.status, 200);
    EXPECT_EQ(fim.body, QByteArrayLiteral(R"({"result":[]})"));
    // The very request that was answered with 200 before the close. The client still carries the
    // session's name, so the failure comes from the session having ended.
    const HttpTestClient::Reply depois = poller.post("/tavrel/usuarios/usuariologados", R"({"_parameters":[1]})");
    EXPECT_EQ(depois.status, 500);
    EXPECT_NE(depois.body.indexOf("The specified session has expired"), -1) << depois.body.constData();

    HttpTestClient estranho(QStringLiteral("127.0.0.1"), servidor->container().portaHttp());
    estranho.setBasicAuth(ServidorAgenciaTeste::Conta + QStringLiteral("|MARIA|PRINCIPAL"), QStringLiteral("inventada"));
    // The login is right, the password is not, and the session named has already been closed. The
    // 401, instead of the 500 of an expired session, shows that the credentials are judged first.
    estranho.setSession(nome);
    EXPECT_EQ(estranho.get("/tavrel/utils/closesession").status, 401) << "the session's own credentials only";
}

TAVREL_NOS_DOIS_BANCOS(CaminhosNuvemTest);

} // namespace
