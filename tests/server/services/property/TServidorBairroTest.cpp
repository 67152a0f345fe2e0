/*
 * Checks the neighbourhood service against a small set of cities and neighbourhoods that the
 * fixture inserts before each test. The read test compares whole columns in row order, so it pins
 * the sorting as well as the content. The rename test reads the tables directly, first after a
 * successful call and then after a provoked failure, to see that two tables change together or not
 * at all.
 */
#include "tests/server/services/ServicoTeste.h"

namespace {

class TServidorBairroTest : public ServicoTeste {
protected:
    void SetUp() override
    {
        ServicoTeste::SetUp();
        // A skip raised in the base SetUp returns from that function only, so without this check
        // the inserts below would still run for a skipped test.
        if (IsSkipped())
            return;
        const auto municipio = [&](int id, const QString &nome, const QString &uf) {
            inserir("municipios", {{"id", id}, {"nome", nome}, {"uf", uf}});
        };
        municipio(1, "Curitiba", "PR");
        municipio(2, "Pau D'Arco", "PA");
        municipio(3, "Londrina", "PR");
        // Has no neighbourhood, so it must be missing from the Cidades answer further down.
        municipio(4, "Sem Bairros", "SP");
        const auto bairro = [&](int id, int municipio, const QString &nome, const QVariant &zona) {
            inserir("bairros", {{"id", id}, {"municipio_id", municipio}, {"nome", nome}, {"zona", zona}});
        };
        bairro(1, 1, "Centro", "Central");
        bairro(2, 1, "Água Verde", QVariant());
        bairro(3, 2, "Vila", "Norte");
        bairro(4, 3, "Centro Londrina", QVariant());
    }
};

TEST_P(TServidorBairroTest, NeighbourhoodsOfTheCitiesListed)
{
    // Names are separated by ";" and an empty piece beside a name is ignored: ";Curitiba" still
    // means Curitiba. An entirely empty text lists everything, whereas ";" alone matches nothing.
    // "Água Verde" comes first, so the accent must not push it behind the plain letters.
    struct Caso {
        const char *cidades;
        QStringList bairros;
    } casos[] = {
        {"", {"Água Verde", "Centro", "Centro Londrina", "Vila"}},
        {"Curitiba;Londrina", {"Água Verde", "Centro", "Centro Londrina"}},
        {"Pau D'Arco", {"Vila"}},
        {";Curitiba", {"Água Verde", "Centro"}},
        {"Londrina;", {"Centro Londrina"}},
        {";", {}},
        {"Inexistente", {}},
        {"x' OR '1'='1", {}},
    };
    for (const Caso &caso : casos) {
        const DataPacket bairros = resultado<DataPacket>("TServidorBairro.Bairros", QString::fromUtf8(caso.cidades));
        EXPECT_EQ(coluna(bairros, "bairro"), caso.bairros) << caso.cidades;
    }
    const DataPacket todos = resultado<DataPacket>("TServidorBairro.Bairros", QString());
    EXPECT_EQ(coluna(todos, "zona"), (QStringList{"Indefinido", "Central", "Indefinido", "Norte"}));
    EXPECT_EQ(coluna(todos, "cidade"), (QStringList{"Curitiba", "Curitiba", "Londrina", "Pau D'Arco"}));
    EXPECT_EQ(coluna(todos, "uf"), (QStringList{"PR", "PR", "PR", "PA"}));
    EXPECT_EQ(coluna(todos, "cidade_id"), (QStringList{"1", "1", "3", "2"}));
    EXPECT_EQ(coluna(todos, "bairro_id"), (QStringList{"2", "1", "4", "3"}));

    const DataPacket cidades = resultado<DataPacket>("TServidorBairro.Cidades");
    EXPECT_EQ(coluna(cidades, "cidade"), (QStringList{"Curitiba", "Londrina", "Pau D'Arco"})) << "only cities with neighbourhoods";
    EXPECT_EQ(coluna(cidades, "cidade_id"), (QStringList{"1", "3", "2"}));

    // The argument is a neighbourhood id, not a city id: 3 is "Vila", which lies in city 2, while
    // city 3 would be Londrina. An unknown id leaves both halves empty around the ";".
    EXPECT_EQ(resultado<QString>("TServidorBairro.CidadeUf", 3), "Pau D'Arco;PA");
    EXPECT_EQ(resultado<QString>("TServidorBairro.CidadeUf", 99), ";");
}

TEST_P(TServidorBairroTest, ARenameReachesPropertiesAndProfilesOfThatCityOnlyOrNothingAtAll)
{
    imovelCriar(1, {{"bairro", "Centro"}, {"cidade", "Curitiba"}, {"uf", "PR"}});
    imovelCriar(2, {{"bairro", "Centro"}, {"cidade", "Londrina"}, {"uf", "PR"}});
    inserir("precadastro_perfil_bairros", {{"id", 1}, {"precadastro_perfil_id", 1}, {"bairro", "Centro"}, {"cidade", "Curitiba"}, {"uf", "PR"}});
    inserir("precadastro_perfil_bairros", {{"id", 2}, {"precadastro_perfil_id", 1}, {"bairro", "Centro"}, {"cidade", "Londrina"}, {"uf", "PR"}});
    const auto nomes = [&](const char *tabela) {
        QStringList valores;
        Reader r = banco().query(QStringLiteral("SELECT bairro FROM %1 ORDER BY id").arg(QLatin1String(tabela)));
        while (r.next())
            valores.append(r.value(0).toString());
        return valores;
    };

    chamar("TServidorBairro.BairroAtualizar", QString("Centro Histórico"), QString("Centro"), QString("Curitiba"), QString("PR"));
    EXPECT_EQ(nomes("imovels"), (QStringList{"Centro Histórico", "Centro"}));
    EXPECT_EQ(nomes("precadastro_perfil_bairros"), (QStringList{"Centro Histórico", "Centro"}));

    falhaProvocar("precadastro_perfil_bairros", "UPDATE");
    // Londrina's rows still carry the old name, so this call has a match in both tables, and the
    // failure provoked on one must leave the other as it was.
    const QString mensagem = erro("TServidorBairro.BairroAtualizar", QString("Centro Novo"), QString("Centro"), QString("Londrina"), QString("PR"));
    EXPECT_TRUE(mensagem.contains("falha provocada")) << "the failure reaches the caller: " << mensagem.toStdString();
    EXPECT_EQ(nomes("imovels"), (QStringList{"Centro Histórico", "Centro"})) << "the properties' update was undone";
    EXPECT_EQ(nomes("precadastro_perfil_bairros"), (QStringList{"Centro Histórico", "Centro"}));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorBairroTest);

} // namespace
