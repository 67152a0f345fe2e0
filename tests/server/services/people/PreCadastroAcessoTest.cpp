// What the server sends of the leads and lets a user write, whatever statement his client sends: the
// contacts of another broker's lead travel empty and its changes are refused, the lead search gives
// contacts to administrators and released functions only, and a broker's follow-up list holds his
// leads and those without broker.
#include "tests/server/services/users/DireitosTeste.h"

#include "platform/data/Connection.h"
#include "platform/packet/Delta.h"
#include "tests/support/DeltaRegistros.h"

#include <QSet>

namespace {

class PreCadastroAcessoTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        inserir("corretors", {{"id", 7}, {"codigo", 7}, {"nomerazao", "Carla Nunes"}, {"inativo", "Não"}});
        inserir("corretors", {{"id", 8}, {"codigo", 8}, {"nomerazao", "Bruno Dias"}, {"inativo", "Não"}});
        lead(40, "Ana Lima", 7);
        lead(41, "Beto Reis", 8);
        lead(42, "Caio Melo", QVariant());
        usuarioCriar(2, "BRUNO", false, 0, 8);              // a plain broker
        usuarioCriar(3, "LIA", false);                       // a user without broker
        usuarioCriar(4, "RUI", false, 0, 8);                 // a broker with released functions
        banco().execute("UPDATE usuarios SET administradorliberarfuncao = 'Sim' WHERE id = 4");
        telasCompletar();
        for (qint32 usuario : {2, 3, 4}) {
            usuarioDireitos(usuario, "Pré-Cadastro", "*", "Sim");
            usuarioDireitos(usuario, "Central de Relacionamento", "*", "Sim");
        }
    }
    void lead(qint32 id, const QString &nome, const QVariant &corretor)
    {
        inserir("precadastros", {{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"telefone1", "(41) 3333-0000"},
                                 {"email1", "lead@exemplo.com.br"}, {"recado", "após as 18h"}, {"corretor_id", corretor},
                                 {"inativo", "Não"}, {"tfj", "F"}, {"status", "Visualizado"}, {"interessado", "Comprar"}, {"tipoimovel", "Casa"},
                                 {"valorinicial", 0}, {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0},
                                 {"areaterfinal", 0}, {"dormitorio", 0}});
    }
    static OpenAnswer abrirTexto(RemoteConnection &c, const QString &modulo, const QString &provider, const QString &sql)
    {
        OpenRequest pedido;
        pedido.commandText = sql;
        return OpenAnswer::fromCbor(c.providerRequest(modulo, provider, ProviderOp::Open, pedido.toCbor()));
    }
    // The ids whose name and phone arrived, and all the ids that arrived.
    static QPair<QSet<qint64>, QSet<qint64>> comContatos(const DataPacket &p)
    {
        QSet<qint64> contatos, todos;
        for (const QVariantList &linha : p.rows) {
            const qint64 id = linha.value(p.fieldIndex("id")).toLongLong();
            todos.insert(id);
            const bool nome = !linha.value(p.fieldIndex("nomerazao")).toString().isEmpty();
            const bool telefone = !linha.value(p.fieldIndex("telefone1")).toString().isEmpty();
            EXPECT_EQ(nome, telefone) << "lead " << id << ": the contacts travel together";
            const int recado = p.fieldIndex("recado"); // the lead search does not read it
            if (nome && telefone && (recado < 0 || !linha.value(recado).toString().isEmpty()))
                contatos.insert(id);
        }
        return {contatos, todos};
    }
};

TEST_P(PreCadastroAcessoTest, TheContactsOfAnotherBrokersLeadNeverTravelAndItsChangesAreRefused)
{
    struct Caso {
        const char *login;
        QSet<qint64> contatos;   // lead form and follow-up list: the leads sent with their contacts
        QSet<qint64> gerencia;   // the follow-up list's rows
        QSet<qint64> pesquisa;   // the lead search: the leads sent with their contacts
    };
    const Caso casos[] = {
        {"MARIA", {40, 41, 42}, {40, 41, 42}, {40, 41, 42}}, // administrator
        {"RUI", {40, 41, 42}, {40, 41, 42}, {40, 41, 42}},   // released functions
        {"BRUNO", {41, 42}, {41, 42}, {}},                   // broker 8: his own and the one without broker
        {"LIA", {42}, {40, 41, 42}, {}},                     // no broker: only the lead without broker
    };
    const QString todos = QStringLiteral("SELECT * FROM precadastros ORDER BY id");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.login);
        auto c = caso.login == QLatin1String("MARIA") ? clienteNovo() : logar(QString::fromLatin1(caso.login));
        EXPECT_EQ(comContatos(abrir(*c, "TDMC", "dspPreCadastro").packet), qMakePair(caso.contatos, QSet<qint64>{40, 41, 42}));
        // A client's own statement is held to the same.
        const DataPacket proprio = abrirTexto(*c, "TDMC", "dspPreCadastro", "SELECT * FROM precadastros p WHERE p.id > 0").packet;
        EXPECT_EQ(comContatos(proprio).first, caso.contatos);
        const auto gerencia = comContatos(abrirTexto(*c, "TDMC", "dspPreCadastroGerencimento", todos).packet);
        EXPECT_EQ(gerencia.second, caso.gerencia);
        EXPECT_EQ(gerencia.first, caso.contatos & caso.gerencia);
        EXPECT_EQ(comContatos(abrirTexto(*c, "TDMA", "dspPreCadastroNotificacao", todos).packet).second, caso.gerencia);
        EXPECT_EQ(comContatos(abrir(*c, "TDMO", "dspPesquisaPreCadastro").packet).first, caso.pesquisa);
    }

    // Bruno's client writes Ana's lead as if it were his: refused, nothing written.
    auto bruno = logar("BRUNO");
    const DataPacket leads = abrir(*bruno, "TDMC", "dspPreCadastro").packet;
    Delta delta;
    delta.fields = leads.fields;
    const QString recusada = QStringLiteral("Você não possui permissão para alterar este cadastro, pois ele pertence a outro corretor.");
    for (const QVariantMap &mudanca : {QVariantMap{{"recado", "ligar"}}, QVariantMap{{"corretor_id", 8}}}) {
        delta.records = {alteracao(delta, linhaDe(leads, 40), mudanca)};
        EXPECT_EQ(recusa([&] { gravar(*bruno, "TDMC", "dspPreCadastro", delta); }), recusada);
    }
    delta.records = {DeltaRegistro(DeltaKind::Delete, delta, linhaDe(leads, 40), {})};
    EXPECT_EQ(recusa([&] { gravar(*bruno, "TDMC", "dspPreCadastro", delta); }), recusada);
    EXPECT_EQ(valores("SELECT recado FROM precadastros WHERE id = 40 AND corretor_id = 7"), QStringList{"após as 18h"});
    // His own and the one without broker he writes.
    for (qint64 id : {41, 42}) {
        delta.records = {alteracao(delta, linhaDe(leads, id), {{"recado", "ligar"}})};
        EXPECT_EQ(recusa([&] { gravar(*bruno, "TDMC", "dspPreCadastro", delta); }), "(aceita)");
    }
    EXPECT_EQ(valores("SELECT id FROM precadastros WHERE recado = 'ligar' ORDER BY id"), (QStringList{"41", "42"}));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(PreCadastroAcessoTest);

} // namespace
