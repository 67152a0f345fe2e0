// The partner networks over TCP: a cloud session of the account "acme" on the central directory of
// the test MariaDB, one network database shared by the members, and the members' settings.
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include "common/RedeConsultas.h"
#include "common/TelasSistema.h"
#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/client/RemoteError.h"

#include <gtest/gtest.h>

namespace {

const QString Senha = QStringLiteral("segredo1");
const QString Litoral = QStringLiteral("Rede Litoral");
const QString Mar = QStringLiteral("Rede Mar");

// Settings of a member that shows everything; the next constant is its opposite. Addresses and
// contact data are separate switches, repeated for properties, leads and owners.
const char *const Exibe = R"({"imovels":{"endereco_exibir":"Sim","contato_dados_exibir":"Sim"},)"
                          R"("precadastros":{"endereco_exibir":"Sim","contato_dados_exibir":"Sim"},)"
                          R"("proprietarios":{"endereco_exibir":"Sim","contato_dados_exibir":"Sim"}})";
const char *const Retem = R"({"imovels":{"endereco_exibir":"Não","contato_dados_exibir":"Não"},)"
                          R"("precadastros":{"endereco_exibir":"Não","contato_dados_exibir":"Não"},)"
                          R"("proprietarios":{"endereco_exibir":"Não","contato_dados_exibir":"Não"}})";

// Reads one column of a packet as text. NULL and a missing column get different markers, so a
// withheld value cannot be confused with a field that was never sent. A packet without rows gives
// an empty list even if the column is missing.
QStringList coluna(const DataPacket &p, const QString &nome)
{
    QStringList valores;
    const int c = p.fieldIndex(nome);
    for (const QVariantList &linha : p.rows)
        valores.append(c < 0 ? QStringLiteral("<sem coluna>") : linha.value(c).isNull() ? QStringLiteral("<nulo>") : linha.value(c).toString());
    return valores;
}

// Sets up a server with acme's own database, a second database that plays the shared network, and
// a logged-in user. Tests reach the server in two ways: method calls through chamar and erro, and
// data-provider requests through abrir. Replacing desktop changes the user for all three helpers.
class TServidorRedesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        servidor = std::make_unique<ServidorAgenciaTeste>(DatabaseKind::MySQL);
        rede = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        // The directory finds the network database by this account name, which is what the "conta"
        // of each network below refers to.
        servidor->contaRegistrar(QStringLiteral("redelitoral"), rede->settings());
        auto diretorio = servidor->diretorio();
        // Litoral and Mar share the network database; acme is member 10 of Litoral and 20 of Mar.
        diretorio->execute("INSERT INTO redes (id, nome, conta, status) VALUES (1, 'Rede Litoral', 'redelitoral', 'Ativo'),"
                           " (2, 'Rede Serra', 'redelitoral', 'Inativo'), (3, 'Rede Vale', 'redelitoral', 'Ativo'),"
                           " (4, 'Rede Norte', 'redelitoral', 'Ativo'), (5, 'Rede Mar', 'redelitoral', 'Ativo')");
        const auto parceiro = [&](int id, int redeId, const char *conta, const char *definicoes, const char *status) {
            diretorio->execute("INSERT INTO rede_parceiros (id, rede_id, conta, definicoes, status) VALUES (:id, :r, :c, :d, :s)",
                               {{"id", id}, {"r", redeId}, {"c", conta}, {"d", QString::fromUtf8(definicoes)}, {"s", status}});
        };
        // Membership of Litoral: acme shows its data and beta withholds it. This contrast drives
        // the tests on masked rows and on searches.
        parceiro(10, 1, "acme", Exibe, "Ativo");
        parceiro(11, 1, "beta", Retem, "Ativo");
        // Members 12 to 14 are the refusal cases: an active member of the inactive Serra, an
        // inactive member of the active Vale, and Norte, which acme has not joined.
        parceiro(12, 2, "acme", Exibe, "Ativo");
        parceiro(13, 3, "acme", Exibe, "Inativo");
        parceiro(14, 4, "beta", Exibe, "Ativo");
        // In Mar the same two accounts have the ids 20 and 21, while the rows below carry 10, 11
        // or none. Seen from Mar, therefore, no row belongs to a member, not even acme's own
        // property 1.
        parceiro(20, 5, "acme", Exibe, "Ativo");
        parceiro(21, 5, "beta", Exibe, "Ativo");

        banco = rede->connect();
        // Property 1 is acme's own, 2 and 4 beta's, 3 belongs to no member.
        imovel(*banco, 1, 10, "Mar");
        imovel(*banco, 2, 11, "Sol");
        imovel(*banco, 3, QVariant(), "Lua");
        imovel(*banco, 4, 11, "Luz");
        // The leads follow the same pattern: Ana is acme's, Bruno is beta's and Carla belongs to
        // nobody.
        precadastro(1, 10, "Ana");
        precadastro(2, 11, "Bruno");
        precadastro(3, QVariant(), "Carla");
        // One owner for beta's property 2 and one for property 3, which has no member, so that a
        // withheld and a visible owner can be compared.
        banco->execute("INSERT INTO proprietarios (id, nomerazao, telefone1, cpfcnpj) VALUES (1, 'Dono Beta', '4199', '123')");
        banco->execute("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (1, 2, 1, 100)");
        banco->execute("INSERT INTO proprietarios (id, nomerazao, telefone1, cpfcnpj) VALUES (2, 'Dono Livre', '4188', '456')");
        banco->execute("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (2, 3, 2, 100)");

        // These two go into acme's own database and make up the "acme:2" part of the counts. Only
        // "Outra" contains a u, which the address searches rely on.
        imovel(servidor->banco(), 1, QVariant(), "Própria");
        imovel(servidor->banco(), 2, QVariant(), "Outra");
        UsuarioTesteCriar(servidor->banco(), 1, QStringLiteral("MARIA"), Senha);
        // The right to look at the two screens is granted before the login below.
        imoveisConsultar(1);
        desktop = servidor->logar(QStringLiteral("MARIA"), Senha);
    }
    // The networks' own rules are what this program tests: its users may look at the properties
    // and the leads, the screens the network searches serve.
    void imoveisConsultar(qint32 usuario)
    {
        UsuarioConsultaConceder(servidor->banco(), usuario, {TelasSistema::Imovel, TelasSistema::PreCadastro});
    }

    // Takes the connection as a parameter because it fills both the network database and the
    // agency's own. The id also serves as the code, and a null parceiro leaves the row without a
    // member.
    static void imovel(Connection &db, int id, const QVariant &parceiro, const char *rua)
    {
        db.execute("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, pais, tipo,"
                   " terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status, rede_parceiro_id)"
                   " VALUES (:id, :id, 1, 'Rua', :rua, '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não',"
                   " 'Disponível', :p)",
                   {{"id", id}, {"rua", QString::fromUtf8(rua)}, {"p", parceiro}});
    }
    void precadastro(int id, const QVariant &parceiro, const char *nome)
    {
        banco->execute("INSERT INTO precadastros (id, nomerazao, telefone1, email1, interessado, valorinicial, valorfinal, areainicial,"
                       " areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, inativo, status, rede_parceiro_id)"
                       " VALUES (:id, :n, '41 9999', 'x@y.com', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa', 'Não', 'Ativo', :p)",
                       {{"id", id}, {"n", QString::fromUtf8(nome)}, {"p", parceiro}});
    }

    template <class R, class... In>
    R chamar(const QString &metodo, const In &...entradas)
    {
        // The method's result is the last value of the answer and is decoded as R. A refusal is
        // not caught here, so it fails the test.
        return ValueCodec<R>::fromCbor(desktop.conexao->callWith("TServidorRedes." + metodo, entradas...).last());
    }
    // Gives the server's message when the call is refused and an empty string when it succeeds, so
    // comparing with an empty string asserts success. Only RemoteError is caught; any other
    // exception still fails the test.
    template <class... In>
    QString erro(const QString &metodo, const In &...entradas)
    {
        try {
            desktop.conexao->callWith("TServidorRedes." + metodo, entradas...);
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return {};
    }
    // Opens a provider of the network data module. When sql is left out, the provider answers from
    // its own statement.
    DataPacket abrir(const QString &provedor, const QString &sql = {})
    {
        OpenRequest pedido;
        pedido.commandText = sql;
        return OpenAnswer::decode(desktop.conexao->providerRequestEncoded("TDMRedes", provedor, ProviderOp::Open, pedido.toCbor())).packet;
    }

    // Members are destroyed in reverse order: the client session first, then the connection, then
    // the network database it is connected to, and the server last. Reordering them would change
    // that.
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<AgencyTestDatabase> rede;
    std::unique_ptr<Connection> banco;
    ServidorAgenciaTeste::Desktop desktop;
};

TEST_F(TServidorRedesTest, ANetworkOpensOnlyForAnActiveMemberOfAnActiveNetwork)
{
    // A network the account has not joined and one that does not exist give the same message, so
    // the answer does not reveal which names exist. The last name contains quotes and must be
    // looked up as an ordinary name.
    const struct {
        const char *rede;
        QString erro;
    } casos[] = {
        {"Rede Litoral", {}},
        {"Rede Norte", "Sua conta não participa da rede \"Rede Norte\"."},
        {"Rede Inexistente", "Sua conta não participa da rede \"Rede Inexistente\"."},
        {"Rede Serra", "A rede \"Rede Serra\" está inativa."},
        {"Rede Vale", "Sua participação na rede \"Rede Vale\" está inativa."},
        {"x' OR '1'='1", "Sua conta não participa da rede \"x' OR '1'='1\"."},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(erro("AlterarRedeConexao", QString::fromUtf8(c.rede)), c.erro) << c.rede;
        // Calls that name their network go through the same membership check as opening one, with
        // the same messages.
        EXPECT_EQ(erro("GetCidades", QString::fromUtf8(c.rede)), c.erro) << c.rede;
    }
    // The account is passed by the client, so it must match the one of the session. beta is an
    // active member of Litoral and is refused all the same.
    EXPECT_EQ(erro("GetDataSet", QStringLiteral("beta"), Litoral, RedeConsultas::PesquisaImovel() + " WHERE imovels.id > 0", true),
              "A conta informada não é a conta desta sessão.");
    EXPECT_EQ(erro("GetSQLCount", QStringLiteral("beta"), Litoral, RedeConsultas::PesquisaImovelContagem() + " WHERE imovels.id > 0"),
              "A conta informada não é a conta desta sessão.");

    EXPECT_EQ(chamar<QString>("ContaByRedeNome", Litoral), "redelitoral");
    // Lookups by name do not fail for an unknown network: they answer "Sem conta" for the account
    // and 0 for the id.
    EXPECT_EQ(chamar<QString>("ContaByRedeNome", QStringLiteral("Nenhuma")), "Sem conta");
    EXPECT_EQ(chamar<qint32>("RedeIdByRedeNome", Mar), 5);
    EXPECT_EQ(chamar<qint32>("RedeIdByRedeNome", QStringLiteral("Nenhuma")), 0);
    EXPECT_EQ(chamar<qint32>("RedeParceiroId", Mar, QStringLiteral("acme")), 20);
    EXPECT_EQ(chamar<QString>("GetRedeNomeByRedeId", 1), Litoral);
    EXPECT_EQ(erro("GetParceiroDefinicoes", QStringLiteral("x' OR '1'='1")), "Sua conta não participa da rede \"x' OR '1'='1\".")
        << "only a member reads the members' settings";
    // A member reads the settings of all members, including those of beta, which withholds its
    // data.
    EXPECT_EQ(coluna(chamar<DataPacket>("GetParceiroDefinicoes", Litoral), "rede_parceiro_conta"), (QStringList{"acme", "beta"}));
}

TEST_F(TServidorRedesTest, CountsOwnFirstThenEachNetworkWithoutTheCallersRows)
{
    const QString sql = RedeConsultas::PesquisaImovelContagem() + "\n WHERE imovels.inativo = 'Não'";
    // Without a network only the agency's own count comes back, under its account name.
    EXPECT_EQ(chamar<QString>("GetSQLCount", QStringLiteral("acme"), QString(), sql), "acme:2");
    // Litoral leaves out acme's property 1 (member 10); Mar has acme as member 20, so all four count.
    EXPECT_EQ(chamar<QString>("GetSQLCount", QStringLiteral("acme"), Litoral + ";" + Mar, sql), "acme:2;Rede Litoral:3;Rede Mar:4");
    // One inactive network in the list fails the whole call; the count for Litoral is not returned
    // on its own.
    EXPECT_EQ(erro("GetSQLCount", QStringLiteral("acme"), Litoral + ";Rede Serra", sql), "A rede \"Rede Serra\" está inativa.");

    // A condition on a withheld column counts only the rows of the members that show it.
    const QString porRua = RedeConsultas::PesquisaImovelContagem() + " WHERE imovels.endereco LIKE '%u%'";
    // At home only "Outra" contains a u. In the network "Mar" is the caller's own and "Sol" has no
    // u, which leaves Lua and Luz to be decided by their members' settings.
    EXPECT_EQ(chamar<QString>("GetSQLCount", QStringLiteral("acme"), Litoral, porRua), "acme:1;Rede Litoral:1")
        << "Luz belongs to beta, which withholds addresses; Lua to no member";
}

TEST_F(TServidorRedesTest, RowsComeWithoutWhatTheirMemberWithholds)
{
    // The last argument leaves out the caller's own rows: with true, property 1 is missing here,
    // while the leads below are read with false and include acme's Ana.
    const DataPacket imoveis = chamar<DataPacket>("GetDataSet", QStringLiteral("acme"), Litoral,
                                                  RedeConsultas::PesquisaImovel() + " WHERE imovels.inativo = 'Não' ORDER BY imovels.id", true);
    EXPECT_EQ(coluna(imoveis, "imovel_id"), (QStringList{"2", "3", "4"}));
    // A withheld address empties the field but keeps the row, and the city stays visible. The
    // visible one is put together from type, street and number, and its trailing space is part of
    // the result.
    EXPECT_EQ(coluna(imoveis, "endereco"), (QStringList{"<nulo>", "Rua Lua, 10 ", "<nulo>"}));
    EXPECT_EQ(coluna(imoveis, "cidade"), (QStringList{"Curitiba", "Curitiba", "Curitiba"}));

    const DataPacket leads = chamar<DataPacket>("GetDataSet", QStringLiteral("acme"), Litoral,
                                                RedeConsultas::PesquisaPreCadastro() + " WHERE precadastros.status <> 'Pendente' ORDER BY precadastros.id", false);
    EXPECT_EQ(coluna(leads, "id"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(coluna(leads, "nomerazao"), (QStringList{"Ana", "<nulo>", "Carla"}));
    EXPECT_EQ(coluna(leads, "telefone1"), (QStringList{"41 9999", "<nulo>", "41 9999"}));

    // The statement comes from the server and is sent back through GetDataSet, so it has to pass
    // the same check as a search. The owner's name follows the settings of the property's member,
    // whereas the share of 100 is visible in both cases.
    for (const auto &[imovelId, nome] : {std::pair{2, "<nulo>"}, std::pair{3, "Dono Livre"}}) {
        const QString sql = chamar<QString>("GetImovelProprietarioSql", imovelId);
        const DataPacket donos = chamar<DataPacket>("GetDataSet", QStringLiteral("acme"), Litoral, sql, false);
        EXPECT_EQ(coluna(donos, "nomerazao"), QStringList{QString::fromUtf8(nome)}) << imovelId;
        EXPECT_EQ(coluna(donos, "porcentagem"), QStringList{"100"}) << imovelId;
    }
    // No commissions were seeded in the network, so the point is that the statement is accepted
    // and yields an empty set.
    EXPECT_EQ(chamar<DataPacket>("GetDataSet", QStringLiteral("acme"), Litoral, chamar<QString>("GetImovelComissaosSql", 2), false).rows.size(), 0);
}

TEST_F(TServidorRedesTest, ANameSearchSkipsTheMembersWhoWithholdContacts)
{
    // The pattern matches Bruno and Carla but not Ana. A masked row that still matched would
    // reveal the name by being found, so Bruno has to be left out altogether.
    const QString porNome = " WHERE UPPER(precadastros.nomerazao) LIKE UPPER('%r%')";
    const DataPacket leads = chamar<DataPacket>("GetDataSet", QStringLiteral("acme"), Litoral, RedeConsultas::PesquisaPreCadastro() + porNome, true);
    EXPECT_EQ(coluna(leads, "id"), QStringList{"3"}) << "Bruno matches but beta withholds its leads' contacts";
    // The count must agree with the rows above. The 0 for acme is simply because its own database
    // has no leads.
    EXPECT_EQ(chamar<QString>("GetSQLCount", QStringLiteral("acme"), Litoral, RedeConsultas::PesquisaPreCadastroContagem() + porNome),
              "acme:0;Rede Litoral:1");
}

TEST_F(TServidorRedesTest, OnlyTheNetworkStatementsWithACheckedConditionRun)
{
    const QString imovel = RedeConsultas::PesquisaImovel();
    // Each entry breaks one rule: a subquery, an unknown column, a second statement, either kind
    // of SQL comment, a column of another table, a UNION, a search without any condition, or a
    // statement that is not one of the network's. In the entry with the backslash, MySQL by
    // default reads \' as a quote inside the text, so where the literal ends depends on who is
    // reading it.
    const QStringList recusados{
        imovel + " WHERE imovels.id IN (SELECT id FROM usuarios)",
        imovel + " WHERE imovels.inexistente = 1",
        imovel + " WHERE imovels.id > 0; DELETE FROM imovels",
        imovel + " WHERE imovels.id > 0 -- comentário",
        imovel + " WHERE imovels.id > 0 /* comentário */",
        imovel + " WHERE usuarios.senha = 'x'",
        imovel + " WHERE imovels.id > 0 UNION SELECT * FROM usuarios",
        imovel + " WHERE imovels.endereco = 'a\\' OR 1=1'",
        imovel,
        "SELECT * FROM usuarios WHERE id > 0",
        "SELECT senha FROM usuarios",
    };
    for (const QString &sql : recusados) {
        // Only the start of the message is fixed. Both entry points are tried with each statement,
        // since either could be used to run it.
        EXPECT_TRUE(erro("GetDataSet", QStringLiteral("acme"), Litoral, sql, true).startsWith("Consulta recusada na Rede de Imobiliárias"))
            << sql.right(60).toStdString();
        EXPECT_TRUE(erro("GetSQLCount", QStringLiteral("acme"), Litoral, sql).startsWith("Consulta recusada na Rede de Imobiliárias"))
            << sql.right(60).toStdString();
    }
    // One of the statements above carried a DELETE, so the four properties are counted to show
    // that it never ran.
    Reader total = banco->query("SELECT COUNT(*) FROM imovels");
    total.next();
    EXPECT_EQ(total.value(0).toInt(), 4);
}

TEST_F(TServidorRedesTest, TheNetworkDataModuleReadsMaskedAndRefusesWrites)
{
    // The providers take no network name; they read the one that AlterarRedeConexao opened for the
    // session, so the order of these calls matters.
    EXPECT_THROW(abrir("dspImovel"), RemoteError) << "no network opened yet";
    desktop.conexao->callWith(QStringLiteral("TServidorRedes.AlterarRedeConexao"), Litoral);
    const DataPacket imoveis = abrir("dspImovel");
    // The rows are sorted by the real addresses, Lua, Luz, Mar and Sol, and beta's Luz and Sol are
    // emptied afterwards. acme's own Mar is included here, unlike in a search that leaves the
    // caller's rows out.
    EXPECT_EQ(coluna(imoveis, "endereco"), (QStringList{"Lua", "<nulo>", "Mar", "<nulo>"})) << "by address, withheld ones empty";
    const DataPacket pesquisa = abrir("dspPesquisaImovel", RedeConsultas::PesquisaImovel() + " WHERE imovels.id = 2");
    EXPECT_EQ(coluna(pesquisa, "endereco"), QStringList{"<nulo>"});
    // A statement sent along with the open request is held to the same rules as one passed to
    // GetDataSet.
    EXPECT_THROW(abrir("dspImovel", "SELECT * FROM usuarios WHERE id > 0"), RemoteError);
    EXPECT_THROW(abrir("dspImovel", "DELETE FROM imovels WHERE id > 0"), RemoteError);
    try {
        // The request is empty on purpose: writing is refused as such, whatever the changes are.
        desktop.conexao->providerRequestEncoded("TDMRedes", "dspImovel", ProviderOp::Apply, ApplyRequest{}.toCbor());
        ADD_FAILURE() << "apply accepted";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), "Os dados das Redes de Imobiliárias são somente leitura.");
    }
}

TEST_F(TServidorRedesTest, LookupsReadTheNetworkWithBoundValues)
{
    banco->execute("INSERT INTO municipios (id, nome, uf) VALUES (1, 'Curitiba', 'PR'), (2, 'D''Ávila', 'BA')");
    banco->execute("INSERT INTO bairros (id, municipio_id, nome) VALUES (1, 1, 'Batel'), (2, 2, 'Centro')");
    // Cities are passed in one text separated by semicolons, and the one with an apostrophe must
    // still be found. The result is ordered by neighbourhood and not by the order in which the
    // cities were given.
    EXPECT_EQ(coluna(chamar<DataPacket>("GetBairros", Litoral, QStringLiteral("D'Ávila;Curitiba")), "bairro"), (QStringList{"Batel", "Centro"}));
    EXPECT_EQ(chamar<QString>("GetCidadeUf", Litoral, 2), "D'Ávila;BA");
    // An unknown city keeps the format of name, semicolon and state, with both parts empty, so the
    // caller can split it as usual.
    EXPECT_EQ(chamar<QString>("GetCidadeUf", Litoral, 99), ";");
    // Completion works on the column as a whole: because one member withholds addresses, nothing
    // is offered, not even Lua, which a search does show.
    EXPECT_TRUE(chamar<QString>("AutoCompletar", Litoral, QStringLiteral("imovels.endereco"), QStringLiteral("imovels"), true).isEmpty())
        << "beta withholds addresses";
    // Four properties share the city, but it is offered once. Each value ends in a line break.
    EXPECT_EQ(chamar<QString>("AutoCompletar", Litoral, QStringLiteral("imovels.cidade"), QStringLiteral("imovels"), true), "Curitiba\r\n");
    EXPECT_FALSE(chamar<bool>("ImovelFotoExiste", Litoral, 2));
    EXPECT_EQ(chamar<QString>("GetPreCadastroCorretor", Litoral, 2), "");

    // A network profile's neighbourhoods come from the network, never from the own rows of that id.
    banco->execute("INSERT INTO precadastro_perfil_bairros (id, precadastro_perfil_id, bairro) VALUES (1, 7, 'D''Ouro'), (2, 7, 'Batel')");
    // Uses profile id 7 in the agency's own database too, so that reading the wrong database would
    // give "Própria".
    servidor->banco().execute("INSERT INTO precadastro_perfil_bairros (id, precadastro_perfil_id, bairro) VALUES (1, 7, 'Própria')");
    // The names are sorted and joined with a comma: Batel comes first although it was inserted
    // second.
    EXPECT_EQ(chamar<QString>("GetPreCadastroPerfilBairros", Litoral, 7), "Batel, D'Ouro");
    EXPECT_EQ(chamar<QString>("GetPreCadastroPerfilBairros", Litoral, 8), "");
}

// Written without the fixture, because that one needs MariaDB, while a local session runs on
// Firebird alone.
TEST(TServidorRedesLocalTest, ALocalSessionHasNoNetworks)
{
    ServidorAgenciaTeste servidor(DatabaseKind::Firebird);
    UsuarioTesteCriar(servidor.banco(), 1, QStringLiteral("MARIA"), Senha);
    auto desktop = servidor.logar(QStringLiteral("MARIA"), Senha);
    try {
        desktop.conexao->callWith(QStringLiteral("TServidorRedes.AlterarRedeConexao"), Litoral);
        // Reached only if the call was accepted; without it the test would pass when no exception
        // is thrown.
        ADD_FAILURE() << "opened";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), "As Redes de Imobiliárias estão disponíveis apenas para contas na nuvem.");
    }
}

} // namespace

namespace {

// A freelance broker (the agency's "captured only" setting) sees the address of no network row, and
// finds none by address, neither there nor, for other brokers' listings, at home.
TEST_F(TServidorRedesTest, AFreelanceBrokerSeesNoAddressInTheNetworks)
{
    servidor->banco().execute("UPDATE parametrizacaos SET imovelconsultasomentecaptados = 'Sim'");
    // Own property 2, "Outra", is captured by broker 31. The user created next is broker 30, so to
    // him it is someone else's listing.
    servidor->banco().execute("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (1, 2, 31, 'Captador')");
    UsuarioTesteCriar(servidor->banco(), 2, QStringLiteral("JOSE"), Senha);
    servidor->banco().execute("UPDATE usuarios SET administrador = 'Não', corretor_id = 30 WHERE id = 2");
    imoveisConsultar(2);
    // Replaces the first user's session, so the helpers run as the broker from here on. It has to
    // follow the changes to settings and rights above.
    desktop = servidor->logar(QStringLiteral("JOSE"), Senha);

    const DataPacket imoveis = chamar<DataPacket>("GetDataSet", QStringLiteral("acme"), Mar,
                                                  RedeConsultas::PesquisaImovel() + " WHERE imovels.inativo = 'Não' ORDER BY imovels.id", true);
    // acme is member 20 in Mar, so the row marked 10 does not count as its own and all four come
    // back although own rows are left out.
    EXPECT_EQ(coluna(imoveis, "imovel_id"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(coluna(imoveis, "endereco"), QStringList(4, "<nulo>")) << "a row of no member too";
    EXPECT_EQ(coluna(imoveis, "cidade"), QStringList(4, "Curitiba"));
    // Lua and Luz would match, and Mar's members do show addresses, but the broker may not see
    // them and so must not find them either.
    EXPECT_EQ(chamar<QString>("GetSQLCount", QStringLiteral("acme"), Mar, RedeConsultas::PesquisaImovelContagem() + " WHERE imovels.endereco LIKE '%u%'"),
              "acme:0;Rede Mar:0")
        << "at home, Outra (u) is another broker's listing";
    // The same pattern on the city, which he may see, finds every row. Only the address is closed
    // to him, not the properties.
    EXPECT_EQ(chamar<QString>("GetSQLCount", QStringLiteral("acme"), Mar, RedeConsultas::PesquisaImovelContagem() + " WHERE imovels.cidade LIKE '%u%'"),
              "acme:2;Rede Mar:4");
    EXPECT_EQ(chamar<QString>("AutoCompletar", Mar, QStringLiteral("imovels.endereco"), QStringLiteral("imovels"), true), "");
    EXPECT_EQ(chamar<QString>("AutoCompletar", Mar, QStringLiteral("imovels.cidade"), QStringLiteral("imovels"), true), "Curitiba\r\n");
    // The provider route has to hide the address too; property 3 belongs to no member, so it is
    // the broker's own limit that applies.
    desktop.conexao->callWith(QStringLiteral("TServidorRedes.AlterarRedeConexao"), Mar);
    EXPECT_EQ(coluna(abrir("dspPesquisaImovel", RedeConsultas::PesquisaImovel() + " WHERE imovels.id = 3"), "endereco"), QStringList{"<nulo>"});
}

} // namespace
