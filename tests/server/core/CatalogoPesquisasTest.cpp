/*
 * Opens the agenda, search and lookup providers of TDMO on rows that each test inserts itself, and
 * checks which rows come back and with which values. A test writes its rows straight to the
 * database through direct, then opens the provider from a client, so the compared packet has
 * passed through the server. Where the order of the rows is not the point, both the result and the
 * expectation are in sorted order; the person search compares the order as delivered. Every test
 * runs once on Firebird and once on MySQL.
 */
#include "tests/server/core/ServidorModulosTeste.h"

#include <QDate>

namespace {

// The agendas and searches of TDMO on rows made for them.
class CatalogoPesquisasTest : public ServidorModulosTeste {
protected:
    // Takes one field out of every row as text, in the order the server sent the rows, so a caller
    // can check that order as well. A null becomes an empty string.
    QStringList coluna(const OpenAnswer &resposta, const QString &campo)
    {
        QStringList valores;
        for (const QVariantList &linha : resposta.packet.rows)
            valores << linha[resposta.packet.fieldIndex(campo)].toString();
        return valores;
    }
    // Runs the statements in list order, so a row can be inserted before the rows that refer to
    // it.
    void executar(const QStringList &instrucoes)
    {
        for (const QString &sql : instrucoes)
            direct->execute(sql);
    }
};

TEST_P(CatalogoPesquisasTest, ReceivablesAgendaListsUnsettledInstalmentsDueByTheDateOutsideRentalEvents)
{
    // For the agenda date 2024-03-31, instalments 1, 5 and 6 qualify: due on 10 March, on the date
    // itself and back in February. Instalment 2 falls due in April, 3 is settled with ok 'Sim',
    // and 4 belongs to R2-evento, whose locacao_evento_id is set.
    executar({
        "INSERT INTO inquilinocompradors (id, nomerazao, codigo) VALUES (1, 'Inquilino', 7)",
        "INSERT INTO proprietarios (id, nomerazao, codigo) VALUES (1, 'Proprietario', 8)",
        "INSERT INTO corretors (id, nomerazao, codigo) VALUES (1, 'Corretor', 9)",
        "INSERT INTO contarecebers (id, documento, inquilinocomprador_id) VALUES (1, 'R1', 1)",
        "INSERT INTO contarecebers (id, documento, inquilinocomprador_id, locacao_evento_id) VALUES (2, 'R2-evento', 1, 2)",
        "INSERT INTO contarecebers (id, documento, proprietario_id) VALUES (3, 'R3', 1)",
        "INSERT INTO contarecebers (id, documento, proprietario_id, corretor_id) VALUES (4, 'R4', 1, 1)",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) VALUES (1, 1, 1, 10, '2024-03-10', 'Não')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) VALUES (2, 1, 2, 10, '2024-04-10', 'Não')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) VALUES (3, 1, 3, 10, '2024-03-01', 'Sim')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) VALUES (4, 2, 1, 10, '2024-03-05', 'Não')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) VALUES (5, 3, 1, 10, '2024-03-31', 'Não')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) VALUES (6, 4, 1, 10, '2024-02-01', 'Não')",
    });
    auto c = client();
    const OpenAnswer agenda = open(*c, "dspAgendaCtaReceber", {{{"DATA", QDate(2024, 3, 31)}}, {}, -1, {}}, "TDMO");
    // One text per instalment, not per document: R1 has three instalments and must appear once,
    // for the one that is open and due.
    QStringList linhas;
    for (const QVariantList &l : agenda.packet.rows)
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(l[agenda.packet.fieldIndex("DOCUMENTO")].toString(), l[agenda.packet.fieldIndex("NOMERAZAO")].toString(),
                           l[agenda.packet.fieldIndex("CODIGO")].toString());
    // Sorted so that the comparison does not depend on the order in which the agenda delivers its
    // rows.
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"R1 Inquilino 7", "R3 Proprietario 8", "R4 Corretor 9"}))
        << "the broker comes before the owner among a document's people";
}

// An instalment tied to a rental needs either a released payout or a guaranteed rent to be listed;
// one with neither rental nor event is listed once it is due and unsettled.
TEST_P(CatalogoPesquisasTest, PayablesAgendaListsReleasedPayoutsGuaranteedRentalsAndOthersDue)
{
    // The two rentals differ in aluguelgarantido alone, so a different outcome for P1 and P3 can
    // come only from the guarantee.
    executar({
        "INSERT INTO outros (id, nomerazao, codigo) VALUES (1, 'Fornecedor', 3)",
        "INSERT INTO locacaos (id, imovel_id, indicereajuste_id, datacontrato, valorlocacao, vencto1aluguel, vigencia,"
        " tipogarantia, aluguelgarantido) VALUES (1, 1, 1, '2023-01-01', 1000, '2023-02-01', 30, 'Fiador', 'Sim')",
        "INSERT INTO locacaos (id, imovel_id, indicereajuste_id, datacontrato, valorlocacao, vencto1aluguel, vigencia,"
        " tipogarantia, aluguelgarantido) VALUES (2, 1, 1, '2023-01-01', 1000, '2023-02-01', 30, 'Fiador', 'Não')",
    });
    // One payable with a single instalment, held as SQL text. The values of locacao, evento and
    // valor go into the statement without quotes, so "NULL" there becomes a real null and not a
    // word.
    struct Pagar {
        const char *documento;
        const char *locacao;
        const char *evento;
        // Goes to repasseliberado of the instalment. With rental 2, 'Sim' lets P2 in and 'Não'
        // holds P3 back.
        const char *liberado;
        const char *valor;
        const char *vencimento;
        const char *ok;
    };
    // Neighbouring cases differ in one condition. P5 and P6 differ in the event id, 12 against 20,
    // and 20 is the one listed; P7 repeats event 20 with value 0 and drops out. P8 is settled, and
    // P9 falls due after 31 March.
    const Pagar contas[] = {
        {"P1-garantida", "1", "NULL", "Não", "100", "2024-03-10", "Não"},
        {"P2-liberada", "2", "NULL", "Sim", "100", "2024-03-10", "Não"},
        {"P3-retida", "2", "NULL", "Não", "100", "2024-03-10", "Não"},
        {"P4-sem-locacao", "NULL", "NULL", "Não", "100", "2024-03-10", "Não"},
        {"P5-evento", "NULL", "12", "Não", "100", "2024-03-10", "Não"},
        {"P6-evento-pago-pela-imobiliaria", "NULL", "20", "Não", "100", "2024-03-10", "Não"},
        {"P7-evento-sem-valor", "NULL", "20", "Não", "0", "2024-03-10", "Não"},
        {"P8-quitada", "NULL", "NULL", "Não", "100", "2024-03-10", "Sim"},
        {"P9-depois", "NULL", "NULL", "Não", "100", "2024-04-10", "Não"},
    };
    int id = 0;
    for (const Pagar &p : contas) {
        // The payable and its instalment share this number, which is why %1 stands twice in the
        // second statement.
        ++id;
        // The first arg call fills the lowest marker, %1, and the second fills %2 to %5 in one
        // pass, so the order of its arguments must follow the marker numbers.
        direct->execute(QStringLiteral("INSERT INTO contapagars (id, datacompetencia, dataemissao, documento, parcelamento_id,"
                                       " valor, outro_id, locacao_id, locacao_evento_id) VALUES (%1, '2024-03-01', '2024-03-01',"
                                       " '%2', 1, %3, 1, %4, %5)")
                            .arg(id)
                            .arg(p.documento, p.valor, p.locacao, p.evento));
        direct->execute(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento,"
                                       " ok, repasseliberado) VALUES (%1, %1, 1, %2, '%3', '%4', '%5')")
                            .arg(id)
                            .arg(p.valor, p.vencimento, p.ok, p.liberado));
    }
    auto c = client();
    const OpenAnswer agenda = open(*c, "dspAgendaCtaPagar", {{{"DATA", QDate(2024, 3, 31)}}, {}, -1, {}}, "TDMO");
    QStringList documentos = coluna(agenda, "DOCUMENTO");
    documentos.sort();
    EXPECT_EQ(documentos, QStringList({"P1-garantida", "P2-liberada", "P4-sem-locacao", "P6-evento-pago-pela-imobiliaria"}));
    // All payables point to the same outros row, so the first row will do whatever the order. On
    // an empty agenda value(0) gives an empty string, and the check fails without reading past the
    // end.
    EXPECT_EQ(coluna(agenda, "NOMERAZAO").value(0), "Fornecedor");
}

TEST_P(CatalogoPesquisasTest, EveryActivePersonOfTheSixTablesByCodeThenId)
{
    // Codes 5, 10, 20, 20, 30 and 40 set the expected order. Fiador (id 1) and Corretor (id 4)
    // share code 20, so the id decides between them. 'Dono inativo' has code 1 and would head the
    // list if inactive people were not left out.
    executar({
        "INSERT INTO proprietarios (id, nomerazao, codigo, inativo) VALUES (1, 'Dono', 30, 'Não')",
        "INSERT INTO proprietarios (id, nomerazao, codigo, inativo) VALUES (2, 'Dono inativo', 1, 'Sim')",
        "INSERT INTO fiadoravalistas (id, nomerazao, codigo, inativo) VALUES (1, 'Fiador', 20, 'Não')",
        "INSERT INTO corretors (id, nomerazao, codigo, inativo) VALUES (4, 'Corretor', 20, 'Não')",
        "INSERT INTO outros (id, nomerazao, codigo, inativo) VALUES (5, 'Outro', 10, 'Não')",
        "INSERT INTO inquilinocompradors (id, nomerazao, codigo, inativo) VALUES (2, 'Inquilino', 40, 'Não')",
        "INSERT INTO precadastros (id, nomerazao, codigo, inativo, telefone1, interessado, valorinicial, valorfinal,"
        " areainicial, areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, corretor_id)"
        " VALUES (3, 'Interessado', 5, 'Não', '1', 'Compra', 0, 0, 0, 0, 0, 0, 1, 'Casa', 1)",
    });
    auto c = client();
    const OpenAnswer todos = open(*c, "dspPesquisaTodos", {}, "TDMO");
    EXPECT_EQ(coluna(todos, "TIPOCADASTRO"), QStringList({"precadastros", "outros", "fiadoravalistas", "corretors",
                                                           "proprietarios", "inquilinocompradors"}))
        << "by code, then by id where two share the code 20";
    // The one broker comes from the precadastros row. The other tables must deliver 0 and not
    // null, which coluna would show as an empty string.
    EXPECT_EQ(coluna(todos, "CORRETOR_ID"), QStringList({"1", "0", "0", "0", "0", "0"}));
}

TEST_P(CatalogoPesquisasTest, ARentalLooksUpItsFirstTenant)
{
    // Rental 7 has link rows 11 and 10, inserted in that order. The lowest link id, 10, leads to
    // tenant 2, 'Primeiro'; choosing by insertion order, tenant id or tenant code would give
    // 'Segundo' instead.
    executar({
        "INSERT INTO inquilinocompradors (id, nomerazao, codigo) VALUES (1, 'Segundo', 1)",
        "INSERT INTO inquilinocompradors (id, nomerazao, codigo) VALUES (2, 'Primeiro', 2)",
        "INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (11, 7, 1)",
        "INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (10, 7, 2)",
        "INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (12, 8, 1)",
    });
    auto c = client();
    const OpenAnswer locacoes = open(*c, "dspLookupLocacao", {}, "TDMO");
    // The rental id is read by position, as the first column of the lookup.
    QStringList linhas;
    for (const QVariantList &l : locacoes.packet.rows)
        linhas << l[0].toString() + QLatin1Char(' ') + l[locacoes.packet.fieldIndex("NOMERAZAO")].toString();
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"7 Primeiro", "8 Segundo"}));
}

// databaseKindTestName makes the test name's suffix from the parameter, so a failure tells which
// database it came from.
INSTANTIATE_TEST_SUITE_P(Databases, CatalogoPesquisasTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
