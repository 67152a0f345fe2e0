// What the server itself guards of a property: the change right on the writes the property screen
// makes by method, the confidential owners of its shares, and the deletion of a property that other
// records name or that has rows of its own.
#include "platform/rpc/client/RemoteError.h"
#include "tests/server/services/users/DireitosTeste.h"

#include <QDate>

namespace {

const QString Imovel = QStringLiteral("Imóvel");

// JOSE (2) works on properties; ANA (3) is an administrator.
class ImovelServidorDireitosTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        if (IsSkipped())
            return;
        usuarioCriar(2, QStringLiteral("JOSE"), false);
        usuarioCriar(3, QStringLiteral("ANA"), true);
        telasCompletar();
        usuarioDireitos(2, Imovel, "*", "Sim");
        usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Sim");
        imovelCriar(10);
        imovelCriar(11);
    }

    // The owners' shares of property 10 as a user receives them: "name/code/share" per row.
    QStringList partilhas(RemoteConnection &c)
    {
        const OpenAnswer lidos = abrir(c, "TDMC", "MdspImovelProprietario", {{"imovel_id", 10}});
        QStringList saida;
        for (const QVariantList &linha : lidos.packet.rows)
            saida.append(QStringLiteral("%1/%2/%3/%4")
                             .arg(linha[lidos.packet.fieldIndex("nomerazao")].toString(),
                                  linha[lidos.packet.fieldIndex("cpfcnpj")].toString(),
                                  linha[lidos.packet.fieldIndex("codigo")].toString(),
                                  linha[lidos.packet.fieldIndex("porcentagem")].toString()));
        return saida;
    }
};

TEST_P(ImovelServidorDireitosTest, AConfidentialOwnerReachesOnlyTheOwnersAdministratorsWhole)
{
    inserir("proprietarios", {{"id", 1}, {"codigo", 71}, {"nomerazao", "Carla Mendes"}, {"cpfcnpj", "111"}, {"confidencial", "Não"}});
    inserir("proprietarios", {{"id", 2}, {"codigo", 72}, {"nomerazao", "Rui Prado"}, {"cpfcnpj", "222"}, {"confidencial", "Sim"}});
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 10}, {"proprietario_id", 1}, {"porcentagem", 60.0}});
    inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 10}, {"proprietario_id", 2}, {"porcentagem", 40.0}});

    auto jose = logar("JOSE");
    EXPECT_EQ(partilhas(*jose), QStringList({"Carla Mendes/111/71/60", "//72/40"}));
    auto ana = logar("ANA");
    EXPECT_EQ(partilhas(*ana), QStringList({"Carla Mendes/111/71/60", "Rui Prado/222/72/40"}));

    // The masked row still saves its share: only the share's columns are written.
    const OpenAnswer lidos = abrir(*jose, "TDMC", "MdspImovelProprietario", {{"imovel_id", 10}});
    Delta d;
    d.fields = lidos.packet.fields;
    d.records.append(alteracao(d, lidos.packet.rows[1], {{"porcentagem", 45.0}}));
    EXPECT_TRUE(gravar(*jose, "TDMC", "MdspImovelProprietario", d).errors.isEmpty());
    EXPECT_EQ(valor("SELECT porcentagem FROM imovel_partilhas WHERE id = 2").toDouble(), 45.0);
    EXPECT_EQ(valor("SELECT nomerazao FROM proprietarios WHERE id = 2").toString(), "Rui Prado");
}

TEST_P(ImovelServidorDireitosTest, ThePropertyScreensMethodWritesNeedItsChangeRight)
{
    inserir("imovel_multimidias", {{"id", 5}, {"imovel_id", 10}, {"categoria", "Fotos"}, {"posicao", 1}});
    inserir("imovel_caracteristicas", {{"id", 6}, {"imovel_id", 10}, {"imovel_caracteristica_opcao_id", 1}});
    const QString Recusa = QStringLiteral("Não há permissão para 'alteração' de registros!");
    const auto escritas = [&](RemoteConnection &c) {
        return QStringList{
            recusa([&] { chamar(c, "TServidorImovel.AtualizarDestaque", 2, 10); }),
            recusa([&] { chamar(c, "TServidorImovel.DestaqueIncluir", 10); }),
            recusa([&] { chamar(c, "TServidorImovel.DestaqueRemover", 10); }),
            recusa([&] { chamar(c, "TServidorImovel.DeletarCaracteristica", 11); }),
            recusa([&] { chamar(c, "TServidorImovel.FotosClonar", 10, 11); }),
            recusa([&] { chamar(c, "TServidorImovel.MultimidiaAvulsaGravar", QByteArray("\xff\xd8jpeg"), 5); }),
        };
    };
    usuarioDireitos(2, Imovel, "ALTERACAO", "Não");
    auto jose = logar("JOSE");
    EXPECT_EQ(escritas(*jose), QStringList(6, Recusa));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovel_multimidias").toInt(), 1);
    EXPECT_TRUE(valor("SELECT multimidia FROM imovel_multimidias WHERE id = 5").isNull());

    usuarioDireitos(2, Imovel, "ALTERACAO", "Sim");
    auto joseDeNovo = logar("JOSE");
    EXPECT_EQ(escritas(*joseDeNovo), QStringList(6, "(aceita)"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovel_multimidias WHERE imovel_id = 11").toInt(), 1);
}

TEST_P(ImovelServidorDireitosTest, APropertyOthersNameStaysAndAFreeOneGoesWithItsOwnRows)
{
    inserir("locacaos", {{"id", 1}, {"imovel_id", 10}, {"status", "Ativo"}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2024, 1, 1)},
                         {"valorlocacao", 1500.0}, {"vencto1aluguel", QDate(2024, 2, 1)}, {"vigencia", 30}, {"tipogarantia", "Fiador"}});
    for (int imovel : {10, 11}) {
        inserir("imovel_partilhas", {{"id", imovel}, {"imovel_id", imovel}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
        inserir("imovel_comissaos", {{"id", imovel}, {"imovel_id", imovel}, {"corretor_id", 1}, {"colaboradortipo", "Captador"}});
        inserir("imovel_caracteristicas", {{"id", imovel}, {"imovel_id", imovel}, {"imovel_caracteristica_opcao_id", 1}});
        inserir("imovel_multimidias", {{"id", imovel}, {"imovel_id", imovel}, {"categoria", "Fotos"}});
        inserir("imovel_anuncios", {{"id", imovel}, {"imovel_id", imovel}, {"veiculocomunicacao_id", 1}});
    }
    const auto subRegistros = [&](int imovel) {
        int total = 0;
        for (const char *tabela : {"imovel_partilhas", "imovel_comissaos", "imovel_caracteristicas", "imovel_multimidias", "imovel_anuncios"})
            total += valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE imovel_id = :i").arg(QString::fromLatin1(tabela)), {{"i", imovel}}).toInt();
        return total;
    };
    auto jose = logar("JOSE");
    const auto excluir = [&](qint64 id) {
        const OpenAnswer lidos = abrir(*jose, "TDMC", "dspImovel");
        Delta d;
        d.fields = lidos.packet.fields;
        d.addDelete(linhaDe(lidos.packet, id));
        const ApplyAnswer resposta = gravar(*jose, "TDMC", "dspImovel", d);
        return resposta.errors.isEmpty() ? QString() : resposta.errors.first().message;
    };
    EXPECT_TRUE(excluir(10).contains("FKIMOVEL_LOCACAOS"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovels WHERE id = 10").toInt(), 1);
    EXPECT_EQ(subRegistros(10), 5);

    EXPECT_EQ(excluir(11), QString());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovels WHERE id = 11").toInt(), 0);
    EXPECT_EQ(subRegistros(11), 0);
    EXPECT_EQ(subRegistros(10), 5);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ImovelServidorDireitosTest);

} // namespace
