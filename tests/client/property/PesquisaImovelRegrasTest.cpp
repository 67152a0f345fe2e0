// The property search's rules without widgets or server: the statements of the criteria in both
// dialects (golden texts), the range checks, the screen's rules, the totals, the calendar colours
// and the network popup's slots.
#include "client/network/PesquisaRedesTotais.h"
#include "client/property/ImovelCalendario.h"
#include "client/property/PesquisaImovelSql.h"
#include "client/property/PesquisaImovelTela.h"
#include "client/property/PesquisaImovelTotais.h"
#include "client/shell/Redes.h"
#include "common/RedeConsultas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

using namespace ProcurarPor;
using namespace OpcaoPesquisa;

// Options 0 and 5, as the screen starts; the group after a first condition, and as the first one.
const QString Opcoes05 = QStringLiteral(
    " AND (  (imovels.inativo = 'Não') AND ((imovels.status = 'Disponível') OR (imovels.status = 'Reservado') )  )");
// The same options group for a search that writes no condition of its own. The group then opens
// the clause with WHERE instead of continuing it with AND, as the availability search does because
// it ignores its text.
const QString Opcoes05Primeiro = QStringLiteral(
    "WHERE (  (imovels.inativo = 'Não') AND ((imovels.status = 'Disponível') OR (imovels.status = 'Reservado') )  )");

// Builds the smallest search the tests share. The mode picks the match: 0 compares with =, 1 puts
// a wildcard after the text ('Flores%') and 2 puts one on both sides ('%AN%'). Options 0 and 5 are
// checked here, which is why the expected texts of the first test all end in the options group.
PesquisaImovelCriterios criterios(int item, const QString &texto = {}, int modo = 1)
{
    PesquisaImovelCriterios c;
    c.procurarPor = item;
    c.texto = texto;
    c.modo = modo;
    c.opcoes[Disponivel] = c.opcoes[Reservado] = true;
    return c;
}

// Returns only the WHERE line of the statement, so the golden texts stay independent of columns,
// joins and ordering. The default user is nobody special, and no address hiding comes into play.
QString onde(const PesquisaImovelCriterios &c, bool mysql, PesquisaImovelUsuario usuario = {})
{
    PesquisaImovelSql sql;
    return sql.Montar(c, usuario, mysql).linhaWhere;
}

TEST(PesquisaImovelSql, EachItemAndMatchModeGivesItsConditionInBothDialects)
{
    // The street number is a second condition that follows the match mode of the street: with mode
    // 1, "10" becomes LIKE '10%' and so also finds 100 or 105.
    auto endereco = criterios(Endereco, QStringLiteral("Flores"));
    endereco.numero = QStringLiteral("10");
    auto periodo = criterios(DataCaptacao);
    // Two plain dates must cover both end days in full. The expected text therefore runs from
    // 00:00:00 on the first to 23:59:59 on the last, and a property listed on 31 March in the
    // afternoon is still found.
    periodo.periodoDe = QDate(2024, 3, 1);
    periodo.periodoAte = QDate(2024, 3, 31);
    // The texts are compared character by character, spaces included. Most criteria end in a space
    // and the options group begins with one, so two spaces before AND are expected; the criteria
    // that end without a space show just one. A harmless-looking change of spacing in the builder
    // fails here.
    const struct {
        const char *nome;
        // Lister, referrer and sign placer search the same broker name column, so only the added
        // colaboradortipo condition tells them apart. Without it the three searches would return
        // the same properties.
        PesquisaImovelCriterios c;
        // Firebird expects dates as dd.mm.yyyy and the end of a day as a CAST of joined text to
        // TIMESTAMP: the typed 05/01/2020 becomes '05.01.2020' with 23:59:59 after it. Here the
        // criterion's column is usually in capitals, while the options group stays in lower case
        // in both dialects.
        QString firebird;
        // MySQL takes the same day as '2020-01-05 23:59:59', with year and day swapped round. The
        // doubled backslash matters in this dialect: in \'' MySQL would read an escaped quote and
        // then the closing one, so the literal would end early and the rest of the typed text
        // would become SQL.
        QString mysql;
    } casos[] = {
        {"code, exact", criterios(Codigo, "12", 0), "WHERE UPPER(imovels.CODIGO) = UPPER('12') " + Opcoes05,
         "WHERE UPPER(imovels.codigo) = UPPER('12') " + Opcoes05},
        {"ad code, anywhere, only with an ad code", criterios(CodigoAnuncio, "AN", 2),
         "WHERE UPPER(imovels.CODIGOANUNCIO) LIKE UPPER('%AN%')  AND (imovels.codigoanuncio <> '')" + Opcoes05,
         "WHERE UPPER(imovels.codigoanuncio) LIKE UPPER('%AN%')  AND (imovels.codigoanuncio <> '')" + Opcoes05},
        {"street and number, starting", endereco,
         "WHERE UPPER(imovels.ENDERECO) LIKE UPPER('Flores%')  AND UPPER(imovels.numero) LIKE UPPER('10%') " + Opcoes05,
         "WHERE UPPER(imovels.endereco) LIKE UPPER('Flores%')  AND UPPER(imovels.numero) LIKE UPPER('10%') " + Opcoes05},
        {"an empty text matches every value", criterios(Cidade, ""), "WHERE UPPER(imovels.CIDADE) LIKE UPPER('%') " + Opcoes05,
         "WHERE UPPER(imovels.cidade) LIKE UPPER('%') " + Opcoes05},
        {"one neighbourhood", criterios(Bairro, "Centro", 0), "WHERE UPPER(imovels.BAIRRO) = UPPER('Centro') " + Opcoes05,
         "WHERE UPPER(imovels.bairro) = UPPER('Centro') " + Opcoes05},
        {"neighbourhoods joined by ;", criterios(Bairro, "Centro;Batel"),
         "WHERE (UPPER(imovels.BAIRRO) = UPPER('Centro') OR (UPPER(imovels.BAIRRO) = UPPER('Batel')) )" + Opcoes05,
         "WHERE (UPPER(imovels.bairro) = UPPER('Centro') OR (UPPER(imovels.bairro) = UPPER('Batel')) )" + Opcoes05},
        {"development, exact", criterios(Empreendimento, "Solar", 0), "WHERE UPPER(empreendimentos.NOME) = UPPER('Solar') " + Opcoes05,
         "WHERE UPPER(empreendimentos.nome) = UPPER('Solar') " + Opcoes05},
        {"state", criterios(Estado, "PR"), "WHERE UPPER(imovels.UF) LIKE UPPER('PR%') " + Opcoes05,
         "WHERE UPPER(imovels.uf) LIKE UPPER('PR%') " + Opcoes05},
        {"every property abroad", criterios(Pais, PesquisaImovelSql::Exterior), "WHERE (imovels.PAIS) <> 'Brasil'" + Opcoes05,
         "WHERE (imovels.pais) <> 'Brasil'" + Opcoes05},
        {"a country, no wildcard", criterios(Pais, "Portugal"), "WHERE UPPER(imovels.PAIS) LIKE UPPER('Portugal') " + Opcoes05,
         "WHERE UPPER(imovels.pais) LIKE UPPER('Portugal') " + Opcoes05},
        {"postal code", criterios(Cep, "80000"), "WHERE UPPER(imovels.CEP) LIKE UPPER('80000%') " + Opcoes05,
         "WHERE UPPER(imovels.cep) LIKE UPPER('80000%') " + Opcoes05},
        {"description", criterios(Descricao, "vista", 2), "WHERE UPPER(imovels.DESCRICAO) LIKE UPPER('%vista%') " + Opcoes05,
         "WHERE UPPER(imovels.descricao) LIKE UPPER('%vista%') " + Opcoes05},
        {"lister", criterios(Captador, "Ana"),
         "WHERE UPPER(CORRETORS.NOMERAZAO) LIKE UPPER('Ana%')  AND (imovel_comissaos.colaboradortipo = 'Captador')" + Opcoes05,
         "WHERE UPPER(corretors.nomerazao) LIKE UPPER('Ana%')  AND (imovel_comissaos.colaboradortipo = 'Captador')" + Opcoes05},
        {"referrer", criterios(Indicador, "Ana"),
         "WHERE UPPER(CORRETORS.NOMERAZAO) LIKE UPPER('Ana%')  AND (imovel_comissaos.colaboradortipo = 'Indicador')" + Opcoes05,
         "WHERE UPPER(corretors.nomerazao) LIKE UPPER('Ana%')  AND (imovel_comissaos.colaboradortipo = 'Indicador')" + Opcoes05},
        {"sign placer", criterios(ColocadorPlaca, "Ana"),
         "WHERE UPPER(CORRETORS.NOMERAZAO) LIKE UPPER('Ana%')  AND (imovel_comissaos.colaboradortipo = 'Colocador de Placa')" + Opcoes05,
         "WHERE UPPER(corretors.nomerazao) LIKE UPPER('Ana%')  AND (imovel_comissaos.colaboradortipo = 'Colocador de Placa')" + Opcoes05},
        {"exclusive", criterios(Exclusividade, "Sim"), "WHERE UPPER(imovels.EXCLUSIVIDADE) LIKE UPPER('Sim%') " + Opcoes05,
         "WHERE UPPER(imovels.exclusividade) LIKE UPPER('Sim%') " + Opcoes05},
        {"end of the listing contract", criterios(TerminoContrato, "31/12/2016"),
         "WHERE (imovels.DATAFINALCONTRATO) = '31.12.2016'" + Opcoes05, "WHERE (imovels.datafinalcontrato) = '2016-12-31'" + Opcoes05},
        {"unchanged since", criterios(UltimaAlteracao, "05/01/2020"),
         "WHERE (imovels.DATAGRAVACAO) <= CAST('05.01.2020'||' '||'23:59:59' AS TIMESTAMP) " + Opcoes05,
         "WHERE (imovels.datagravacao) <= ('2020-01-05 23:59:59')" + Opcoes05},
        {"listed in the period", periodo,
         "WHERE (imovels.DATACAPTACAO BETWEEN CAST('01.03.2024'||' '||'00:00:00' AS TIMESTAMP) AND "
         "CAST('31.03.2024'||' '||'23:59:59' AS TIMESTAMP)) " + Opcoes05,
         "WHERE (imovels.datacaptacao BETWEEN '2024-03-01 00:00:00' AND '2024-03-31 23:59:59')" + Opcoes05},
        {"availability has no text criterion", criterios(Disponibilidade, "ignored"), Opcoes05Primeiro, Opcoes05Primeiro},
        {"media channel", criterios(VeiculoComunicacao, "Jornal", 2),
         "WHERE UPPER(veiculocomunicacaos.nome) LIKE UPPER('%Jornal%') " + Opcoes05,
         "WHERE UPPER(veiculocomunicacaos.nome) LIKE UPPER('%Jornal%') " + Opcoes05},
        // A quote is doubled in both; a backslash doubled where MySQL reads it as an escape.
        {"a quote and a backslash stay text", criterios(Endereco, "D'Ávila\\' OR 1=1 --"),
         "WHERE UPPER(imovels.ENDERECO) LIKE UPPER('D''Ávila\\'' OR 1=1 --%') " + Opcoes05,
         "WHERE UPPER(imovels.endereco) LIKE UPPER('D''Ávila\\\\'' OR 1=1 --%') " + Opcoes05},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // One set of criteria feeds both dialects, so a row also proves that the dialect is chosen
        // by the flag alone and not by anything stored in the criteria.
        EXPECT_EQ(onde(caso.c, false), caso.firebird);
        EXPECT_EQ(onde(caso.c, true), caso.mysql);
    }
}

TEST(PesquisaImovelSql, OptionsTypesAndRangesWriteTheirGroups)
{
    // Makes a search with exactly the listed options. The availability item is used because it
    // writes no condition, which leaves the options group at the very start of the clause.
    const auto opcoes = [](std::initializer_list<int> marcadas, bool pendente = false) {
        PesquisaImovelCriterios c = criterios(Disponibilidade);
        // Clears options 0 and 5, which the shared helper checks. Left in place, they would add
        // the status condition to every case below.
        c.opcoes.fill(false);
        for (int o : marcadas)
            c.opcoes[o] = true;
        // Option 15 counts only where the screen's list offers it. With this flag off, a checked
        // 15 must leave no trace in the statement, as the last two option cases show.
        c.temPendente = pendente;
        return c;
    };
    // The first type is written as = ('Casa') and the next one as OR (imovels.tipo = 'Flat'). One
    // pair of parentheses holds them all; without it the OR would break out of the AND chain and
    // let through properties that fail the other conditions.
    auto tipos = criterios(Disponibilidade);
    tipos.tipos = {QStringLiteral("Casa"), QStringLiteral("Flat")};
    tipos.subtipoId = 7;
    auto valores = criterios(Disponibilidade);
    valores.vendaMin = Currency::fromUnits(100000);
    valores.vendaMax = Currency::fromUnits(500000);
    // Only the maximum is given, so the range must start at zero: 250050 cents gives BETWEEN 0.00
    // AND 2500.50. Amounts are written with a point and two decimals, unlike the comma used for
    // display.
    valores.locacaoMax = Currency::fromCents(250050);
    // The meaning of the bedroom count depends on the rest of the search. Together with a value
    // range, 3 means three or more (>= 3); alone, as in the later case, it means exactly three (=
    // 3).
    valores.dormitorios = 3;
    // Bathrooms and suites are compared for equality, parking spaces as a minimum. Suites and
    // spaces are also written as quoted text, bathrooms and bedrooms as bare numbers, and the
    // expected text pins those differences.
    valores.banheiros = 2;
    valores.suites = 1;
    valores.vagas = 2;
    valores.construidaMin = 50;
    valores.construidaMax = 200;
    valores.totalMax = 1000;
    auto quartos = criterios(Disponibilidade);
    quartos.dormitorios = 3;
    const QString grupo = QStringLiteral("WHERE (  ");
    // Some options change each other instead of simply adding up. Reserved only widens the
    // available condition, so alone it writes nothing. Option 6 wins over 8 and admits both values
    // of inativo, while neither of them leaves active ones only. Options 3 and 4 each exclude the
    // other kind, so joined by AND they would match nothing; checked together they turn into sale
    // OR rent.
    const struct {
        const char *nome;
        PesquisaImovelCriterios c;
        QString where;
    } casos[] = {
        {"0 and 5: the reserved status widens the available one only", opcoes({Disponivel, Reservado}), Opcoes05Primeiro},
        {"5 alone adds nothing", opcoes({Reservado}), grupo + "(imovels.inativo = 'Não')  )"},
        {"6 shows inactive ones too", opcoes({Inativo, SomenteInativos, Disponivel}),
         grupo + "(imovels.inativo = 'Não' OR imovels.inativo = 'Sim') AND (imovels.status = 'Disponível')   )"},
        {"8 alone", opcoes({SomenteInativos}), grupo + "(imovels.inativo = 'Sim')  )"},
        {"sale and rent flags", opcoes({Venda, Locacao}),
         grupo + "(imovels.inativo = 'Não') AND (imovels.venda = 'Sim')  AND (imovels.locacao = 'Sim')   )"},
        {"3 alone", opcoes({SomenteVenda}),
         grupo + "(imovels.inativo = 'Não') AND ((imovels.venda = 'Sim') AND (imovels.locacao = 'Não'))   )"},
        {"4 alone", opcoes({SomenteLocacao}),
         grupo + "(imovels.inativo = 'Não') AND ((imovels.venda = 'Não') AND (imovels.locacao = 'Sim'))   )"},
        {"3 and 4", opcoes({SomenteVenda, SomenteLocacao}),
         grupo + "(imovels.inativo = 'Não') AND ((imovels.venda = 'Sim') OR (imovels.locacao = 'Sim'))   )"},
        {"the flags 9 to 14", opcoes({Placa, Lancamentos, Temporada, AltoPadrao, Publicados, ComFoto}),
         grupo + "(imovels.inativo = 'Não') AND (imovels.placa = 'Sim')  AND (imovels.lancamento = 'Sim')  AND "
                 "(imovels.temporada = 'Sim')  AND (imovels.altopadrao = 'Sim')  AND (imovels.sitedivulgar = 'Sim')  AND "
                 "((SELECT COUNT(id) FROM imovel_multimidias WHERE imovel_id = imovels.id) > 0)  )"},
        {"15 where the list has it", opcoes({PendenteAprovacao}, true),
         grupo + "(imovels.inativo = 'Não') AND (imovels.status = 'Pendente')   )"},
        {"15 where it does not", opcoes({PendenteAprovacao}, false), grupo + "(imovels.inativo = 'Não')  )"},
        {"types and subtype", tipos,
         Opcoes05Primeiro + " AND (  imovels.tipo = ('Casa') OR (imovels.tipo = 'Flat') ) AND (imovels.imovel_subtipo_id = 7) "},
        {"ranges, rooms with a value range", valores,
         Opcoes05Primeiro + " AND (imovels.valorvenda BETWEEN 100000.00 AND 500000.00)  AND (imovels.valorlocacao BETWEEN 0.00 AND "
                            "2500.50)   AND (imovels.dormitorio >= 3)  AND (imovels.banheiro = 2)  AND (imovels.suite = '1')  AND "
                            "(imovels.vaga >= '2')  AND (imovels.construida BETWEEN 50 AND 200)  AND "
                            "(imovels.terrenototalm2 BETWEEN 0 AND 1000) "},
        {"bedrooms without a value range", quartos, Opcoes05Primeiro + " AND (imovels.dormitorio = 3) "},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A single expected text serves both dialects: these groups write lower-case columns and
        // no dates, so nothing in them may vary with the database.
        EXPECT_EQ(onde(caso.c, false), caso.where);
        EXPECT_EQ(onde(caso.c, true), caso.where);
    }
}

TEST(PesquisaImovelSql, TheQueriesTheirOrderAndTheWrappers)
{
    // One builder serves all calls below, across different users, dialects and items, so nothing
    // from one statement may linger into the next.
    PesquisaImovelSql sql;
    const PesquisaImovelInstrucao geral = sql.Montar(criterios(Endereco, "Flores"), {}, true);
    // The number tells which base query was taken: 1 is the general one, 0 the one joined to the
    // brokers and 2 the availability query.
    EXPECT_EQ(geral.consulta, 1);
    EXPECT_TRUE(geral.sql.startsWith(RedeConsultas::PesquisaImovelColunas().join("\r\n") + "\r\n FROM imovels LEFT JOIN empreendimentos\r\n"));
    // Results are ordered by sale value unless the search is for rentals. Only the last 120
    // characters are printed on failure, since the whole statement is long.
    EXPECT_TRUE(geral.sql.endsWith(Opcoes05 + " ORDER BY imovels.valorvenda\r\n")) << geral.sql.right(120).toStdString();

    auto locacao = criterios(Endereco, "Flores");
    // Checking the rent-only option on top of 0 and 5 is enough to switch the ordering from the
    // sale value to the rent value.
    locacao.opcoes[SomenteLocacao] = true;
    EXPECT_TRUE(sql.Montar(locacao, {}, false).sql.endsWith(" ORDER BY imovels.valorlocacao\r\n"));

    const PesquisaImovelInstrucao corretores = sql.Montar(criterios(Captador, "Ana"), {}, false);
    EXPECT_EQ(corretores.consulta, 0);
    // A search by person needs the commission and broker tables, so two more columns follow the
    // usual ones and the joins open with a parenthesis in Firebird.
    EXPECT_TRUE(corretores.sql.contains(", imovel_comissaos.corretor_id\r\n, corretors.nomerazao\r\n FROM (imovels LEFT JOIN empreendimentos\r\n"));

    // The availability query: the inner ORDER BY, then the end of the derived table and its filter.
    for (const bool mysql : {false, true}) {
        const PesquisaImovelInstrucao disponibilidade = sql.Montar(criterios(Disponibilidade), {}, mysql);
        EXPECT_EQ(disponibilidade.consulta, 2);
        EXPECT_TRUE(disponibilidade.sql.startsWith(mysql ? "SELECT * FROM (\r\nSELECT DISTINCT(imovels.id) AS imovel_id\r\n"
                                                          : "SELECT * FROM (\r\nselect distinct(imovels.ID) as IMOVEL_ID\r\n"));
        // The three conditions test columns of the derived table, and those can be filtered only
        // from outside it. A property is kept when all three are null.
        EXPECT_TRUE(disponibilidade.sql.endsWith(" ORDER BY imovels.valorvenda\r\n) AS tavrelpesquisaimovel WHERE locacaoativa IS NULL "
                                                 "AND indisponibilidadeativa IS NULL AND reservaativa IS NULL"));
        // The start of the period stays in the text as a named parameter at three places. The
        // statement cannot run until a value is bound to it.
        EXPECT_EQ(disponibilidade.sql.count(":datainicio"), 3);
    }

    // A freelance broker: the four address lines of MySQL, and the wrapper when he searches by
    // address or development, or for a lead's profile.
    const PesquisaImovelUsuario livre{true, true, 7};
    // The broker number 7 goes into the column itself. The address shows if broker 7 has a
    // commission row for the property, or if the property has no commission rows at all. A
    // property whose only row belongs to broker 3 gives counts of 0 and 1, so its address reads
    // 'Não informado'.
    const QString oculto = sql.Montar(criterios(Cidade, "Curitiba"), livre, true).sql;
    // The checks below pick lines by position, so each select item must stay on its own line and
    // in its place. A column inserted near the top shifts them.
    const QStringList linhas = oculto.split("\r\n");
    EXPECT_EQ(linhas[2], ", (IF((SELECT COUNT(id) FROM imovel_comissaos WHERE imovel_id = imovels.id AND corretor_id = 7) > 0, "
                         "CONCAT(imovels.tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, ''), ' ', "
                         "COALESCE(imovels.complemento, '')), IF((SELECT COUNT(id) FROM imovel_comissaos WHERE imovel_id = imovels.id) "
                         "= 0, CONCAT(imovels.tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, ''), ' ', "
                         "COALESCE(imovels.complemento, '')), 'Não informado'))) AS endereco");
    // The development name follows the same two counts as the address, but falls back to an empty
    // text instead of 'Não informado'.
    EXPECT_TRUE(linhas[5].endsWith(", empreendimentos.nome, IF((SELECT COUNT(id) FROM imovel_comissaos WHERE imovel_id = imovels.id) = 0, "
                                   "empreendimentos.nome, ''))) AS nome"));
    // A search by city keeps the properties with a hidden address in the result and only masks the
    // column.
    EXPECT_FALSE(oculto.startsWith("SELECT * FROM (SELECT"));
    EXPECT_FALSE(sql.Montar(criterios(Cidade, "Curitiba"), {true, false, 7}, true).sql.contains("Não informado"))
        << "not for a broker without the broker's owner access";
    EXPECT_FALSE(sql.Montar(criterios(Cidade, "Curitiba"), livre, false).sql.contains("Não informado")) << "Firebird";
    for (const bool mysql : {false, true}) {
        const QString porRua = sql.Montar(criterios(Endereco, "Flores"), livre, mysql).sql;
        // A search by street would give away the street of each row it found, even with the column
        // masked. The wrapper therefore drops the rows whose address came out as 'Não informado'.
        // The alias of the derived table differs between the dialects.
        EXPECT_TRUE(porRua.startsWith("SELECT * FROM (SELECT "));
        EXPECT_TRUE(porRua.endsWith(mysql ? ") AS corretorfreelancerpesquisaimovel WHERE endereco <> 'Não informado' "
                                          : ") AS freelancerpesquisaimovel WHERE endereco <> 'Não informado' "));
        // With an empty text the street condition matches every value and reveals nothing, so the
        // masked rows may stay.
        EXPECT_FALSE(sql.Montar(criterios(Endereco, ""), livre, mysql).sql.startsWith("SELECT * FROM (SELECT "));
        auto perfil = criterios(Bairro, "");
        // The origin alone asks for the wrapper: the neighbourhood item with an empty text would
        // not get it otherwise.
        perfil.origem = QStringLiteral("Pre-Cadastro");
        EXPECT_TRUE(sql.Montar(perfil, livre, mysql).sql.startsWith("SELECT * FROM (SELECT "));
    }
}

TEST(PesquisaImovelSql, NetworkTextsAreTheKnownStatementsWithTheCriteria)
{
    PesquisaImovelSql sql;
    auto c = criterios(Bairro, "Centro");
    c.tipos = {QStringLiteral("Casa")};
    const QString rede = RedeConsultas::Normalizar(sql.RedeSql(c));
    // Both sides go through the same normalisation before they are compared. The known statement
    // must be an unbroken prefix, with the criteria directly after it; an extra column or join in
    // between fails the test.
    EXPECT_TRUE(rede.startsWith(RedeConsultas::Normalizar(RedeConsultas::PesquisaImovel()) + " WHERE UPPER(imovels.bairro)"));
    EXPECT_FALSE(rede.contains("ORDER BY"));
    const QString contagem = RedeConsultas::Normalizar(sql.ContagemSql(c));
    EXPECT_TRUE(contagem.startsWith(RedeConsultas::Normalizar(RedeConsultas::PesquisaImovelContagem()) + " WHERE UPPER(imovels.bairro)"));
    EXPECT_FALSE(sql.RedeSql(c).contains("Não informado")) << "no hiding lines";
    // These items cannot be expressed on the network statement. The lister search and the
    // availability search, for example, take base queries 0 and 2 above, not the general one.
    for (const int item : {Captador, Indicador, ColocadorPlaca, Disponibilidade}) {
        try {
            sql.RedeSql(criterios(item, "x"));
            // Reached only if the call returns normally, so a missing refusal counts as a failure
            // and names the item.
            ADD_FAILURE() << item;
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), "Este tipo de pesquisa não está habilitado para as Redes de Imobiliária.");
        }
    }
}

TEST(PesquisaImovelSql, RangesAreCheckedInTheirOrderAndDatesMustBeDates)
{
    // Starts from empty criteria, lets the case set its fields and turns the optional answer into
    // text. An accepted range becomes "(aceita)", so acceptance and refusal are compared in the
    // same way.
    const auto faixa = [](auto ajustar) {
        PesquisaImovelCriterios c;
        ajustar(c);
        return PesquisaImovelSql::FaixaRecusa(c).value_or(QStringLiteral("(aceita)"));
    };
    // An unset maximum counts as zero in this check, so a minimum by itself is already refused.
    // The built area is out of range too, but the sale is checked first and its message is the one
    // returned.
    EXPECT_EQ(faixa([](auto &c) {
                  c.vendaMin = Currency::fromUnits(100000);
                  c.construidaMin = 10;
              }),
              "O valor mínimo de Venda é maior que o valor máximo")
        << "a sale minimum of 100000 with no maximum stops at the sale";
    // Both value ranges are out of order and the rent is reported, which places the rent check
    // before the sale check.
    EXPECT_EQ(faixa([](auto &c) {
                  c.locacaoMin = Currency::fromUnits(10);
                  c.vendaMin = Currency::fromUnits(100000);
              }),
              "O valor mínimo de Locação é maior que o valor máximo");
    EXPECT_EQ(faixa([](auto &c) { c.construidaMin = 10; }), "A Área mínima Construída é maior que a Área Máxima");
    EXPECT_EQ(faixa([](auto &c) { c.totalMin = 10; }), "O Total de M² mínimo é maior que o Total de M² Máximo");
    // The usable area has no message of its own and answers with that of the total area.
    EXPECT_EQ(faixa([](auto &c) { c.utilMin = 10; }), "O Total de M² mínimo é maior que o Total de M² Máximo");
    // Equal limits pass: only a minimum strictly above the maximum is refused, so 10 to 10 is a
    // valid search for one value.
    EXPECT_EQ(faixa([](auto &c) {
                  c.vendaMin = Currency::fromUnits(10);
                  c.vendaMax = Currency::fromUnits(10);
              }),
              "(aceita)");

    PesquisaImovelSql sql;
    // A day that does not exist, a date without its year, a word and an empty text are all
    // refused. The empty one is worth noting, because for text items such as the city an empty
    // text matches everything.
    for (const char *texto : {"31/02/2016", "31/12", "hoje", ""}) {
        try {
            sql.Montar(criterios(TerminoContrato, texto), {}, true);
            ADD_FAILURE() << texto;
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), "Data inválida.") << texto;
        }
    }
}

TEST(PesquisaImovelTela, ItemsShowTheirControlsAndLists)
{
    using L = PesquisaImovelTela::ItemLayout::Lista;
    const auto endereco = PesquisaImovelTela::Layout(Endereco, true);
    EXPECT_TRUE(endereco.numero);
    EXPECT_EQ(endereco.aviso, "Digite o nome do logradouro, sem o prefixo (rua, av...)");
    // The address keeps a list of values that is loaded only while it is empty, whereas the
    // availability item below clears the list.
    EXPECT_EQ(endereco.lista, L::CarregarSeVazia);
    EXPECT_EQ(endereco.listaCampo, "imovels.endereco");
    const auto disponibilidade = PesquisaImovelTela::Layout(Disponibilidade, false);
    // Availability starts with the current month as its period and also offers the season choice.
    // The listing date uses the same period fields without the season.
    EXPECT_TRUE(disponibilidade.periodo && disponibilidade.temporada && disponibilidade.periodoMesAtual);
    EXPECT_EQ(disponibilidade.aviso, "Pesquisar no período de: ");
    EXPECT_EQ(disponibilidade.lista, L::Limpar);
    const auto captacao = PesquisaImovelTela::Layout(DataCaptacao, false);
    EXPECT_TRUE(captacao.periodo && !captacao.temporada);
    EXPECT_EQ(PesquisaImovelTela::Layout(UltimaAlteracao, false).aviso, "Imóveis sem alteração até (dd/mm/aaaa):");
    EXPECT_EQ(PesquisaImovelTela::Layout(Cidade, false).aviso, "Digite o texto ou  palavra que deseja procurar:");
    EXPECT_EQ(PesquisaImovelTela::Layout(Codigo, false).modo, 0);
    EXPECT_EQ(PesquisaImovelTela::Layout(Empreendimento, false).modo, 0);
    EXPECT_EQ(PesquisaImovelTela::Layout(Empreendimento, false).listaTabela, "empreendimentos");
    // No value at all is different from 0: code and development ask for the exact match, while
    // this item states no match mode.
    EXPECT_FALSE(PesquisaImovelTela::Layout(VeiculoComunicacao, false).modo.has_value());
    EXPECT_EQ(PesquisaImovelTela::Layout(Indicador, false).listaTabela, "corretors");
    EXPECT_EQ(PesquisaImovelTela::Layout(Exclusividade, false).texto, "Sim");
    EXPECT_TRUE(PesquisaImovelTela::Layout(Bairro, false).bairros);
    // The values arrive as one text with a line break after each, and the last break must not
    // produce an empty entry. Only the country list gets the extra entry at its head, the one that
    // the SQL builder turns into <> 'Brasil'.
    EXPECT_EQ(PesquisaImovelTela::ListaValores("imovels.PAIS", "Argentina\r\nPortugal\r\n"),
              (QStringList{PesquisaImovelSql::Exterior, "Argentina", "Portugal"}));
    EXPECT_EQ(PesquisaImovelTela::ListaValores("imovels.cidade", "Curitiba\r\n"), QStringList{"Curitiba"});
}

TEST(PesquisaImovelTela, DatesAreTypedWithTheirSlashes)
{
    QString texto;
    // Feeds the keys one by one, as typing would. The text changes only on Substituir, which
    // carries the whole new text with any slash already in it, so a digit answered with Normal
    // would be missing from the result.
    for (const QChar tecla : QStringLiteral("311220169")) {
        const auto d = PesquisaImovelTela::DataDigitar(texto, tecla, false);
        if (d.acao == PesquisaImovelTela::Digitacao::Substituir)
            texto = d.texto;
    }
    EXPECT_EQ(texto, "31/12/2016") << "the ninth digit is dropped";
    EXPECT_EQ(PesquisaImovelTela::DataDigitar("3", QLatin1Char('a'), false).acao, PesquisaImovelTela::Digitacao::Descartar);
    // The slashes are supplied while the digits are typed, so one typed by hand is dropped;
    // otherwise it would appear twice.
    EXPECT_EQ(PesquisaImovelTela::DataDigitar("31/", QLatin1Char('/'), false).acao, PesquisaImovelTela::Digitacao::Descartar);
    // Character 8 is the backspace. It is left to the edit control's own handling.
    EXPECT_EQ(PesquisaImovelTela::DataDigitar("31/1", QChar(8), true).acao, PesquisaImovelTela::Digitacao::Normal);
}

TEST(PesquisaImovelTela, OptionRulesAndTheirMessages)
{
    // Gives a full list of option states with only the listed ones checked, so that whole lists
    // can be compared and an unwanted change to any other option shows up.
    const auto com = [](std::initializer_list<int> marcadas) {
        QList<bool> o(Quantidade, false);
        for (int i : marcadas)
            o[i] = true;
        return o;
    };
    const QString fixar = QStringLiteral("Não é possível desmarcar a opção de 'Fixar resultado'.\rA opção 'Alta performance' no "
                                         "'Cadastro de Imóvel', está selecionada no 'Administrador'.");
    const QString venda = QStringLiteral("Não é possível alterar esta opção, pois você somente possui acesso a imóveis de Venda.");
    const QString locacao = QStringLiteral("Não é possível alterar esta opção, pois você somente possui acesso a imóveis de Locação.");
    const QString disponiveis = QStringLiteral("Não é possível alterar esta opção, pois você somente possui acesso a imóveis disponíveis.");
    // The rules work on the states after the click and may put some back. Where 15 meets 0 or 5,
    // the clicked option wins: 0 and 15 with a click on 0 leaves 0, while 0, 5 and 15 with a click
    // on 15 leaves 15. Access rules go further and check what the user is bound to, so rent access
    // turns a click on 3 into 4 and 0.
    const struct {
        const char *nome;
        QList<bool> depois; // the states after the click
        int clicada;
        bool performance;
        const char *acesso;
        QList<bool> esperado;
        // Filled only when the click itself touched a protected option. If the rule merely
        // restores an option after a click elsewhere, it stays silent, as when sale access adds
        // option 3 after a click on 9.
        QString mensagem;
    } casos[] = {
        {"fixed result stays checked", com({}), FixarResultado, true, "", com({FixarResultado}), fixar},
        {"another click keeps it checked silently", com({Venda}), Venda, true, "", com({Venda, FixarResultado}), {}},
        {"without the setting it unchecks", com({}), FixarResultado, false, "", com({}), {}},
        {"0 checked unchecks 15", com({Disponivel, PendenteAprovacao}), Disponivel, false, "", com({Disponivel}), {}},
        {"15 checked unchecks 0 and 5", com({Disponivel, Reservado, PendenteAprovacao}), PendenteAprovacao, false, "",
         com({PendenteAprovacao}), {}},
        {"sale access: 3 cannot be unchecked", com({}), SomenteVenda, false, "Vendas", com({SomenteVenda}), venda},
        {"sale access: 4 cannot be checked", com({SomenteVenda, SomenteLocacao}), SomenteLocacao, false, "Vendas",
         com({SomenteVenda}), venda},
        {"rent access", com({SomenteVenda}), SomenteVenda, false, "Somente disponíveis (Locação)",
         com({SomenteLocacao, Disponivel}), locacao},
        {"available only: 0 cannot be unchecked", com({}), Disponivel, false, "Somente disponíveis (Vendas e Locação)",
         com({Disponivel}), disponiveis},
        {"another option under an access rule", com({Placa}), Placa, false, "Vendas", com({Placa, SomenteVenda}), {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const PesquisaImovelTela::OpcoesRegra r =
            PesquisaImovelTela::OpcoesAplicar(caso.depois, caso.clicada, caso.performance, true, QString::fromUtf8(caso.acesso));
        EXPECT_EQ(r.opcoes, caso.esperado);
        EXPECT_EQ(r.mensagem, caso.mensagem);
    }
}

TEST(PesquisaImovelTela, GridColoursAndCalendarsBesideTheGrid)
{
    EXPECT_EQ(PesquisaImovelTela::CorVenda("Impedido"), QColor("#FF0000"));
    EXPECT_EQ(PesquisaImovelTela::CorVenda("Com Restrição"), QColor("#939300"));
    EXPECT_EQ(PesquisaImovelTela::CorVenda("Liberado"), QColor("#008000"));
    // An invalid colour stands for "no colour of its own", so a caller has to test isValid before
    // painting with it.
    EXPECT_FALSE(PesquisaImovelTela::CorVenda("").isValid());
    EXPECT_FALSE(PesquisaImovelTela::CorLocacao("Não", "Não", "Não").isValid());
    EXPECT_EQ(PesquisaImovelTela::CorLocacao("Não", "Sim", "Não"), QColor("#FF0000"));
    EXPECT_EQ(PesquisaImovelTela::CorLocacao("Sim", "Não", "Sim"), QColor("#939300"));
    EXPECT_EQ(PesquisaImovelTela::CorLocacao("Sim", "Sim", "Sim"), QColor("#008000"));
    EXPECT_EQ(PesquisaImovelTela::CorFundo("Pendente"), QColor("#CCAABC"));
    EXPECT_FALSE(PesquisaImovelTela::CorFundo("Disponível").isValid());

    // Heights against a calendar height of 160. At 100 not even one fits, yet one is still shown;
    // 440 gives two because a third needs 480; 3000 would hold eighteen, but the answer stays at
    // 13.
    const struct {
        int grade;
        int esperado;
    } alturas[] = {{100, 1}, {227, 1}, {325, 2}, {440, 2}, {490, 3}, {3000, 13}};
    for (const auto &a : alturas)
        EXPECT_EQ(PesquisaImovelTela::CalendariosQuantidade(a.grade, 160), a.esperado) << a.grade;
}

// Defines the fields and then creates the empty table, in that order. It returns the caller's own
// data set, which must outlive the reference.
ClientDataSet &tabela(ClientDataSet &ds, const QList<ClientField> &campos)
{
    for (const ClientField &c : campos)
        ds.addField(c);
    ds.createDataSet();
    return ds;
}

TEST(PesquisaImovelTotais, AveragesCountOnlyRowsAboveZero)
{
    ClientDataSet ds;
    tabela(ds, {ClientField::data("VALORLOCACAOM2", FieldType::Currency), ClientField::data("VALORVENDAM2", FieldType::Currency)});
    // Without rows the average must come out as 0,00 and not as a division by zero.
    EXPECT_EQ(PesquisaImovelTotais::Calcular(ds).mediaVenda, "0,00");
    // Pairs of rent and sale values in cents. A zero means the property has no such value and must
    // not lower the average: the rents 1000 and 1001 give 2001 / 2 = 1000.5, rounded up to 10,01,
    // while dividing by all four rows would give 5,00. The last row counts only among the records.
    const std::pair<qint64, qint64> linhas[] = {{1000, 0}, {0, 350000}, {1001, 450001}, {0, 0}};
    for (const auto &[locacao, venda] : linhas) {
        ds.append();
        ds.setValue("VALORLOCACAOM2", QVariant::fromValue(Currency::fromCents(locacao)));
        ds.setValue("VALORVENDAM2", QVariant::fromValue(Currency::fromCents(venda)));
        ds.post();
    }
    const PesquisaImovelTotais t = PesquisaImovelTotais::Calcular(ds);
    EXPECT_EQ(t.registros, 4);
    EXPECT_EQ(t.locacaoQuantidade, 2);
    EXPECT_EQ(t.vendaQuantidade, 2);
    EXPECT_EQ(t.mediaLocacao, "10,01") << "20,01 / 2, rounded";
    EXPECT_EQ(t.mediaVenda, "4.000,01") << "8.000,01 / 2";
}

TEST(ImovelCalendario, DaysTakeTheColourOfTheLastRowThatHoldsThem)
{
    ClientDataSet ds;
    tabela(ds, {ClientField::data("DATAVIGORAR", FieldType::Date), ClientField::data("DATAFINAL", FieldType::Date),
                ClientField::data("PARCELAEMABERTO", FieldType::Integer), ClientField::data("TIPO", FieldType::String, 20)});
    const auto linha = [&](QDate de, QDate ate, int abertas, const char *tipo) {
        ds.append();
        ds.setValue("DATAVIGORAR", de);
        ds.setValue("DATAFINAL", ate);
        ds.setValue("PARCELAEMABERTO", abertas);
        ds.setValue("TIPO", QString::fromUtf8(tipo));
        ds.post();
    };
    // The order of these rows matters, because a later one paints over an earlier one. 18 to 20
    // May lie in both the rental and the reservation, and 5 and 6 July in both the overdue rental
    // and the unavailability.
    linha(QDate(2024, 5, 10), QDate(2024, 5, 20), 0, "Locação");
    // The type carries a trailing space, and the row must still be recognised as a reservation.
    linha(QDate(2024, 5, 18), QDate(2024, 5, 25), 0, "Reserva ");
    linha(QDate(2024, 6, 1), QDate(2024, 8, 31), 2, "Locação");
    linha(QDate(2024, 7, 5), QDate(2024, 7, 6), 0, "Indisponibilidade");
    const auto cor = [&](QDate dia) {
        // The result is empty for a day that no row holds. Both ends of a row's period are tested
        // from outside: 9 May, a day before the first rental, and 1 September, a day after the
        // last one, are free.
        const auto c = ImovelCalendario::CalendarioColorir(ds, dia);
        return c ? c->de.name() : QStringLiteral("livre");
    };
    EXPECT_EQ(cor(QDate(2024, 5, 9)), "livre");
    EXPECT_EQ(cor(QDate(2024, 5, 10)), "#01b206") << "a rental with nothing overdue: green";
    EXPECT_EQ(cor(QDate(2024, 5, 19)), "#dedb00") << "the reservation comes later: yellow";
    EXPECT_EQ(cor(QDate(2024, 6, 15)), "#e40000") << "overdue rents: red";
    EXPECT_EQ(cor(QDate(2024, 7, 5)), "#a6a6a6") << "unavailable: grey";
    EXPECT_EQ(cor(QDate(2024, 9, 1)), "livre");
}

TEST(PesquisaRedes, CountsFillTheSlotsOfTheOtherNetworks)
{
    const auto textos = [](const QList<TPesquisaRedeObjetos> &objetos) {
        QStringList t;
        for (const TPesquisaRedeObjetos &o : objetos)
            t << QString::number(o.Numero) + ":" + o.Texto();
        return t;
    };
    // The counts come as name:count pairs separated by semicolons. With no network selected the
    // user's own entry is left out and the others are numbered from 1. A network with a count of
    // zero still gets its slot.
    EXPECT_EQ(textos(RedesTotaisCarregar("minha:12;RedeSul:5;RedeNorte:0", {}, "minha")), (QStringList{"1:RedeSul (5)", "2:RedeNorte (0)"}));
    // With RedeSul selected, that network is the one left out. The own entry now takes the first
    // slot as the way back, with its count of 12.
    EXPECT_EQ(textos(RedesTotaisCarregar("minha:12;RedeSul:5;RedeNorte:0", "RedeSul", "minha")),
              (QStringList{"1:Ir para meus imóveis (12)", "2:RedeNorte (0)"}));
    // Eight pairs less the own one make seven, so the list is not cut to a fixed number of slots.
    EXPECT_EQ(textos(RedesTotaisCarregar("minha:1;A:1;B:2;C:3;D:4;E:5;F:6;G:7", {}, "minha")).size(), 7) << "more than six slots";
    EXPECT_TRUE(RedesTotaisCarregar({}, {}, "minha").isEmpty());
}

TEST(PesquisaRedes, TheNetworksOfTheAccount)
{
    TRedes redes;
    EXPECT_FALSE(redes.UsuarioParticipante());
    // The reference is used again after the second network is added, so the collection must keep
    // its elements in place as it grows.
    TRede &sul = redes.Add(1, "RedeSul", "contasul");
    redes.Add(2, "RedeNorte", "contanorte");
    TRedeParceiro &beta = sul.AddParceiro(11);
    beta.NomeRazao = "Beta Imóveis";
    EXPECT_EQ(redes.GetTodasRedes(), "RedeSul;RedeNorte");
    EXPECT_EQ(redes.GetRede("RedeSul").GetParceiro(11).NomeRazao, "Beta Imóveis");
    // Partner 0 was never added, yet it is answered with a neutral partner that may show
    // everything. Any other unknown number, such as 99 below, is an error.
    const TRedeParceiro neutro = sul.GetParceiro(0);
    EXPECT_EQ(neutro.NomeRazao, "Imóvel Neutro");
    EXPECT_TRUE(neutro.ImovelEnderecoExibir && neutro.PreCadastroDadosExibir && neutro.ProprietarioDadosExibir);
    // Returns the message of the refusal, or an empty text when nothing is thrown, so a call that
    // wrongly succeeds fails the comparison.
    const auto erro = [](auto chamada) {
        try {
            chamada();
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(erro([&] { redes.GetRede(""); }), "Nenhuma rede selecionada");
    EXPECT_EQ(erro([&] { redes.GetRede("RedeLeste"); }), "A rede \"RedeLeste\" não foi encontrada.");
    EXPECT_EQ(erro([&] { sul.GetParceiro(99); }), "O parceiro 99 não participa da rede \"RedeSul\".");
}

} // namespace
