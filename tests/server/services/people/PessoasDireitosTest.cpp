// What the server itself holds the person registers to, whatever a client sends: an owner's
// sub-records only for an owner the user may see, what the tenants' lookup carries, the documents'
// check digits, the codes of new people, the brokers' writing methods and the customer-area password.
#include "tests/server/services/users/DireitosTeste.h"

#include "common/TextoCriptografar.h"
#include "platform/packet/Delta.h"

#include <QDateTime>
#include <QSet>

namespace {

// Drives the people registers through client sessions and compares answers, refusal texts and
// stored values with what the server must enforce. Each test seeds its own rows, grants rights
// where it needs them, and then opens data, sends deltas or calls server methods; recusa and erro
// turn the outcome into a text that can be compared. Rights are granted before the login of the
// session that is to use them, so a test that changes them logs in again.
class PessoasDireitosTest : public DireitosTeste {
protected:
    // Stores an owner and one bank account under the same id, so account 12 is owner 12's and can
    // be looked up by the owner's number. The confidential flag and the user decide who may see
    // him; the password is stored enciphered, as the customer-area test expects to get it back.
    void dono(int id, const char *confidencial, int usuario)
    {
        inserir("proprietarios", {{"id", id}, {"codigo", id}, {"nomerazao", QStringLiteral("Dono %1").arg(id)}, {"inativo", "Não"},
                                  {"confidencial", confidencial}, {"usuario_id", usuario}, {"cpfcnpj", "111.444.777-35"},
                                  {"telefone1", "(41) 99999-0000"}, {"email1", "dono@exemplo.com.br"}, {"endereco", "Rua A"},
                                  {"sitesenha", TextoCriptografar("senha123", true)}});
        inserir("proprietario_contabancarias", {{"id", id}, {"proprietario_id", id}, {"conta", "123"}});
    }
    // Being a set, the result ignores row order and hides duplicates, so comparing it proves which
    // ids arrived but not how many rows.
    static QSet<qint64> ids(const DataPacket &pacote, const QString &coluna = QStringLiteral("id"))
    {
        QSet<qint64> saida;
        for (const QVariantList &linha : pacote.rows)
            saida.insert(linha.value(pacote.fieldIndex(coluna)).toLongLong());
        return saida;
    }
    // A column the packet lacks has a negative index, for which value() gives an invalid QVariant,
    // so a missing column reads as empty text or 0 rather than failing by itself.
    static QVariant celula(const DataPacket &pacote, qint64 id, const QString &coluna)
    {
        return linhaDe(pacote, id).value(pacote.fieldIndex(coluna));
    }
};

TEST_P(PessoasDireitosTest, AnOwnersSubRecordsAnswerOnlyForAnOwnerTheUserMaySee)
{
    usuarioCriar(2, "JOSE", false);
    // The last argument ties LUIS to broker 7, the row inserted next.
    usuarioCriar(3, "LUIS", false, 0, 7);
    inserir("corretors", {{"id", 7}, {"nomerazao", "Luís Corretor"}, {"inativo", "Não"}});
    telasCompletar();
    usuarioDireitos(2, "Proprietário", "*", "Sim");
    // LUIS is denied CONSULTA and is still expected to see owner 13 below, so his access has to
    // come from the property he brokers and not from this right.
    usuarioDireitos(3, "Proprietário", "CONSULTA", "Não");
    // Owner 10 is public and the others are confidential: 11 and 13 belong to user 1, and 12 to
    // JOSE. Each owner thus separates at least two of the three logins.
    dono(10, "Não", 1);
    dono(11, "Sim", 1);
    dono(12, "Sim", 2);
    dono(13, "Sim", 1);
    imovelCriar(60);
    // Owner 13 holds the whole of property 60 and broker 7 has a commission on it; these two rows
    // are the link between LUIS and owner 13.
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 60}, {"proprietario_id", 13}, {"porcentagem", 100}});
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 60}, {"corretor_id", 7}, {"colaboradortipo", "Captador"}});
    inserir("cliente_area_acessos", {{"id", 1}, {"proprietario_id", 11}, {"datahora", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});

    struct Caso {
        const char *login;
        QSet<qint64> visiveis;
    };
    const Caso casos[] = {
        {"MARIA", {10, 11, 12, 13}}, // administrator: every owner
        {"JOSE", {10, 12}},          // common user: the public ones and his own
        {"LUIS", {13}},              // broker: the owners of the properties he brokers
    };
    const QString recusada = QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Proprietário'!");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.login);
        auto c = caso.login == QLatin1String("MARIA") ? clienteNovo() : logar(QString::fromLatin1(caso.login));
        EXPECT_EQ(ids(abrir(*c, "TDMC", "dspProprietario").packet), caso.visiveis);
        for (qint64 id : {10, 11, 12, 13}) {
            SCOPED_TRACE(id);
            if (!caso.visiveis.contains(id)) {
                // A hidden owner must bring a refusal, not an empty list, which would look the
                // same as an owner who simply has no sub-records.
                for (const char *provider : {"dspProprietarioContaBancaria", "dspProprietarioClienteAreaAcesso"})
                    EXPECT_EQ(recusa([&] { abrir(*c, "TDMC", provider, {{"proprietario_id", id}}); }), recusada) << provider;
                // This provider takes the owner's number as "id", while the other two take
                // "proprietario_id".
                EXPECT_EQ(recusa([&] { abrir(*c, "TDMC", "dspProprietarioImovel", {{"id", id}}); }), recusada);
                continue;
            }
            // The counts follow the seeded rows. For MARIA, owner 10 gives 1 account, 0 properties
            // and 0 accesses, owner 11 gives 1, 0 and 1, and owner 13 gives 1, 1 and 0.
            EXPECT_EQ(abrir(*c, "TDMC", "dspProprietarioContaBancaria", {{"proprietario_id", id}}).packet.rows.size(), 1);
            EXPECT_EQ(abrir(*c, "TDMC", "dspProprietarioImovel", {{"id", id}}).packet.rows.size(), id == 13 ? 1 : 0);
            EXPECT_EQ(abrir(*c, "TDMC", "dspProprietarioClienteAreaAcesso", {{"proprietario_id", id}}).packet.rows.size(), id == 11 ? 1 : 0);
        }
    }

    // An account of an owner outside the access is not written, whatever the client sends.
    auto jose = logar("JOSE");
    const OpenAnswer contas = abrir(*jose, "TDMC", "dspProprietarioContaBancaria", {{"proprietario_id", 12}});
    Delta delta;
    delta.fields = contas.packet.fields;
    delta.records.append(inclusao(delta, {{"proprietario_id", 11}, {"conta", "999"}}));
    EXPECT_EQ(recusa([&] { gravar(*jose, "TDMC", "dspProprietarioContaBancaria", delta); }), recusada);
    // The row sent back is the account of owner 12, whom JOSE may see; only the new value points
    // to owner 11. Checking just the owner the account had before would let this through.
    delta.records = {alteracao(delta, linhaDe(contas.packet, 12), {{"proprietario_id", 11}})};
    EXPECT_EQ(recusa([&] { gravar(*jose, "TDMC", "dspProprietarioContaBancaria", delta); }), recusada) << "nor moved to him";
    // The same insertion, now for owner 12, is accepted, which shows that the first refusal came
    // from the owner and not from the shape of the delta.
    delta.records = {inclusao(delta, {{"proprietario_id", 12}, {"conta", "999"}})};
    EXPECT_EQ(recusa([&] { gravar(*jose, "TDMC", "dspProprietarioContaBancaria", delta); }), "(aceita)");
}

TEST_P(PessoasDireitosTest, TheTenantsLookupCarriesTheColumnsItsCallersUseOnly)
{
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    usuarioDireitos(2, "Inquilino e Comprador", "CONSULTA", "Sim");
    inserir("inquilinocompradors", {{"id", 1}, {"codigo", 5}, {"nomerazao", "Inês Lopes"}, {"cpfcnpj", "111.444.777-35"},
                                    {"telefone1", "(41) 3333-4444"}, {"email1", "ines@exemplo.com.br"}, {"cidade", "Curitiba"},
                                    {"dcsalario", 9000}, {"filiacaomaenome", "Rosa"}, {"sitesenha", "x"}});
    const DataPacket lista = abrir(*logar("JOSE"), "TDMO", "dspLookupInquilinoComprador").packet;
    // The test is on the field index and not on the value, so a column sent blank would still
    // fail.
    for (const char *coluna : {"dcsalario", "filiacaomaenome", "sitesenha"})
        EXPECT_LT(lista.fieldIndex(coluna), 0) << coluna << " never travels in the lookup";
    EXPECT_EQ(celula(lista, 1, "nomerazao").toString(), "Inês Lopes");
    EXPECT_EQ(celula(lista, 1, "codigo").toInt(), 5);
    EXPECT_EQ(celula(lista, 1, "cpfcnpj").toString(), "111.444.777-35");
    EXPECT_EQ(celula(lista, 1, "telefone1").toString(), "(41) 3333-4444");
    EXPECT_EQ(celula(lista, 1, "cidade").toString(), "Curitiba");
}

TEST_P(PessoasDireitosTest, AChangedDocumentPassesItsCheckDigitsAndANewPersonGetsACode)
{
    auto c = clienteNovo();
    // Opened for its field list, which the deltas below are built on.
    const OpenAnswer vazio = abrir(*c, "TDMC", "dspInquilinoComprador");
    Delta delta;
    delta.fields = vazio.packet.fields;
    struct Caso {
        const char *coluna, *valor, *recusa;
    };
    // cpfcnpj takes either kind of document, conjugecpf only a CPF, and dccnpj and conjugedccnpj
    // only a CNPJ, so a number with correct digits is still refused in the wrong column; an empty
    // one passes. For 111.444.777 the weighted sums are 162 and 204, whose remainders by 11 are 8
    // and 6, giving the digits 3 and 5: 35 passes and 36 does not.
    const Caso casos[] = {
        {"cpfcnpj", "111.444.777-36", "Esse não é um número válido de CPF ou CNPJ: 111.444.777-36.\r\nPor Favor, Verifique para continuar..."},
        {"cpfcnpj", "11.222.333/0001-80", "Esse não é um número válido de CPF ou CNPJ: 11.222.333/0001-80.\r\nPor Favor, Verifique para continuar..."},
        {"conjugecpf", "11.222.333/0001-81", "Esse não é um número válido de CPF: 11.222.333/0001-81.\r\nPor Favor, Verifique para continuar..."},
        {"dccnpj", "111.444.777-35", "Esse não é um número válido de CNPJ: 111.444.777-35.\r\nPor Favor, Verifique para continuar..."},
        {"conjugedccnpj", "123", "Esse não é um número válido de CNPJ: 123.\r\nPor Favor, Verifique para continuar..."},
        {"cpfcnpj", "111.444.777-35", nullptr},
        {"cpfcnpj", "11.222.333/0001-81", nullptr},
        {"dccnpj", "", nullptr},
    };
    int id = 100;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.coluna) + " " + caso.valor);
        // The id grows before use and also for refused rows, so the eight cases take 101 to 108
        // and the three accepted ones are 106, 107 and 108.
        delta.records = {inclusao(delta, {{"id", ++id}, {"nomerazao", "Teste"}, {caso.coluna, caso.valor}})};
        EXPECT_EQ(recusa([&] { gravar(*c, "TDMC", "dspInquilinoComprador", delta); }),
                  caso.recusa ? QString::fromUtf8(caso.recusa) : QStringLiteral("(aceita)"));
    }
    // Three rows for three accepted cases: the five refused insertions left nothing behind.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM inquilinocompradors").toInt(), 3);
    EXPECT_EQ(valor("SELECT codigo FROM inquilinocompradors WHERE id = 106").toInt(), 106) << "a new person's code is its id";

    // A stored document is not checked again when the row changes elsewhere; a code already in use
    // (typed on another person) gives the next free one.
    inserir("inquilinocompradors", {{"id", 200}, {"codigo", 300}, {"nomerazao", "Antigo"}, {"cpfcnpj", "999"}});
    const OpenAnswer linhas = abrir(*c, "TDMC", "dspInquilinoComprador");
    // The stored "999" would not pass as a CPF or CNPJ, so the acceptance shows that only a
    // document changed by the delta is checked.
    delta.records = {alteracao(delta, linhaDe(linhas.packet, 200), {{"recado", "novo"}})};
    EXPECT_EQ(recusa([&] { gravar(*c, "TDMC", "dspInquilinoComprador", delta); }), "(aceita)");
    // By the rule above this person would get code 300, but person 200 already holds it, so 301 is
    // expected.
    delta.records = {inclusao(delta, {{"id", 300}, {"nomerazao", "Código tomado"}})};
    ASSERT_EQ(recusa([&] { gravar(*c, "TDMC", "dspInquilinoComprador", delta); }), "(aceita)");
    EXPECT_EQ(valor("SELECT codigo FROM inquilinocompradors WHERE id = 300").toInt(), 301);
}

TEST_P(PessoasDireitosTest, TheBrokersWritingMethodsAskTheRightsTheirFormsAsk)
{
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    inserir("corretors", {{"id", 7}, {"nomerazao", "Kelly Moura"}, {"inativo", "Não"}});
    inserir("corretors", {{"id", 8}, {"nomerazao", "Léo Moura"}, {"inativo", "Não"}});
    // These two locals hide the delta helpers of the same names, so a delta cannot be built with
    // them inside this test.
    const QString alteracao = QStringLiteral("Não há permissão para 'alteração' de registros!");
    const QString inclusao = QStringLiteral("Não há permissão para 'inclusão' de registros!");
    auto jose = logar("JOSE");
    EXPECT_EQ(erro(*jose, "TServidorCorretor.FotoGravar", QByteArray("\xff\xd8"), 7), alteracao);
    EXPECT_EQ(erro(*jose, "TServidorCorretor.FotoRemover", 7), alteracao);
    EXPECT_EQ(erro(*jose, "TServidorCorretor.TransferirCaptador", 7, 8), alteracao);
    EXPECT_EQ(erro(*jose, "TServidorCorretor.TransferirPreCadastros", 7, 8), alteracao);
    EXPECT_EQ(erro(*jose, "TServidorCorretor.FilaFim", 2), alteracao);
    EXPECT_EQ(erro(*jose, "TServidorCorretor.SetCorretorPlantaoDiaDaSemana", QString(R"({"SemanaDias":{}})"), 7), alteracao);
    EXPECT_EQ(erro(*jose, "TServidorCorretor.PlantaoExcessaoCriar", 7, QString("10/03/2024"), QString("x")), inclusao);
    // Removing an exception is expected to answer with the 'inclusão' text too, not with one about
    // 'exclusão'.
    EXPECT_EQ(erro(*jose, "TServidorCorretor.PlantaoExcessaoExcluir", 7, QString("10/03/2024")), inclusao);
    EXPECT_EQ(recusa([&] { abrir(*jose, "TDMA", "dspCorretorPlantaoExcessao", {{"corretor_id", 7}}); }),
              "Você não tem permissão para 'Consulta' de registros de 'Fila de Corretores'!");

    // The grants are on two different screens: this one opens the photo and the transfer, the next
    // one both methods of the exceptions.
    usuarioDireitos(2, "Corretor", "ALTERACAO", "Sim");
    usuarioDireitos(2, "Fila de Corretores", "EXCLUSAO", "Sim"); // either right of the exceptions will do
    jose = logar("JOSE");
    // An empty text from erro means the call went through.
    EXPECT_EQ(erro(*jose, "TServidorCorretor.FotoGravar", QByteArray("\xff\xd8"), 7), "");
    EXPECT_EQ(erro(*jose, "TServidorCorretor.TransferirCaptador", 7, 8), "");
    EXPECT_EQ(erro(*jose, "TServidorCorretor.PlantaoExcessaoCriar", 7, QString("10/03/2024"), QString("x")), "");
    // Uses the same broker and date as the creation just before, so there is an exception to
    // remove.
    EXPECT_EQ(erro(*jose, "TServidorCorretor.PlantaoExcessaoExcluir", 7, QString("10/03/2024")), "");
    EXPECT_EQ(erro(*jose, "TServidorCorretor.FilaFim", 2), alteracao) << "the queue's own right";
}

TEST_P(PessoasDireitosTest, TheCustomerAreaPasswordReachesASessionAnAdministratorAuthorised)
{
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    // JOSE gets every right on both registers, so the masked answers below cannot be put down to a
    // missing right.
    usuarioDireitos(2, "Proprietário", "*", "Sim");
    usuarioDireitos(2, "Inquilino e Comprador", "*", "Sim");
    dono(10, "Não", 1);
    inserir("inquilinocompradors", {{"id", 1}, {"nomerazao", "Inês"}, {"sitesenha", TextoCriptografar("outra456", true)}});
    // The expected answer is the enciphered text, not the clear password. The comparison relies on
    // TextoCriptografar giving the same result here as it did when dono stored the row.
    const QString cifrada = TextoCriptografar("senha123", true);
    auto jose = logar("JOSE");
    EXPECT_EQ(chamar(*jose, "TServidorCadastro.ClienteAreaSenha", QString("proprietarios"), 10).toString(), "*****");
    EXPECT_EQ(celula(abrir(*jose, "TDMC", "dspProprietario").packet, 10, "sitesenha").toString(), "*****");
    // MARIA's login and password travel through JOSE's own session, and the authorisation names
    // one register. The checks after it show its limits: this session and the owners only.
    jose->callWith("TServidorConfiguracao.UsuarioAutorizar", QString("MARIA"), senhaUsuario(), QString("Proprietario"));
    EXPECT_EQ(chamar(*jose, "TServidorCadastro.ClienteAreaSenha", QString("proprietarios"), 10).toString(), cifrada);
    // The register's own packet must follow the same rule as the method, or the password could be
    // read through one while the other masks it.
    EXPECT_EQ(celula(abrir(*jose, "TDMC", "dspProprietario").packet, 10, "sitesenha").toString(), cifrada);
    EXPECT_EQ(chamar(*jose, "TServidorCadastro.ClienteAreaSenha", QString("inquilinocompradors"), 1).toString(), "*****")
        << "an owner's authorisation opens no tenant's password";
    EXPECT_EQ(chamar(*logar("JOSE"), "TServidorCadastro.ClienteAreaSenha", QString("proprietarios"), 10).toString(), "*****")
        << "nor another session's";
    // The table name comes from the client, so a name other than the registers with a password
    // must end in this message.
    EXPECT_EQ(erro(*jose, "TServidorCadastro.ClienteAreaSenha", QString("outros"), 1), "A tabela \"outros\" não tem senha da área do cliente.");
}

// Googletest runs TEST_P bodies only for an instantiated suite, so a new fixture in this style
// needs its own line like this one.
TAVREL_SERVICO_NOS_DOIS_BANCOS(PessoasDireitosTest);

} // namespace
