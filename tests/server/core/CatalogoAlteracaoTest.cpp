/*
 * Sends one-field edits through named providers and checks, by reading the tables directly, that
 * the stored rows differ only where the edit says. A table of cases drives a single loop: open the
 * provider, pick a row of its packet, snapshot the table rows behind it, apply a delta, then read
 * those rows again and compare column by column. The packet supplies both the original row for the
 * delta and the ids for the snapshots, so it has to be opened first. Cases share one client and
 * one seeded database, so what an earlier case wrote is still there for later ones.
 */
#include "platform/core/Currency.h"
#include "tests/server/core/CatalogoEsperado.h"
#include "tests/server/core/ServidorModulosTeste.h"

#include <QDate>
#include <QSqlRecord>

namespace {

// A row of a table the provider's own statements write, by the packet's field holding its id.
struct Alvo {
    const char *tabela;
    // Looked up in the opened packet, not in the table, so it takes the packet's spelling: the
    // same imovels row is reached through IMOVEL_ID in one case and ID in another.
    const char *campoId;
};

// One change through a provider that writes with statements of its own: the row of the packet
// whose key is that id gets one field changed; the tables' rows the statements write must differ
// afterwards in the changed column only.
struct Alteracao {
    const char *modulo;
    const char *provedor;
    QVariantMap parametros;
    // Key field and id pick the packet row to edit; the key need not be the id of a table in
    // alvos.
    const char *chave;
    int id;
    const char *campo;
    // The type held here also chooses the comparison: a Currency is compared as a number, other
    // values as text.
    QVariant valor;
    // Tables listed here but not named in mudanca must come back wholly unchanged. For
    // MdspAdmLocacao, the locacaos row may differ in motivorescisao, while the imovels row may not
    // differ at all.
    QList<Alvo> alvos;
    // The table part must match Alvo::tabela exactly and the column part must be lower case,
    // because the name is compared with keys that linha lowercases. With any other spelling the
    // edited column would be held to its old value.
    const char *mudanca; // "tabela.coluna"
};

// Fixture that seeds the catalogue before the test and reads stored rows through the direct
// connection, so the comparison doesn't depend on the providers under test.
class CatalogoAlteracaoTest : public ServidorModulosTeste {
protected:
    void SetUp() override
    {
        ServidorModulosTeste::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the seed uses the direct connection.
        if (!IsSkipped())
            SementeCatalogoCarregar(*direct);
    }

    // The whole stored row, column by column.
    QVariantMap linha(const QString &tabela, const QVariant &id)
    {
        // A table name can't be a bound parameter, so it is spliced into the text; the id is
        // bound. An id with no row gives an empty map, which the caller must check.
        Reader r = direct->query(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(tabela), {{QStringLiteral("id"), id}});
        QVariantMap colunas;
        if (!r.next())
            return colunas;
        const QSqlRecord registro = r.record();
        // Firebird reports unquoted column names in upper case, so keys are lowercased to let one
        // expected name serve both databases.
        for (int i = 0; i < registro.count(); ++i)
            colunas.insert(registro.fieldName(i).toLower(), r.value(i));
        return colunas;
    }
};

TEST_P(CatalogoAlteracaoTest, AChangeWritesTheChangedColumnAndLeavesEveryOtherAsStored)
{
    const QVariantMap imovel{{"IMOVEL_ID", 1}, {"CODIGO", QVariant()}, {"COLABORADORTIPO", "Captador"}};
    const QVariantMap ano{{"DATAINICIAL", QDate(2024, 1, 1)}, {"DATAFINAL", QDate(2024, 12, 31)}};
    const QVariantMap evento{{"LOCACAO_EVENTO_ID", 1}, {"LOCACAO_ID", 1}, {"PARCELA", 1}};
    // Order matters, since nothing is undone between cases. Property 1, for instance, is set to
    // Reservado by MdspLocacaoImovel and later to Vendido by MdspVendaImovel; this works because
    // each case takes its own snapshot just before writing.
    const Alteracao casos[] = {
        {"TDMA", "MdspCentralRelacionamento", {}, "ANOTACAO_ENVIADO_ID", 1, "LIDO", "Sim",
         {{"anotacaos", "ANOTACAO_ID"}, {"anotacao_enviados", "ANOTACAO_ENVIADO_ID"}}, "anotacao_enviados.lido"},
        {"TDMA", "MdspAdmLocacao", {}, "LOCACAO_ID", 1, "MOTIVORESCISAO", "Acordo entre as partes",
         {{"locacaos", "LOCACAO_ID"}, {"imovels", "IMOVEL_ID"}}, "locacaos.motivorescisao"},
        {"TDMA", "MdspAdmVenda", {}, "VENDA_ID", 1, "MOTIVORESCISAO", "Distrato",
         {{"vendas", "VENDA_ID"}, {"imovels", "IMOVEL_ID"}}, "vendas.motivorescisao"},
        {"TDMA", "MdspAdmLocacaoReceber", {{"LOCACAO_ID", 1}}, "CONTARECEBER_PARCELA_ID", 1, "DESPESAOUTRADESCRICAO",
         "Conserto do portão", {{"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}}, "contareceber_parcelas.despesaoutradescricao"},
        {"TDMA", "MdspLocacaoImovel", imovel, "ID", 1, "STATUS", "Reservado", {{"imovels", "ID"}}, "imovels.status"},
        {"TDMA", "MdspAdmVendaReceber", {{"venda_id", 1}}, "CONTARECEBER_PARCELA_ID", 4, "DESPESAOUTRADESCRICAO",
         "Taxa de cartório", {{"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}}, "contareceber_parcelas.despesaoutradescricao"},
        {"TDMA", "MdspVendaImovel", imovel, "ID", 1, "STATUS", "Vendido", {{"imovels", "ID"}}, "imovels.status"},
        {"TDMA", "MdspReservaImovel", {}, "ID", 1, "OBSERVACAO", "Pediu prazo até sexta", {{"reservas", "ID"}},
         "reservas.observacao"},
        // Before the next case points the rental's bank row at another account.
        {"TDMA", "dspLocacaoBeneficiario", {{"locacao_id", 1}}, "ID", 1, "PORCENTAGEM", 40,
         {{"locacao_beneficiarios", "ID"}, {"locacao_contabancarias", "locacao_contabancarias_id"}}, "locacao_beneficiarios.porcentagem"},
        {"TDMA", "dspLocacaoProprietarioContaBancaria", {{"locacao_id", 1}}, "ID", 1, "PROPRIETARIO_CONTABANCARIA_ID", 2,
         {{"locacao_contabancarias", "ID"}}, "locacao_contabancarias.proprietario_contabancaria_id"},
        {"TDMA", "MdspVendaProprietarioContaBancaria", {{"venda_id", 1}}, "ID", 1, "PROPRIETARIO_CONTABANCARIA_ID", 2,
         {{"venda_contabancarias", "ID"}}, "venda_contabancarias.proprietario_contabancaria_id"},
        {"TDMF", "MdspCtaReceberEventoLocacao",
         {{"LOCACAO_ID", 1}, {"PARCELA", 1}, {"TIPORECEITA", "ALUGUEL"}, {"TIPORECEITADIFERENTE", "X"}}, "CONTARECEBER_PARCELA_ID", 5,
         "DIFERENCADESCRICAO", "Acerto de março",
         {{"contarecebers", "CONTARECEBER_ID"}, {"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}}, "contareceber_parcelas.diferencadescricao"},
        {"TDMF", "MdspAtualizaRepasseDet", {{"locacao_id", 1}, {"parcela", 1}, {"tipodespesa", "REPASSE"}, {"venda_id", 0}},
         "CONTAPAGAR_PARCELA_ID", 3, "DIFERENCADESCRICAO", "Reparo", {{"contapagar_parcelas", "CONTAPAGAR_PARCELA_ID"}},
         "contapagar_parcelas.diferencadescricao"},
        {"TDMF", "MdspCtaReceberAberto", ano, "ID", 1, "DIFERENCADESCRICAO", "Acerto", {{"contareceber_parcelas", "ID"}},
         "contareceber_parcelas.diferencadescricao"},
        {"TDMF", "MdspCtaPagarEventoLocacao",
         {{"LOCACAO_ID", 1}, {"PARCELA", 1}, {"PROPRIETARIO_ID", 1}, {"TIPODESPESA", "REPASSE"}, {"TIPODESPESADIFERENTE", "X"}},
         "CONTAPAGAR_PARCELA_ID", 3, "DIFERENCADESCRICAO", "Reparo",
         {{"contapagars", "CONTAPAGAR_ID"}, {"contapagar_parcelas", "CONTAPAGAR_PARCELA_ID"}}, "contapagar_parcelas.diferencadescricao"},
        {"TDMF", "MdspCtaPagarAberto", ano, "ID", 1, "DIFERENCADESCRICAO", "Acerto", {{"contapagar_parcelas", "ID"}},
         "contapagar_parcelas.diferencadescricao"},
        {"TDMF", "MdspCtaReceberDet", {{"CONTARECEBER_ID", 1}}, "ID", 1, "DIFERENCADESCRICAO", "Acerto",
         {{"contareceber_parcelas", "ID"}}, "contareceber_parcelas.diferencadescricao"},
        {"TDMF", "MdspCtaPagarDet", {{"CONTAPAGAR_ID", 1}}, "ID", 1, "DIFERENCADESCRICAO", "Acerto", {{"contapagar_parcelas", "ID"}},
         "contapagar_parcelas.diferencadescricao"},
        {"TDMF", "MdspAtualizarEventoPagar", evento, "CONTAPAGAR_PARCELA_ID", 4, "EVENTODESCRICAO", "Pintura",
         {{"contapagar_parcelas", "CONTAPAGAR_PARCELA_ID"}}, "contapagar_parcelas.eventodescricao"},
        {"TDMF", "MdspAtualizarEventoReceber", evento, "CONTARECEBER_PARCELA_ID", 5, "VALORPARCELA", QVariant::fromValue(Currency::fromCents(31050)),
         {{"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}}, "contareceber_parcelas.valorparcela"},
        {"TDMF", "MdspCalcularVencido", {{"datainicial", QDate(2024, 1, 1)}, {"datafinal", QDate(2024, 12, 31)}},
         "CONTARECEBER_PARCELA_ID", 1, "MULTA", QVariant::fromValue(Currency::fromCents(250)), {{"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}}, "contareceber_parcelas.multa"},
        {"TDMF", "MdspCalcularVencidoAvulso",
         {{"contareceber_id", 1}, {"datainicial", QDate(2024, 1, 1)}, {"datafinal", QDate(2024, 12, 31)}}, "CONTARECEBER_PARCELA_ID", 1,
         "JUROS", QVariant::fromValue(Currency::fromCents(150)), {{"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}}, "contareceber_parcelas.juros"},
        {"TDMR", "MdspGerarBoleto", {{"PROPRIETARIO_ID", QVariant()}, {"DATAINICIAL", QDate(2024, 1, 1)}, {"DATAFINAL", QDate(2024, 12, 31)}},
         "CONTARECEBER_PARCELA_ID", 1, "DOCUMENTOPARCELA", "00012-3", {{"contareceber_parcelas", "CONTARECEBER_PARCELA_ID"}},
         "contareceber_parcelas.documentoparcela"},
    };
    auto c = client();
    for (const Alteracao &caso : casos) {
        // Adds the provider's name to failure messages, which would otherwise point at the same
        // lines for every case.
        SCOPED_TRACE(caso.provedor);
        const DataPacket pacote = open(*c, caso.provedor, {caso.parametros, {}, -1, {}}, caso.modulo).packet;
        const int chave = pacote.fieldIndex(caso.chave);
        ASSERT_GE(chave, 0) << caso.chave;
        // Points into pacote.rows, so pacote must outlive it. If several rows carry the id, the
        // last one is used.
        const QVariantList *escolhida = nullptr;
        for (const QVariantList &linhaPacote : pacote.rows)
            if (linhaPacote[chave].toInt() == caso.id)
                escolhida = &linhaPacote;
        ASSERT_NE(escolhida, nullptr) << "row " << caso.id << " among " << pacote.rows.size();

        // Both lists run parallel to caso.alvos: index i is the same target in all three.
        QList<QVariant> ids;
        QList<QVariantMap> antes;
        for (const Alvo &alvo : caso.alvos) {
            const int campoId = pacote.fieldIndex(alvo.campoId);
            ASSERT_GE(campoId, 0) << alvo.campoId;
            ids << (*escolhida)[campoId];
            antes << linha(alvo.tabela, ids.last());
            // An empty snapshot would give the comparison loop no columns to visit, and the case
            // would pass without checking anything.
            ASSERT_FALSE(antes.last().isEmpty()) << alvo.tabela << " " << ids.last().toString().toStdString();
        }
        Delta alteracao;
        // The delta takes the packet's field list so that the row's values, which are positional,
        // line up with their names.
        alteracao.fields = pacote.fields;
        modifyOf(alteracao, *escolhida, {{caso.campo, caso.valor}});
        const ApplyAnswer gravado = apply(*c, caso.provedor, alteracao, 0, caso.modulo);
        // The message is evaluated only on failure, so errors[0] is not touched when the list is
        // empty. A failed ASSERT also ends the whole test, leaving the remaining cases unrun.
        ASSERT_TRUE(gravado.errors.isEmpty()) << gravado.errors[0].message.toStdString();

        for (int i = 0; i < caso.alvos.size(); ++i) {
            const QString tabela = QString::fromLatin1(caso.alvos[i].tabela);
            // Uses the id saved before the write, so the same row is read again even when the edit
            // changed a reference to another table.
            const QVariantMap depois = linha(tabela, ids[i]);
            for (auto coluna = antes[i].cbegin(); coluna != antes[i].cend(); ++coluna) {
                const QString nome = tabela + QLatin1Char('.') + coluna.key();
                // Money is compared as a number because its text form may differ from the stored
                // column's: 31050 cents is checked as 310.5.
                if (nome == QLatin1String(caso.mudanca) && caso.valor.canConvert<Currency>())
                    EXPECT_DOUBLE_EQ(depois.value(coluna.key()).toDouble(), caso.valor.value<Currency>().toDouble()) << nome.toStdString();
                else if (nome == QLatin1String(caso.mudanca))
                    EXPECT_EQ(depois.value(coluna.key()).toString(), caso.valor.toString()) << nome.toStdString();
                else
                    EXPECT_EQ(depois.value(coluna.key()), coluna.value())
                        << nome.toStdString() << ": " << coluna.value().toString().toStdString() << " became "
                        << depois.value(coluna.key()).toString().toStdString();
            }
        }
    }
}

// Runs the test once per database kind, each run with its own SetUp and therefore its own seeding.
INSTANTIATE_TEST_SUITE_P(Databases, CatalogoAlteracaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
