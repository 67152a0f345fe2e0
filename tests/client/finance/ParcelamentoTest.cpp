// An instalment plan applied to a document: the instalments it computes, then the same on a real
// server over TCP on both databases (paid rows kept with their ids, a rental's event instalments of
// the replaced numbers deleted, and everything back when the plan is refused).
#include "client/finance/Parcelamento.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/LinhasFinanceiras.h"

namespace {

// The parse result is dereferenced without a check, so the literal must be a valid number in the
// comma format used here, such as "1000,00".
DecimalExato d(const char *texto)
{
    return *DecimalExato::deTexto(QString::fromLatin1(texto));
}

// Each instalment becomes "number dd/MM/yyyy value", so a whole plan compares as one list and a
// mismatch prints in readable form.
QStringList texto(const QList<Parcelamento::Parcela> &parcelas)
{
    QStringList r;
    for (const auto &p : parcelas)
        r << QStringLiteral("%1 %2 %3").arg(p.numero).arg(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")), p.valor.centavos().toBrText(2));
    return r;
}

TEST(ParcelamentoCalculoTest, SpreadsTheBalanceOverTheInstalmentsAfterThePaidOnes)
{
    // A plan is given as instalment count, interval in days, days to the first due date, and
    // whether the day of the month is fixed. "pago" and "pagas" are the amount and the number of
    // instalments already paid; the result starts at the number after those.
    const struct {
        Parcelamento::Plano plano;
        const char *valor, *pago;
        int pagas;
        QDate emissao;
        // 1000,00 over three gives 333,33 twice and 333,34 last, so the cent lost in rounding
        // lands on the last instalment. With 400,00 paid in one instalment, the remaining 600,00
        // is split over numbers 2 and 3, which keep the dates they have in the full plan: 60 and
        // 90 days after 01/03/2024.
        QStringList parcelas;
    } casos[] = {
        {{3, 30, 30, false}, "1000,00", "0", 0, QDate(2024, 3, 1), {"1 31/03/2024 333,33", "2 30/04/2024 333,33", "3 30/05/2024 333,34"}},
        {{3, 30, 30, false}, "1000,00", "400,00", 1, QDate(2024, 3, 1), {"2 30/04/2024 300,00", "3 30/05/2024 300,00"}},
        // The same day each month, from the first instalment's date; a month without it takes its last day.
        {{3, 0, 10, true}, "900,00", "0", 0, QDate(2024, 1, 20), {"1 30/01/2024 300,00", "2 29/02/2024 300,00", "3 30/03/2024 300,00"}},
        // Interval 15 with 30 days to the first: the first falls 15 days after the emission.
        {{2, 15, 30, false}, "100,00", "0", 0, QDate(2024, 5, 10), {"1 25/05/2024 50,00", "2 09/06/2024 50,00"}},
    };
    for (const auto &k : casos) {
        // The result is empty when the plan leaves nothing to generate, so it is asserted before
        // being dereferenced.
        const auto parcelas = Parcelamento::Calcular(k.plano, d(k.valor), d(k.pago), k.pagas, k.emissao);
        ASSERT_TRUE(parcelas.has_value()) << k.valor;
        EXPECT_EQ(texto(*parcelas), k.parcelas) << k.valor << " " << k.pago;
    }
    // 200,00 is still owed here, yet a plan of two instalments with two paid has no number left to
    // carry it. The answer is an empty result, not an exception.
    EXPECT_FALSE(Parcelamento::Calcular({2, 30, 30, false}, d("1000,00"), d("800,00"), 2, QDate(2024, 3, 1))) << "no more than the paid ones";
    try {
        // 0,02 over three rounds to 0,01 each; the first two use it all up and leave 0,00 for the
        // last. An instalment below 0,01 is refused with an AppError, unlike the empty result
        // above.
        Parcelamento::Calcular({3, 30, 30, false}, d("0,02"), d("0"), 0, QDate(2024, 3, 1));
        ADD_FAILURE() << "the last instalment would be 0,00";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gerar as parcelas.\r\nO Valor para a parcela '0,01' é menor que '0,01'.\r\n"
                                              "Escolha outra forma de Parcelamento para continuar..."));
    }
}

// Document 10 exists twice: as rows on the server and as a one-row dataset in memory that is
// handed to the plan. Document 11 belongs to the same rental, so a plan applied to 10 also reaches
// its instalments.
class ParcelamentoTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip raised in the base set-up only leaves that method, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        // Plan 50 has three instalments and plan 51 has one; interval, days to the first and the
        // free due day are the same, so the count alone decides between success and refusal.
        for (const auto &[id, parcelas] : {std::pair{50, 3}, {51, 1}})
            inserir("parcelamentos", {{"id", id}, {"descricao", QStringLiteral("%1 vezes").arg(parcelas)}, {"numeroparcela", parcelas},
                                      {"intervalo", 30}, {"carencia", 30}, {"fixarvencto", "Não"}});
        // Rental 7's receivable of 1.000,00 emitted 01/03/2024: instalment 1 paid (400,00), 2 to 4 open;
        // its event receivable has instalments 2 and 3.
        documentoCriar(banco(), QStringLiteral("contarecebers"), 10,
                       {{"locacao_id", 7}, {"tiporeceita", "LOCACAO"}, {"valor", 1000}, {"dataemissao", QDate(2024, 3, 1)}});
        // Ids 101 to 104: 400 paid plus three times 200 open adds up to the document's 1000. They
        // fall due on the 1st of each month from April, so the new dates cannot be mistaken for
        // the old ones.
        for (int n = 1; n <= 4; ++n)
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10,
                         {{"parcela", n}, {"valorparcela", n == 1 ? 400 : 200}, {"ok", n == 1 ? "Sim" : "Não"},
                          {"vencimento", QDate(2024, 3, 1).addMonths(n)}});
        documentoCriar(banco(), QStringLiteral("contarecebers"), 11, {{"locacao_id", 7}, {"locacao_evento_id", 3}, {"tiporeceita", "EVENTO"}});
        for (int n = 2; n <= 3; ++n)
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 200 + n, 11, {{"parcela", n}, {"valorparcela", 35}, {"ok", "Não"}});
        // The dataset is built by hand with just these fields. PARCELAMENTO_ID stays unset until
        // aplicar chooses a plan.
        documento.addField(ClientField::data(QStringLiteral("ID"), FieldType::Integer));
        documento.addField(ClientField::data(QStringLiteral("LOCACAO_ID"), FieldType::Integer));
        documento.addField(ClientField::data(QStringLiteral("PARCELAMENTO_ID"), FieldType::Integer));
        documento.addField(ClientField::data(QStringLiteral("VALOR"), FieldType::Float));
        documento.addField(ClientField::data(QStringLiteral("DATAEMISSAO"), FieldType::Date));
        documento.createDataSet();
        documento.append();
        for (const auto &[campo, valor] : {std::pair<const char *, QVariant>{"ID", 10}, {"LOCACAO_ID", 7}, {"VALOR", 1000.0},
                                           {"DATAEMISSAO", QDate(2024, 3, 1)}})
            documento.setValue(QString::fromLatin1(campo), valor);
        documento.post();
        parcelas = &modulos->DMF().dataSet(QStringLiteral("cdsCtaReceberDet"));
    }
    // The plan id is posted to the row in memory first; the run itself is inside a transaction, so
    // an exception leaving Executar undoes whatever it had already written or deleted.
    void aplicar(qint32 plano)
    {
        documento.edit();
        documento.setValue(QStringLiteral("PARCELAMENTO_ID"), plano);
        documento.post();
        ExecutarEmTransacao(*sm, [&] {
            Parcelamento(*sm, *modulos).Executar(*parcelas, documento, QStringLiteral("contarecebers"), QStringLiteral("contareceber_parcelas"),
                                                 QStringLiteral("tiporeceita"));
        });
    }
    // The document's instalments, each "id parcela vencimento valor ok".
    QStringList linhas(qint32 documentoId)
    {
        // Read straight from the database, not from the client's dataset. Ordering by number puts
        // the paid instalment at index 0.
        QStringList r;
        Reader leitor = banco().query(QStringLiteral("SELECT id, parcela, vencimento, valorparcela, ok FROM contareceber_parcelas"
                                                     " WHERE contareceber_id = %1 ORDER BY parcela").arg(documentoId));
        while (leitor.next())
            r << QStringLiteral("%1 %2 %3 %4 %5").arg(leitor.value(0).toString(), leitor.value(1).toString(), leitor.value(2).toDate().toString(Qt::ISODate),
                                                      QString::number(leitor.value(3).toDouble(), 'f', 2), leitor.value(4).toString());
        return r;
    }

    ClientDataSet documento;
    ClientDataSet *parcelas = nullptr;
};

TEST_P(ParcelamentoTest, PaidRowsStayTheRestIsReplacedAndARefusalChangesNothing)
{
    // The rows are kept with their ids, so a delete followed by an equal insert would also show up
    // as a difference.
    const QStringList antes = linhas(10), eventos = linhas(11);
    // A one-instalment plan does not exceed the paid one: the event instalments the run deleted come back.
    EXPECT_THROW(aplicar(51), SilentAbort);
    EXPECT_EQ(linhas(10), antes);
    EXPECT_EQ(linhas(11), eventos);

    aplicar(50);
    const QStringList depois = linhas(10);
    // Asserted, since the next check reads index 0: one paid row plus the two the plan generates.
    ASSERT_EQ(depois.size(), 3) << depois.join(QStringLiteral(" / ")).toStdString() << " antes: " << antes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(depois.at(0), antes.at(0)) << "the paid instalment keeps its id, number, date and value";
    // 1000 less the 400 paid leaves 600, so 300 for each of numbers 2 and 3, due 60 and 90 days
    // after 2024-03-01.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 10 AND ok = 'Não' AND valorparcela = 300"
                                      " AND ((parcela = 2 AND vencimento = '2024-04-30') OR (parcela = 3 AND vencimento = '2024-05-30'))")),
              2);
    // The open rows are replaced, not updated: their old ids disappear.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE id IN (102, 103, 104)")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 11")), 0)
        << "the rental's event instalments of the replaced numbers";
    EXPECT_EQ(parcelas->recordCount(), 3) << "open again on the document";
}

INSTANTIATE_TEST_SUITE_P(Databases, ParcelamentoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
