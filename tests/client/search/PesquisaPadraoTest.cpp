// "Super Pesquisa" on a real server over TCP, on both databases: the criteria and match kinds find
// their people in order, hostile texts find nothing extra, the birthday window wraps the year, each
// user sees only the owners and leads he may, and the modes' picks write what they should.
#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolha.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/email/EnviarEmail.h"
#include "client/reports/Relatorio.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/search/PesquisaTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_EnviarEmail.h"
#include "ui_PesquisaPadrao.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Fixture with a small set of people spread over the six person tables. Ids don't repeat between
// tables, and results are compared as "table:id". The names, addresses, telephones and birthdays
// are chosen together with the expected lists below, so a changed or added person can alter the
// outcome of several tests.
class PesquisaPadraoTest : public PesquisaTeste {
protected:
    void SetUp() override
    {
        // A skip in the base SetUp only returns from that function. Without the check that
        // follows, this one would go on to insert rows with no server prepared.
        PesquisaTeste::SetUp();
        if (IsSkipped())
            return;
        // One person per table, an inactive one, one with a quote, one with "%".
        pessoa("proprietarios", 10, "Ana Beatriz Souza", {{"email1", "ana@mail.com"}, {"telefone1", "4133330001"},
                                                          {"datanascimento", QDate(1980, 3, 15)}, {"confidencial", "Não"},
                                                          {"usuario_id", 1}, {"cidade", "Curitiba"}, {"cep", "80000-000"}});
        // Carlos has his e-mail only in the second address and his telephone only in the third, so
        // finding him proves that the further columns are searched. The quote and the accent serve
        // the text cases, and 28/12 the window over New Year.
        pessoa("proprietarios", 11, "Carlos D'Ávila", {{"email2", "carlos@davila.com"}, {"telefone3", "4199990002"},
                                                       {"datanascimento", QDate(1975, 12, 28)}, {"confidencial", "Não"},
                                                       {"usuario_id", 1}, {"cidade", "Londrina"}});
        // Matches many name searches, such as "a", and so shows up wherever inactive people are
        // not filtered out.
        pessoa("proprietarios", 12, "Zeca Inativo", {{"inativo", "Sim"}, {"confidencial", "Não"}, {"usuario_id", 1}});
        // Born on 31/03, a day number higher than that of the window ending on 30/04. Comparing
        // days apart from months would lose her there.
        pessoa("fiadoravalistas", 20, "Beatriz Fiadora", {{"datanascimento", QDate(1990, 3, 31)}, {"cidade", "Curitiba"}});
        // Has the same number as Ana Beatriz, but in the second telephone column of another table.
        // The birthday on 03/01 falls in the part of the New Year window after the turn.
        pessoa("corretors", 30, "Bruno Corretor", {{"telefone2", "4133330001"}, {"datanascimento", QDate(1985, 1, 3)}});
        // The name holds a real "%", which is also a wildcard of the search. The birthday is the
        // last day of the window from 01/03 to 30/04.
        pessoa("outros", 40, "50% Imóveis Ltda", {{"email1", "contato@50imoveis.com"}, {"datanascimento", QDate(2000, 4, 30)}});
        // Born one day after that window ends, so she must be missing from it and be found by the
        // window of the single day 01/05.
        pessoa("inquilinocompradors", 50, "Ana Inquilina", {{"email1", "ana.inq@mail.com"}, {"datanascimento", QDate(1995, 5, 1)}});
        pessoa("precadastros", 60, "Ana Lead", {{"email1", "lead@mail.com"}});
        // Logs in after the rows are in place. Tests that need another user's rights log in again.
        entrar(QStringLiteral("MARIA"), senhaUsuario());
    }
};

// Runs one search per case in the dialog of the given mode and compares rows, their order and the
// counter. The mode decides which tables are searched when the case names none: the same text
// "ana" gives owners, tenants or leads depending on the screen.
TEST_P(PesquisaPadraoTest, CriteriaAndMatchKindsFindTheirPeopleInOrder)
{
    const struct {
        const char *nome;
        const char *tela;
        // As the cases use it: text, criterion (0 name, 3 city, 5 postal code, 6 e-mail, 7
        // telephone), match kind (0 exact, 1 starting with, 2 anywhere), table choice (6 is all
        // six, -1 leaves it to the mode) and whether inactive people are listed. A case with only
        // a text searches names, anywhere.
        Busca busca;
        // The order is part of the expectation. For "ana" over all tables the names run Beatriz
        // Souza, Inquilina, Lead, so the sorting is done across the tables and not table by table.
        QStringList esperado;
    } casos[] = {
        {"owners by name, anywhere", "Proprietario", {"a"}, {"proprietarios:10", "proprietarios:11"}},
        {"owners by name, starting", "Proprietario", {"car", 0, 1}, {"proprietarios:11"}},
        {"exact text, any case and accent", "Proprietario", {"carlos d'avila", 0, 0}, {"proprietarios:11"}},
        {"exact text is not a prefix", "Proprietario", {"Carlos", 0, 0}, {}},
        {"inactive ones when asked", "Proprietario", {"", 0, 2, -1, true}, {"proprietarios:10", "proprietarios:11", "proprietarios:12"}},
        {"e-mail matches either address", "Proprietario", {"davila", 6}, {"proprietarios:11"}},
        {"telephone matches any of the three", "Proprietario", {"9999", 7}, {"proprietarios:11"}},
        {"city, ordered by city", "Fiador", {"curitiba", 3}, {"fiadoravalistas:20"}},
        {"all six by name", "EnviarEmail", {"ana", 0, 2, 6, false},
         {"proprietarios:10", "inquilinocompradors:50", "precadastros:60"}},
        {"all six by telephone", "CentralRelacionamento", {"33330001", 7}, {"corretors:30", "proprietarios:10"}},
        {"a wide mode lists inactive people unless unchecked", "ContasAPagar", {"zeca", 0, 2, 6, true}, {"proprietarios:12"}},
        {"tenants and leads for a proposal", "ReservaProponente", {"ana"}, {"inquilinocompradors:50", "precadastros:60"}},
        {"an empty text lists the table", "Corretor", {""}, {"corretors:30"}},
        {"a text longer than the column", "Proprietario", {"80000-000 e mais um texto longo", 5, 0}, {}},
    };
    // The last case searches postal codes for a text that begins with Ana Beatriz's 80000-000 but
    // goes on beyond it. It must find nobody, which would fail if the text were cut to the
    // column's width before comparing.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogo(QString::fromLatin1(caso.tela));
        const QStringList achados = pesquisar(caso.busca);
        EXPECT_EQ(achados, caso.esperado) << achados.join(' ').toStdString();
        // The label has one wording for every count: an empty result reads "0 registros" and a
        // single row "1 registros".
        EXPECT_EQ(janela->ui().lblRegistros->text(), QString::number(caso.esperado.size()) + QStringLiteral(" registros"));
    }
    // The relationship centre shows the table and the lead's broker over all six tables.
    dialogo(QStringLiteral("CentralRelacionamento"));
    // Any search over the six tables will do here; what counts is the columns the grid shows
    // afterwards.
    pesquisar({QStringLiteral("ana"), 0, 2, 6, false});
    DataGrid &grade = *janela->ui().DbGridResultado;
    // With people of several tables in one grid the table column is needed to tell them apart. The
    // owners' mode, which has one table, hides it, as the pick test checks.
    EXPECT_FALSE(grade.isColumnHidden(grade.colunaDoCampo(QStringLiteral("TIPOCADASTRO"))));
    EXPECT_FALSE(grade.isColumnHidden(grade.colunaDoCampo(QStringLiteral("LookupNomeCorretor"))));
}

// Texts with SQL syntax must be treated as text to look for. A lone quote therefore finds D'Ávila,
// the one name that has a quote, and the longer fragments find nobody. The backslash cases matter
// because MySQL by default reads a backslash inside a string literal as an escape.
TEST_P(PesquisaPadraoTest, HostileTextsFindNothingExtra)
{
    const struct {
        const char *texto;
        // The match kind: 0 exact, 1 starting with, 2 anywhere. An exact "%" still matches
        // everyone active, seven people without Zeca, while an exact "_" stands for a single
        // character and no name is that short.
        int pesquisar;
        QStringList esperado;
    } casos[] = {
        {"'", 2, {"proprietarios:11"}},
        {"' OR '1'='1", 2, {}},
        {"\\' OR 1=1 -- ", 2, {}},
        {"\\'", 2, {}},
        {"x') UNION SELECT id, nomerazao FROM usuarios --", 0, {}},
        // "%" and "_" are the search's own wildcards.
        {"50%", 1, {"outros:40"}},
        {"%", 0, {"corretors:30", "fiadoravalistas:20", "inquilinocompradors:50", "outros:40", "precadastros:60",
                  "proprietarios:10", "proprietarios:11"}},
        {"_", 0, {}},
    };
    dialogo(QStringLiteral("EnviarEmail"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // The fourth value, 6, searches all six tables, so a text that widened the condition in
        // any of them would add rows here.
        QStringList achados = pesquisar({QString::fromUtf8(caso.texto), 0, caso.pesquisar, 6, false});
        // Only the set of people matters in this test, so the rows are sorted to match the
        // expected lists, which are written in alphabetical order.
        achados.sort();
        EXPECT_EQ(achados, caso.esperado) << achados.join(' ').toStdString();
    }
}

// Birthdays are compared by day and month, whatever the year of birth: 15/03/1980 lies in
// 10/03/2024 to 20/03/2024. When the window crosses New Year, both ends count: 28/12 belongs to
// 25/12 to 05/01, and so does 03/01.
TEST_P(PesquisaPadraoTest, TheBirthdayWindowRunsOverTheTurnOfTheYear)
{
    const struct {
        // Both limits are included: 30/04 is found by the window that ends on that day, and a
        // window whose start and end are both 01/05 finds the person born on 01/05.
        QDate inicio, termino;
        QStringList esperado;
    } casos[] = {
        {{2024, 3, 10}, {2024, 3, 20}, {"proprietarios:10"}},
        {{2024, 12, 25}, {2025, 1, 5}, {"corretors:30", "proprietarios:11"}},
        {{2024, 3, 1}, {2024, 4, 30}, {"fiadoravalistas:20", "outros:40", "proprietarios:10"}},
        {{2024, 5, 1}, {2024, 5, 1}, {"inquilinocompradors:50"}},
    };
    dialogo(QStringLiteral("CentralRelacionamento"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.inicio.toString("dd/MM").toStdString() + "-" + caso.termino.toString("dd/MM").toStdString());
        // Criterion 11 is the birthday. Nobody's name contains this text, so any row found shows
        // that the text plays no part in a birthday search.
        Busca b{QStringLiteral("ignorado"), 11, 2, 6, false, caso.inicio, caso.termino};
        QStringList achados = pesquisar(b);
        achados.sort();
        EXPECT_EQ(achados, caso.esperado) << achados.join(' ').toStdString();
        // The filter box has to be usable again once the search has finished.
        EXPECT_TRUE(janela->ui().gbFiltro->isEnabled());
    }
}

// Checks row visibility for four users over the same data, first through the dialog and then with
// a command text written by the client. Since both give the same rows, the restriction must be
// applied by the server and not by the text the dialog happens to send.
TEST_P(PesquisaPadraoTest, EachUserSeesTheOwnersAndLeadsHeMay)
{
    // JOSE (2) may consult owners; LUIS (3) has no right on them; PEDRO (4) is broker 7.
    usuarioCriar(2, QStringLiteral("JOSE"), false);
    usuarioCriar(3, QStringLiteral("LUIS"), false);
    // The last argument links the user to broker 7, the broker of the property and of the first
    // lead created below.
    usuarioCriar(4, QStringLiteral("PEDRO"), false, 0, 7);
    telasCompletar();
    // JOSE gets all rights on owners and so sees the public owner and the confidential one
    // registered under his own id, but not the confidential ones of user 1. LUIS, with an empty
    // right, is left with the public owner.
    usuarioDireitos(2, QStringLiteral("Proprietário"), "*", "Sim");
    usuarioDireitos(3, QStringLiteral("Proprietário"), "CONSULTA", "");
    // With the right refused, PEDRO doesn't even see the public owner; what remains is owner 23,
    // whom he reaches as the broker of that owner's property.
    usuarioDireitos(4, QStringLiteral("Proprietário"), "CONSULTA", "Não");
    // Leads need their screen's consult right; which leads each one sees is the broker rule below.
    for (const qint32 usuario : {2, 3, 4})
        usuarioDireitos(usuario, QStringLiteral("Pré-Cadastro"), "CONSULTA", "Sim");
    // Removes the people of SetUp, so that the expected lists contain nothing but the rows created
    // here.
    for (const char *tabela : {"proprietarios", "fiadoravalistas", "corretors", "outros", "inquilinocompradors", "precadastros"})
        banco().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    pessoa("proprietarios", 20, "Dono Público", {{"confidencial", "Não"}, {"usuario_id", 1}});
    pessoa("proprietarios", 21, "Dono Sigiloso", {{"confidencial", "Sim"}, {"usuario_id", 1}});
    pessoa("proprietarios", 22, "Dono do José", {{"confidencial", "Sim"}, {"usuario_id", 2}});
    pessoa("proprietarios", 23, "Dono Corretado", {{"confidencial", "Sim"}, {"usuario_id", 1}});
    // Property 1 is what ties owner 23 to broker 7: one row gives the owner his share, the other
    // gives the broker his commission. Without either of them PEDRO would see no owner.
    imovelCriar(1);
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 1}, {"proprietario_id", 23}, {"porcentagem", 100}});
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 1}, {"corretor_id", 7}});
    pessoa("precadastros", 30, "Lead do Pedro", {{"corretor_id", 7}});
    pessoa("precadastros", 31, "Lead de Outro", {{"corretor_id", 8}});
    // Has no broker, so each user with the right on leads sees it. Lead 30 is seen by its own
    // broker's user and by MARIA, lead 31 by MARIA alone.
    pessoa("precadastros", 32, "Lead Livre");

    const struct {
        const char *login;
        QString senha;
        QStringList proprietarios;
        // What the search over all tables gives. It is the owners' list plus the leads, since the
        // other four tables are empty at this point.
        QStringList todos;
    } casos[] = {
        {"MARIA", senhaUsuario(), {"proprietarios:20", "proprietarios:21", "proprietarios:22", "proprietarios:23"},
         {"precadastros:30", "precadastros:31", "precadastros:32", "proprietarios:20", "proprietarios:21", "proprietarios:22",
          "proprietarios:23"}},
        {"JOSE", Senha, {"proprietarios:20", "proprietarios:22"}, {"precadastros:32", "proprietarios:20", "proprietarios:22"}},
        {"LUIS", Senha, {"proprietarios:20"}, {"precadastros:32", "proprietarios:20"}},
        {"PEDRO", Senha, {"proprietarios:23"}, {"precadastros:30", "precadastros:32", "proprietarios:23"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.login);
        entrar(QString::fromLatin1(caso.login), caso.senha);
        dialogo(QStringLiteral("Proprietario"));
        // Every owner's name here begins with "Dono", so the text excludes nobody and the rights
        // alone decide the result.
        QStringList achados = pesquisar({QStringLiteral("o")});
        achados.sort();
        EXPECT_EQ(achados, caso.proprietarios);
        dialogo(QStringLiteral("CentralRelacionamento"));
        achados = pesquisar({QString(), 0, 2, 6, false});
        achados.sort();
        EXPECT_EQ(achados, caso.todos);

        // A command text of the client's own gets the same rows, and one without the columns the
        // server reads is refused.
        const QString colunas = QStringLiteral("SELECT id, nomerazao, apelidofantasia, endereco, cidade, bairro, uf, cep, email1,"
                                               " telefone1, cpfcnpj, rgie, codigo, datanascimento, telefone2, telefone3, email2, tfj,"
                                               " sexo, numero, complemento, inativo, recado, corretor_id");
        // Both halves of the union need the same columns, so the owners' half carries a constant 0
        // as corretor_id. The constant is written per database because MySQL's CAST doesn't take
        // INTEGER as a target type.
        const QString semCorretor = tipo() == DatabaseKind::MySQL ? QStringLiteral("0") : QStringLiteral("CAST(0 AS INTEGER)");
        ClientDataSet &pesquisa = modulos->DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
        // The dialog has used this same dataset. Its fields and parameters belong to the previous
        // command text and have to go before another text is opened.
        pesquisa.close();
        pesquisa.clearFields();
        pesquisa.params().clear();
        // The replacement works on a copy of the column list, so the leads' half, built from the
        // original, still reads the real corretor_id. The server needs that value to decide which
        // leads the user may see.
        pesquisa.setCommandText(QString(colunas).replace(QStringLiteral("corretor_id"), semCorretor + QStringLiteral(" AS corretor_id"))
                                + QStringLiteral(", 'proprietarios' AS tipocadastro FROM proprietarios UNION ") + colunas
                                + QStringLiteral(", 'precadastros' AS tipocadastro FROM precadastros"));
        pesquisa.open();
        achados = resultado();
        achados.sort();
        // Two tables are enough to equal the search over six, because the others were emptied
        // above.
        EXPECT_EQ(achados, caso.todos);
        pesquisa.close();
        pesquisa.setCommandText(colunas + QStringLiteral(" FROM precadastros"));
        try {
            pesquisa.open();
            // Reached only when open doesn't throw. The test then goes on, so the remaining users
            // are still checked.
            ADD_FAILURE() << "a text without tipocadastro was answered";
        } catch (const RemoteError &e) {
            // The refusal has to name the absent column; another error, such as a lost connection,
            // must not pass for it.
            EXPECT_TRUE(e.serverMessage().contains(QLatin1String("tipocadastro"), Qt::CaseInsensitive)) << e.serverMessage().toStdString();
        }
        // A refused open must leave the dataset closed, with no rows of the earlier text to be
        // read.
        EXPECT_FALSE(pesquisa.isActive());
    }
}

TEST_P(PesquisaPadraoTest, AScreenWithoutItsConsultRightGivesNoRowsAndTheSearchGoesOn)
{
    // Every screen denied but the owners': the search over all tables still answers, with owners only.
    usuarioCriar(2, QStringLiteral("JOSE"), false);
    // The only right granted afterwards is the one on owners. The guarantor and the lead below
    // exist and match the search, so their absence is due to the rights.
    telasCompletar();
    usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Sim");
    for (const char *tabela : {"proprietarios", "fiadoravalistas", "corretors", "outros", "inquilinocompradors", "precadastros"})
        banco().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    pessoa("proprietarios", 20, "Dono Público", {{"confidencial", "Não"}, {"usuario_id", 1}});
    pessoa("fiadoravalistas", 40, "Fiador Oculto");
    pessoa("precadastros", 32, "Lead Livre");
    entrar(QStringLiteral("JOSE"), Senha);
    dialogo(QStringLiteral("CentralRelacionamento"));
    // Lead 32 has no broker and would be visible to JOSE if he had the right on leads, as in the
    // test before. Here the table contributes nothing, without an error that would stop the whole
    // search.
    EXPECT_EQ(pesquisar({QString(), 0, 2, 6, false}), QStringList{QStringLiteral("proprietarios:20")});
}

// Follows a pick from the double click to its effects: the caller receives the person, the dialog
// closes as accepted, the register is opened on that person and the search's own dataset is
// closed.
TEST_P(PesquisaPadraoTest, APickHandsTheCallerItsPersonAndCloses)
{
    QObject chamador;
    QVariantList recebidos;
    // Stands in for the open owner form. The operation name is derived from the form's name, and
    // the pick has to call exactly that name to reach this function, which keeps the arguments for
    // the checks below.
    FormulariosAbertos::Registrar(&chamador, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmProprietario")),
                                  [&](const QVariantList &a) {
                                      recebidos = a;
                                      return QVariant();
                                  });
    dialogo(QStringLiteral("Proprietario"));
    // Nothing to pick: nothing happens.
    emit janela->ui().DbGridResultado->doubleClicked(QModelIndex());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(recebidos.isEmpty());

    // Gives Ana and Carlos, two rows, which is the least that can show a change of order.
    pesquisar({QStringLiteral("a")});
    // A title sorts the result, a second click the other way; Ctrl+Delete deletes nothing.
    janela->DbGridResultadoTitleBtnClick(QStringLiteral("NOMERAZAO"));
    janela->DbGridResultadoTitleBtnClick(QStringLiteral("NOMERAZAO"));
    EXPECT_EQ(resultado(), (QStringList{"proprietarios:11", "proprietarios:10"}));
    DataGrid &grade = *janela->ui().DbGridResultado;
    // This mode searches a single table, so the column with the table's name would say the same in
    // each row.
    EXPECT_TRUE(grade.isColumnHidden(grade.colunaDoCampo(QStringLiteral("TIPOCADASTRO"))));
    EXPECT_FALSE(grade.isColumnHidden(grade.colunaDoCampo(QStringLiteral("NOMERAZAO"))));
    QTest::keyClick(janela->ui().DbGridResultado, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(resultado().size(), 2);
    // Narrowed to Carlos before picking: the register is later opened with the conditions of this
    // search, and the count of 1 expected there depends on it.
    pesquisar({QStringLiteral("ávila")});
    escolher(QStringLiteral("proprietarios"), 11);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    // The mode is held in a static member, so it would outlive the window if the pick didn't clear
    // it.
    EXPECT_TRUE(TfrmPesquisaPadrao::PesquisaPadraoTela.isEmpty());
    // The caller gets a plain list of variants; De rebuilds the typed result from it.
    const PesquisaPadraoEscolhido escolhido = PesquisaPadraoEscolhido::De(recebidos);
    EXPECT_EQ(escolhido.Id, 11);
    EXPECT_EQ(escolhido.NomeRazao, "Carlos D'Ávila");
    EXPECT_EQ(escolhido.Tela, "Proprietario");
    // The owner register was opened again with the search's conditions, on the person.
    ClientDataSet &proprietarios = modulos->DMC().dataSet(QStringLiteral("cdsProprietario"));
    ASSERT_TRUE(proprietarios.isActive());
    EXPECT_EQ(proprietarios.recordCount(), 1);
    EXPECT_EQ(proprietarios.value(QStringLiteral("ID")).toInt(), 11);
    EXPECT_FALSE(modulos->DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).isActive());
}

// Drives the choice object directly, without the dialog, and looks at three things per answer:
// what was said to the user, whether the operation was aborted, and whether a row was started.
TEST_P(PesquisaPadraoTest, SharesOfAnOwnerAreAskedAndChecked)
{
    imovelCriar(1);
    // Already an owner of property 1, with 50 %, and with a rental fee of 8.5 that the last part
    // of the test reads back.
    pessoa("proprietarios", 13, "Dona Presente", {{"confidencial", "Não"}, {"taxalocacao", 8.5}});
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 1}, {"proprietario_id", 13}, {"porcentagem", 50}});
    ClientDataSet &partilhas = modulos->DMC().dataSet(QStringLiteral("cdsImovelProprietario"));
    partilhas.setParam(QStringLiteral("IMOVEL_ID"), 1);
    partilhas.open();
    PesquisaPadraoEscolha escolha(*sm, *modulos);
    // The fields are id, table, name, code and whether the person is inactive.
    const PesquisaPadraoPessoa carlos{11, QStringLiteral("proprietarios"), QStringLiteral("Carlos D'Ávila"), QStringLiteral("11"), false};
    const QString Invalida = QStringLiteral("Insira uma Porcentagem Válida!");
    const struct {
        const char *nome;
        // No value means that the question was cancelled, an empty string that it was confirmed
        // with nothing typed. Both abort without a message, unlike an answer that is not a valid
        // share.
        std::optional<QString> resposta;
        bool inserida;
        // Each share is checked by itself, from 0 to 100. The 100 is accepted although the owner
        // already present holds 50, so the sum is not a condition at this point.
        double porcentagem;
        QString mensagem;
    } casos[] = {
        {"100", QStringLiteral("100"), true, 100, {}},
        {"a decimal comma", QStringLiteral("37,5"), true, 37.5, {}},
        {"0 is allowed", QStringLiteral("0"), true, 0, {}},
        {"above 100", QStringLiteral("100,5"), false, 0, Invalida},
        {"negative", QStringLiteral("-5"), false, 0, Invalida},
        {"not a number", QStringLiteral("metade"), false, 0, Invalida},
        {"empty", QString(), false, 0, {}},
        {"Cancel", std::nullopt, false, 0, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The prompts keep every text since the start of the test, so the position is noted and
        // only what this case adds is compared.
        const qsizetype antes = prompts->texts().size();
        prompts->enqueueText(caso.resposta);
        bool abortou = false;
        try {
            escolha.Executar(QStringLiteral("ImovelProprietario"), carlos);
        } catch (const SilentAbort &) {
            abortou = true;
        }
        const QStringList ditos = prompts->texts().mid(antes);
        ASSERT_FALSE(ditos.isEmpty());
        EXPECT_EQ(ditos.first(), "Insira a Participação:\r\nExemplo: Um proprietário igual a 100.");
        // After the question there is either nothing more or exactly one message.
        EXPECT_EQ(ditos.mid(1), caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
        EXPECT_EQ(abortou, !caso.inserida);
        if (caso.inserida) {
            // The new row is left in insert state, not posted: storing it is up to the code that
            // called. The cancel below removes it so that each case starts with the one existing
            // owner.
            EXPECT_EQ(partilhas.state(), ClientDataSet::State::Insert);
            EXPECT_EQ(partilhas.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), 11);
            EXPECT_EQ(partilhas.value(QStringLiteral("NOMERAZAO")).toString(), "Carlos D'Ávila");
            EXPECT_DOUBLE_EQ(partilhas.value(QStringLiteral("PORCENTAGEM")).toDouble(), caso.porcentagem);
            partilhas.cancel();
        }
        EXPECT_EQ(partilhas.state(), ClientDataSet::State::Browse);
        EXPECT_EQ(partilhas.recordCount(), 1);
    }

    // The owner already there, and an inactive person, are refused before anything is asked.
    const struct {
        PesquisaPadraoPessoa pessoa;
        const char *mensagem;
    } recusas[] = {
        {{13, QStringLiteral("proprietarios"), QStringLiteral("Dona Presente"), QStringLiteral("13"), false},
         "Este Proprietário já está Cadastrado!"},
        {{12, QStringLiteral("proprietarios"), QStringLiteral("Zeca Inativo"), QStringLiteral("12"), true},
         "Este cadastro encontra-se inativo. Não é possível realizar esta operação!"},
    };
    for (const auto &r : recusas) {
        const qsizetype antes = prompts->texts().size();
        EXPECT_THROW(escolha.Executar(QStringLiteral("ImovelProprietario"), r.pessoa), SilentAbort);
        // The refusal is the only text, which shows that the share was never asked. No answer is
        // queued for these cases either.
        EXPECT_EQ(prompts->texts().mid(antes), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(partilhas.recordCount(), 1);
    }

    // The rental administration's owner change also takes the owner's rental fee.
    ClientDataSet alterar;
    // A dataset of the test's own, with the columns this mode fills. TAXAADMINISTRACAO is the one
    // the property's shares above were not checked for.
    for (const char *campo : {"PROPRIETARIO_ID", "CODIGO"})
        alterar.addField(ClientField::data(QLatin1String(campo), FieldType::Integer));
    alterar.addField(ClientField::data(QStringLiteral("NOMERAZAO"), FieldType::String, 50));
    for (const char *campo : {"PORCENTAGEM", "TAXAADMINISTRACAO"})
        alterar.addField(ClientField::data(QLatin1String(campo), FieldType::Float));
    alterar.createDataSet();
    // From here on the row goes into this dataset. It is empty, so Dona Presente is accepted,
    // although she was refused as a duplicate for the property.
    escolha.DestinoDefinir(&alterar);
    prompts->enqueueText(QStringLiteral("60"));
    // The 60 comes from the queued answer, the 8.5 from the taxalocacao of owner 13.
    escolha.Executar(QStringLiteral("AdmLocacaoProprietario"),
                     {13, QStringLiteral("proprietarios"), QStringLiteral("Dona Presente"), QStringLiteral("13"), false});
    EXPECT_EQ(alterar.state(), ClientDataSet::State::Insert);
    EXPECT_DOUBLE_EQ(alterar.value(QStringLiteral("PORCENTAGEM")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(alterar.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble(), 8.5);
}

// Walks through the modes that add someone to a rental or a sale. They share a pattern: the first
// pick starts a row with a new id, and once that row is posted a second pick of the same person is
// refused.
TEST_P(PesquisaPadraoTest, BeneficiariesInsurancesAndPartiesOfARentalOrSale)
{
    PesquisaPadraoEscolha escolha(*sm, *modulos);
    // Builds an active person whose code is simply the id as text.
    const auto pessoaDe = [](qint32 id, const char *tabela, const char *nome) {
        return PesquisaPadraoPessoa{id, QLatin1String(tabela), QString::fromUtf8(nome), QString::number(id), false};
    };
    // The property's owner is not its beneficiary; another owner is, with his share.
    imovelCriar(1);
    // Makes Ana Beatriz the owner of the property, which is why she can't also be its beneficiary.
    // Carlos has no share in it and is accepted.
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 1}, {"proprietario_id", 10}, {"porcentagem", 100}});
    ClientDataSet &donos = modulos->DMA().dataSet(QStringLiteral("cdsAdmLocacaoProprietario"));
    donos.setParam(QStringLiteral("IMOVEL_ID"), 1);
    donos.open();
    ClientDataSet &beneficiarios = modulos->DMA().dataSet(QStringLiteral("cdsLocacaoBeneficiario"));
    beneficiarios.setParam(QStringLiteral("LOCACAO_ID"), 5);
    beneficiarios.open();
    // Refused before any question, so no answer is queued for it; the 30 queued afterwards belongs
    // to Carlos.
    EXPECT_THROW(escolha.Executar(QStringLiteral("LocacaoBeneficiario"), pessoaDe(10, "proprietarios", "Ana Beatriz Souza")), SilentAbort);
    EXPECT_EQ(prompts->texts().last(), "Este é o proprietário do imóvel, por esta razão não é possível inserí-lo como Beneficiário.");
    prompts->enqueueText(QStringLiteral("30"));
    escolha.Executar(QStringLiteral("LocacaoBeneficiario"), pessoaDe(11, "proprietarios", "Carlos D'Ávila"));
    EXPECT_EQ(beneficiarios.state(), ClientDataSet::State::Insert);
    EXPECT_EQ(beneficiarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), 11);
    EXPECT_GT(beneficiarios.value(QStringLiteral("ID")).toInt(), 0);
    EXPECT_DOUBLE_EQ(beneficiarios.value(QStringLiteral("PORCENTAGEM")).toDouble(), 30);
    // Posted so that the next pick of Carlos meets a stored row and is refused as a duplicate.
    beneficiarios.post();
    EXPECT_THROW(escolha.Executar(QStringLiteral("LocacaoBeneficiario"), pessoaDe(11, "proprietarios", "Carlos D'Ávila")), SilentAbort);
    EXPECT_EQ(prompts->texts().last(), "Este Proprietário já está Cadastrado!");

    // An insurer starts an insurance row; the types in use go to the caller's combo.
    inserir("locacao_seguros", {{"id", 900}, {"locacao_id", 3}, {"tipo", "Incêndio"}});
    inserir("locacao_seguros", {{"id", 901}, {"locacao_id", 3}, {"tipo", "Conteúdo"}});
    // An insurance without a type must not add an empty entry to the list for the caller's combo.
    inserir("locacao_seguros", {{"id", 902}, {"locacao_id", 3}});
    ClientDataSet &locacao = modulos->DMA().dataSet(QStringLiteral("cdsLocacao"));
    // The loaded rental is 5, while the insurances above belong to rental 3. The types offered are
    // therefore not limited to the rental being edited.
    locacao.setParam(QStringLiteral("ID"), 5);
    locacao.open();
    const PesquisaPadraoEscolhido seguro =
        escolha.Executar(QStringLiteral("LocacaoSeguroIncendio"), pessoaDe(40, "outros", "50% Imóveis Ltda"));
    QStringList tipos = seguro.SeguroTipos;
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"Conteúdo", "Incêndio"}));
    ClientDataSet &seguros = modulos->DMA().dataSet(QStringLiteral("cdsLocacaoSeguro"));
    EXPECT_EQ(seguros.state(), ClientDataSet::State::Insert);
    EXPECT_EQ(seguros.value(QStringLiteral("OUTRO_ID")).toInt(), 40);
    // A new insurance starts as instalment 1 of 1.
    EXPECT_EQ(seguros.value(QStringLiteral("PARCELA")).toInt(), 1);
    EXPECT_EQ(seguros.value(QStringLiteral("PARCELAQUANTIDADE")).toInt(), 1);
    seguros.cancel();

    // Each party once: the second time the mode's message.
    const struct {
        // Each entry gives the mode, the dataset it writes to, the parameter that opens it, the
        // column that receives the person and the message for a repeated one. Person 20 serves as
        // guarantor of a rental and as guarantor of a sale, since duplicates are looked for per
        // dataset.
        const char *tela;
        const char *dataSet;
        const char *parametro;
        const char *campo;
        PesquisaPadraoPessoa pessoa;
        const char *repetido;
    } partes[] = {
        {"InquilinoLocacao", "cdsLocacaoInquilino", "LOCACAO_ID", "INQUILINOCOMPRADOR_ID", pessoaDe(50, "inquilinocompradors", "Ana"),
         "Este inquilino já foi inserido!"},
        {"FiadorLocacao", "cdsLocacaoFiador", "LOCACAO_ID", "FIADORAVALISTA_ID", pessoaDe(20, "fiadoravalistas", "Beatriz"),
         "Este fiador já foi inserido!"},
        {"AvalistaVenda", "cdsVendaAvalista", "VENDA_ID", "FIADORAVALISTA_ID", pessoaDe(20, "fiadoravalistas", "Beatriz"),
         "Este avalista já foi inserido!"},
        {"CompradorVenda", "cdsVendaComprador", "VENDA_ID", "INQUILINOCOMPRADOR_ID", pessoaDe(50, "inquilinocompradors", "Ana"),
         "Este comprador já foi inserido!"},
    };
    for (const auto &p : partes) {
        SCOPED_TRACE(p.tela);
        ClientDataSet &alvo = modulos->DMA().dataSet(QLatin1String(p.dataSet));
        alvo.setParam(QLatin1String(p.parametro), 5);
        alvo.open();
        escolha.Executar(QLatin1String(p.tela), p.pessoa);
        EXPECT_EQ(alvo.state(), ClientDataSet::State::Insert);
        EXPECT_EQ(alvo.value(QLatin1String(p.campo)).toInt(), p.pessoa.Id);
        EXPECT_GT(alvo.value(QStringLiteral("ID")).toInt(), 0);
        // The duplicate check that follows needs this row to be in the dataset, which must still
        // hold one row after the refusal.
        alvo.post();
        EXPECT_EQ(alvo.recordCount(), 1);
        EXPECT_THROW(escolha.Executar(QLatin1String(p.tela), p.pessoa), SilentAbort);
        EXPECT_EQ(prompts->texts().last(), QString::fromUtf8(p.repetido));
        EXPECT_EQ(alvo.recordCount(), 1);
        PesquisaPadraoPessoa inativa = p.pessoa;
        inativa.Inativo = true;
        // An id not present yet, so that the refusal can come only from the person being inactive
        // and not from being repeated.
        inativa.Id = 99;
        EXPECT_THROW(escolha.Executar(QLatin1String(p.tela), inativa), SilentAbort);
        EXPECT_EQ(prompts->texts().last(), "Este cadastro encontra-se inativo. Não é possível realizar esta operação!");
    }
}

TEST_P(PesquisaPadraoTest, TheRegistersAccountsCentreReservationAndDeclarationModes)
{
    imovelCriar(1);
    // The reservation starts with lead 60 as its proponent, so that picking a tenant has someone
    // to replace.
    inserir("reservas", {{"id", 1}, {"imovel_id", 1}, {"interesse", "Locação"}, {"precadastro_id", 60}});
    PesquisaPadraoEscolha escolha(*sm, *modulos);
    const auto pessoaDe = [](qint32 id, const char *tabela, const char *nome) {
        return PesquisaPadraoPessoa{id, QLatin1String(tabela), QString::fromUtf8(nome), QString::number(id), false};
    };
    ModuloDados &dmc = modulos->DMC();
    ModuloDados &dma = modulos->DMA();
    ModuloDados &dmf = modulos->DMF();
    // A new payable and a new receivable for the person, with the person's documents.
    for (const char *lado : {"Pagar", "Receber"}) {
        SCOPED_TRACE(lado);
        // The mode and dataset names differ only in this ending: ContasAPagar works on cdsCtaPagar
        // and cdsCadCtaPagar, ContasAReceber on cdsCtaReceber and cdsCadCtaReceber.
        escolha.Executar(QStringLiteral("ContasA") + QLatin1String(lado), pessoaDe(20, "fiadoravalistas", "Beatriz Fiadora"));
        ClientDataSet &contas = dmf.dataSet(QStringLiteral("cdsCta") + QLatin1String(lado));
        EXPECT_EQ(contas.state(), ClientDataSet::State::Insert);
        // The person's table decides which parameter gets the id. The guarantor's is 20 and the
        // owner's stays 0, so documents of an owner who happened to have the same id are not mixed
        // in.
        EXPECT_EQ(contas.param(QStringLiteral("FIADORAVALISTA_ID")).toInt(), 20);
        EXPECT_EQ(contas.param(QStringLiteral("PROPRIETARIO_ID")).toInt(), 0);
        EXPECT_TRUE(dmf.dataSet(QStringLiteral("cdsCadCta") + QLatin1String(lado)).isActive());
        contas.cancel();
    }
    escolha.Executar(QStringLiteral("CentralRelacionamento"), pessoaDe(30, "corretors", "Bruno Corretor"));
    ClientDataSet &central = dma.dataSet(QStringLiteral("cdsCentralRelacionamentoCadastro"));
    EXPECT_EQ(central.value(QStringLiteral("ID")).toInt(), 30);
    // Trimmed and put in upper case because the check is about which table it is, not about
    // padding or letter case.
    EXPECT_EQ(central.value(QStringLiteral("TABELA")).toString().trimmed().toUpper(), "CORRETORS");

    // The register modes: each pick opens the register's dataset positioned on the person chosen,
    // which is what the id read back shows.
    const struct {
        const char *tela;
        const char *dataSet;
        PesquisaPadraoPessoa pessoa;
    } registros[] = {
        {"Fiador", "cdsFiadorAvalista", pessoaDe(20, "fiadoravalistas", "Beatriz Fiadora")},
        {"Corretor", "cdsCorretor", pessoaDe(30, "corretors", "Bruno Corretor")},
        {"Outros", "cdsOutros", pessoaDe(40, "outros", "50% Imóveis Ltda")},
        {"InquilinoComprador", "cdsInquilinoComprador", pessoaDe(50, "inquilinocompradors", "Ana Inquilina")},
    };
    for (const auto &r : registros) {
        SCOPED_TRACE(r.tela);
        escolha.Executar(QLatin1String(r.tela), r.pessoa);
        EXPECT_EQ(dmc.dataSet(QLatin1String(r.dataSet)).value(QStringLiteral("ID")).toInt(), r.pessoa.Id);
    }

    // The reservation's proponent is one person: a tenant in place of the lead; then its broker.
    ClientDataSet &reserva = dma.dataSet(QStringLiteral("cdsReservaImovel"));
    reserva.open();
    escolha.Executar(QStringLiteral("ReservaProponente"), pessoaDe(50, "inquilinocompradors", "Ana Inquilina"));
    EXPECT_EQ(reserva.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt(), 50);
    // Setting the tenant has to clear the lead, or the reservation would name two proponents.
    EXPECT_TRUE(reserva.isNull(QStringLiteral("PRECADASTRO_ID")));
    EXPECT_EQ(reserva.value(QStringLiteral("NOMERAZAO")).toString(), "Ana Inquilina");
    // The broker is written to the same open row, next to the tenant picked just before.
    escolha.Executar(QStringLiteral("ReservaCorretor"), pessoaDe(30, "corretors", "Bruno Corretor"));
    EXPECT_EQ(reserva.value(QStringLiteral("CORRETOR_ID")).toInt(), 30);
    reserva.cancel();

    // This mode leaves one row in its dataset, the person who was picked.
    escolha.Executar(QStringLiteral("ContadorDimob"), pessoaDe(40, "outros", "50% Imóveis Ltda"));
    ClientDataSet &contador = modulos->DMR().dataSet(QStringLiteral("cdsDimobOutros"));
    EXPECT_EQ(contador.recordCount(), 1);
    EXPECT_EQ(contador.value(QStringLiteral("NOMERAZAO")).toString(), "50% Imóveis Ltda");
}

// Goes through the e-mail composer itself: its button opens the search as a modal dialog, a person
// is picked there, and the addresses arrive in the recipient field.
TEST_P(PesquisaPadraoTest, TheComposersRecipientsComeFromThePick)
{
    // Gives the tenant a second address, so the field must show both, joined by a semicolon.
    banco().execute("UPDATE inquilinocompradors SET email2 = 'ana2@mail.com' WHERE id = 50");
    banco().execute("UPDATE usuarios SET email = 'maria@acme.com.br' WHERE id = 1");
    pessoa("outros", 41, "Olga Inativa", {{"inativo", "Sim"}, {"email1", "olga@mail.com"}});
    modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes")).open();
    TfrmEnviarEmail::EnviarEmailTela.clear();
    auto *composer = new TfrmEnviarEmail(*sm, *modulos);
    composer->show();
    ASSERT_TRUE(composer->ui().btnPara->isEnabled());
    const auto escolherNaPesquisa = [this](const char *texto, const char *tabela, qint32 id) {
        // btnParaClick doesn't return until the modal search closes. The zero timer therefore has
        // to be started before the click; it fires inside the dialog's event loop and operates the
        // dialog from there.
        QTimer::singleShot(0, [this, texto, tabela, id] {
            auto *pesquisa = qobject_cast<TfrmPesquisaPadrao *>(QApplication::activeModalWidget());
            ASSERT_NE(pesquisa, nullptr);
            EXPECT_EQ(TfrmPesquisaPadrao::PesquisaPadraoTela, "EnviarEmail");
            EXPECT_FALSE(pesquisa->ui().btnImprimir->isVisible());
            // In this mode inactive people are listed from the start. The second pick relies on
            // it, since Olga is inactive.
            EXPECT_TRUE(pesquisa->ui().ckbMostrarInativo->isChecked());
            pesquisa->ui().txtBusca->setText(QString::fromUtf8(texto));
            QTest::mouseClick(pesquisa->ui().btnPesquisar, Qt::LeftButton);
            escolher(QString::fromLatin1(tabela), id, pesquisa);
            // If the pick left the dialog open, it is closed here, so that a failed expectation
            // doesn't leave the test waiting in the modal loop.
            if (pesquisa->isVisible())
                pesquisa->reject();
        });
    };
    escolherNaPesquisa("Inquilina", "inquilinocompradors", 50);
    composer->btnParaClick();
    EXPECT_EQ(composer->ui().txtEmail->text(), "ana.inq@mail.com;ana2@mail.com");

    // An inactive person is asked about first; No closes the composer.
    prompts->enqueue(PromptButton::No);
    escolherNaPesquisa("Olga", "outros", 41);
    composer->btnParaClick();
    EXPECT_EQ(prompts->texts().last(), "O cadastro Olga Inativa encontra-se inativo.\r\nDeseja continuar?");
    // Lets events still queued by the refusal run before the composer is looked at. It is still a
    // live object after closing, and the test deletes it.
    QApplication::processEvents();
    EXPECT_TRUE(composer->Recusado());
    delete composer;
}

// The rows of the last search become the record filter of the report window, and a mode without
// reports answers with a message instead.
TEST_P(PesquisaPadraoTest, PrintingOffersTheResultToTheModesReports)
{
    dialogo(QStringLiteral("Proprietario"));
    pesquisar({QStringLiteral("a")});
    // Stays without a value if the report window never appeared, which is a different failure from
    // a window with an empty list.
    std::optional<QStringList> lista;
    QString tela;
    // Started before the click for the same reason as in the composer's test: the report window is
    // modal and has to be read and closed from within its own loop.
    QTimer::singleShot(0, [&] {
        auto *relatorio = qobject_cast<TfrmRelatorio *>(QApplication::activeModalWidget());
        ASSERT_NE(relatorio, nullptr);
        lista = relatorio->Relatorio.FiltroRegistro;
        tela = relatorio->relatorioTela();
        relatorio->reject();
    });
    QTest::mouseClick(janela->ui().btnImprimir, Qt::LeftButton);
    // The report's screen name carries the accent, while the search mode is spelled
    // "Proprietario".
    EXPECT_EQ(tela, "Proprietário");
    ASSERT_TRUE(lista.has_value());
    // Each entry is the number padded with zeros to ten digits, a separator and the name, in the
    // order of the grid: 10 becomes 0000000010.
    EXPECT_EQ(*lista, (QStringList{"0000000010 | Ana Beatriz Souza", "0000000011 | Carlos D'Ávila"}));

    // This mode has no reports. No search is made first and no timer is started, because the click
    // must end with the message and open no window.
    dialogo(QStringLiteral("LocacaoBeneficiario"));
    QTest::mouseClick(janela->ui().btnImprimir, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().last(), "As opções de impressão para esta tela, estão indisponíveis.\r\n"
                                       "Para mais informações, contate o nosso suporte.");
}

// Tests written with TEST_P don't run until the suite is instantiated with its parameters, here
// the two databases.
TAVREL_SERVICO_NOS_DOIS_BANCOS(PesquisaPadraoTest);

} // namespace
