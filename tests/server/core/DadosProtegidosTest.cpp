/*
 * Opens and updates providers as a client and reads the tables through direct, to compare what is
 * delivered with what is stored. Depending on the provider and the user's rights, a protected
 * value is refused, left out, delivered as null, replaced by five asterisks or masked. Updates are
 * covered as well: a marker sent back must leave the stored value alone, and a new user password
 * must be stored as a hash. Each test starts from the example rows that SetUp loads, on both
 * databases.
 */
#include "platform/rpc/client/RemoteError.h"
#include "server/core/SenhaHash.h"
#include "tests/server/core/CatalogoEsperado.h"
#include "tests/server/core/ServidorModulosTeste.h"

namespace {

// What the server keeps from its clients, over TCP, on the example rows.
class DadosProtegidosTest : public ServidorModulosTeste {
protected:
    void SetUp() override
    {
        ServidorModulosTeste::SetUp();
        // A skip in the base SetUp returns here and does not end this function, so it has to be
        // checked before the rows are loaded.
        if (!IsSkipped())
            SementeCatalogoCarregar(*direct);
    }

    // Opens the provider with the client's own SQL and returns the server's message, or an empty
    // text when the server accepted it. Exceptions other than RemoteError pass through to the
    // test.
    QString recusa(RemoteConnection &c, const QString &modulo, const QString &provedor, const QString &texto)
    {
        try {
            open(c, provedor, {{}, texto, -1, {}}, modulo);
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return {};
    }
    // Reads the first column of the first row past the server, as it is stored. The text for a
    // missing row keeps that case apart from a null, which comes back empty.
    QString coluna(const QString &sql)
    {
        Reader r = direct->query(sql);
        return r.next() ? r.value(0).toString() : QStringLiteral("(nenhuma linha)");
    }
    // Finds a row by its id, so the tests do not depend on the provider's order. Without a match
    // the list is empty.
    static QVariantList linhaDe(const DataPacket &pacote, int id)
    {
        for (const QVariantList &linha : pacote.rows)
            if (linha[pacote.fieldIndex("id")].toInt() == id)
                return linha;
        return {};
    }
};

TEST_P(DadosProtegidosTest, ClientTextsThatWouldReadThemAreRefusedOrLoseTheColumns)
{
    auto c = client();
    const QString recusado = QStringLiteral("não pode ler a coluna protegida");
    EXPECT_TRUE(recusa(*c, "TDMO", "dspSQL", "SELECT senha FROM usuarios").contains(recusado));
    // An alias does not help: the column that is read counts, not the name it is delivered under.
    EXPECT_TRUE(recusa(*c, "TDM", "dspLookupUsuario", "SELECT id, login, senha AS nome FROM usuarios").contains(recusado));
    EXPECT_TRUE(recusa(*c, "TDMO", "dspSQL", "SELECT senha FROM contacorrentes").contains(recusado));
    EXPECT_TRUE(recusa(*c, "TDMO", "dspSQL", "SELECT emailservidorsenha FROM parametrizacaos").contains(recusado));
    EXPECT_TRUE(recusa(*c, "TDMO", "dspExecSql", "SELECT id, sessao FROM cliente_area_acessos").contains(recusado));
    // An update sent as the text of an open must fail as a whole; the name still being Ana shows
    // that the harmless column was not written either.
    EXPECT_FALSE(recusa(*c, "TDMO", "dspSQL", "UPDATE usuarios SET nome = 'x', senha = 'y'").isEmpty());
    EXPECT_EQ(coluna("SELECT nome FROM usuarios WHERE id = 2"), "Ana");

    for (const char *tabela : {"usuarios", "contacorrentes", "parametrizacaos", "cliente_area_acessos"}) {
        // A star is not refused. The query runs, and the protected columns are missing from the
        // fields of the packet.
        const OpenAnswer tudo = open(*c, "dspSQL", {{}, QStringLiteral("SELECT * FROM %1").arg(tabela), -1, {}}, "TDMO");
        for (const FieldDef &f : tudo.packet.fields)
            EXPECT_FALSE(f.name.endsWith(QLatin1String("senha")) || f.name == QLatin1String("sessao")) << tabela << " " << f.name.toStdString();
    }

    try {
        // Sends a delete to an ordinary provider as an execute request; the count below shows that
        // both example rows are still there.
        c->providerRequest("TDMC", "dspOutros", ProviderOp::Execute,
                           ExecuteRequest{{}, "DELETE FROM outros"}.toCbor());
        ADD_FAILURE() << "a provider executed the client's statement";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), "O provedor dspOutros não executa instruções.");
    }
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM outros"), "2");
}

TEST_P(DadosProtegidosTest, APasswordSavedThroughTheUsersProviderIsStoredHashedAndLogsIn)
{
    auto c = client();
    // Both modules offer dspUsuario and work on the same row, so the second pass starts from the
    // password the first one saved.
    for (const char *modulo : {"TDM", "TDMO"}) {
        SCOPED_TRACE(modulo);
        const OpenAnswer usuarios = open(*c, "dspUsuario", {}, modulo);
        const QVariantList ana = linhaDe(usuarios.packet, 2);
        ASSERT_FALSE(ana.isEmpty());
        // The field itself is present, so that a client can write it, but its value is null.
        EXPECT_FALSE(ana[usuarios.packet.fieldIndex("senha")].isValid()) << "never delivered";

        // A change of another column keeps the password.
        const QString antes = coluna("SELECT senha FROM usuarios WHERE id = 2");
        Delta nome;
        nome.fields = usuarios.packet.fields;
        modifyOf(nome, ana, {{"nome", QString("Ana ") + modulo}});
        ASSERT_TRUE(apply(*c, "dspUsuario", nome, 0, modulo).errors.isEmpty());
        EXPECT_EQ(coluna("SELECT senha FROM usuarios WHERE id = 2"), antes);

        // The module's name makes the password differ in each pass, so the second save is a real
        // change too.
        const QString nova = QStringLiteral("nova-senha-9") + modulo; // the password rule wants a digit
        Delta senha;
        senha.fields = usuarios.packet.fields;
        // The row is opened again because the update above changed its name, and the delta should
        // start from the current values.
        modifyOf(senha, linhaDe(open(*c, "dspUsuario", {}, modulo).packet, 2), {{"senha", nova}});
        ASSERT_TRUE(apply(*c, "dspUsuario", senha, 0, modulo).errors.isEmpty());
        const QString guardada = coluna("SELECT senha FROM usuarios WHERE id = 2");
        EXPECT_TRUE(SenhaHash::EhHash(guardada)) << guardada.toStdString();
        EXPECT_TRUE(SenhaHash::Confere(nova, guardada));
        // Logs in through the server with the new password, which shows that the login accepts the
        // stored hash.
        EXPECT_NO_THROW(client(QStringLiteral("acme|ana|PRINCIPAL"), QStringLiteral("ANA"), nova));
    }
}

// Customer-area passwords reach only the users allowed to see them.
TEST_P(DadosProtegidosTest, CustomerAreaPasswordsFollowTheUsersRights)
{
    struct Caso {
        const char *administrador;
        // Goes to administradorliberarfuncao of the user.
        const char *liberada;
        const char *ajuste; // the user's settings
        bool ve;
    };
    // The right can come from three places, and 'Sim' in one of them is enough. A null setting, or
    // one without the ClienteArea branch, grants nothing.
    const Caso casos[] = {
        {"Não", "Não", nullptr, false},
        {"Sim", "Não", nullptr, true},
        {"Não", "Sim", nullptr, true},
        {"Não", "Não", R"({"Aplicacao":{"Windows":{"ClienteArea":{"Administrador":"Sim"}}}})", true},
        {"Não", "Não", R"({"Aplicacao":{"Windows":{"ClienteArea":{"Administrador":"Não"}}}})", false},
        {"Não", "Não", R"({"Aplicacao":{"Windows":{}}})", false},
    };
    // Owners open to every user with the query right, so that only the password differs.
    direct->execute("UPDATE proprietarios SET confidencial = 'Não'");
    auto c = client();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.administrador) + caso.liberada + (caso.ajuste ? caso.ajuste : ""));
        // Changes the user's row while c stays connected, so each case also shows that the right
        // is not fixed at login. An empty QVariant writes a null.
        direct->execute("UPDATE usuarios SET administrador = :a, administradorliberarfuncao = :l, configuracoes = :c WHERE id = 1",
                        {{"a", caso.administrador}, {"l", caso.liberada}, {"c", caso.ajuste ? QVariant(caso.ajuste) : QVariant()}});
        const OpenAnswer donos = open(*c, "dspProprietario", {});
        // A user without the right gets the marker, which tells that a password exists without
        // showing the stored text.
        EXPECT_EQ(linhaDe(donos.packet, 1)[donos.packet.fieldIndex("sitesenha")].toString(),
                  caso.ve ? "cifra-do-site-1" : "*****");
        EXPECT_FALSE(linhaDe(donos.packet, 2)[donos.packet.fieldIndex("sitesenha")].isValid()) << "none set: none shown";
        const OpenAnswer inquilinos = open(*c, "dspInquilinoComprador", {});
        EXPECT_EQ(linhaDe(inquilinos.packet, 1)[inquilinos.packet.fieldIndex("sitesenha")].toString(),
                  caso.ve ? "cifra-do-site-2" : "*****");
    }

    // The marker written back keeps the stored password; another value replaces it.
    const OpenAnswer donos = open(*c, "dspProprietario", {});
    Delta nome;
    nome.fields = donos.packet.fields;
    // The name changes in the same update, so there is something to save even though the marker is
    // ignored.
    modifyOf(nome, linhaDe(donos.packet, 1), {{"nomerazao", "Zilda P."}, {"sitesenha", "*****"}});
    ASSERT_TRUE(apply(*c, "dspProprietario", nome).errors.isEmpty());
    EXPECT_EQ(coluna("SELECT sitesenha FROM proprietarios WHERE id = 1"), "cifra-do-site-1");
    Delta senha;
    senha.fields = donos.packet.fields;
    modifyOf(senha, linhaDe(open(*c, "dspProprietario", {}).packet, 1), {{"sitesenha", "outra-cifra"}});
    ASSERT_TRUE(apply(*c, "dspProprietario", senha).errors.isEmpty());
    EXPECT_EQ(coluna("SELECT sitesenha FROM proprietarios WHERE id = 1"), "outra-cifra");
}

TEST_P(DadosProtegidosTest, ServerPasswordsTravelAsAMarkerAndTokensMasked)
{
    auto c = client();
    const OpenAnswer empresa = open(*c, "dspEmpresa", {}, "TDM");
    const QVariantList linha = empresa.packet.rows[0];
    for (const char *senha : {"emailservidorsenha", "siteftpsenha", "siteemailsenha", "empresaunidadesenha"})
        EXPECT_EQ(linha[empresa.packet.fieldIndex(senha)].toString(), "*****") << senha;

    Delta marcador;
    marcador.fields = empresa.packet.fields;
    // One update mixes an ordinary column, a marker and a new password: the marker must be dropped
    // for its own column while the other two are saved.
    modifyOf(marcador, linha, {{"empresanomerazao", "Outra Imobiliaria"}, {"emailservidorsenha", "*****"}, {"siteftpsenha", "novo-ftp"}});
    ASSERT_TRUE(apply(*c, "dspEmpresa", marcador, 0, "TDM").errors.isEmpty());
    EXPECT_EQ(coluna("SELECT emailservidorsenha FROM parametrizacaos WHERE id = 1"), "smtp-segredo-7781");
    EXPECT_EQ(coluna("SELECT siteftpsenha FROM parametrizacaos WHERE id = 1"), "novo-ftp");
    EXPECT_EQ(coluna("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1"), "Outra Imobiliaria");

    const OpenAnswer acessos = open(*c, "dspInquilinoCompradorClienteAreaAcesso", {{{"inquilinocomprador_id", 1}}, {}, -1, {}});
    ASSERT_EQ(acessos.packet.rows.size(), 1);
    // The mask keeps the last four characters: outro-token-completo-zzzz9876 is delivered as
    // ****9876.
    EXPECT_EQ(acessos.packet.rows[0][acessos.packet.fieldIndex("SESSAO")].toString(), "****9876");
    Delta token;
    token.fields = acessos.packet.fields;
    // A token sent by the client is ignored without an error, while the IP in the same update is
    // stored.
    modifyOf(token, acessos.packet.rows[0], {{"SESSAO", "token-escolhido"}, {"IP", "10.0.0.9"}});
    ASSERT_TRUE(apply(*c, "dspInquilinoCompradorClienteAreaAcesso", token).errors.isEmpty()) << "the masked old value is not compared";
    EXPECT_EQ(coluna("SELECT sessao FROM cliente_area_acessos WHERE id = 2"), "outro-token-completo-zzzz9876");
    EXPECT_EQ(coluna("SELECT ip FROM cliente_area_acessos WHERE id = 2"), "10.0.0.9");
}

INSTANTIATE_TEST_SUITE_P(Databases, DadosProtegidosTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
