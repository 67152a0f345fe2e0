/*
 * Pins down who may open a session and which remote methods that session may then call. The user
 * name has the form account|user|kind, and the kind decides whether the password is compared with
 * the transport password or treated as a customer-area token. Tokens go to a verifier, replaced
 * here by a fake that records each question, so the tests also prove when no lookup happens.
 * Authorization then works on the Session: its kind, the data bound to it and whether a user has
 * logged in.
 */
#include "platform/rpc/server/Session.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/core/ClienteAreaSessao.h"
#include "server/core/ClienteAreaVerificador.h"
#include "server/core/TscAutenticacao.h"

#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Tokens issued for account "acme": "fresco" 23 hours ago; the 25-hour-old one is no longer valid.
class VerificadorDeTeste : public ClienteAreaVerificador {
public:
    // One "account/token" entry per lookup, for example "acme/fresco". The tests look at whether
    // the list is empty.
    QStringList consultas;
    std::optional<ClienteAreaAcesso> ClienteAreaAcessoObter(const QString &conta, const QString &token) override
    {
        // Recorded before the branch that throws, so a lookup that fails still counts as having
        // asked.
        consultas.append(conta + QLatin1Char('/') + token);
        if (conta == QLatin1String("quebrada"))
            throw std::runtime_error("database down");
        if (conta == QLatin1String("acme") && token == QLatin1String("fresco"))
            return ClienteAreaAcesso{{}, {.InquilinoCompradorId = 3}};
        // "vencido" has no branch of its own: an expired token and an unknown account both come
        // back as no access.
        return std::nullopt;
    }
};

TEST(TscAutenticacaoTest, AuthenticationMatrix)
{
    const QString senha = QString::fromLatin1(TransportPassword::Default);
    auto verificador = std::make_shared<VerificadorDeTeste>();
    TscAutenticacao auth(senha);
    auth.setVerificador(verificador);
    struct Case {
        const char *user;
        QString password;
        bool valid;
        // Tells a refusal made from the request alone apart from one made after asking the
        // verifier; both return false from authenticate.
        bool asksDatabase;
    };
    const Case cases[] = {
        {"acme|maria|PRINCIPAL", senha, true, false},
        {"", senha, true, false}, // the transport password opens a transport session only
        {"acme|joao|clientearea", senha, false, false}, // and never acts for a customer
        {"acme|maria|PRINCIPAL", "outra", false, false},
        {"acme|maria|PRINCIPAL", "fresco", false, false}, // a token is not a desktop password
        {"acme|joao|clientearea", "fresco", true, true},
        {"acme|joao|clientearea", "vencido", false, true},
        {"acme|joao|CLIENTEAREA", "fresco", false, false}, // the kind is compared exactly
        {"acme", "fresco", false, false},                 // one part: empty kind
        {"desconhecida|joao|clientearea", "fresco", false, true},
        {"quebrada|joao|clientearea", "fresco", false, true}, // a failing check answers "not valid"
        {"acme|joao|clientearea", "", false, false},
        {"acme|maria|PRINCIPAL", senha.left(29), false, false},
    };
    for (const Case &c : cases) {
        // The verifier is shared by all the cases, so an earlier lookup would otherwise count
        // against a later one.
        verificador->consultas.clear();
        EXPECT_EQ(auth.authenticate({QStringLiteral("http"), QString::fromUtf8(c.user), c.password, {}}), c.valid)
            << c.user << " / " << c.password.toStdString();
        EXPECT_EQ(!verificador->consultas.isEmpty(), c.asksDatabase) << c.user;
    }
}

TEST(TscAutenticacaoTest, WithoutVerifierEveryTokenIsRefused)
{
    TscAutenticacao auth(QString::fromLatin1(TransportPassword::Default));
    EXPECT_FALSE(auth.authenticate({QStringLiteral("http"), QStringLiteral("acme|joao|clientearea"), QStringLiteral("fresco"), {}}));
}

TEST(TscAutenticacaoTest, CustomerAreaTokensReachTheirFiveMethodsAndTheBackendOnlyTheSettlement)
{
    TscAutenticacao auth(QString::fromLatin1(TransportPassword::Default));
    const Session clienteArea(1, QStringLiteral("s1"), Session::Transport::Rest, UserName::parse(QStringLiteral("acme|joao|clientearea")));
    Session backend(3, QStringLiteral("s3"), Session::Transport::Rest, UserName::parse(QStringLiteral("acme|backend|clientearea")));
    // Both customer-area sessions have the same account and kind. This one also gets bound data
    // with its last flag set, and the expectations below are reversed for it: the five methods are
    // refused and the settlement is allowed.
    ClienteAreaSessao::Vincular(backend, {QStringLiteral("acme"), {}, {}, true});
    Session desktop(2, QStringLiteral("s2"), Session::Transport::Tcp, UserName::parse(QStringLiteral("acme|maria|PRINCIPAL")));
    // Without a logged-in user the desktop session would be refused these methods, as the last
    // test shows.
    desktop.setLoggedInUser(QStringLiteral("MARIA"));
    for (const QString &alias : TscAutenticacao::MetodosClienteArea) {
        EXPECT_TRUE(auth.authorize(clienteArea, alias)) << alias.toStdString();
        EXPECT_FALSE(auth.authorize(backend, alias)) << alias.toStdString();
        EXPECT_TRUE(auth.authorize(desktop, alias));
    }
    // Fixes the size of the list, so adding a method to what a token can reach fails here until
    // the test is changed too.
    EXPECT_EQ(TscAutenticacao::MetodosClienteArea.size(), 5);
    EXPECT_FALSE(auth.authorize(clienteArea, TscAutenticacao::MetodoBaixa)) << "a token never settles";
    EXPECT_TRUE(auth.authorize(backend, TscAutenticacao::MetodoBaixa));
    // Several entries are near misses: lower case, a trailing space, a class name without a
    // method. They show that customer-area names are matched exactly, without trimming or case
    // folding.
    const char *refused[] = {"TServidorUtils.ObterId", "TServidorClienteArea.ParcelaBaixar",
                             "TServidorClienteArea.reciboprocessar", "TServidorClienteArea.ReciboProcessar ",
                             "TDMC.dspOutros", "TServidorClienteArea"};
    for (const char *alias : refused) {
        EXPECT_FALSE(auth.authorize(clienteArea, QString::fromUtf8(alias))) << alias;
        EXPECT_FALSE(auth.authorize(backend, QString::fromUtf8(alias))) << alias;
        // Once logged in, the desktop session is not held to the customer-area list, so even these
        // odd names pass authorization.
        EXPECT_TRUE(auth.authorize(desktop, QString::fromUtf8(alias))) << alias;
    }
}

TEST(TscAutenticacaoTest, TheBackendsCredentialIsItsOwnAndNeedsNoDatabase)
{
    const QString senha = QString::fromLatin1(TransportPassword::Default);
    auto verificador = std::make_shared<VerificadorDeTeste>();
    TscAutenticacao auth(senha);
    auth.setVerificador(verificador);
    // The quick check has three answers: true and false are final, while nullopt means that the
    // credential has to be checked as a token. Comparing with std::nullopt keeps "undecided"
    // distinct from "refused".
    const auto valida = [&](const char *usuario, const QString &credencial) {
        return auth.authenticateQuickly({QStringLiteral("http"), QString::fromUtf8(usuario), credencial, {}});
    };
    EXPECT_EQ(valida("acme|backend|clientearea", QStringLiteral("credencial-longa")), std::nullopt) << "no credential set: a token";
    auth.setCredencialBackend(QStringLiteral("credencial-longa"));
    EXPECT_EQ(valida("acme|backend|clientearea", QStringLiteral("credencial-longa")), true);
    // The answer is a final false rather than nullopt, because a PRINCIPAL user has no token check
    // to fall back on.
    EXPECT_EQ(valida("acme|backend|PRINCIPAL", QStringLiteral("credencial-longa")), false) << "only for the customer area";
    // Goes through the full authenticate, and the empty lookup list at the end shows that a
    // missing account is refused without asking the verifier.
    EXPECT_FALSE(auth.authenticate({QStringLiteral("http"), QStringLiteral("|backend|clientearea"), QStringLiteral("credencial-longa"), {}}))
        << "an account is needed";
    // One character short of the configured credential, so it does not match and is left for the
    // token check instead of being refused outright.
    EXPECT_EQ(valida("acme|backend|clientearea", QStringLiteral("credencial-long")), std::nullopt) << "anything else is a token";
    EXPECT_TRUE(verificador->consultas.isEmpty());
}

TEST(TscAutenticacaoTest, DesktopSessionsReachOnlyTheWayToLoginUntilTheyLogIn)
{
    TscAutenticacao auth(QString::fromLatin1(TransportPassword::Default));
    Session desktop(1, QStringLiteral("s1"), Session::Transport::Tcp, UserName::parse(QStringLiteral("acme|maria|PRINCIPAL")));
    const char *caminho[] = {"TServidorConfiguracao.ConectarBancoDados", "TServidorConfiguracao.UsuarioAutenticar",
                             "TServidorConfiguracao.UsuarioReconectar", "TServidorUtils.SessaoId", "TServidorUtils.ServidorHora"};
    // Includes the login method's name in lower case and a class that does not exist: before
    // login, whatever is not an exact match for an allowed name is refused.
    const char *alem[] = {"TDMC.dspOutros", "TTransacao.Iniciar", "TServidorUtils.ObterId", "TServidorUtils.ScriptExecutar",
                          "TServidorConfiguracao.SenhaAlterar", "TServidorConfiguracao.usuarioautenticar", "TServidorInexistente.X"};
    for (const char *alias : caminho)
        EXPECT_TRUE(auth.authorize(desktop, QString::fromUtf8(alias))) << alias;
    for (const char *alias : alem) {
        EXPECT_FALSE(auth.authorize(desktop, QString::fromUtf8(alias))) << alias;
        // The refusal text is the same for every name here, including the nonexistent one, so the
        // caller is told to log in rather than whether the method exists.
        EXPECT_EQ(auth.refusal(desktop, QString::fromUtf8(alias)), QStringLiteral("É necessário entrar no sistema antes desta operação."));
    }
    // Setting the user is the sole change to the session; the names refused above are then
    // accepted by the same auth object, so the decision follows the session's current state.
    desktop.setLoggedInUser(QStringLiteral("MARIA"));
    for (const char *alias : alem)
        EXPECT_TRUE(auth.authorize(desktop, QString::fromUtf8(alias))) << alias;
}

} // namespace
