/*
 * Writes through providers that have statements of their own and then looks into the tables over
 * the direct connection, so the result is judged by what is stored and not by what the provider
 * reports. The rounds share one pattern: open to obtain fields and rows, build a Delta on those
 * fields, apply it, and read again. A table of cases covers the plain insert, change and delete;
 * notes, property features and photos have tests of their own. Everything runs on Firebird and on
 * MySQL, starting from the example rows.
 */
#include "platform/core/Currency.h"
#include "tests/server/core/CatalogoEsperado.h"
#include "tests/server/core/ServidorModulosTeste.h"

#include <QDate>

namespace {

// A provider that writes with statements of its own, and what one round of changes through it
// does to its table.
struct Gravacao {
    const char *modulo;
    const char *provedor;
    // The inserted row must satisfy these too, or it would not be among the rows read back.
    QVariantMap parametros;  // to open the rows the changes touch
    QVariantMap insercao;    // the new row's fields
    const char *tabela;      // where it lands
    // Not always called like the column: MdspImovelProprietario delivers IMOVEL_PARTILHA_ID, while
    // the table itself is read by its id.
    const char *chave;       // the packet's field holding the table's id
    const char *campo;       // the one field changed afterwards, and the table's column of it
    QVariant valor;
    // Shows that an update writes the changed field without clearing or resetting its neighbours.
    const char *intacta;     // a column the change must leave as inserted
};

class CatalogoGravacaoTest : public ServidorModulosTeste {
protected:
    void SetUp() override
    {
        ServidorModulosTeste::SetUp();
        if (!IsSkipped())
            SementeCatalogoCarregar(*direct);
    }

    QVariant coluna(const QString &tabela, const QString &coluna, const QVariant &id)
    {
        // Table and column names are put into the text because they cannot be bound; the id is
        // bound. A missing row gives a marker text, which tells it apart from a row whose column
        // is null, and the delete check relies on that.
        Reader r = direct->query(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(coluna, tabela), {{"id", id}});
        return r.next() ? r.value(0) : QVariant(QStringLiteral("(nenhuma linha)"));
    }
    int linhas(const QString &sql, const QVariantMap &parametros = {})
    {
        Reader r = direct->query(sql, parametros);
        // The result of next() is not looked at: the callers pass a COUNT without grouping, which
        // yields one row even when it counts nothing.
        r.next();
        return r.value(0).toInt();
    }
    // The packet's rows whose key is not among the ones given.
    static QList<QVariantList> novas(const DataPacket &pacote, const char *chave, const QList<int> &antigas)
    {
        QList<QVariantList> resultado;
        for (const QVariantList &linha : pacote.rows)
            if (!antigas.contains(linha[pacote.fieldIndex(chave)].toInt()))
                resultado.append(linha);
        return resultado;
    }
    static QVariantList linhaDe(const DataPacket &pacote, const char *chave, const QVariant &id)
    {
        // Matches by key and gives an empty list when no row has it. The id passed in comes from
        // an earlier packet of the same provider.
        for (const QVariantList &linha : pacote.rows)
            if (linha[pacote.fieldIndex(chave)] == id)
                return linha;
        return {};
    }
};

TEST_P(CatalogoGravacaoTest, OwnStatementsInsertModifyAndDeleteOneRow)
{
    // Where a case has parameters, its new row repeats them: usuario_id 2 opens the permissions
    // and also stands in the inserted one.
    const Gravacao casos[] = {
        {"TDM", "MdspUsuarioPermissao", {{"usuario_id", 2}, {"usuario_grupo_id", 0}},
         {{"USUARIO_TELA_ID", 28}, {"USUARIO_ID", 2}}, "usuario_permissaos", "ID", "alteracao", "Sim", "inclusao"},
        {"TDMO", "dspLookupProprietarioContaBancaria", {},
         {{"PROPRIETARIO_ID", 2}, {"BANCO_ID", 2}, {"AGENCIA", "0009"}, {"CONTA", "99-9"}, {"FAVORECIDONOME", "Bruno"},
          {"OBSERVACAO", "conta nova"}},
         "proprietario_contabancarias", "ID", "conta", "88-8", "favorecidonome"},
        {"TDMC", "dspProprietarioContaBancaria", {{"proprietario_id", 2}},
         {{"PROPRIETARIO_ID", 2}, {"BANCO_ID", 1}, {"TIPO", "Poupança"}, {"AGENCIA", "0010"}, {"CONTA", "77-7"},
          {"FAVORECIDONOME", "Bruno"}},
         "proprietario_contabancarias", "ID", "agencia", "0011", "tipo"},
        {"TDMC", "MdspImovelProprietario", {{"imovel_id", 2}},
         {{"IMOVEL_ID", 2}, {"PROPRIETARIO_ID", 1}, {"PORCENTAGEM", 40.0}, {"TAXAADMINISTRACAO", 8.0}}, "imovel_partilhas",
         "IMOVEL_PARTILHA_ID", "porcentagem", 60.0, "taxaadministracao"},
        {"TDMC", "dspImovelAnuncio", {{"imovel_id", 2}},
         {{"ID", 70}, {"IMOVEL_ID", 2}, {"VEICULOCOMUNICACAO_ID", 1}, {"TITULO", "Casa ampla"},
          {"VALOR", QVariant::fromValue(Currency::fromUnits(480000))}, {"DATA", QDate(2024, 9, 1)}, {"TIPO", "Venda"}},
         "imovel_anuncios", "ID", "titulo", "Casa com quintal", "valor"},
    };
    auto c = client();
    // The cases share one client and one database. Each removes its own row at the end, which
    // matters for the two that write to proprietario_contabancarias.
    for (const Gravacao &caso : casos) {
        SCOPED_TRACE(caso.provedor);
        const OpenAnswer antes = open(*c, caso.provedor, {caso.parametros, {}, -1, {}}, caso.modulo);
        QList<int> antigas;
        // The keys present before the insert. The new id is found by difference: if 1 and 2 were
        // there and 1, 2 and 1000 come back, the row is 1000. Only the advertisement sends an id
        // of its own.
        for (const QVariantList &linha : antes.packet.rows)
            antigas << linha[antes.packet.fieldIndex(caso.chave)].toInt();

        Delta insercao;
        // The fields come first because insertOf is given this delta to build the record.
        insercao.fields = antes.packet.fields;
        insercao.records.append(insertOf(insercao, caso.insercao));
        ApplyAnswer gravado = apply(*c, caso.provedor, insercao, 0, caso.modulo);
        // The message is evaluated only when the assertion fails, so errors[0] is not touched
        // while the list is empty.
        ASSERT_TRUE(gravado.errors.isEmpty()) << gravado.errors[0].message.toStdString();

        const OpenAnswer depois = open(*c, caso.provedor, {caso.parametros, {}, -1, {}}, caso.modulo);
        const QList<QVariantList> nova = novas(depois.packet, caso.chave, antigas);
        // Exactly one: none would mean the row was lost or does not match the parameters, two that
        // it was inserted or joined twice.
        ASSERT_EQ(nova.size(), 1) << "the inserted row is read back";
        const QVariant id = nova[0][depois.packet.fieldIndex(caso.chave)];
        // Read from the table and not taken from the case, so the later comparison sets one stored
        // value against another and no conversion comes between them.
        const QVariant intacta = coluna(caso.tabela, caso.intacta, id);

        Delta alteracao;
        alteracao.fields = depois.packet.fields;
        // Starts from the row as it was read back and names a single change, so any other column
        // that moves was altered by the provider's statement.
        modifyOf(alteracao, nova[0], {{caso.campo, caso.valor}});
        gravado = apply(*c, caso.provedor, alteracao, 0, caso.modulo);
        ASSERT_TRUE(gravado.errors.isEmpty()) << gravado.errors[0].message.toStdString();
        // Compared as text, since the column may come back in another type than the case's value.
        EXPECT_EQ(coluna(caso.tabela, caso.campo, id).toString(), caso.valor.toString());
        EXPECT_EQ(coluna(caso.tabela, caso.intacta, id), intacta) << "a column the change left alone";

        Delta remocao;
        remocao.fields = depois.packet.fields;
        // The row is opened again so that the delete carries its values after the change; nova[0]
        // still holds the former ones.
        remocao.addDelete(linhaDe(open(*c, caso.provedor, {caso.parametros, {}, -1, {}}, caso.modulo).packet, caso.chave, id));
        gravado = apply(*c, caso.provedor, remocao, 0, caso.modulo);
        ASSERT_TRUE(gravado.errors.isEmpty()) << gravado.errors[0].message.toStdString();
        EXPECT_EQ(coluna(caso.tabela, "id", id).toString(), "(nenhuma linha)");
    }
}

TEST_P(CatalogoGravacaoTest, ANewPermissionRowGrantsNothingUntilARightIsSet)
{
    auto c = client();
    Delta delta;
    delta.fields = open(*c, "MdspUsuarioPermissao", {{{"usuario_id", 2}, {"usuario_grupo_id", 0}}, {}, -1, {}}, "TDM").packet.fields;
    // Names only the screen and the user. The rights found in the table below were therefore not
    // chosen by the client.
    delta.records.append(insertOf(delta, {{"USUARIO_TELA_ID", 30}, {"USUARIO_ID", 2}}));
    ASSERT_TRUE(apply(*c, "MdspUsuarioPermissao", delta, 0, "TDM").errors.isEmpty());
    Reader direitos = direct->query("SELECT consulta, inclusao, alteracao, exclusao, relatorio FROM usuario_permissaos"
                                    " WHERE usuario_id = 2 AND usuario_tela_id = 30");
    ASSERT_TRUE(direitos.next());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(direitos.value(i).toString(), "Não") << i;
}

TEST_P(CatalogoGravacaoTest, ANoteWithTwoAddresseesChangesOnlyTheOneShownAndLeavesWithAllOfThem)
{
    // Only imovel_id is not 0. The same map opens the notes before and after the writing, so both
    // readings use the same selection.
    const QVariantMap doImovel{{"corretor_id", 0}, {"fiadoravalista_id", 0}, {"inquilinocomprador_id", 0}, {"outro_id", 0},
                               {"precadastro_id", 0}, {"proprietario_id", 0}, {"imovel_id", 2}, {"contapagar_id", 0},
                               {"contareceber_id", 0}, {"locacao_id", 0}, {"venda_id", 0},
                               {"contacorrente_lancamento_id", 0}, {"contacorrente_id", 0}};
    auto c = client();
    Delta nova;
    nova.fields = open(*c, "MdspAnotacao", {doImovel, {}, -1, {}}).packet.fields;
    // Two separate notes by user 1: number 500 is addressed to user 1 and number 501 to user 2.
    // The second is there to show that changes to the first leave it alone.
    for (int para : {1, 2})
        nova.records.append(insertOf(nova, {{"ID", para == 1 ? 500 : 501}, {"IMOVEL_ID", 2}, {"USUARIODE_ID", 1},
                                            {"USUARIOPARA_ID", para}, {"ASSUNTO", "Chaves"}, {"DESCRICAO", "Buscar chaves"},
                                            {"DATA", QDateTime(QDate(2024, 6, 1), QTime(9, 0))}, {"PRIVADO", "Não"}}));
    ASSERT_TRUE(apply(*c, "MdspAnotacao", nova).errors.isEmpty());
    EXPECT_EQ(coluna("anotacaos", "usuario_id", 500).toInt(), 1) << "usuariode_id is the note's author";
    // Author and addressee are the same user here, which is the case where the line is stored as
    // read from the start.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 500 AND usuario_id = 1 AND lido = 'Sim'"), 1)
        << "a note to oneself starts read";

    // A second addressee of the same note, as the relationship centre adds it.
    direct->execute("INSERT INTO anotacao_enviados (anotacao_id, usuario_id, lido) VALUES (500, 2, 'Não')");
    const OpenAnswer lidas = open(*c, "MdspAnotacao", {doImovel, {}, -1, {}});
    // Note 500 now has lines for users 1 and 2, and note 501 has one for user 2: 2 + 1 = 3.
    ASSERT_EQ(lidas.packet.rows.size(), 3) << "one line per addressee";
    QVariantList paraAna;
    // The id alone would not do, because note 500 appears twice; only id and addressee together
    // pick out one line.
    for (const QVariantList &linha : lidas.packet.rows)
        if (linha[lidas.packet.fieldIndex("ID")].toInt() == 500 && linha[lidas.packet.fieldIndex("USUARIOPARA_ID")].toInt() == 2)
            paraAna = linha;
    ASSERT_FALSE(paraAna.isEmpty());
    Delta alteracao;
    alteracao.fields = lidas.packet.fields;
    // The change sends LIDO as "Sim" together with a new subject, yet the check further down
    // expects 'Não' for user 2: the new subject outweighs the mark that was sent.
    modifyOf(alteracao, paraAna, {{"LIDO", "Sim"}, {"ASSUNTO", "Chaves entregues"}});
    ASSERT_TRUE(apply(*c, "MdspAnotacao", alteracao).errors.isEmpty());
    EXPECT_EQ(coluna("anotacaos", "assunto", 500).toString(), "Chaves entregues");
    EXPECT_EQ(coluna("anotacaos", "descricao", 500).toString(), "Buscar chaves") << "untouched: its old value";
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 500 AND usuario_id = 2 AND lido = 'Não'"), 1)
        << "edited by another, Ana's line is unread again";
    // The other addressee's line keeps its mark, so the update must be limited to the line that
    // was shown.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 500 AND usuario_id = 1 AND lido = 'Sim'"), 1);

    Delta remocao;
    remocao.fields = lidas.packet.fields;
    // This line was read before the change and still has the old subject. Deleting it must remove
    // the note with both its addressees, not just the line of user 2.
    remocao.addDelete(paraAna);
    ASSERT_TRUE(apply(*c, "MdspAnotacao", remocao).errors.isEmpty());
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM anotacaos WHERE id = 500"), 0);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 500"), 0) << "no addressee left behind";
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 501"), 1);
}

TEST_P(CatalogoGravacaoTest, ThePropertyFormRewritesItsFeaturesAndChangesOne)
{
    auto c = client();
    const QVariantMap imovel{{"imovel_id", 1}};
    const OpenAnswer lidas = open(*c, "MdspImovelCaracteristicaDet", {imovel, {}, -1, {}});
    // Fixes the starting point: without rows to delete, the replacement below would prove nothing.
    ASSERT_EQ(lidas.packet.rows.size(), 6);

    // "Concluir": every feature shown is deleted, the checked ones inserted again.
    Delta lista;
    lista.fields = lidas.packet.fields;
    for (const QVariantList &linha : lidas.packet.rows)
        lista.addDelete(linha);
    // Six deletes and two inserts travel in one delta, so 6 - 6 + 2 = 2 rows must remain.
    for (int opcao : {2, 3})
        lista.records.append(insertOf(lista, {{"IMOVEL_ID", 1}, {"IMOVEL_CARACTERISTICA_OPCAO_ID", opcao}}));
    const ApplyAnswer gravada = apply(*c, "MdspImovelCaracteristicaDet", lista);
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM imovel_caracteristicas WHERE imovel_id = 1"), 2);
    // The other property must not have gained any of the inserted features.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM imovel_caracteristicas WHERE imovel_id = 2"), 0);

    // One feature's description changes: the other keeps its own.
    const OpenAnswer novas = open(*c, "MdspImovelCaracteristicaDet", {imovel, {}, -1, {}});
    // Fatal, because rows[0] is used below. Either of the two features may come first; the checks
    // do not depend on which one.
    ASSERT_EQ(novas.packet.rows.size(), 2);
    Delta alteracao;
    alteracao.fields = novas.packet.fields;
    modifyOf(alteracao, novas.packet.rows[0], {{"DESCRICAO", "Gourmet"}});
    ASSERT_TRUE(apply(*c, "MdspImovelCaracteristicaDet", alteracao).errors.isEmpty());
    // One row with the text shows the change did not spread to both. The two distinct options
    // counted next show that it did not alter which feature a row stands for.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM imovel_caracteristicas WHERE imovel_id = 1 AND descricao = 'Gourmet'"), 1);
    EXPECT_EQ(linhas("SELECT COUNT(DISTINCT imovel_caracteristica_opcao_id) FROM imovel_caracteristicas WHERE imovel_id = 1"), 2);
}

TEST_P(CatalogoGravacaoTest, FeaturesComeInTheOrderOfTheirGroupsThenByName)
{
    auto c = client();
    const OpenAnswer lidas = open(*c, "MdspImovelCaracteristicaDet", {{{"imovel_id", 1}}, {}, -1, {}});
    QStringList nomes;
    for (const QVariantList &linha : lidas.packet.rows)
        nomes << linha[lidas.packet.fieldIndex("NOME")].toString();
    // Comparing whole lists fixes the number of rows as well as their order. Varanda before
    // Churrasqueira shows that the name alone does not decide: the group comes first.
    EXPECT_EQ(nomes, QStringList({"Varanda", "Churrasqueira", "Piscina", "Padaria", "Escritura", "Vista para o mar"}));
}

TEST_P(CatalogoGravacaoTest, PhotosTravelOnlyWhenAskedForAndComeBackWhole)
{
    QByteArray foto;
    // The bytes run 0, 7, 14 up to 252 and go on with 3. As 7 and 256 share no factor, each
    // stretch of 256 bytes holds every value, zero included, so a cut at a zero byte or a
    // conversion to text would show.
    for (int i = 0; i < 100000; ++i)
        foto.append(char((i * 7) % 256));
    // Stored over the direct connection before the client opens anything, so the photo is in the
    // row when the packet leaves it out.
    direct->execute("UPDATE imovel_multimidias SET multimidia = :foto WHERE id = 2", {{"foto", foto}});
    direct->execute("UPDATE corretors SET foto = :foto WHERE id = 1", {{"foto", foto}});
    auto c = client();
    const struct {
        const char *provedor;
        QVariantMap parametros;
        const char *campo;
        const char *chave;
        int id;
    } casos[] = {{"dspImovelMultimidia", {{"imovel_id", 1}}, "multimidia", "id", 2},
                 {"dspCorretorFoto", {{"corretor_id", 1}}, "FOTO", "ID", 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.provedor);
        const OpenAnswer lido = open(*c, caso.provedor, {caso.parametros, {}, -1, {}});
        // The answer has to name the field as deferred. Without that, a client could not tell a
        // photo left behind from a row that has none.
        EXPECT_TRUE(lido.deferredBlobs.contains(caso.campo, Qt::CaseInsensitive));
        for (const QVariantList &linha : lido.packet.rows)
            EXPECT_FALSE(linha[lido.packet.fieldIndex(caso.campo)].isValid()) << "the photo did not travel with the rows";
        const QString campo = lido.packet.fields[lido.packet.fieldIndex(caso.campo)].name; // as the packet spells it
        const QString chave = lido.packet.fields[lido.packet.fieldIndex(caso.chave)].name;
        // Sent as a request of its own: the key field with its value picks the row, and the list
        // names the fields wanted from it. The values come back under the names asked for, which
        // is why campo is used again below.
        const BlobsAnswer pedido = BlobsAnswer::fromCbor(c->providerRequest(
            "TDMC", caso.provedor, ProviderOp::Blobs, BlobsRequest{{{chave, caso.id}}, {campo}}.toCbor()));
        // The complete bytes are compared, so a photo that is shortened or altered on the way
        // fails as well as one that is missing.
        EXPECT_EQ(pedido.values.value(campo).toByteArray(), foto);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, CatalogoGravacaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
