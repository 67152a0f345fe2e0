// The rules of a report run that need no server: the variables of the screen and the user, the
// record list offered to "ListaCadastro", the template's file name and the system's functions.
#include "client/reports/FiltroRegistro.h"
#include "client/reports/ModuloRelatorio.h"
#include "client/reports/RelatorioVariaveis.h"
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/DialogKeys.h"

#include <gtest/gtest.h>

namespace {

// Calls the steps that prepare a report run directly, with users, data sets and strings built by
// hand. Tables of cases pair each input with its exact result, so a new rule is usually one more
// row. The record texts and dialogKeys belong together: one writes the key into the text and the
// other reads it back, so their format can only change on both sides. Registered variable
// providers are shared beyond a single call, which is why the test that adds one also removes it.
TEST(RelatorioVariaveisTest, PerScreenAndUser)
{
    // Of the four users only the first keeps broker key 42, having both flags at "Não". Either
    // flag at "Sim", or a key of 0, gives "0" in the table below.
    const RelatorioUsuario corretor{7, 42, QStringLiteral("Não"), QStringLiteral("Não")};
    const RelatorioUsuario administrador{1, 42, QStringLiteral("Sim"), QStringLiteral("Não")};
    const RelatorioUsuario liberado{3, 42, QStringLiteral("Não"), QStringLiteral("Sim")};
    const RelatorioUsuario semCorretor{9, 0, QStringLiteral("Não"), QStringLiteral("Não")};
    // Counts how often the session's name is asked for, so that needless requests show up.
    int sessoes = 0;
    const auto sessao = [&sessoes] {
        ++sessoes;
        return QStringLiteral("sessao-17");
    };
    struct Caso {
        QString tela;
        RelatorioUsuario usuario;
        QVariant tipoCadastro; // invalid: not set
        QString corretor;
        QVariant sessaoNome;   // invalid: not set
    };
    const QList<Caso> casos{
        {"Proprietário", corretor, "1", "42", {}},
        {"Pré-Cadastro", administrador, "2", "0", {}},
        {"Outros", liberado, "3", "0", {}},
        {"Inquilino e Comprador", semCorretor, "4", "0", {}},
        {"Corretor", corretor, "5", "42", {}},
        {"Fiador e Avalista", corretor, "6", "42", {}},
        {"Contas a Pagar", corretor, {}, "42", {}},
        {"Dimob", administrador, {}, "0", "sessao-17"},
        {"Demonstrativo de Repasse", administrador, {}, "0", "sessao-17"},
        {"Boletos bancários", corretor, {}, "42", "sessao-17"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        const QVariantMap v = RelatorioVariaveis(c.tela, c.usuario, sessao);
        // QVariantMap::value() returns an invalid QVariant for an absent key, so the {} entries of
        // the table check that the variable was not set at all.
        EXPECT_EQ(v.value("TipoCadastro"), c.tipoCadastro);
        // The user's id goes out under two names, as does the broker's key below; templates may
        // use either, so both must agree.
        EXPECT_EQ(v.value("ChaveUsuario").toLongLong(), c.usuario.id);
        EXPECT_EQ(v.value("UsuarioId").toLongLong(), c.usuario.id);
        EXPECT_EQ(v.value("ChvPrincipalCorretor").toString(), c.corretor);
        EXPECT_EQ(v.value("CorretorId").toString(), c.corretor);
        EXPECT_EQ(v.value("SessaoNome"), c.sessaoNome);
        // Present as an empty string, which is not the same as absent: an invalid QVariant would
        // fail here.
        EXPECT_EQ(v.value("DESCRICAO"), QVariant(QString()));
    }
    // Dimob, Demonstrativo de Repasse and Boletos bancários; the other seven cases must not call
    // it.
    EXPECT_EQ(sessoes, 3); // asked of the server only where the screen's rows are kept per session
}

TEST(RelatorioVariaveisTest, AnOpenScreenAddsItsOwnUntilItCloses)
{
    // The callback is given the screen's name and decides for itself whether to add anything. The
    // returned number is the handle needed to remove it.
    const int registro = RelatorioVariaveisRegistrar([](const QString &tela, QVariantMap &v) {
        if (tela == QLatin1String("Cheque"))
            v.insert(QStringLiteral("ChequeCruzado"), true);
    });
    EXPECT_EQ(RelatorioVariaveis("Cheque", {}, {}).value("ChequeCruzado"), QVariant(true));
    EXPECT_FALSE(RelatorioVariaveis("Recibos", {}, {}).contains("ChequeCruzado"));
    // Left registered, it would go on adding to the "Cheque" variables of later calls.
    RelatorioVariaveisRemover(registro);
    EXPECT_FALSE(RelatorioVariaveis("Cheque", {}, {}).contains("ChequeCruzado"));
}

// Builds an in-memory data set with the columns the record list reads. The object name matters,
// because the rule for ticked rows depends on it.
std::unique_ptr<ClientDataSet> pessoas(const QString &nome, const QList<QVariantList> &linhas)
{
    auto ds = std::make_unique<ClientDataSet>();
    ds->setObjectName(nome);
    ds->addField(ClientField::data("CODIGO", FieldType::Integer));
    ds->addField(ClientField::data("PROPRIETARIO_ID", FieldType::Integer));
    ds->addField(ClientField::data("NOMERAZAO", FieldType::String, 50));
    ds->addField(ClientField::data("BAIRRO", FieldType::String, 50));
    ds->addField(ClientField::data("OK", FieldType::String, 3));
    // The fields have to be defined before the data set is created from them.
    ds->createDataSet();
    // Values are matched to fields by position, so a shorter row leaves its last fields unset.
    for (const QVariantList &l : linhas) {
        ds->append();
        for (int f = 0; f < l.size(); ++f)
            ds->setValue(ds->field(f).name(), l[f]);
        ds->post();
    }
    // Appending leaves the cursor on the last row; tests of the current record expect to start
    // from the first.
    ds->first();
    return ds;
}

TEST(PreencheFiltroRegistroTest, DescriptionsOfTheRecords)
{
    const auto ds = pessoas("cdsProprietario", {{4711, 9, "Ana Lima", "Centro", "Sim"},
                                                {7, 10, "Bruno Reis", QVariant(), "Não"},
                                                {45, 11, QString(), "Batel", "Sim"}});
    struct Caso {
        QString prefixo;
        QStringList campos;
        QString chave;
        QStringList esperado;
    };
    // An empty value drops out together with its separator: code 45 without a name but with a
    // district gives "0000000045 | Batel", not two bars in a row.
    const QList<Caso> casos{
        {"", {"NOMERAZAO"}, "CODIGO", {"0000004711 | Ana Lima", "0000000007 | Bruno Reis", "0000000045"}},
        {"Nome | ", {"NOMERAZAO", "BAIRRO"}, "CODIGO",
         {"Nome | 0000004711 | Ana Lima | Centro", "Nome | 0000000007 | Bruno Reis", "Nome | 0000000045 | Batel"}},
        // Without a key column: the record's person key field.
        {"Nome | ", {"NOMERAZAO"}, "", {"Nome | 0000000009 | Ana Lima", "Nome | 0000000010 | Bruno Reis", "Nome | 0000000011"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PreencheFiltroRegistro(*ds, c.prefixo, true, c.campos, c.chave), c.esperado) << c.prefixo.toStdString();

    // Only the current record, and only when its key is not empty.
    ds->setRecNo(2);
    EXPECT_EQ(PreencheFiltroRegistro(*ds, "", false, {"NOMERAZAO"}, "CODIGO"), QStringList{"0000000007 | Bruno Reis"});
    // Reading the list must leave the cursor where the user had it.
    EXPECT_EQ(ds->recNo(), 2);
    // With the key emptied, the name alone is not enough: a text without a key could not be turned
    // back into a record.
    ds->edit();
    ds->setValue("CODIGO", QVariant());
    ds->post();
    EXPECT_TRUE(PreencheFiltroRegistro(*ds, "", false, {"NOMERAZAO"}, "CODIGO").isEmpty());

    // The keys the dialog reads back from the texts.
    report::DialogList lista;
    // Only the part before the first bar counts, and its zeros vanish in the number.
    EXPECT_EQ(report::dialogKeys(lista, {"0000004711 | Ana Lima"}), QVariantList{4711});
}

TEST(PreencheFiltroRegistroTest, UntickedSlipsAndEmptyDataSets)
{
    // In cdsBoleto the OK column decides: code 2 has "Não" and is left out.
    const auto boletos = pessoas("cdsBoleto", {{1, 1, "Ana Lima", {}, "Sim"}, {2, 1, "Bruno Reis", {}, "Não"}, {3, 1, "Carla", {}, "Sim"}});
    EXPECT_EQ(PreencheFiltroRegistro(*boletos, "", true, {"NOMERAZAO"}, "CODIGO"),
              (QStringList{"0000000001 | Ana Lima", "0000000003 | Carla"}));
    // The same "Não" under another object name has no effect.
    const auto outros = pessoas("cdsOutros", {{2, 1, "Bruno Reis", {}, "Não"}});
    EXPECT_EQ(PreencheFiltroRegistro(*outros, "", true, {"NOMERAZAO"}, "CODIGO").size(), 1); // only slips are ticked
    const auto vazio = pessoas("cdsProprietario", {});
    EXPECT_TRUE(PreencheFiltroRegistro(*vazio, "", true, {"NOMERAZAO"}, "CODIGO").isEmpty());
}

TEST(NomeArquivoSimplesTest, NoFolderNoParent)
{
    // Both kinds of slash separate folders and only the last piece is kept, so
    // "C:\Relatorios\Recibo" gives "Recibo". Leading dots and characters such as : * ? are
    // dropped. An empty result means that no usable name was left, which a caller has to expect.
    const QList<std::pair<QString, QString>> casos{
        {"Lista de proprietários", "Lista de proprietários"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\win.ini", "win.ini"},
        {"C:\\Relatorios\\Recibo", "Recibo"},
        {"/tmp/x", "x"},
        {"..", ""},
        {"...oculto", "oculto"},
        {"a:b*c?d", "abcd"},
        {"  ", ""},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(NomeArquivoSimples(entrada), esperado) << entrada.toStdString();
}

TEST(RelatorioFuncoesTest, TheSystemsFunctions)
{
    TRelatorio relatorio;
    relatorio.RelatorioTela = QStringLiteral("Proprietário");
    // Function names are matched without regard to case, and a text amount is read with a decimal
    // comma.
    EXPECT_EQ(relatorio.UserFunction("valorextenso", {"83,33"}).toString(), "oitenta e três reais e trinta e três centavos");
    EXPECT_EQ(relatorio.UserFunction("ValorExtenso", {1500.5}).toString(), "um mil quinhentos reais e cinqüenta centavos");
    // The exact amount, and a zero after another amount says nothing of the other.
    EXPECT_EQ(relatorio.UserFunction("ValorExtenso", {QVariant::fromValue(Currency::fromCents(123456))}).toString(),
              "um mil duzentos e trinta e quatro reais e cinqüenta e seis centavos");
    // Zero gives an empty text, also right after another amount was spelled out on the same
    // object.
    EXPECT_EQ(relatorio.UserFunction("ValorExtenso", {QVariant::fromValue(Currency())}).toString(), "");
    EXPECT_EQ(relatorio.UserFunction("ValorExtenso", {"0,01"}).toString(), "um centavo");
    // Bytes, as a blob field delivers them, come back as readable text.
    EXPECT_EQ(relatorio.UserFunction("Texto", {QByteArray("Aluguel de março")}).toString(), "Aluguel de março");
    EXPECT_EQ(relatorio.UserFunction("TELAATUAL", {}).toString(), "Proprietário");
    EXPECT_FALSE(relatorio.UserFunction("CaminhoDesktop", {}).toString().isEmpty());
    // By default the text is put in capitals, loses its accents and is filled with blanks on the
    // right: "João" at width 6 becomes "JOAO" and two blanks.
    EXPECT_EQ(relatorio.UserFunction("Formatar", {"João", 6}).toString(), "JOAO  ");
    // With false as third argument the filling goes on the left, here with zeros: "42" at width 5
    // gives "00042".
    EXPECT_EQ(relatorio.UserFunction("Formatar", {"42", 5, false, "0"}).toString(), "00042");
    // The last two arguments at false keep the small letters and the accents; at width 4 there is
    // nothing to fill.
    EXPECT_EQ(relatorio.UserFunction("Formatar", {"ação", 4, true, " ", false, false}).toString(), "ação");
    QStringList nomes;
    for (const report::ReportFunction &f : relatorio.Dados().functions()) {
        nomes.append(f.name);
        EXPECT_EQ(f.category, "Torvanell");
    }
    // The list is compared in order, so a function added or moved has to be changed here too.
    EXPECT_EQ(nomes, (QStringList{"ValorExtenso", "Texto", "TelaAtual", "CaminhoDesktop", "Formatar"}));
}

} // namespace
