// What the server itself guards of a property: the change right on the writes the property screen
// makes by method, the confidential owners of its shares, and the deletion of a property that other
// records name or that has rows of its own.
#include "platform/rpc/client/RemoteError.h"
#include "tests/server/services/users/DireitosTeste.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <tuple>

namespace {

// The name under which the property screen's rights are stored. The tests switch single rights of
// user 2 under it.
const QString Imovel = QStringLiteral("Imóvel");

// JOSE (2) works on properties; ANA (3) is an administrator.
class ImovelServidorDireitosTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        // The base may have skipped the test, and the rows below must not be inserted then.
        if (IsSkipped())
            return;
        joseEAnaCriar();
        // Grants everything on the property screen. A test that needs a refusal later sets a
        // single right to "Não" over this one.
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
        // Columns are looked up by name, so their order in the packet does not matter. The text
        // holds name, document, code and share, as in "Carla Mendes/111/71/60".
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
    // For a user who is not an administrator, the confidential owner's name and document come back
    // blank, while the code 72 and the share 40 remain.
    EXPECT_EQ(partilhas(*jose), QStringList({"Carla Mendes/111/71/60", "//72/40"}));
    auto ana = logar("ANA");
    EXPECT_EQ(partilhas(*ana), QStringList({"Carla Mendes/111/71/60", "Rui Prado/222/72/40"}));

    // The masked row still saves its share: only the share's columns are written.
    const OpenAnswer lidos = abrir(*jose, "TDMC", "MdspImovelProprietario", {{"imovel_id", 10}});
    Delta d;
    // The fields have to be set before the record is built, since the helper is given the delta to
    // work from.
    d.fields = lidos.packet.fields;
    // Starts from the masked row as the user received it, with its blank name, and changes only
    // the share.
    d.records.append(alteracao(d, lidos.packet.rows[1], {{"porcentagem", 45.0}}));
    EXPECT_TRUE(gravar(*jose, "TDMC", "MdspImovelProprietario", d).errors.isEmpty());
    EXPECT_EQ(valor("SELECT porcentagem FROM imovel_partilhas WHERE id = 2").toDouble(), 45.0);
    // The blank name that travelled in the row must not be written over the owner's real one.
    EXPECT_EQ(valor("SELECT nomerazao FROM proprietarios WHERE id = 2").toString(), "Rui Prado");
}

TEST_P(ImovelServidorDireitosTest, ThePropertyScreensMethodWritesNeedItsChangeRight)
{
    // A photo record without content. The last of the writes below fills it, so a null there
    // proves that the write was refused.
    inserir("imovel_multimidias", {{"id", 5}, {"imovel_id", 10}, {"categoria", "Fotos"}, {"posicao", 1}});
    inserir("imovel_caracteristicas", {{"id", 6}, {"imovel_id", 10}, {"imovel_caracteristica_opcao_id", 1}});
    const QString Recusa = QStringLiteral("Não há permissão para 'alteração' de registros!");
    // Makes the same six writes for whichever connection it is given and returns one text for
    // each: the refusal's message, or "(aceita)" when the call went through.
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
    // Only the change right is withdrawn, so the refusals cannot come from a lack of access to the
    // screen as a whole.
    usuarioDireitos(2, Imovel, "ALTERACAO", "Não");
    auto jose = logar("JOSE");
    EXPECT_EQ(escritas(*jose), QStringList(6, Recusa));
    // Had the refused cloning gone through, property 11 would have a photo and the count would be
    // 2.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovel_multimidias").toInt(), 1);
    EXPECT_TRUE(valor("SELECT multimidia FROM imovel_multimidias WHERE id = 5").isNull());

    usuarioDireitos(2, Imovel, "ALTERACAO", "Sim");
    // A new login follows the change of rights, so the test does not rely on an open session
    // noticing it.
    auto joseDeNovo = logar("JOSE");
    EXPECT_EQ(escritas(*joseDeNovo), QStringList(6, "(aceita)"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovel_multimidias WHERE imovel_id = 11").toInt(), 1);
}

TEST_P(ImovelServidorDireitosTest, APropertyOthersNameStaysAndAFreeOneGoesWithItsOwnRows)
{
    // The lease names property 10 only. That is the one difference that makes its deletion fail
    // while 11 can go.
    inserir("locacaos", {{"id", 1}, {"imovel_id", 10}, {"status", "Ativo"}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2024, 1, 1)},
                         {"valorlocacao", 1500.0}, {"vencto1aluguel", QDate(2024, 2, 1)}, {"vigencia", 30}, {"tipogarantia", "Fiador"}});
    // Each property gets one row in each of five tables, hence the 5 expected when nothing was
    // deleted and the 0 when all went.
    for (int imovel : {10, 11}) {
        inserir("imovel_partilhas", {{"id", imovel}, {"imovel_id", imovel}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
        inserir("imovel_comissaos", {{"id", imovel}, {"imovel_id", imovel}, {"corretor_id", 1}, {"colaboradortipo", "Captador"}});
        inserir("imovel_caracteristicas", {{"id", imovel}, {"imovel_id", imovel}, {"imovel_caracteristica_opcao_id", 1}});
        inserir("imovel_multimidias", {{"id", imovel}, {"imovel_id", imovel}, {"categoria", "Fotos"}});
        inserir("imovel_anuncios", {{"id", imovel}, {"imovel_id", imovel}, {"veiculocomunicacao_id", 1}});
    }
    // Adds up the rows of the five tables for one property. A sum of 5 means that each table still
    // has its row, because only one was inserted in each.
    const auto subRegistros = [&](int imovel) {
        int total = 0;
        for (const char *tabela : {"imovel_partilhas", "imovel_comissaos", "imovel_caracteristicas", "imovel_multimidias", "imovel_anuncios"})
            total += valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE imovel_id = :i").arg(QString::fromLatin1(tabela)), {{"i", imovel}}).toInt();
        return total;
    };
    auto jose = logar("JOSE");
    // Deletes through the same provider the screens use. The failure is expected inside the
    // answer, so the first error's message is returned, or an empty text on success.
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
    // The refused deletion must not have taken the property's own rows first: either all goes or
    // nothing does.
    EXPECT_EQ(subRegistros(10), 5);

    EXPECT_EQ(excluir(11), QString());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovels WHERE id = 11").toInt(), 0);
    EXPECT_EQ(subRegistros(11), 0);
    // Checked again after the other deletion, to show that only the rows of property 11 were
    // removed.
    EXPECT_EQ(subRegistros(10), 5);
}

// The gallery's tiles come in one packet: a photo fitted into 270 x 228, a small one as it is, a
// video or link with its address, nothing of another property; without the screen's consult right
// nothing at all.
TEST_P(ImovelServidorDireitosTest, TheGalleryTilesComeSmallWithTheAddressesOfVideosAndLinks)
{
    // Makes a plain image of the given size in memory, so that the test needs no picture files.
    // The buffer has to be open for writing before the image is saved into it.
    const auto jpeg = [](QSize tamanho) {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(QColor(30, 120, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "JPG");
        return bytes;
    };
    // Fits the box of 270 x 228 in both directions, so it is expected back byte for byte, without
    // being encoded again.
    const QByteArray pequena = jpeg({200, 150});
    inserir("imovel_multimidias", {{"id", 1}, {"imovel_id", 10}, {"categoria", "Fotos"}, {"posicao", 1}, {"multimidia", jpeg({3000, 2000})}});
    inserir("imovel_multimidias", {{"id", 2}, {"imovel_id", 10}, {"categoria", "Fotos"}, {"posicao", 2}, {"multimidia", pequena}});
    // A video has no picture: the content column holds its address as bytes, which must come out
    // in the address column.
    inserir("imovel_multimidias",
            {{"id", 3}, {"imovel_id", 10}, {"categoria", "Vídeo YouTube"}, {"posicao", 1}, {"multimidia", QByteArray("https://youtu.be/abcdefghijk")}});
    inserir("imovel_multimidias", {{"id", 4}, {"imovel_id", 11}, {"categoria", "Fotos"}, {"posicao", 1}, {"multimidia", pequena}});

    auto jose = logar("JOSE");
    const DataPacket galeria = ValueCodec<DataPacket>::fromCbor(chamar(*jose, "TServidorImovel.MultimidiaMiniaturas", 10));
    // Stops the test here on a wrong count, as the checks below assume that tiles 1 to 3 are
    // present.
    ASSERT_EQ(galeria.rows.size(), 3);
    // Keyed by id, so the checks do not depend on the order in which the tiles arrive.
    QHash<qint64, QVariantList> linhas;
    for (const QVariantList &linha : galeria.rows)
        linhas.insert(linha[galeria.fieldIndex("ID")].toLongLong(), linha);
    const int miniatura = galeria.fieldIndex("MINIATURA"), endereco = galeria.fieldIndex("ENDERECO");
    // The width sets the scale: 270 / 3000 is 0.09 and 228 / 2000 is 0.114. The smaller one is
    // used, and 2000 x 0.09 gives the height of 180.
    EXPECT_EQ(QImage::fromData(linhas[1][miniatura].toByteArray()).size(), QSize(270, 180));
    EXPECT_EQ(linhas[2][miniatura].toByteArray(), pequena) << "a photo within the box travels as stored";
    EXPECT_TRUE(linhas[3][miniatura].isNull());
    EXPECT_EQ(linhas[3][endereco].toString(), "https://youtu.be/abcdefghijk");
    EXPECT_FALSE(linhas.contains(4));

    usuarioDireitos(2, Imovel, "CONSULTA", "Não");
    auto semDireito = logar("JOSE");
    // Without the consult right the call has to fail with a message, not just return an empty
    // gallery.
    EXPECT_NE(erro(*semDireito, "TServidorImovel.MultimidiaMiniaturas", 10), QString());
}

// A freelance broker (the agency's "captured only" setting) sees whole the properties he brokers in
// any role and those without brokers, and changes only those he listed or nobody brokers; of another broker's
// property the address is withheld and the owners come without their person columns, and his
// changes to it are refused. An administrator sees everything.
TEST_P(ImovelServidorDireitosTest, AFreelanceBrokerSeesAndChangesOnlyHisOwnPropertiesWhole)
{
    banco().execute("UPDATE parametrizacaos SET imovelconsultasomentecaptados = 'Sim'");
    // Ties the user to broker 5. This is how the commission rows below come to count as his.
    banco().execute("UPDATE usuarios SET corretor_id = 5 WHERE id = 2");
    imovelCriar(12);
    imovelCriar(13);
    imovelCriar(14);
    // 10 he listed, 11 another broker listed, 12 has no broker, 13 he placed the sign, 14 he inspected.
    int comissao = 1;
    // Properties 13 and 14 have two brokers each: broker 6 listed them and broker 5 has another
    // role. Property 12 is left out on purpose, so that nobody brokers it.
    for (const auto &[imovel, corretor, papel] : {std::tuple{10, 5, "Captador"}, {11, 6, "Captador"}, {13, 6, "Captador"},
                                                 {13, 5, "Colocador de Placa"}, {14, 6, "Captador"}, {14, 5, "Vistoriador"}})
        inserir("imovel_comissaos", {{"id", comissao++}, {"imovel_id", imovel}, {"corretor_id", corretor}, {"colaboradortipo", QString::fromLatin1(papel)}});
    inserir("proprietarios", {{"id", 1}, {"codigo", 71}, {"nomerazao", "Carla Mendes"}, {"cpfcnpj", "111"}, {"confidencial", "Não"}});
    for (int imovel : {10, 11})
        inserir("imovel_partilhas", {{"id", imovel}, {"imovel_id", imovel}, {"proprietario_id", 1}, {"porcentagem", 100.0}});

    // One line per property, made of the id, five address columns and the neighbourhood, so the
    // expected texts show cell by cell what is withheld.
    const auto enderecos = [&](RemoteConnection &c) {
        const OpenAnswer lidos = abrir(c, "TDMC", "dspImovel");
        QStringList saida;
        for (qint64 id : {10, 11, 12, 13, 14}) {
            const QVariantList linha = linhaDe(lidos.packet, id);
            QStringList celulas{QString::number(id)};
            for (const char *campo : {"tipoendereco", "endereco", "numero", "cep", "latitude", "bairro"})
                celulas.append(linha[lidos.packet.fieldIndex(QString::fromLatin1(campo))].toString());
            saida.append(celulas.join('|'));
        }
        return saida;
    };
    // Fills the columns in every property before reading. Otherwise a blank postal code on
    // property 11 would prove nothing.
    banco().execute("UPDATE imovels SET cep = '80000-000', latitude = '-25.4'");
    auto jose = logar("JOSE");
    // Only property 11 is masked: the street reads "Não informado" and the other address columns
    // are blank, while the neighbourhood stays. Properties 13 and 14 come whole, because any role
    // of his is enough for seeing.
    EXPECT_EQ(enderecos(*jose), (QStringList{"10|Rua|das Flores|10|80000-000|-25.4|Centro", "11||Não informado||||Centro",
                                             "12|Rua|das Flores|10|80000-000|-25.4|Centro", "13|Rua|das Flores|10|80000-000|-25.4|Centro",
                                             "14|Rua|das Flores|10|80000-000|-25.4|Centro"}));
    const auto dono = [&](RemoteConnection &c, int imovel) {
        const OpenAnswer lidos = abrir(c, "TDMC", "MdspImovelProprietario", {{"imovel_id", imovel}});
        // The value() lookups give an empty value when the row or the column is missing, so an
        // absent name reads as "" instead of ending the test.
        const QVariantList &linha = lidos.packet.rows.value(0);
        return linha.value(lidos.packet.fieldIndex("nomerazao")).toString() + "/" + linha.value(lidos.packet.fieldIndex("porcentagem")).toString();
    };
    EXPECT_EQ(dono(*jose, 10), "Carla Mendes/100");
    EXPECT_EQ(dono(*jose, 11), "/100");
    // A statement of his own cannot reach the withheld address.
    const auto propria = [&](const QString &sql) {
        // Opens the provider with a statement in place of its usual one and reports whether it was
        // accepted or with which message it was refused.
        return recusa([&] {
            OpenRequest pedido;
            pedido.commandText = sql;
            OpenAnswer::fromCbor(jose->providerRequest("TDMC", "dspImovel", ProviderOp::Open, pedido.toCbor()));
        });
    };
    EXPECT_EQ(propria("SELECT * FROM imovels WHERE codigo = 11 ORDER BY codigo"), "(aceita)");
    // A condition on the street would reveal it by which rows match, and renaming it to "bairro"
    // would bring it out in a column that is not withheld. A table alias and a subquery are
    // refused too, even where they name no address column.
    for (const char *sql : {"SELECT * FROM imovels WHERE endereco LIKE 'das%'", "SELECT * FROM imovels i WHERE i.id = 11",
                            "SELECT * FROM imovels WHERE id IN (SELECT id FROM imovels)", "SELECT endereco AS bairro FROM imovels"})
        EXPECT_EQ(propria(QString::fromLatin1(sql)), "Consulta de imóveis não permitida para este usuário.") << sql;

    const auto alterar = [&](qint64 id) {
        const OpenAnswer lidos = abrir(*jose, "TDMC", "dspImovel");
        Delta d;
        d.fields = lidos.packet.fields;
        d.records.append(alteracao(d, linhaDe(lidos.packet, id), {{"descricao", "Vista livre"}}));
        // Declared outside the lambda because a refusal can arrive in two ways: thrown by the
        // call, or as an error inside the answer. The line that returns checks the answer first
        // and falls back on the thrown message or "(aceita)".
        ApplyAnswer resposta;
        const QString mensagem = recusa([&] { resposta = gravar(*jose, "TDMC", "dspImovel", d); });
        return resposta.errors.isEmpty() ? mensagem : resposta.errors.first().message;
    };
    EXPECT_EQ(alterar(10), "(aceita)");
    EXPECT_EQ(alterar(12), "(aceita)");
    EXPECT_TRUE(alterar(11).contains("captado por outro corretor"));
    EXPECT_TRUE(alterar(13).contains("captado por outro corretor")) << "a sign placer sees it but only the lister changes it";
    // Exactly the two accepted changes, to properties 10 and 12, reached the table.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovels WHERE descricao = 'Vista livre'").toInt(), 2);
    // The replacement text he was shown for the street must not have been saved over the real one.
    EXPECT_EQ(valor("SELECT endereco FROM imovels WHERE id = 11").toString(), "das Flores");

    auto ana = logar("ANA");
    // No line of the administrator's list may hold the replacement text, so nothing is withheld
    // from her.
    EXPECT_EQ(enderecos(*ana).filter("Não informado"), QStringList());
    EXPECT_EQ(dono(*ana, 11), "Carla Mendes/100");
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ImovelServidorDireitosTest);

} // namespace
