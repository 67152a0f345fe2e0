/*
 * Calls the TServidorCadastro methods by name through a test client and compares each answer with
 * rows put straight into the test database. The fixture seeds three owners and one broker, chosen
 * so that values overlap between tables or sit in secondary columns. One table of cases checks
 * lookups and another checks refusals by their message text. The last test adds notes and
 * insurance rows of its own, then writes an e-mail and reads it back with SQL rather than through
 * the service.
 */
#include "tests/server/services/ServicoTeste.h"

#include <QDate>

namespace {

class TServidorCadastroTest : public ServicoTeste {
protected:
    void SetUp() override
    {
        ServicoTeste::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to
        // check for it before inserting rows.
        if (IsSkipped())
            return;
        inserir("proprietarios", {{"id", 1}, {"codigo", 10}, {"nomerazao", "Ana Dono"}, {"email1", "ana@x.com"}, {"cpfcnpj", "111.444.777-35"},
                                  {"telefone1", "4133330000"}, {"taxalocacao", 8.5}, {"datanascimento", QDate(1980, 5, 17)},
                                  {"sitesenha", "cifrada"}, {"nacionalidade", "Brasileira"}});
        // This owner has no first e-mail and no first telephone. A lookup that read only the first
        // column of each kind would miss it.
        inserir("proprietarios", {{"id", 2}, {"codigo", 11}, {"nomerazao", "Bia Dona"}, {"email2", "bia@x.com"}, {"telefone3", "4199990000"},
                                  {"taxalocacao", 10.0}});
        inserir("proprietarios", {{"id", 3}, {"codigo", 12}, {"nomerazao", "Caio Sem Contato"}});
        // The broker repeats owner 1's code and e-mail in another table, so a lookup has to keep
        // to the table it was given.
        inserir("corretors", {{"id", 1}, {"codigo", 10}, {"nomerazao", "Corretor"}, {"email1", "ana@x.com"}});
    }
};

TEST_P(TServidorCadastroTest, CodesContactsAndDocumentsOfOtherRecords)
{
    // CodigoExiste takes the table, the id to leave out and the code: code 10 belongs to owner 1,
    // so asking with id 1 gives false and with id 2 gives true. ExisteContato answers with the id
    // of the other record holding the contact, or 0: owner 2's telephone gives 2 when asked for id
    // 1, and 0 when asked for id 2 itself.
    struct Caso {
        const char *metodo;
        QCborArray entradas;
        // Compared as a CBOR value, so the type counts too: the rate 8.5 has to arrive as the text
        // "8,5", and a contact's owner as an integer.
        QCborValue esperado;
    } casos[] = {
        {"CodigoExiste", {"proprietarios", 1, 10}, false}, // the record itself
        {"CodigoExiste", {"PROPRIETARIOS", 2, 10}, true},
        {"CodigoExiste", {"corretors", 2, 10}, true},
        {"CodigoExiste", {"outros", 1, 10}, false},
        {"ExisteEmail", {"proprietarios", 1}, true},
        {"ExisteEmail", {"proprietarios", 2}, true}, // only the second e-mail
        {"ExisteEmail", {"proprietarios", 3}, false},
        {"ExisteEmail", {"proprietarios", 99}, false},
        {"ExisteContato", {"proprietarios", "4199990000", "telefone", 1}, 2}, // the third telephone
        {"ExisteContato", {"proprietarios", "4199990000", "Telefone", 2}, 0}, // the record itself
        {"ExisteContato", {"proprietarios", "bia@x.com", "email", 1}, 2},
        {"ExisteContato", {"fiadoravalistas", "bia@x.com", "email", 1}, 0},
        {"ExisteContato", {"proprietarios", "", "email", 1}, 0},
        {"ExisteCPFCNPJ", {"proprietarios", "111.444.777-35"}, 1},
        {"ExisteCPFCNPJ", {"inquilinocompradors", "111.444.777-35"}, 0},
        {"ExisteCPFCNPJ", {"proprietarios", ""}, 0},
        {"ExisteCPFCNPJ", {"proprietarios", "' OR ''='"}, 0},
        {"DadoObter", {"proprietarios", "nomerazao", 1}, "Ana Dono"},
        {"DadoObter", {"Proprietarios", "DATANASCIMENTO", 1}, "17/05/1980"},
        {"DadoObter", {"proprietarios", "taxalocacao", 1}, "8,5"},
        {"DadoObter", {"proprietarios", "nomerazao", 99}, ""},
        {"ProprietarioTaxaAdm", {1}, "8,5"},
        {"ProprietarioTaxaAdm", {2}, "10"},
        {"ProprietarioTaxaAdm", {99}, ""},
    };
    for (const Caso &c : casos) {
        const QCborArray saida = cliente().call(QString("TServidorCadastro.") + c.metodo, c.entradas);
        // The method's result is the last element of the returned array.
        EXPECT_EQ(saida.last(), c.esperado) << c.metodo << " " << c.entradas.toCborValue().toDiagnosticNotation().toStdString() << " gave "
                                            << saida.last().toDiagnosticNotation().toStdString();
    }
}

TEST_P(TServidorCadastroTest, NamesOutsideThePersonTablesAndSecretColumnsAreRefused)
{
    const QString tabelaInvalida = "Tabela de cadastro inválida: \"%1\".";
    // The message repeats the table and field as the caller wrote them, so "SITESENHA" stays in
    // capitals although names are matched without regard to case.
    const QString campoInvalido = "Campo inválido para a tabela %1: \"%2\".";
    // VerificaAnotacao takes the id before the table, unlike the other methods here, and refuses
    // with a message of its own.
    struct Caso {
        const char *metodo;
        QCborArray entradas;
        QString mensagem;
    } casos[] = {
        {"CodigoExiste", {"usuarios", 1, 1}, tabelaInvalida.arg("usuarios")},
        {"CodigoExiste", {"proprietarios WHERE 1=1 --", 1, 1}, tabelaInvalida.arg("proprietarios WHERE 1=1 --")},
        {"ExisteEmail", {"imovels", 1}, tabelaInvalida.arg("imovels")},
        {"ExisteContato", {"contacorrentes", "x", "email", 1}, tabelaInvalida.arg("contacorrentes")},
        {"ExisteContato", {"proprietarios", "x", "senha", 1}, "Tipo de contato inválido: \"senha\"."},
        {"ExisteCPFCNPJ", {"usuarios", "1"}, tabelaInvalida.arg("usuarios")},
        {"DadoObter", {"usuarios", "senha", 1}, tabelaInvalida.arg("usuarios")},
        {"DadoObter", {"proprietarios", "sitesenha", 1}, campoInvalido.arg("proprietarios", "sitesenha")},
        {"DadoObter", {"inquilinocompradors", "SITESENHA", 1}, campoInvalido.arg("inquilinocompradors", "SITESENHA")},
        {"DadoObter", {"proprietarios", "inexistente", 1}, campoInvalido.arg("proprietarios", "inexistente")},
        {"DadoObter", {"proprietarios", "(SELECT senha FROM usuarios)", 1}, campoInvalido.arg("proprietarios", "(SELECT senha FROM usuarios)")},
        {"EmailAtualizar", {"usuarios", "a@b.com", 1}, tabelaInvalida.arg("usuarios")},
        {"VerificaAnotacao", {1, "usuarios"}, "Os registros da tabela \"usuarios\" não têm anotações."},
        {"VerificaAnotacao", {1, ""}, "Os registros da tabela \"\" não têm anotações."},
    };
    for (const Caso &c : casos) {
        // Starts empty for each case. A call that is accepted leaves it empty, which fails the
        // comparison because every expected message has text.
        QString mensagem;
        try {
            cliente().call(QString("TServidorCadastro.") + c.metodo, c.entradas);
        } catch (const RemoteError &e) {
            mensagem = e.serverMessage();
        }
        EXPECT_EQ(mensagem, c.mensagem) << c.metodo << " " << c.entradas.toCborValue().toDiagnosticNotation().toStdString();
    }
}

TEST_P(TServidorCadastroTest, NotesInsuranceKindsAndTheMainEmail)
{
    inserir("anotacaos", {{"id", 1}, {"proprietario_id", 2}, {"descricao", "nota"}});
    // This note hangs on property 5, the other on owner 2. Asking for broker 2 must give false,
    // which shows that the id is matched in the column of the table named.
    inserir("anotacaos", {{"id", 2}, {"imovel_id", 5}, {"descricao", "nota"}});
    EXPECT_TRUE(resultado<bool>("TServidorCadastro.VerificaAnotacao", 2, QString("proprietarios")));
    EXPECT_FALSE(resultado<bool>("TServidorCadastro.VerificaAnotacao", 1, QString("proprietarios")));
    EXPECT_TRUE(resultado<bool>("TServidorCadastro.VerificaAnotacao", 5, QString("IMOVELS")));
    EXPECT_FALSE(resultado<bool>("TServidorCadastro.VerificaAnotacao", 2, QString("corretors")));

    inserir("locacao_seguros", {{"id", 1}, {"tipo", "Incêndio"}});
    inserir("locacao_seguros", {{"id", 2}, {"tipo", "Fiança"}});
    inserir("locacao_seguros", {{"id", 3}, {"tipo", "Incêndio"}});
    // A repeated kind and a null one: the combo is expected to list each kind once and to leave
    // the null out.
    inserir("locacao_seguros", {{"id", 4}, {"tipo", QVariant()}});
    QStringList tipos = coluna(resultado<DataPacket>("TServidorCadastro.SeguroCombo"), 0);
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"Fiança", "Incêndio"}));

    // Reads the column directly, so the check does not depend on the service under test. The id
    // has to exist, since the result of next() is not looked at.
    const auto email = [&](int id) {
        Reader r = banco().query("SELECT email1 FROM proprietarios WHERE id = :id", {{"id", id}});
        r.next();
        return r.value(0).toString();
    };
    struct Caso {
        // One pair of quotes around the whole address is dropped, while a quote inside it stays. A
        // lone quote has no partner and is stored as it is.
        const char *enviado, *gravado;
    } casos[] = {{"nova@x.com", "nova@x.com"}, {"'entre@aspas.com'", "entre@aspas.com"}, {"o'neil@x.com", "o'neil@x.com"}, {"'", "'"}};
    for (const Caso &c : casos) {
        // Each round overwrites the same owner 3, so the value read next can only come from this
        // call, as the four stored values differ.
        chamar("TServidorCadastro.EmailAtualizar", QString("proprietarios"), QString::fromUtf8(c.enviado), 3);
        EXPECT_EQ(email(3), QString::fromUtf8(c.gravado)) << c.enviado;
    }
    EXPECT_EQ(email(1), "ana@x.com") << "only the record given";
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorCadastroTest);

} // namespace
