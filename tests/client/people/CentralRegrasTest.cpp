// The relationship centre's rules without a window: the inbox statement per choice (its text, and
// run on both databases against notes at a fixed today), the broker's restriction, where a note
// leads, and the leads without return on both databases.
#include "client/people/central/AnotacaoRegistro.h"
#include "client/people/central/AnotacoesFiltro.h"
#include "client/people/central/PreCadastrosSemRetorno.h"
#include "client/people/AgendaPeriodos.h"
#include "client/shell/ConstrutoresSql.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace AnotacoesFiltro;

// Checks the inbox's rules for notes both as SQL text and as rows read, then where a note leads
// and which leads count as without return. The text tests give a selection to CondicoesMontar and
// compare the WHERE it builds; the database tests run that same statement with the values from
// Parametros. Statement and values must come from the same selection and user, because the one
// names the placeholders that the other fills. Today is a fixed date handed in, so the results do
// not depend on the day of the run.
TMelroSqlConstrutor construtorCentral()
{
    TMelroSqlConstrutor construtor;
    // Looks the inbox's builder up by name among all those registered; if none had the name, the
    // result would stay empty and the text checks would fail.
    for (const auto &m : ConstrutoresDMA())
        if (m.nome == "mscCentralRelacionamento")
            m.preencher(construtor);
    return construtor;
}

// Takes a fresh builder each time, so the conditions of one choice cannot carry over to the next.
// The text is cut from WHERE on, which leaves the column list out of the comparison.
QString where(const Selecao &s, const Usuario &u)
{
    TMelroSqlConstrutor c = construtorCentral();
    CondicoesMontar(c, s, u);
    const QString texto = c.Querys().Items(0).Texto(TDatabaseServer::dsFirebird);
    return texto.mid(texto.indexOf(QLatin1String("WHERE")));
}

// User 1, an administrator and not a broker.
const Usuario Maria{1, true, false};

TEST(AnotacoesFiltro, WhereOfEachChoice)
{
    // Common to every choice: status, occurrence and read mark are always compared with LIKE, so
    // "no filter" is the value "%" and not a different statement.
    const QString base = "WHERE anotacaos.status like :STATUS AND ocorrencia like :OCORRENCIA AND lido like :lido";
    // Ties the note to its recipient and to the warning date, whichever period is chosen.
    const QString periodo = " AND anotacao_enviados.usuario_id = :usuariopara_id AND (dataemitiraviso BETWEEN :datainicial AND :datafinal)";
    // AND binds tighter than OR, so this alternative stands beside the conditions before it: an
    // overdue unread note is listed whatever its status, occurrence or period. For the same reason
    // it has to name the recipient again.
    const QString atrasadas =
        " OR (LIDO = 'Não' AND dataemitiraviso <= :datafinal AND anotacao_enviados.usuario_id = :usuariopara_id)";
    Selecao hoje;
    EXPECT_EQ(where(hoje, Maria), base + periodo + atrasadas) << "today's own notes: the overdue unread ones too";
    Selecao naoLidas;
    // Asking for the unread ones changes the LIDO value, not the base text, and drops the overdue
    // alternative.
    naoLidas.ler = NaoLidas;
    EXPECT_EQ(where(naoLidas, Maria), base + periodo);
    Selecao outro;
    // Values above OutroUsuario also mean another user's notes, so the choice must be tested as a
    // range and not for equality.
    outro.ler = OutroUsuario + 1;
    outro.exibir = TodosPeriodos;
    EXPECT_EQ(where(outro, Usuario{2, false, false}), base + " AND privado = 'Não'" + periodo)
        << "another user's private notes are not for a plain user";
    // An administrator gets the same choice without the condition on private notes.
    EXPECT_EQ(where(outro, Maria), base + periodo);
    Selecao pagar;
    // A screen's name turns into a test on the key column that ties a note to that screen's
    // records.
    pagar.tela = "Contas a Pagar";
    EXPECT_EQ(where(pagar, Maria), base + periodo + atrasadas + " AND contapagar_id IS NOT NULL");
    Selecao atendimento;
    // A service note is one tied to no record, so each of these key columns has to be null. With
    // tomorrow chosen there is no overdue alternative. The order of the columns counts, as the
    // text is compared exactly.
    atendimento.tela = "Atendimento";
    atendimento.exibir = Amanha;
    EXPECT_EQ(where(atendimento, Maria),
              base + periodo
                  + " AND proprietario_id IS NULL AND precadastro_id IS NULL AND inquilinocomprador_id IS NULL AND outro_id IS NULL"
                    " AND fiadoravalista_id IS NULL AND corretor_id IS NULL AND imovel_id IS NULL AND locacao_id IS NULL AND"
                    " venda_id IS NULL AND contacorrente_id IS NULL AND contacorrente_lancamento_id IS NULL AND contapagar_id IS NULL"
                    " AND contareceber_id IS NULL");
}

TEST(AnotacoesFiltro, ParametersAndPeriods)
{
    // The last day of a year, so that the periods ahead must cross into the next one: 30 days on
    // is 30 January 2027.
    const QDate hoje(2026, 12, 31);
    struct Caso {
        int exibir;
        QDate de, ate;
    };
    // The open period is still a range, from 1899-12-30 to 99999 days ahead, which lets one
    // statement serve all choices.
    const Caso casos[] = {
        {TodosPeriodos, QDate(1899, 12, 30), hoje.addDays(99999)},
        {Posteriores30, hoje, QDate(2027, 1, 30)},
        {Posteriores7, hoje, QDate(2027, 1, 7)},
        {Amanha, QDate(2027, 1, 1), QDate(2027, 1, 1)},
        {DoDia, hoje, hoje},
        {Ontem, QDate(2026, 12, 30), QDate(2026, 12, 30)},
        {Anteriores7, QDate(2026, 12, 24), hoje},
        {Anteriores30, QDate(2026, 12, 1), hoje},
        {DefinirPeriodo, QDate(2026, 2, 1), QDate(2026, 2, 28)},
    };
    for (const Caso &c : casos) {
        Selecao s;
        // The choice is also the index into ExibirItens, used for the failure text. The two
        // February dates are set in every case, which proves that only DefinirPeriodo takes them.
        s.exibir = c.exibir;
        s.inicial = QDate(2026, 2, 1);
        s.final_ = QDate(2026, 2, 28);
        const QVariantMap p = Parametros(s, Maria, hoje);
        // The range runs from 00:00 to the last millisecond of its final day, so a single day such
        // as tomorrow takes in a note due at any hour.
        EXPECT_EQ(p["DATAINICIAL"].toDateTime(), QDateTime(c.de, QTime(0, 0))) << ExibirItens().at(c.exibir).toStdString();
        EXPECT_EQ(p["DATAFINAL"].toDateTime(), QDateTime(c.ate, QTime(23, 59, 59, 999))) << ExibirItens().at(c.exibir).toStdString();
    }
    // "Read" becomes "Sim", the chosen status passes as it is, and the occurrence left unset
    // becomes "%". The recipient is the user who reads.
    Selecao s;
    s.ler = Lidas;
    s.status = "Pendente";
    EXPECT_EQ(Parametros(s, Maria, hoje)["LIDO"], "Sim");
    EXPECT_EQ(Parametros(s, Maria, hoje)["STATUS"], "Pendente");
    EXPECT_EQ(Parametros(s, Maria, hoje)["OCORRENCIA"], "%");
    EXPECT_EQ(Parametros(s, Maria, hoje)["USUARIOPARA_ID"].toLongLong(), 1);
    // For another user the read mark no longer filters, and the recipient is the chosen user 9
    // instead of the reader.
    s.ler = OutroUsuario;
    s.outroUsuarioId = 9;
    EXPECT_EQ(Parametros(s, Maria, hoje)["LIDO"], "%");
    EXPECT_EQ(Parametros(s, Maria, hoje)["USUARIOPARA_ID"].toLongLong(), 9);
}

TEST(AnotacoesFiltro, ABrokerReadingAnotherUserIsHeldToServiceNotes)
{
    struct Caso {
        bool corretor;
        int ler;
        const char *tela, *depois;
        bool mensagem;
    };
    const Caso casos[] = {
        {true, OutroUsuario, "(Todos)", "Atendimento", true},
        {true, OutroUsuario, "Pré Cadastro", "Atendimento", true},
        {true, OutroUsuario, "Imóvel", "Imóvel", false},
        {true, Minhas, "(Todos)", "(Todos)", false},
        {false, OutroUsuario, "(Todos)", "(Todos)", false},
    };
    for (const Caso &c : casos) {
        Selecao s;
        s.ler = c.ler;
        s.tela = c.tela;
        const QString m = Restringir(s, Usuario{3, false, c.corretor});
        EXPECT_EQ(s.tela, c.depois) << c.tela;
        EXPECT_EQ(!m.isEmpty(), c.mensagem) << c.tela;
    }
}

// Keeps no state: each test makes its own database of the kind given as parameter.
class CentralBanco : public testing::TestWithParam<DatabaseKind> {};

// Notes of MARIA (1) and of JOSE (2) at today 2026-03-10.
TEST_P(CentralBanco, InboxListsTheNotesOfEachChoice)
{
    // Must come before the database object, so that a skipped run does not try to build one.
    SKIP_WITHOUT_MYSQL(GetParam());
    AgencyTestDatabase banco(GetParam());
    auto db = banco.connect();
    const QDate hoje(2026, 3, 10);
    // para is the recipient, and an invalid aviso stands for a note without a warning date, stored
    // as null.
    struct Nota {
        int id;
        const char *assunto, *status, *ocorrencia, *privado;
        QDate aviso;
        int para;
        const char *lido;
        QVariant precadastro;
    };
    // Notes 3, 4 and 9 are overdue, but 9 has been read, so it shows up only when all periods are
    // asked for. Note 8 has no warning date and is in no result, because null is never BETWEEN two
    // dates. Note 4 is the only one tied to a lead.
    const Nota notas[] = {
        {1, "Hoje pendente", "Pendente", "Ligação", "Não", hoje, 1, "Não", {}},
        {2, "Hoje lida", "Resolvido", "Anotação", "Não", hoje, 1, "Sim", {}},
        {3, "Atrasada resolvida", "Resolvido", "Vendas", "Não", hoje.addDays(-3), 1, "Não", {}},
        {4, "Atrasada do lead", "Pendente", "Ligação", "Não", hoje.addDays(-2), 1, "Não", 40},
        {5, "Amanhã", "Pendente", "Ligação", "Não", hoje.addDays(1), 1, "Não", {}},
        {6, "Do José privada", "Pendente", "Ligação", "Sim", hoje, 2, "Não", {}},
        {7, "Do José", "Pendente", "Ligação", "Não", hoje, 2, "Não", {}},
        {8, "Sem aviso", "Pendente", "Ligação", "Não", QDate(), 1, "Não", {}},
        {9, "Atrasada lida", "Pendente", "Ligação", "Não", hoje.addDays(-1), 1, "Sim", {}},
    };
    for (const Nota &n : notas) {
        // User 2 writes every note. Warnings are set for 09:00, inside the day's bounds.
        db->execute("INSERT INTO anotacaos (id, assunto, descricao, status, ocorrencia, privado, dataemitiraviso, data, usuario_id, "
                    "precadastro_id) VALUES (:id, :a, 'texto', :s, :o, :p, :av, :d, 2, :pc)",
                    {{"id", n.id}, {"a", n.assunto}, {"s", n.status}, {"o", n.ocorrencia}, {"p", n.privado},
                     {"av", n.aviso.isValid() ? QVariant(QDateTime(n.aviso, QTime(9, 0))) : QVariant()},
                     {"d", QDateTime(hoje.addDays(-10), QTime(8, 0))}, {"pc", n.precadastro}});
        // The read mark belongs to this row, one per recipient, and not to the note. It reuses the
        // note's id as its own, since each note here has one recipient.
        db->execute("INSERT INTO anotacao_enviados (id, anotacao_id, usuario_id, lido, status) VALUES (:id, :id, :u, :l, :s)",
                    {{"id", n.id}, {"u", n.para}, {"l", n.lido}, {"s", n.status}});
    }
    struct Caso {
        const char *nome;
        int ler;
        QVariant outro;
        const char *status, *tela;
        int exibir;
        Usuario usuario;
        std::set<QString> assuntos;
    };
    const Usuario jose{2, false, false};
    // Take the first row: notes 1 and 2 are warned for 10 March itself, while 3 (7 March) and 4 (8
    // March) enter through the overdue alternative. With unread chosen that alternative is gone,
    // and only note 1 is left. User 2's private note 6 is seen by user 2 and by the administrator,
    // but not by the plain user 3.
    const Caso casos[] = {
        {"today", Minhas, {}, "(Todos)", "(Todos)", DoDia, Maria,
         {"Hoje pendente", "Hoje lida", "Atrasada resolvida", "Atrasada do lead"}},
        {"today pending: the overdue unread stay whatever their status", Minhas, {}, "Pendente", "(Todos)", DoDia, Maria,
         {"Hoje pendente", "Atrasada resolvida", "Atrasada do lead"}},
        {"today's service notes: the lead's overdue note is held by the screen", Minhas, {}, "(Todos)", "Atendimento", DoDia, Maria,
         {"Hoje pendente", "Hoje lida", "Atrasada resolvida"}},
        {"today unread: no overdue term", NaoLidas, {}, "(Todos)", "(Todos)", DoDia, Maria, {"Hoje pendente"}},
        {"all periods: a note without warning date is not listed", Minhas, {}, "(Todos)", "(Todos)", TodosPeriodos, Maria,
         {"Hoje pendente", "Hoje lida", "Atrasada resolvida", "Atrasada do lead", "Amanhã", "Atrasada lida"}},
        {"tomorrow", Minhas, {}, "(Todos)", "(Todos)", Amanha, Maria, {"Amanhã"}},
        {"another user's notes, administrator", OutroUsuario, 2, "(Todos)", "(Todos)", DoDia, Maria, {"Do José privada", "Do José"}},
        {"another user's notes, plain user", OutroUsuario, 2, "(Todos)", "(Todos)", DoDia, Usuario{3, false, false}, {"Do José"}},
        {"one's own private note", Minhas, {}, "(Todos)", "(Todos)", DoDia, jose, {"Do José privada", "Do José"}},
    };
    // The builder holds a text per dialect, so the one asked for must match the server the
    // statement is sent to.
    const TDatabaseServer dialeto = GetParam() == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird;
    for (const Caso &c : casos) {
        Selecao s;
        s.ler = c.ler;
        s.outroUsuarioId = c.outro;
        s.status = c.status;
        s.tela = c.tela;
        s.exibir = c.exibir;
        TMelroSqlConstrutor construtor = construtorCentral();
        CondicoesMontar(construtor, s, c.usuario);
        Reader r = db->query(construtor.Querys().Items(0).Texto(dialeto), Parametros(s, c.usuario, hoje));
        // A set, since the order of the rows is not part of what is checked.
        std::set<QString> assuntos;
        while (r.next())
            assuntos.insert(r.value("assunto").toString());
        EXPECT_EQ(assuntos, c.assuntos) << c.nome;
    }
}

TEST(AnotacaoRegistro, WhereANoteLeads)
{
    // chaveDuploClique is what ChaveObter returns and decides the window; registro, tela and
    // operacao come from Registro. The two rank the keys in their own way and may differ.
    struct Caso {
        QVariantMap chaves;
        const char *chaveDuploClique;
        AnotacaoRegistro::Janela janela;
        const char *registro, *tela, *operacao;
    };
    // With an owner and a broker both set, ChaveObter picks the broker and Registro the owner;
    // with a bill and a property, both pick the property. EMPREENDIMENTO_ID is a key for the
    // double click but leads to no record, and a note without keys leads nowhere.
    const Caso casos[] = {
        {{{"PRECADASTRO_ID", 4}}, "PRECADASTRO_ID", AnotacaoRegistro::Janela::Visita, "PRECADASTRO_ID", "Pré-Cadastro",
         "TfrmPreCadastro.AbrirUnicoPreCadastro"},
        {{{"CONTAPAGAR_ID", 5}, {"IMOVEL_ID", 6}}, "IMOVEL_ID", AnotacaoRegistro::Janela::Anotacao, "IMOVEL_ID", "Imóvel",
         "TfrmImovel.AbrirImovel"},
        {{{"CONTARECEBER_ID", 5}}, "CONTARECEBER_ID", AnotacaoRegistro::Janela::Financeiro, "CONTARECEBER_ID", "Contas a Receber",
         "TfrmContaReceber.AbrirParcelamento"},
        {{{"VENDA_ID", 7}}, "VENDA_ID", AnotacaoRegistro::Janela::Anotacao, "VENDA_ID", "Administração de Venda",
         "TfrmAdministracaoVenda.ContratoLocalizar"},
        {{{"PROPRIETARIO_ID", 1}, {"CORRETOR_ID", 2}}, "CORRETOR_ID", AnotacaoRegistro::Janela::Anotacao, "PROPRIETARIO_ID",
         "Proprietário", "TfrmProprietario.CadastroExibir"},
        {{{"CONTACORRENTE_LANCAMENTO_ID", 3}, {"CONTACORRENTE_ID", 8}}, "CONTACORRENTE_LANCAMENTO_ID", AnotacaoRegistro::Janela::Anotacao,
         "CONTACORRENTE_LANCAMENTO_ID", "Contas", "TfrmContaCorrente.ContaCorrenteLocalizar"},
        {{{"EMPREENDIMENTO_ID", 9}}, "EMPREENDIMENTO_ID", AnotacaoRegistro::Janela::Anotacao, "", "", ""},
        {{}, "", AnotacaoRegistro::Janela::Anotacao, "", "", ""},
    };
    for (const Caso &c : casos) {
        // Both functions read a note only through this lookup, so a map can take the place of a
        // dataset row; an absent key gives a null value.
        const auto valor = [&](const QString &campo) { return c.chaves.value(campo); };
        const QString chave = AnotacaoRegistro::ChaveObter(valor);
        EXPECT_EQ(chave, c.chaveDuploClique);
        EXPECT_EQ(AnotacaoRegistro::JanelaDaChave(chave), c.janela) << c.chaveDuploClique;
        // Empty when there is no record to open; the null strings used then compare equal to the
        // "" of the table.
        const auto destino = AnotacaoRegistro::Registro(valor);
        EXPECT_EQ(destino ? destino->chave : QString(), c.registro);
        EXPECT_EQ(destino ? destino->tela : QString(), c.tela);
        EXPECT_EQ(destino ? destino->operacao : QString(), c.operacao);
    }
}

// Leads not updated for the agency's notice days (30): a lead updated today or never is not
// listed; a plain broker's item 0 his own, item 1 those without broker.
TEST_P(CentralBanco, LeadsWithoutReturnByBrokerAndPeriod)
{
    SKIP_WITHOUT_MYSQL(GetParam());
    AgencyTestDatabase banco(GetParam());
    auto db = banco.connect();
    // With 30 days of notice the limit is 1 March 2016. Lead 2, updated 31 days ago on 29
    // February, falls just beyond it.
    const QDate hoje(2016, 3, 31);
    struct Lead {
        int id;
        QVariant corretor;
        QDate atualizado;
        const char *inativo;
    };
    // Leads 1, 2 and 3 are past the 30 days and differ by broker: 7, 8 and none. Lead 6 is old
    // enough but inactive. Lead 7, at 20 days, is too recent for the notice but lies between 15
    // and 60.
    const Lead leads[] = {
        {1, 7, hoje.addDays(-40), "Não"}, {2, 8, hoje.addDays(-31), "Não"}, {3, {}, hoje.addDays(-50), "Não"},
        {4, 7, hoje, "Não"},              {5, 7, QDate(), "Não"},          {6, 7, hoje.addDays(-45), "Sim"},
        {7, 7, hoje.addDays(-20), "Não"},
    };
    for (const Lead &l : leads) {
        db->execute("INSERT INTO precadastros (id, codigo, nomerazao, telefone1, interessado, valorinicial, valorfinal, areainicial, "
                    "areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, corretor_id, dataatualizacao, inativo) VALUES "
                    "(:id, :id, :n, '1', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa', :c, :d, :i)",
                    {{"id", l.id}, {"n", QString("Lead %1").arg(l.id)}, {"c", l.corretor},
                     {"d", l.atualizado.isValid() ? QVariant(QDateTime(l.atualizado, QTime(10, 0))) : QVariant()}, {"i", l.inativo}});
    }
    // Lead 1 has a profile that says 'Alugar' where its own row says 'Comprar', so the value read
    // back shows which of the two was used.
    db->execute("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel, valorinicial, valorfinal) VALUES "
                "(1, 1, 'Alugar', 'Casa', 1000, 2000)");
    PreCadastroRegras::Usuario administrador;
    administrador.administrador = "Sim";
    PreCadastroRegras::Usuario corretor;
    corretor.corretor_id = 7;
    struct Caso {
        const char *nome;
        PreCadastroRegras::Usuario usuario;
        int item;
        const char *periodo;
        std::set<int> ids;
    };
    // What an item means depends on the user. For the administrator 0 is everyone, 1 those without
    // broker, and from 2 on the brokers of the list; a broker's item 0 is his own leads.
    const Caso casos[] = {
        {"administrator, all", administrador, 0, "(Todos)", {1, 2, 3}},
        {"administrator, broker 8", administrador, 2, "(Todos)", {2}},
        {"administrator, no broker", administrador, 1, "(Todos)", {3}},
        {"broker 7, his", corretor, 0, "(Todos)", {1}},
        {"broker 7, without broker", corretor, 1, "(Todos)", {3}},
        {"between 15 and 60 days", administrador, 0, "Entre 15 e 60 dias", {1, 2, 3, 7}},
    };
    for (const Caso &c : casos) {
        // The list holds only broker 8, so item 2, the first after the two fixed ones, picks him.
        const QString sql = PreCadastrosSemRetorno::Sql(c.usuario, c.item, {8}, GetParam());
        Reader r = db->query(sql, AgendaPeriodos::SemRetorno(c.periodo, hoje, 30));
        std::set<int> ids;
        while (r.next()) {
            ids.insert(r.value("id").toInt());
            if (r.value("id").toInt() == 1) {
                EXPECT_EQ(r.value("interessado").toString(), "Alugar") << "the first profile's values";
            }
        }
        EXPECT_EQ(ids, c.ids) << c.nome;
    }
}

// Runs each database test on both servers and names the runs after them, so a failure tells which
// dialect broke.
INSTANTIATE_TEST_SUITE_P(Bancos, CentralBanco, testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         [](const auto &info) { return info.param == DatabaseKind::MySQL ? "MySQL" : "Firebird"; });

} // namespace
