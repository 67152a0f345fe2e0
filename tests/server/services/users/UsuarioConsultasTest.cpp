/*
 * Calls the server's user methods through a desktop connection and checks both what they answer
 * and whom they refuse. The fixture creates three users; a test logs in as the first, sends calls
 * with callWith, and turns a refusal into its text with recusa. Database state is prepared and
 * checked through banco(), beside the calls under test, so a stored result is not judged by the
 * server's own answer. The suite is instantiated for Firebird and MySQL, and the partner network
 * test expects different answers on each.
 */
#include "tests/server/services/users/UsuariosTeste.h"

#include "common/ConfiguracaoJson.h"

namespace {

using UsuarioConsultasTest = UsuariosTeste;

TEST_P(UsuarioConsultasTest, TheUsersScreensLookupsAnswerOnTheSessionsDatabase)
{
    // The users' screen, and so its lookups, are an administrator's.
    EXPECT_EQ(recusa([&] { logar().conexao->callWith(QStringLiteral("TServidorUsuario.UsuarioIdServidor"), QStringLiteral("JOSE")); }),
              QStringLiteral("Somente 'Usuários Administradores' podem executar esta operação."));
    // The login below comes after this update, so the new session starts with user 1 already an
    // administrator. The lookup refused above is then expected to answer.
    banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    auto maria = logar();
    // Adds the class prefix and takes the first returned value. The parameter pack may be empty,
    // which VerificarSairServidor relies on.
    const auto chamar = [&](const QString &metodo, const auto &...parametros) {
        return maria.conexao->callWith(QStringLiteral("TServidorUsuario.") + metodo, parametros...).at(0);
    };
    EXPECT_EQ(chamar(QStringLiteral("UsuarioIdServidor"), QStringLiteral("JOSE")).toInteger(), 2);
    // An unknown login is answered with 0 and not with an error; the fixture's ids start at 1, so
    // 0 cannot be one of its users.
    EXPECT_EQ(chamar(QStringLiteral("UsuarioIdServidor"), QStringLiteral("NINGUEM")).toInteger(), 0);
    EXPECT_TRUE(chamar(QStringLiteral("UsuarioExisteServidor"), QStringLiteral("ANA")).toBool());
    // Pasted into a quoted SQL text, this login would close the quote and add a condition that is
    // true for each row. The answer stays false only if the login is compared as a plain value.
    EXPECT_FALSE(chamar(QStringLiteral("UsuarioExisteServidor"), QStringLiteral("ANA' OR '1'='1")).toBool());
    // Only an administrator may ask whether one is left, so the answer counts her.
    EXPECT_TRUE(chamar(QStringLiteral("VerificarSairServidor")).toBool());

    // This connection never logs in, so the refusal is about the missing login and not about the
    // missing administrator right.
    auto semLogin = servidor->conectar(QStringLiteral("MARIA"));
    EXPECT_EQ(recusa([&] { semLogin->callWith(QStringLiteral("TServidorUsuario.UsuarioIdServidor"), QStringLiteral("JOSE")); }),
              QStringLiteral("É necessário entrar no sistema antes desta operação."));
}

TEST_P(UsuarioConsultasTest, TheReleaseNotesSwitchIsStoredInTheUsersOwnSettings)
{
    auto maria = logar();
    // The stored settings, with texts the statement must not be built from.
    const QString documento = QStringLiteral(R"({"Aplicacao":{"Windows":{"Atualizacao":{"Exibir":"Não"},"Tema":{"Nome":"O'Brien \"azul\""}},"Web":{}}})");
    // The document is bound as :c, so the apostrophe inside the theme name does not end an SQL
    // text.
    banco().execute(QStringLiteral("UPDATE usuarios SET configuracoes = :c WHERE id = 1"), {{QStringLiteral("c"), documento}});
    // The copy sent claims a setting the users' screen keeps for administrators: only the flag is taken.
    const QString enviado = QStringLiteral(R"({"Aplicacao":{"Windows":{"Atualizacao":{"Exibir":"Não"},"ClienteArea":{"Administrador":"Sim"}}}})");
    // The arguments are the new state of the switch, the user's id and the client's copy of the
    // settings. The copy still says "Não", so the "Sim" expected below can only come from the
    // flag.
    maria.conexao->callWith(QStringLiteral("TServidorUsuario.AtualizacaoExibir"), true, qint32(1), enviado);
    Reader linha = banco().query(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = 1"));
    ASSERT_TRUE(linha.next());
    const QString guardado = linha.value(0).toString();
    // Both reads start from this path and append their own last section.
    const QStringList caminho{QStringLiteral("Aplicacao"), QStringLiteral("Windows")};
    EXPECT_EQ(JsonValorObter(guardado, QStringLiteral("Exibir"), caminho + QStringList{QStringLiteral("Atualizacao")}), QStringLiteral("Sim"));
    EXPECT_EQ(JsonValorObter(guardado, QStringLiteral("Nome"), caminho + QStringList{QStringLiteral("Tema")}), QStringLiteral("O'Brien \"azul\""));
    // The administrator setting was present only in the copy sent. Finding it here would mean that
    // the copy had replaced the stored document.
    EXPECT_FALSE(ClienteAreaAdministradorAjuste(guardado)) << guardado.toStdString();

    // The session belongs to user 1, so naming user 2 is refused even though the document itself
    // is valid JSON.
    EXPECT_EQ(recusa([&] { maria.conexao->callWith(QStringLiteral("TServidorUsuario.AtualizacaoExibir"), false, qint32(2), documento); }),
              OutroUsuario);
    EXPECT_TRUE(recusa([&] { maria.conexao->callWith(QStringLiteral("TServidorUsuario.AtualizacaoExibir"), false, qint32(1),
                                                     QStringLiteral("{\"Aplicacao\": ")); })
                    .startsWith(QStringLiteral("JSON inválido")));
    // User 2 must still have no settings: the refusal has to come before anything is written.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuarios WHERE configuracoes IS NULL AND id = 2")), 1);
}

TEST_P(UsuarioConsultasTest, PartnerNetworksAreAnsweredForTheSessionsOwnAccount)
{
    auto maria = logar();
    const auto redes = [&](const QString &conta) {
        return maria.conexao->callWith(QStringLiteral("TServidorUsuario.Redes"), conta).at(0).toString();
    };
    const QString outraConta = QStringLiteral("A conta desta sessão não pode consultar as redes de outra conta.");
    // On Firebird an empty account gets an empty list, and a named one is refused. The test ends
    // here because the rows below go into the directory used in the MySQL case.
    if (!mysql()) {
        EXPECT_EQ(redes(QString()), QString()) << "a local profile belongs to no account";
        EXPECT_EQ(recusa([&] { redes(QStringLiteral("acme")); }), outraConta);
        return;
    }
    auto diretorio = servidor->diretorio();
    diretorio->execute(QStringLiteral("INSERT INTO redes (id, nome, conta, status) VALUES "
                                      "(1, 'Rede Sul', 'acme', 'Ativo'), (2, 'Rede Norte', 'beta', 'Ativo'), "
                                      "(3, 'Rede Parada', 'beta', 'Inativo'), (4, 'Rede Leste', 'beta', 'Ativo'), (5, 'Rede Oeste', 'beta', 'Ativo')"));
    // For acme, network 3 drops out because the network is inactive, 4 because the partnership is
    // inactive, and 5 because only beta takes part in it. Networks 1 and 2 remain.
    diretorio->execute(QStringLiteral("INSERT INTO rede_parceiros (id, rede_id, conta, status) VALUES "
                                      "(1, 1, 'acme', 'Ativo'), (2, 2, 'acme', 'Ativo'), (3, 3, 'acme', 'Ativo'), "
                                      "(4, 4, 'acme', 'Inativo'), (5, 5, 'beta', 'Ativo'), (6, 2, 'beta', 'Ativo')"));
    // Each network is written as id|name, joined by semicolons. The order is by name and not by
    // id: Norte (2) comes before Sul (1).
    EXPECT_EQ(redes(QStringLiteral("acme")), QStringLiteral("2|Rede Norte;1|Rede Sul"));
    EXPECT_EQ(recusa([&] { redes(QStringLiteral("beta")); }), outraConta);
}

TAVREL_NOS_DOIS_BANCOS(UsuarioConsultasTest);

} // namespace
