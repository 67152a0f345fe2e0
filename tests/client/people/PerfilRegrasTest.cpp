// The lead profiles' rules: one table of properties and profiles checked as the lead search's
// conditions run on both databases and as the in-memory rule; the conditions' text; the summary page
// and the property search a profile asks for.
#include "client/people/AgendaPeriodos.h"
#include "client/people/GerenciamentoFiltro.h"
#include "client/people/PerfilCorrespondencia.h"
#include "client/people/PerfilPesquisaImoveis.h"
#include "client/people/PerfilResumo.h"
#include "client/people/PesquisaPreCadastroSql.h"
#include "client/people/PreCadastroRegras.h"
#include "client/shell/ConstrutoresSql.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using Bairros = QList<std::optional<QString>>;

// Six profiles, one lead each (lead id = profile id).
PerfilInteresse perfil(const QString &interesse, const QString &tipo, double vi, double vf)
{
    // Sets the ranges and counts to zero explicitly, because zero and empty differ in the search.
    // An area range of 0-0 matches any area, whereas an empty column fails its comparison. Tests
    // that need the empty case assign nullopt afterwards.
    PerfilInteresse p;
    p.interessado = interesse;
    p.tipoimovel = tipo;
    p.valorinicial = vi;
    p.valorfinal = vf;
    p.areainicial = p.areafinal = p.areautilinicial = p.areautilfinal = p.areaterinicial = p.areaterfinal = 0.0;
    p.suite = p.dormitorio = p.vaga = 0;
    return p;
}

// The position in the list is the identity: the first profile is lead 1, the sixth lead 6. The
// expected sets in casos() use these numbers, so a new profile belongs at the end; one put in the
// middle would shift the ids after it.
QList<PerfilInteresse> perfis()
{
    QList<PerfilInteresse> r;
    PerfilInteresse casa = perfil("Comprar", "Casa", 300000, 400000);
    casa.suite = 1;
    casa.dormitorio = 2;
    casa.vaga = 1;
    casa.Bairros = {QString("Centro"), QString("D'Ouro")};
    PerfilInteresse apto = perfil("Alugar", "Apartamento", 1000, 2500);
    apto.areainicial = 50;
    apto.areafinal = 90;
    apto.dormitorio = 1;
    PerfilInteresse qualquer = perfil("Comprar", "(Todos)", 0, 0); // a 0-0 value range
    qualquer.dormitorio = 4;
    // The land carries a built range of 80 to 100 as well. A property of type "Terreno" with 500
    // built would fail it, which is how the table shows that the built area is skipped for land.
    PerfilInteresse terreno = perfil("Comprar", "Terreno", 100000, 200000);
    terreno.areaterinicial = 300;
    terreno.areaterfinal = 500;
    terreno.areainicial = 80;
    terreno.areafinal = 100;
    PerfilInteresse troca = perfil("Troca d'imóvel", "Casa", 300000, 500000);
    troca.suite = std::nullopt; // a null column fails its comparison
    troca.Bairros = {QString("Batel"), QString("jardim")};
    PerfilInteresse aluguel = perfil("Alugar", "Casa", 1500, 3000);
    // Empty, not zero: this profile drops out as soon as a property gives a built area, while
    // those with 0-0 stay.
    aluguel.areainicial = aluguel.areafinal = std::nullopt;
    aluguel.Bairros = {QString("CENTRO")};
    return {casa, apto, qualquer, terreno, troca, aluguel};
}

// One property and the ids of the profiles that must accept it. The in-memory test and the
// database test both run over this table, so the two forms of the rule cannot drift apart
// unnoticed.
struct Caso {
    const char *nome;
    PerfilImovelEntrada entrada;
    std::set<int> esperados;
};

// A value of 0 means that the price is not given and sets no condition; the fields not set here
// likewise leave their conditions out until a case fills them.
PerfilImovelEntrada imovel(double venda, double locacao, const QString &tipo)
{
    PerfilImovelEntrada e;
    e.ValorVenda = venda;
    e.ValorLocacao = locacao;
    e.Tipo = tipo;
    return e;
}

QList<Caso> casos()
{
    QList<Caso> c;
    // 350000 lies within 300000 to 400000 of profile 1 and 300000 to 500000 of profile 5. Profile
    // 3 would take any type, but its value range 0-0 does not contain the price: unlike areas,
    // values have no exception for 0-0.
    c.append({"sale only: 0-0 value range never listed", imovel(350000, 0, "Casa"), {1, 5}});
    // One of the two prices is enough: profile 1 matches by the sale, profile 6 by the rent of
    // 2000 within 1500 to 3000. Profile 5 has a fitting sale range but falls out by its interest,
    // its neighbourhoods and its empty suites.
    PerfilImovelEntrada ambos = imovel(350000, 2000, "Casa");
    ambos.Dormitorios = 3;
    ambos.Suite = 1;
    ambos.Vaga = 1;
    ambos.Bairros = {"centro"};
    ambos.Interesses = {"Comprar", "Alugar"};
    c.append({"sale or rent, rooms, one neighbourhood in another case", ambos, {1, 6}});
    // Built 70 lies within the 50 to 90 of profile 2. The useful area of 60 does not exclude it,
    // as that range is 0-0.
    PerfilImovelEntrada locacao = imovel(0, 2000, "Apartamento");
    locacao.Construida = 70;
    locacao.AreaUtil = 60;
    locacao.Interesses = {"Alugar"};
    c.append({"rent, built area in range, useful area 0-0", locacao, {2}});
    PerfilImovelEntrada terreno = imovel(150000, 0, "Terreno");
    terreno.Construida = 500;
    terreno.Terreno = 400;
    c.append({"land skips the built area", terreno, {4}});
    PerfilImovelEntrada area = imovel(0, 0, "(Todos)");
    area.Construida = 100;
    c.append({"any type; 0-0 area always; null area never", area, {1, 3, 4, 5}});
    PerfilImovelEntrada bairros = imovel(0, 0, "");
    bairros.Bairros = PerfilImovelEntrada::BairrosDoTexto("d'ouro;Jardim");
    bairros.Interesses = {"Troca d'imóvel", "Comprar"};
    c.append({"two neighbourhoods with an apostrophe, quoted interest", bairros, {1, 3, 4, 5}});
    PerfilImovelEntrada batel = imovel(350000, 0, "Casa");
    batel.Bairros = {"Batel"};
    c.append({"a profile naming other neighbourhoods is left out", batel, {5}});
    // The profile's count is a minimum: 3 bedrooms satisfy profiles asking for 0 to 2 but not
    // profile 3, which wants 4. Profile 5 would pass on bedrooms and is dropped by its empty
    // suites.
    PerfilImovelEntrada quartos = imovel(0, 0, "(Todos)");
    quartos.Dormitorios = 3;
    quartos.Suite = 1;
    c.append({"minimum rooms; null suites", quartos, {1, 2, 4, 6}});
    c.append({"nothing given lists every profile", imovel(0, 0, "(Todos)"), {1, 2, 3, 4, 5, 6}});
    return c;
}

// Collects the accepted positions plus one, which are the profile ids, so that the result compares
// directly with the expected set.
TEST(PerfilCorrespondencia, InMemoryRuleFollowsTheTable)
{
    const QList<PerfilInteresse> p = perfis();
    for (const Caso &c : casos()) {
        std::set<int> aceitos;
        for (int i = 0; i < p.size(); ++i)
            if (PerfilCorrespondencia::Aceita(p[i], c.entrada))
                aceitos.insert(i + 1);
        EXPECT_EQ(aceitos, c.esperados) << c.nome;
    }
}

// Pins the exact SQL text, including the order of the conditions, the two decimals with a point,
// and the blanks at the end of the land and parking conditions. Apostrophes in values are doubled,
// as in 'D''Ouro'.
TEST(PerfilCorrespondencia, ConditionsText)
{
    PerfilImovelEntrada e = imovel(350000, 1234.5, "Casa");
    e.Construida = 80;
    e.AreaUtil = 70;
    e.Terreno = 300;
    e.Suite = 1;
    e.Dormitorios = 3;
    e.Vaga = 2;
    e.Bairros = {"Centro", "D'Ouro"};
    e.Interesses = {"Comprar", "Troca d'imóvel"};
    const QStringList esperado{
        "((precadastro_perfils.valorinicial <= (350000.00) AND precadastro_perfils.valorfinal >= (350000.00)) "
        "OR (precadastro_perfils.valorinicial <= (1234.50) AND precadastro_perfils.valorfinal >= (1234.50)))",
        "((precadastro_perfils.areainicial <= (80.00) AND precadastro_perfils.areafinal >= (80.00)) "
        "OR (precadastro_perfils.areainicial = 0 AND precadastro_perfils.areafinal = 0))",
        "((precadastro_perfils.areautilinicial <= (70.00) AND precadastro_perfils.areautilfinal >= (70.00)) "
        "OR (precadastro_perfils.areautilinicial = 0 AND precadastro_perfils.areautilfinal = 0))",
        "((precadastro_perfils.areaterinicial <= (300.00) AND precadastro_perfils.areaterfinal >= (300.00)) "
        "OR (precadastro_perfils.areaterinicial = 0 AND precadastro_perfils.areaterfinal = 0)) ",
        "(precadastro_perfils.suite) <= (1)",
        "(precadastro_perfils.dormitorio) <= (3)",
        "(precadastro_perfils.vaga) <= (2) ",
        "((precadastro_perfils.tipoimovel) = ('Casa') OR (precadastro_perfils.tipoimovel) = ('(Todos)'))",
        "(((SELECT COUNT(id) FROM precadastro_perfil_bairros WHERE precadastro_perfil_id = precadastro_perfils.id "
        "AND (UPPER(bairro) = UPPER('Centro') OR (UPPER(bairro) = UPPER('D''Ouro')) )) > 0) "
        "OR ((SELECT COUNT(id) FROM precadastro_perfil_bairros WHERE precadastro_perfil_id = precadastro_perfils.id) = 0))",
        "((precadastro_perfils.interessado = 'Comprar') OR (precadastro_perfils.interessado = 'Troca d''imóvel'))",
    };
    EXPECT_EQ(PerfilCorrespondencia::Condicoes(e, DatabaseKind::Firebird), esperado);

    // With one price the condition is a single range without the OR. The land area, the rooms and
    // the interests are not given, so they add nothing and three conditions remain.
    PerfilImovelEntrada um = imovel(0, 900, "Terreno");
    um.Construida = 80;
    um.AreaUtil = 70;
    // In the source the two characters stand for one backslash; the expected text below holds two
    // of them once the compiler has read its four.
    um.Bairros = PerfilImovelEntrada::BairrosDoTexto("Vila\\Nova");
    EXPECT_EQ(PerfilCorrespondencia::Condicoes(um, DatabaseKind::MySQL),
              (QStringList{"(precadastro_perfils.valorinicial <= (900.00) AND precadastro_perfils.valorfinal >= (900.00))",
                           "((precadastro_perfils.tipoimovel) = ('Terreno') OR (precadastro_perfils.tipoimovel) = ('(Todos)'))",
                           "(((SELECT COUNT(id) FROM precadastro_perfil_bairros WHERE precadastro_perfil_id = precadastro_perfils.id "
                           "AND (UPPER(bairro) = UPPER('Vila\\\\Nova'))) > 0) OR ((SELECT COUNT(id) FROM precadastro_perfil_bairros "
                           "WHERE precadastro_perfil_id = precadastro_perfils.id) = 0))"}))
        << "land: no built or useful area; a backslash doubled for MySQL";
    EXPECT_TRUE(PerfilCorrespondencia::Condicoes(imovel(0, 0, "(Todos)"), DatabaseKind::Firebird).isEmpty());
}

// Looks up the filled builder by name and returns a new one at each call. The searches add their
// conditions to it, so a builder shared between cases would carry those of one case into the next.
TMelroSqlConstrutor pesquisaPadrao()
{
    TMelroSqlConstrutor construtor;
    for (const auto &m : ConstrutoresDMO())
        if (m.nome == "mscPesquisaPadrao")
            m.preencher(construtor);
    return construtor;
}

class PerfilCorrespondenciaBanco : public testing::TestWithParam<DatabaseKind> {};

TEST_P(PerfilCorrespondenciaBanco, LeadSearchQueryFollowsTheTable)
{
    // Stands in the test body, ahead of the database, so that a run without MySQL ends here before
    // anything is created for it.
    SKIP_WITHOUT_MYSQL(GetParam());
    AgencyTestDatabase banco(GetParam());
    auto db = banco.connect();
    const QList<PerfilInteresse> p = perfis();
    int bairroId = 0;
    for (int i = 0; i < p.size(); ++i) {
        const int id = i + 1;
        // The lead's own ranges and type are the same neutral values for all six; what tells the
        // leads apart is the profile row inserted next.
        db->execute("INSERT INTO precadastros (id, nomerazao, telefone1, interessado, valorinicial, valorfinal, areainicial, areafinal, "
                    "areaterinicial, areaterfinal, dormitorio, tipoimovel) VALUES (:id, :n, '1', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa')",
                    {{"id", id}, {"n", QString("Lead %1").arg(id)}});
        // Turns an empty optional into a null QVariant, which is stored as NULL. Writing 0 instead
        // would make the range match any area and lose the cases about empty columns.
        const auto v = [](const auto &o) { return o ? QVariant(*o) : QVariant(); };
        // The same :id fills the profile's id and its lead's, which lets the lead ids read back
        // below be compared with profile numbers.
        db->execute("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel, valorinicial, valorfinal, suite, "
                    "dormitorio, vaga, areainicial, areafinal, areautilinicial, areautilfinal, areaterinicial, areaterfinal) VALUES "
                    "(:id, :id, :i, :t, :vi, :vf, :s, :d, :g, :ai, :af, :ui, :uf, :ti, :tf)",
                    {{"id", id}, {"i", v(p[i].interessado)}, {"t", v(p[i].tipoimovel)}, {"vi", v(p[i].valorinicial)},
                     {"vf", v(p[i].valorfinal)}, {"s", v(p[i].suite)}, {"d", v(p[i].dormitorio)}, {"g", v(p[i].vaga)},
                     {"ai", v(p[i].areainicial)}, {"af", v(p[i].areafinal)}, {"ui", v(p[i].areautilinicial)},
                     {"uf", v(p[i].areautilfinal)}, {"ti", v(p[i].areaterinicial)}, {"tf", v(p[i].areaterfinal)}});
        // The neighbourhood ids run on across the profiles, since they are keys of one table; a
        // profile without neighbourhoods gets no row, which is what the search reads as "any".
        for (const auto &b : p[i].Bairros)
            db->execute("INSERT INTO precadastro_perfil_bairros (id, precadastro_perfil_id, bairro) VALUES (:id, :p, :b)",
                        {{"id", ++bairroId}, {"p", id}, {"b", v(b)}});
    }

    const TDatabaseServer dialeto = GetParam() == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird;
    for (const Caso &c : casos()) {
        TMelroSqlConstrutor construtor = pesquisaPadrao();
        // The conditions are added to query 6 of the builder, and the same query must be taken
        // below; the text of another would lack them.
        PerfilCorrespondencia::CondicoesMontar(construtor, 6, c.entrada);
        Reader r = db->query(construtor.Querys().Items(6).Texto(dialeto));
        std::set<int> listados;
        while (r.next())
            listados.insert(r.value("id").toInt());
        EXPECT_EQ(listados, c.esperados) << c.nome;
    }
}

// Checks the WHERE part alone, starting from criteria left at their defaults. Those search the
// name for the text anywhere in it and hide the inactive leads, so a row sets just what departs
// from that.
TEST(PesquisaPreCadastroSql, WhereOfEachSearch)
{
    using C = PesquisaPreCadastroCriterios;
    struct Linha {
        const char *nome;
        std::function<void(C &)> definir;
        DatabaseKind tipo;
        const char *where;
    };
    // Two rows carry a broker id and differ in effect. The search by phone hides the pending leads
    // but sets no owner, whereas the search by origin restricts the leads to broker 4 and has no
    // condition on the status.
    const QList<Linha> linhas{
        {"name begun by", [](C &c) { c.Busca = "Ana"; c.Pesquisar = C::Comecado; }, DatabaseKind::Firebird,
         "WHERE (inativo = 'Não') AND nomerazao LIKE ('Ana%')"},
        {"exact code, inactive shown", [](C &c) { c.ProcurarPor = C::Codigo; c.Pesquisar = C::Exato; c.Busca = "17"; c.MostrarInativos = true; },
         DatabaseKind::Firebird, "WHERE codigo LIKE ('17')"},
        {"e-mail chain", [](C &c) { c.ProcurarPor = C::Email; c.Busca = "d'avila"; }, DatabaseKind::Firebird,
         "WHERE (inativo = 'Não') AND (email1 LIKE ('%d''avila%') OR email2 LIKE ('%d''avila%'))"},
        {"phone chain for a broker", [](C &c) { c.ProcurarPor = C::Telefone; c.Busca = "9999"; c.UsuarioCorretorId = 4; },
         DatabaseKind::MySQL,
         "WHERE (inativo = 'Não') AND (telefone1 LIKE ('%9999%') OR telefone2 LIKE ('%9999%') OR telefone3 LIKE ('%9999%')) "
         "AND (status IS NULL OR status <> 'Pendente')"},
        {"a backslash typed, MySQL", [](C &c) { c.Busca = "a\\'"; }, DatabaseKind::MySQL,
         "WHERE (inativo = 'Não') AND nomerazao LIKE ('%a\\\\''%')"},
        {"origin for a broker", [](C &c) { c.ProcurarPor = C::Origem; c.OrigemContato = "Site"; c.UsuarioCorretorId = 4; },
         DatabaseKind::Firebird, "WHERE (inativo = 'Não') AND origem = ('Site') AND corretor_id = 4"},
    };
    for (const Linha &l : linhas) {
        C c;
        l.definir(c);
        TMelroSqlConstrutor construtor = pesquisaPadrao();
        const QString texto = PesquisaPreCadastroSql::Instrucao(construtor, c, l.tipo);
        // The marker begins with a line break and a blank; adding 2 steps over both, so the text
        // starts at WHERE as in the table. The last occurrence is used, so an earlier one in the
        // statement would not be taken for it.
        const QString where = texto.mid(texto.lastIndexOf("\n WHERE ") + 2);
        // Cuts the ordering off. Without one, indexOf gives -1 and left() then returns the whole
        // text, so both kinds of statement can be compared.
        EXPECT_EQ(where.left(where.indexOf(" ORDER BY")).toStdString(), l.where) << l.nome;
        // Compares two truth values, so it checks both directions: the search by origin ends with
        // this order, and no other search in the table does.
        EXPECT_EQ(texto.endsWith(" ORDER BY origem, status"), c.ProcurarPor == C::Origem) << l.nome;
    }
}

TEST_P(PerfilCorrespondenciaBanco, LeadSearchRowsPerProfileAndPendingHiddenFromBrokers)
{
    SKIP_WITHOUT_MYSQL(GetParam());
    AgencyTestDatabase banco(GetParam());
    auto db = banco.connect();
    // The status is passed as a QVariant so that a null one is stored as NULL; the search for
    // brokers has to treat that differently from "Pendente".
    const auto lead = [&](int id, const char *nome, const QVariant &status) {
        db->execute("INSERT INTO precadastros (id, nomerazao, telefone1, interessado, valorinicial, valorfinal, areainicial, areafinal, "
                    "areaterinicial, areaterfinal, dormitorio, tipoimovel, inativo, status, origem) "
                    "VALUES (:id, :n, '1', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa', 'Não', :s, 'Site')",
                    {{"id", id}, {"n", QString::fromUtf8(nome)}, {"s", status}});
    };
    lead(1, "Ana Souza", QVariant());
    lead(2, "Ana Lima", "Pendente");
    lead(3, "Bruno", "Visualizado");
    // Lead 1 gets two profiles, leads 2 and 3 get none. The searches below still find 2 and 3, so
    // a lead is not lost for lack of a profile.
    db->execute("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel) VALUES (1, 1, 'Comprar', 'Casa')");
    db->execute("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel) VALUES (2, 1, 'Alugar', 'Apartamento')");

    // Sorted, because the order of the rows is not under test, and kept as a list rather than a
    // set, because the repeated id of a lead with two profiles is.
    const auto ids = [&](const PesquisaPreCadastroCriterios &c) {
        TMelroSqlConstrutor construtor = pesquisaPadrao();
        Reader r = db->query(PesquisaPreCadastroSql::Instrucao(construtor, c, GetParam()));
        QList<int> lista;
        while (r.next())
            lista << r.value("id").toInt();
        std::sort(lista.begin(), lista.end());
        return lista;
    };
    PesquisaPreCadastroCriterios c;
    c.Busca = "Ana";
    c.Pesquisar = PesquisaPreCadastroCriterios::Comecado;
    EXPECT_EQ(ids(c), (QList<int>{1, 1, 2})) << "a lead with two profiles gives two rows";
    // The other criteria stay as they were, so the difference to the search before comes from the
    // broker id alone. A plain status <> 'Pendente' would be unknown for NULL and lose lead 1,
    // hence the extra IS NULL in the condition.
    c.UsuarioCorretorId = 4;
    EXPECT_EQ(ids(c), (QList<int>{1, 1})) << "a broker does not find the pending lead, but finds one without status";
    PesquisaPreCadastroCriterios origem;
    // No origin is chosen, so all three leads are listed; the pending one is among them because no
    // broker id is set.
    origem.ProcurarPor = PesquisaPreCadastroCriterios::Origem;
    EXPECT_EQ(ids(origem), (QList<int>{1, 1, 2, 3}));
}

// The suite runs once per database; the generator puts the database's name into the test name in
// place of a bare index.
INSTANTIATE_TEST_SUITE_P(Bancos, PerfilCorrespondenciaBanco, testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         [](const auto &i) { return databaseKindName(i.param).toStdString(); });

TEST(PerfilResumo, Page)
{
    // The end of the value range is below its start on purpose of format alone: the page prints
    // what it is given, with a point for thousands and a comma for decimals, 1234.56 as 1.234,56.
    PerfilInteresse casa = perfil("Comprar", "Casa", 300000, 1234.56);
    casa.dormitorio = 3;
    casa.suite = 1;
    casa.vaga = 2;
    casa.areainicial = 80;
    casa.areafinal = 120.5;
    casa.Bairros = {QString("Centro"), QString("Batel")};
    PerfilInteresse terreno = perfil("Comprar", "Terreno", 0, 0);
    terreno.areaterinicial = 300;
    terreno.areaterfinal = 500;
    // Ranges of 0-0 are left out of the summary, so just the land appears; when none remains, a
    // sentence takes the place of the list.
    EXPECT_EQ(PerfilResumo::AreasResumoMontar(terreno), "Terreno: 300 até 500m²");
    EXPECT_EQ(PerfilResumo::AreasResumoMontar(perfil("Alugar", "Casa", 0, 0)), "Nenhuma informação de área.");

    const QString vazio = PerfilResumo::Html({});
    EXPECT_TRUE(vazio.endsWith("<body>\r\n</body> </html>")) << vazio.toStdString();
    EXPECT_TRUE(vazio.contains("<title>Pré cadastro</title>"));

    const QString html = PerfilResumo::Html({casa, terreno});
    // The opening tag and its line break are 8 characters, so the comparison starts at the first
    // heading and ignores the page's head.
    const QString corpo = html.mid(html.indexOf("<body>\r\n") + 8);
    EXPECT_EQ(corpo.toStdString(),
              "<h4>Comprar</h4><ul class=\"imovel_resumo1\"><li title=\"\">Casa</li>"
              "<li title=\"\">3 dormitório(s) &bull; 1 suíte(s) &bull; 2 vaga(s)</li>"
              "<li title=\"\">Valor: R$ 300.000,00 até R$ 1.234,56</li>"
              "<li title=\"\">Área: 80 até 120,5m²</li><li title=\"\">Em: Centro, Batel.</li></ul>"
              "<h4>Comprar</h4><ul class=\"imovel_resumo1\"><li title=\"\">Terreno</li>"
              "<li title=\"\">0 dormitório(s) &bull; 0 suíte(s) &bull; 0 vaga(s)</li>"
              "<li title=\"\">Valor: R$ 0,00 até R$ 0,00</li>"
              "<li title=\"\">Terreno: 300 até 500m²</li><li title=\"\">Em: Nenhum bairro.</li></ul>"
              "</body> </html>");
}

// A count the lead never gave leaves its words out; a profile with none has no rooms line at all.
TEST(PerfilResumo, RoomsLineOnlyWithNumbers)
{
    // Empty and zero are different answers here: {empty, 0, empty} prints "0 suíte(s)", while
    // three empty counts print nothing. A separator stands only between counts that are printed.
    struct Linha {
        std::optional<int> dormitorio, suite, vaga;
        const char *esperado;
    };
    const QList<Linha> linhas{
        {3, 1, 2, "3 dormitório(s) &bull; 1 suíte(s) &bull; 2 vaga(s)"},
        {2, std::nullopt, 1, "2 dormitório(s) &bull; 1 vaga(s)"},
        {std::nullopt, 0, std::nullopt, "0 suíte(s)"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Linha &l : linhas) {
        PerfilInteresse p = perfil("Comprar", "Casa", 0, 0);
        p.dormitorio = l.dormitorio;
        p.suite = l.suite;
        p.vaga = l.vaga;
        EXPECT_EQ(PerfilResumo::ComodosResumoMontar(p).toStdString(), l.esperado);
        const QString html = PerfilResumo::Html({p});
        EXPECT_FALSE(html.contains("<li title=\"\"> ")) << "no item starts without its number: " << html.toStdString();
        // A profile gives five items: type, rooms, value, area and neighbourhoods. With no count
        // the rooms item must vanish rather than stay empty, which leaves four.
        EXPECT_EQ(html.count("<li "), *l.esperado ? 5 : 4) << html.toStdString();
    }
}

TEST(PerfilPesquisaImoveis, PrefillTable)
{
    // The maxima are optional to tell two cases apart: 0 is a value to fill in, nullopt leaves the
    // field alone.
    struct Linha {
        const char *interesse, *tipo;
        bool valores;
        std::optional<double> vendaMax, locacaoMax;
        QList<bool> tipos;
        const char *dormitorios;
    };
    const QList<bool> nenhum{false, false, false, false, false, false};
    // The interest decides which maximum gets the profile's 500000: the sale for "Comprar", the
    // rent for "Alugar", the other one being set to 0. "Vender" touches neither. The 3 bedrooms of
    // the profile pass through for "Casa" alone; the other three rows give "0".
    const QList<Linha> linhas{
        {"Comprar", "Terreno", true, 500000, 0, {false, false, true, false, false, false}, "0"},
        {"Alugar", "Box", true, 0, 500000, nenhum, "0"},
        {"Vender", "(Todos)", false, std::nullopt, std::nullopt, nenhum, "0"},
        {"Comprar", "Casa", true, 500000, 0, {false, true, false, false, false, false}, "3"},
    };
    for (const Linha &l : linhas) {
        PerfilInteresse p = perfil(l.interesse, l.tipo, 100000, 500000);
        p.dormitorio = 3;
        p.suite = 1;
        p.vaga = 2;
        p.areaterinicial = 300;
        p.areaterfinal = 450.5;
        const PerfilPesquisaImoveis r = PerfilPesquisaImoveis::DoPerfil(p, "Centro, D'Ouro");
        const std::string nome = std::string(l.interesse) + " " + l.tipo;
        EXPECT_EQ(r.SomenteVendaLocacaoDesmarcar, l.valores) << nome;
        EXPECT_EQ(r.VendaMaximo, l.vendaMax) << nome;
        EXPECT_EQ(r.LocacaoMaximo, l.locacaoMax) << nome;
        EXPECT_EQ(r.Tipos, l.tipos) << nome;
        EXPECT_EQ(r.Dormitorios, l.dormitorios) << nome;
        EXPECT_EQ(r.Vagas, "2") << nome;
        // Numbers go into the search as text with a decimal comma.
        EXPECT_EQ(r.TerrenoMaximo, "450,5") << nome;
        // The list arrives with comma and blank as separators and leaves with semicolons, the form
        // that BairrosDoTexto splits in the table above. The apostrophe stays single, since
        // quoting belongs to the building of the SQL.
        EXPECT_EQ(r.Bairros, "Centro;D'Ouro") << nome;
    }
}

// Seeing and deleting are separate rights. A lead is visible to the administrator, to a user with
// released functions, to its own broker, and to anyone when it has no broker. Deleting takes the
// administrator or the lead's own broker.
TEST(PreCadastroRegras, VisibilityAndDeleteMatrix)
{
    using PreCadastroRegras::Usuario;
    const Usuario administrador{"Sim", "Não", 3};
    const Usuario liberado{"Não", "Sim", 3};
    const Usuario corretor{"Não", "Não", 3};
    // A user with no broker id must not be matched with a lead by comparing empty values; the last
    // row pairs this user with a lead of broker 5 and expects both rights refused.
    const Usuario semCorretor{"Não", "Não", QVariant()};
    struct Linha {
        const char *nome;
        Usuario usuario;
        QVariant leadCorretor;
        bool visivel, exclui;
    };
    const QList<Linha> linhas{
        {"administrator, other broker's lead", administrador, 5, true, true},
        {"released functions, other broker's lead", liberado, 5, true, false},
        {"same broker", corretor, 3, true, true},
        {"lead without broker", corretor, QVariant(), true, false},
        {"other broker", corretor, 5, false, false},
        {"user without broker, other broker's lead", semCorretor, 5, false, false},
    };
    for (const Linha &l : linhas) {
        EXPECT_EQ(PreCadastroRegras::PreCadastroVisivel(l.usuario, l.leadCorretor), l.visivel) << l.nome;
        EXPECT_EQ(PreCadastroRegras::ExclusaoPermitida(l.usuario, l.leadCorretor), l.exclui) << l.nome;
    }
}

TEST(PreCadastroRegras, WarningTexts)
{
    EXPECT_EQ(PreCadastroRegras::AvisoTexto("JOÃO", "joao@ex.com.br", "(41) 3333-4444", "17").toStdString(),
              "A t e n ç ã o:\r\rEste contato pertence ao corretor JOÃO.\r\rEmail: joao@ex.com.br\r\rTelefone: (41) 3333-4444"
              "\r\rContate-o e informe o código nº 17.");
    // A missing e-mail and telephone drop their labels but not the breaks around them: three pairs
    // of \r remain, six in a row, the same number as in the full text.
    EXPECT_EQ(PreCadastroRegras::AvisoTexto("JOÃO", "", "", "17").toStdString(),
              "A t e n ç ã o:\r\rEste contato pertence ao corretor JOÃO.\r\r\r\r\r\rContate-o e informe o código nº 17.");
    EXPECT_EQ(PreCadastroRegras::ExclusaoNegadaTexto("JOÃO", "17").toStdString(),
              "A t e n ç ã o:\r\rEste contato pertence ao corretor JOÃO.\r\rContate-o e informe o código nº 17.");
}

// Goes through three steps around a save: the check that may refuse the profile, the filling of
// empty columns, and the decision whether anything has changed.
TEST(PreCadastroRegras, ProfileChecksBeforeTheSave)
{
    struct Linha {
        const char *nome;
        std::function<void(PerfilInteresse &)> mudar;
        const char *inicio; // the message's start; empty: passes
    };
    // A range is refused when both ends are present and the minimum exceeds the maximum; 120 with
    // no end passes. The first failing check gives the message, so the last row reports the
    // interest although its values 9 to 8 are wrong too.
    const QList<Linha> linhas{
        {"passes", [](PerfilInteresse &) {}, ""},
        {"interest of blanks", [](PerfilInteresse &p) { p.interessado = QString("   "); }, "Atenção: O valor do campo 'Interesse'"},
        {"built 120 to 80", [](PerfilInteresse &p) { p.areainicial = 120; p.areafinal = 80; }, "Atenção: A área mínima construída"},
        {"built 120 to no end", [](PerfilInteresse &p) { p.areainicial = 120; p.areafinal = std::nullopt; }, ""},
        {"land 500 to 300", [](PerfilInteresse &p) { p.areaterinicial = 500; p.areaterfinal = 300; }, "Atenção: A área mínima do terreno"},
        {"value 9 to 8", [](PerfilInteresse &p) { p.valorinicial = 9; p.valorfinal = 8; }, "Atenção: O valor mínimo do imóvel"},
        {"useful 90 to 50 not checked", [](PerfilInteresse &p) { p.areautilinicial = 90; p.areautilfinal = 50; }, ""},
        {"interest checked first", [](PerfilInteresse &p) { p.interessado = std::nullopt; p.valorinicial = 9; p.valorfinal = 8; },
         "Atenção: O valor do campo"},
    };
    for (const Linha &l : linhas) {
        // The base profile passes by itself, so a message can only come from the change that the
        // row makes to it.
        PerfilInteresse p = perfil("Comprar", "Casa", 100, 200);
        l.mudar(p);
        const QString msg = PreCadastroRegras::PerfilValidar(p);
        if (*l.inicio == 0)
            EXPECT_TRUE(msg.isEmpty()) << l.nome << ": " << msg.toStdString();
        else
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(l.inicio))) << l.nome << ": " << msg.toStdString();
    }

    // Starts from a profile with nothing set, unlike perfil(), to show which columns are filled
    // with zero. This has an effect on the search, where an empty land area would fail its
    // comparison and 0-0 matches.
    PerfilInteresse vazio;
    PreCadastroRegras::GravacaoPreparar(vazio);
    EXPECT_EQ(vazio.valorfinal, 0.0);
    EXPECT_EQ(vazio.areaterinicial, 0.0);
    EXPECT_EQ(vazio.vaga, 0);
    EXPECT_FALSE(vazio.suite) << "suites stay empty";
    EXPECT_FALSE(vazio.areautilfinal) << "the useful area stays empty";

    // The third argument is the lead's inactive flag. With "Sim" the answer depends on comparing
    // the two profiles; with "Não" it is true even for identical ones.
    const PerfilInteresse antes = perfil("Comprar", "Casa", 100, 200);
    PerfilInteresse depois = antes;
    EXPECT_FALSE(PreCadastroRegras::PerfilAlterado(depois, antes, "Sim"));
    EXPECT_TRUE(PreCadastroRegras::PerfilAlterado(depois, antes, "Não")) << "an active lead always asks";
    depois.suite = 3;
    EXPECT_FALSE(PreCadastroRegras::PerfilAlterado(depois, antes, "Sim")) << "suites are not among the compared columns";
    depois.tipoimovel = QString("Apartamento");
    EXPECT_TRUE(PreCadastroRegras::PerfilAlterado(depois, antes, "Sim"));
}

TEST(GerenciamentoFiltro, BrokerTableAndPeriods)
{
    using PreCadastroRegras::Usuario;
    const Usuario corretor{"Não", "Não", 3};
    const Usuario administrador{"Sim", "Não", 3};
    const Usuario semCorretor{"Não", "Não", QVariant()};
    // A plain broker is offered the own name and the leads without broker, and the names of the
    // others are left out. The administrator gets two fixed entries followed by the whole list.
    EXPECT_EQ(GerenciamentoFiltro::CorretorItens(corretor, "ANA", {"JOÃO", "PEDRO"}), (QStringList{"ANA", "(Sem corretor)"}));
    EXPECT_EQ(GerenciamentoFiltro::CorretorItens(administrador, "MARIA", {"JOÃO", "PEDRO"}),
              (QStringList{"(Todos)", "(Sem corretor)", "JOÃO", "PEDRO"}));

    struct Linha {
        const char *nome;
        Usuario usuario;
        int item;
        QString condicao; // empty: none
    };
    // The meaning of an item's position depends on the user. For the administrator two fixed
    // entries precede the brokers, so item 3 is index 1 of ArrayCorretor, which is 22. For a plain
    // broker item 0 is the own id, 3, and ArrayCorretor is not used.
    const QList<Linha> linhas{
        {"plain broker, own", corretor, 0, "(corretor_id = 3)"},
        {"plain broker, without broker", corretor, 1, "corretor_id IS NULL"},
        {"administrator, all", administrador, 0, ""},
        {"administrator, without broker", administrador, 1, "corretor_id IS NULL"},
        {"administrator, second broker", administrador, 3, "(corretor_id = 22)"},
        {"neither broker nor administrator, own name", semCorretor, 0, ""},
    };
    for (const Linha &l : linhas) {
        GerenciamentoFiltro f;
        f.CorretorItem = l.item;
        f.ArrayCorretor = {21, 22};
        QStringList esperado{"inativo = 'Não'"};
        if (!l.condicao.isEmpty())
            esperado << l.condicao;
        EXPECT_EQ(f.Condicoes(l.usuario, DatabaseKind::Firebird), esperado) << l.nome;
    }

    // Showing the inactive leads removes the condition on inativo, and item 0 adds none for the
    // administrator. What remains are the interest and the two periods, whose dates are named
    // parameters filled by Parametros().
    GerenciamentoFiltro f;
    f.ExibirInativos = true;
    f.Interesse = "Comprar";
    f.CorretorItem = 0;
    f.Cadastrados = "A 7 dias";
    f.SemRetorno = "Entre 15 e 60 dias";
    EXPECT_EQ(f.Condicoes(administrador, DatabaseKind::MySQL),
              (QStringList{"precadastro_perfils.interessado = 'Comprar' ",
                           "((precadastros.datagravacao) BETWEEN :datainicial AND :datafinal)",
                           "((precadastros.dataatualizacao) BETWEEN :dataatualizacaoinicial AND :dataatualizacaofinal)"}));
    // Counted back from 31 March 2016, a leap year: 60 days give 31 January and 15 days give 16
    // March. The larger number is therefore the start. The end runs to the last millisecond of its
    // day, because BETWEEN would otherwise stop at midnight and miss that day.
    const QVariantMap p = f.Parametros(QDate(2016, 3, 31));
    EXPECT_EQ(p.value("dataatualizacaoinicial").toDateTime(), QDateTime(QDate(2016, 1, 31), QTime(0, 0)));
    EXPECT_EQ(p.value("dataatualizacaofinal").toDateTime(), QDateTime(QDate(2016, 3, 16), QTime(23, 59, 59, 999)));
    EXPECT_EQ(p.value("datainicial").toDateTime(), QDateTime(QDate(2016, 3, 24), QTime(0, 0)));
    EXPECT_EQ(p.value("datafinal").toDateTime(), QDateTime(QDate(2016, 3, 31), QTime(23, 59, 59, 999)));
    // With a period of the user's own the two dates are taken as they are, and the day passed to
    // Parametros() no longer matters; the end is still stretched to the end of its day.
    f.SemRetorno = "Definir período";
    f.RetornoInicial = QDate(2015, 12, 30);
    f.RetornoFinal = QDate(2016, 1, 2);
    EXPECT_EQ(f.Parametros(QDate(2016, 3, 31)).value("dataatualizacaofinal").toDateTime(),
              QDateTime(QDate(2016, 1, 2), QTime(23, 59, 59, 999)));
}

TEST(AgendaPeriodos, BirthdayWindowsAndNoReturnPeriods)
{
    // Day and month limits are kept apart, since a birthday is compared without its year.
    struct Linha {
        const char *item;
        QDate hoje;
        int di, df, mi, mf;
    };
    // Months end on their real last day, 29 in February 2024 and 28 in 2026, and the month after
    // 31 January is February, not March. A week may cross a month or the year: 28 December plus 7
    // days is 4 January, so the first day and month can be greater than the last.
    const QList<Linha> linhas{
        {"(Todos)", QDate(2026, 6, 10), 1, 31, 1, 12},
        {"Do dia", QDate(2026, 6, 10), 10, 10, 6, 6},
        {"Do mês", QDate(2024, 2, 10), 1, 29, 2, 2},
        {"Do mês", QDate(2026, 2, 10), 1, 28, 2, 2},
        {"Do mês que vem", QDate(2026, 1, 31), 1, 28, 2, 2},
        {"Do mês que vem", QDate(2024, 1, 31), 1, 29, 2, 2},
        {"Do mês que vem", QDate(2026, 12, 15), 1, 31, 1, 1},
        {"Da semana (7 dias)", QDate(2026, 12, 28), 28, 4, 12, 1},
        {"Da semana (7 dias)", QDate(2026, 4, 27), 27, 4, 4, 5},
    };
    for (const Linha &l : linhas) {
        const QVariantMap p = AgendaPeriodos::Aniversariantes(l.item, l.hoje);
        EXPECT_EQ((QList<int>{p["diainicial"].toInt(), p["diafinal"].toInt(), p["mesinicial"].toInt(), p["mesfinal"].toInt()}),
                  (QList<int>{l.di, l.df, l.mi, l.mf}))
            << l.item << " " << l.hoje.toString(Qt::ISODate).toStdString();
    }

    const QVariantMap todos = AgendaPeriodos::SemRetorno("(Todos)", QDate(2026, 3, 31), 30);
    EXPECT_EQ(todos["DATAINICIAL"].toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(todos["DATAFINAL"].toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999)));
    const QVariantMap entre = AgendaPeriodos::SemRetorno("Entre 30 e 60 dias", QDate(2016, 3, 31), 30);
    EXPECT_EQ(entre["DATAINICIAL"].toDateTime(), QDateTime(QDate(2016, 1, 31), QTime(0, 0)));
    EXPECT_EQ(entre["DATAFINAL"].toDateTime(), QDateTime(QDate(2016, 3, 1), QTime(23, 59, 59, 999)));

    // Years count once the birthday has been reached. Someone born on 29 February is still 45 on
    // 28 February of a common year and turns 46 on 1 March; in the last line the birthday itself
    // already counts.
    EXPECT_EQ(AgendaPeriodos::AnosEntreDatas(QDate(1980, 2, 29), QDate(2026, 2, 28)), 45);
    EXPECT_EQ(AgendaPeriodos::AnosEntreDatas(QDate(1980, 2, 29), QDate(2026, 3, 1)), 46);
    EXPECT_EQ(AgendaPeriodos::AnosEntreDatas(QDate(1990, 6, 10), QDate(2026, 6, 10)), 36);
}

} // namespace
