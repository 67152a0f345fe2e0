/*
 * Checks the cash-flow server: sums before a given day, realised rows kept per session, the link
 * from bank entries to the instalments they settled, and account balances. A realised run is
 * started with RealizadoGravar for a period, a list of accounts and a grouping flag;
 * EntradasTotal, SaidasTotal and Dias then read that session's result until Excluir empties it.
 * Each client connection has its own session name, which keeps simultaneous runs apart. Dates and
 * amounts travel as Brazilian text in both directions.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Prefixes the method with its server class, giving the full remote name that chamar and erro
// expect.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorFluxoCaixa.") + QLatin1String(metodo);
}

class TServidorFluxoCaixaTest : public ServidorFinanceiroTeste {
protected:
    // A plain receivable instalment settled by entry 500, a rental event's by 501, a payable's by 502.
    void parcelasLiquidadasCriar()
    {
        documentoCriar("contarecebers", 1);
        documentoCriar("contarecebers", 2, {{"locacao_evento_id", 13}});
        documentoCriar("contapagars", 1);
        parcelaCriar("contareceber_parcelas", 11, 1, {{"contacorrente_lancamento_id", 500}, {"ok", "Sim"}});
        parcelaCriar("contareceber_parcelas", 21, 2, {{"contacorrente_lancamento_id", 501}, {"ok", "Sim"}});
        parcelaCriar("contapagar_parcelas", 31, 1, {{"contacorrente_lancamento_id", 502}, {"ok", "Sim"}});
    }
};

// The day passed in is excluded from the sums. Rows dated just before it, on it and long before it
// show where the limit falls, next to settled rows and an account outside the cash flow.
TEST_P(TServidorFluxoCaixaTest, OverdueAndAccumulatedSumsBeforeTheFirstDay)
{
    const QDate hoje(2016, 6, 15);
    documentoCriar("contarecebers", 1);
    documentoCriar("contapagars", 1);
    parcelaCriar("contareceber_parcelas", 1, 1, {{"vencimento", hoje.addDays(-1)}, {"valorparcela", 100.25}});
    parcelaCriar("contareceber_parcelas", 2, 1, {{"vencimento", hoje}, {"valorparcela", 1000}});
    parcelaCriar("contareceber_parcelas", 3, 1, {{"vencimento", hoje.addDays(-40)}, {"valorparcela", 50}, {"ok", "Sim"}});
    // A very old due date still counts as overdue, so the sum has no lower limit at this date.
    parcelaCriar("contareceber_parcelas", 4, 1, {{"vencimento", QDate(1900, 1, 1)}, {"valorparcela", 0.5}});
    parcelaCriar("contapagar_parcelas", 1, 1, {{"vencimento", hoje.addDays(-3)}, {"valorparcela", 70}});
    contaCorrenteCriar(1);
    // Account 2 is marked as outside the cash flow, so its 5000 must stay out of the accumulated
    // balance although its date qualifies.
    contaCorrenteCriar(2, {{"fluxocaixa", "Não"}});
    lancamentoCriar(1, 1, {{"data", hoje.addDays(-10)}, {"valor", 1000}});
    lancamentoCriar(2, 1, {{"data", hoje.addDays(-1)}, {"valor", -153}});
    lancamentoCriar(3, 1, {{"data", hoje}, {"valor", 9999}});
    lancamentoCriar(4, 2, {{"data", hoje.addDays(-2)}, {"valor", 5000}});
    auto c = clienteNovo();

    // The same day is sent with and without a time. The hour must not matter: kept in the
    // comparison, 08:30 could let in rows dated that same day.
    for (const QString &data : {BrFormat::date(hoje), BrFormat::dateTime(QDateTime(hoje, QTime(8, 30)))}) {
        // 100.25 + 0.50 = 100.75. The 1000 is due on the day itself and the 50 is already settled.
        EXPECT_EQ(chamar(*c, m("RecebimentosVencidoServidor"), data).toString(), u"100,75") << "up to yesterday, open only";
        EXPECT_EQ(chamar(*c, m("PagamentosVencidoServidor"), data).toString(), u"70");
        // 1000 - 153 = 847 on account 1; the 9999 is dated on the day asked for.
        EXPECT_EQ(chamar(*c, m("AcumuladoContaCorrenteServidor"), data).toString(), u"847") << "accounts in the cash flow only";
    }
    // Asking for the payable's own due date gives 0, which shows that the comparison is strictly
    // earlier.
    EXPECT_EQ(chamar(*c, m("PagamentosVencidoServidor"), BrFormat::date(hoje.addDays(-3))).toString(), u"0");
    // Text that is not a date is refused with a message instead of being read as an empty or
    // default day.
    EXPECT_TRUE(erro(*c, m("RecebimentosVencidoServidor"), QStringLiteral("amanhã")).contains(u"não é uma data válida"));
}

// Two connections share one table, told apart by the sessao column. Rows are inserted directly, so
// the totals are tested without depending on a realised run.
TEST_P(TServidorFluxoCaixaTest, EachSessionSeesAndEmptiesItsOwnRows)
{
    auto a = clienteNovo();
    auto b = clienteNovo();
    const QString sessaoA = chamar(*a, QStringLiteral("TServidorUtils.SessaoNome")).toString();
    const QString sessaoB = chamar(*b, QStringLiteral("TServidorUtils.SessaoNome")).toString();
    // Stops the test if the names coincide, since the expectations below would then mean nothing.
    ASSERT_NE(sessaoA, sessaoB);
    EXPECT_EQ(chamar(*a, m("EntradasTotal")).toString(), u"0") << "an empty table";
    EXPECT_EQ(chamar(*a, m("SaidasTotal")).toString(), u"0");

    for (const auto &[sessao, entrada, saida] : {std::tuple{sessaoA, 100.5, -20.0}, std::tuple{sessaoA, 50.0, 0.0},
                                                 std::tuple{sessaoB, 7.0, -3.25}})
        inserir("fluxocaixas", {{"sessao", sessao}, {"entrada", entrada}, {"saida", saida}, {"descricao", "Recto."}});

    // Session A adds 100.5 + 50 = 150.5 coming in and -20 + 0 = -20 going out. Outgoing amounts
    // keep their negative sign in storage and in the reply.
    EXPECT_EQ(chamar(*a, m("EntradasTotal")).toString(), u"150,5");
    EXPECT_EQ(chamar(*a, m("SaidasTotal")).toString(), u"-20");
    EXPECT_EQ(chamar(*b, m("EntradasTotal")).toString(), u"7");
    EXPECT_EQ(chamar(*b, m("SaidasTotal")).toString(), u"-3,25");

    chamar(*a, m("Excluir"));
    EXPECT_EQ(chamar(*a, m("EntradasTotal")).toString(), u"0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM fluxocaixas WHERE sessao = :s", {{"s", sessaoB}}).toInt(), 1)
        << "the other session's rows stay";
}

TEST_P(TServidorFluxoCaixaTest, InstalmentSettledByABankEntry)
{
    parcelasLiquidadasCriar();
    auto c = clienteNovo();
    EXPECT_EQ(chamar(*c, m("VerificarLancamentoContaReceber"), 500).toInteger(), 11);
    EXPECT_EQ(chamar(*c, m("VerificarLancamentoContaReceber"), 501).toInteger(), 0) << "event instalments are left out";
    // Entry 502 settled a payable, so the receivable lookup answers 0, the same value as for an
    // unknown entry.
    EXPECT_EQ(chamar(*c, m("VerificarLancamentoContaReceber"), 502).toInteger(), 0);
    EXPECT_EQ(chamar(*c, m("VerificarLancamentoContaPagar"), 502).toInteger(), 31);
    EXPECT_EQ(chamar(*c, m("VerificarLancamentoContaPagar"), 999).toInteger(), 0);
}

// The same answers for every entry of a period in one call (the cash-flow screen asks once, not per entry).
TEST_P(TServidorFluxoCaixaTest, InstalmentsSettledByAPeriodsEntriesInOneCall)
{
    parcelasLiquidadasCriar();
    // Instalment 12 is an ordinary settled receivable that would be listed if its entry fell in
    // the period. Entry 503 is dated 1 April, so the date alone keeps it out.
    parcelaCriar("contareceber_parcelas", 12, 1, {{"contacorrente_lancamento_id", 503}, {"ok", "Sim"}});
    contaCorrenteCriar(1);
    lancamentoCriar(500, 1, {{"data", QDate(2015, 3, 1)}});
    lancamentoCriar(501, 1, {{"data", QDate(2015, 3, 2)}});
    // Dated on the last day of the period, which must be included.
    lancamentoCriar(502, 1, {{"data", QDate(2015, 3, 31)}});
    lancamentoCriar(503, 1, {{"data", QDate(2015, 4, 1)}});
    auto c = clienteNovo();
    const QString resposta = chamar(*c, m("LancamentosParcelas"), QString("01/03/2015"), QString("31/03/2015")).toString();
    // Each key is an entry id, and its pair holds the receivable instalment first and the payable
    // second, with 0 for the side without one. Comparing parsed objects makes the order of keys
    // irrelevant.
    EXPECT_EQ(QJsonDocument::fromJson(resposta.toUtf8()).object(),
              (QJsonObject{{"500", QJsonArray{11, 0}}, {"502", QJsonArray{0, 31}}}))
        << resposta.toStdString() << ": an event's instalment, an entry that settled nothing and April's entry stay out";
}

// The realised rows are written whole or not at all: a bad account list or period is refused in
// Portuguese and leaves the session's rows of the last run as they were.
TEST_P(TServidorFluxoCaixaTest, RealisedRowsRefuseABadListOrPeriodAndKeepTheLastRun)
{
    contaCorrenteCriar(1);
    lancamentoCriar(1, 1, {{"data", QDate(2015, 3, 2)}, {"valor", 40}});
    lancamentoCriar(2, 1, {{"data", QDate(2015, 3, 2)}, {"valor", -15}});
    auto c = clienteNovo();
    // Grouped run: the two entries of 2 March become one day row holding 40 in and -15 out, stored
    // after the opening row. That is the state the refused calls must leave untouched.
    chamar(*c, m("RealizadoGravar"), QString("01/03/2015"), QString("31/03/2015"), QString("[1]"), true);
    EXPECT_EQ(chamar(*c, m("EntradasTotal")).toString(), u"40");
    EXPECT_EQ(chamar(*c, m("SaidasTotal")).toString(), u"-15");
    // The list must be a JSON array of numbers: a bare number, a quoted number and an unclosed
    // bracket are refused alike. A period that runs backwards and an unreadable date each have
    // their own message.
    const struct {
        const char *inicio, *fim, *contas, *mensagem;
    } casos[] = {{"01/03/2015", "31/03/2015", "1", "lista de números"},
                 {"01/03/2015", "31/03/2015", "[\"1\"]", "lista de números"},
                 {"01/03/2015", "31/03/2015", "[1", "lista de números"},
                 {"31/03/2015", "01/03/2015", "[1]", "período válido"},
                 {"março", "31/03/2015", "[1]", "não é uma data válida"}};
    for (const auto &caso : casos) {
        // The refused calls ask for an ungrouped run, which stores just an opening row. Had one of
        // them replaced the last run, the count below would no longer be 2.
        EXPECT_TRUE(erro(*c, m("RealizadoGravar"), QString::fromUtf8(caso.inicio), QString::fromUtf8(caso.fim), QString::fromUtf8(caso.contas), false)
                        .contains(QString::fromUtf8(caso.mensagem)))
            << caso.contas << " " << caso.inicio;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM fluxocaixas").toInt(), 2) << "the opening row and the day's row of the last run";
    }
}

// A realised flow by bank entry is read from the entries of the accounts the session ticked, at
// each read: nothing is copied per entry, another session's period and accounts stay its own, and
// emptying or running the flow again grouped leaves no entry counted twice.
TEST_P(TServidorFluxoCaixaTest, RealisedRowsByEntryAreReadFromTheSessionsAccountsAndPeriod)
{
    contaCorrenteCriar(1);
    // Account 2 is outside the cash flow by its own flag, yet its entries count once its id is in
    // the list. For a realised run the list decides, not the flag.
    contaCorrenteCriar(2, {{"fluxocaixa", "Não"}});
    contaCorrenteCriar(3);
    lancamentoCriar(1, 1, {{"data", QDate(2015, 3, 2)}, {"valor", 40}});
    lancamentoCriar(2, 2, {{"data", QDate(2015, 3, 3)}, {"valor", -15}});
    lancamentoCriar(3, 3, {{"data", QDate(2015, 3, 4)}, {"valor", 1000}});
    lancamentoCriar(4, 1, {{"data", QDate(2015, 4, 1)}, {"valor", 7}});
    auto a = clienteNovo();
    auto b = clienteNovo();
    chamar(*a, m("RealizadoGravar"), QString("01/03/2015"), QString("31/03/2015"), QString("[1, 2]"), false);
    chamar(*b, m("RealizadoGravar"), QString("01/03/2015"), QString("30/04/2015"), QString("[1]"), false);
    // Joins both totals as "in/out" so that one comparison covers them. It reads from the server
    // at each call, which is what lets later expectations notice newly posted entries.
    const auto totais = [&](RemoteConnection &c) {
        return chamar(c, m("EntradasTotal")).toString() + QLatin1Char('/') + chamar(c, m("SaidasTotal")).toString();
    };
    // Account 1 brings 40 and account 2 brings -15; account 3 was not ticked and the 7 belongs to
    // April.
    EXPECT_EQ(totais(*a), u"40/-15") << "the ticked accounts, March only";
    // The other session covers April too but ticks account 1 alone: 40 + 7 = 47, with nothing
    // going out.
    EXPECT_EQ(totais(*b), u"47/0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM fluxocaixas").toInt(), 2) << "one opening row per session, no row per entry";

    lancamentoCriar(5, 2, {{"data", QDate(2015, 3, 31)}, {"valor", -5}});
    EXPECT_EQ(totais(*a), u"40/-20") << "an entry posted since the run counts at the next read";
    // Switches the session from reading entries to stored day rows. If the earlier selection
    // stayed active beside them, the total would double to 94.
    chamar(*b, m("RealizadoGravar"), QString("01/03/2015"), QString("30/04/2015"), QString("[1]"), true);
    EXPECT_EQ(totais(*b), u"47/0") << "grouped again: the days only";
    chamar(*a, m("Excluir"));
    // Emptying must also drop the session's chosen accounts and period; otherwise the entries,
    // which still exist, would go on being summed.
    EXPECT_EQ(totais(*a), u"0/0");
    EXPECT_EQ(totais(*b), u"47/0");
}

// The chart's days are the shown rows summed by day: two entries of a day make one day with its
// entries and payments apart and the balance after the later one; the opening row makes no day;
// a grouped run of the period draws the same days; an emptied flow none.
TEST_P(TServidorFluxoCaixaTest, TheChartsDaysAreTheShownRowsSummedPerDay)
{
    contaCorrenteCriar(1);
    // Dated before the period, so it forms the opening balance of 100 and makes no day of its own.
    lancamentoCriar(1, 1, {{"data", QDate(2015, 2, 10)}, {"valor", 100}});
    lancamentoCriar(2, 1, {{"data", QDate(2015, 3, 2)}, {"valor", 40}});
    lancamentoCriar(3, 1, {{"data", QDate(2015, 3, 2)}, {"valor", -15.5}});
    lancamentoCriar(4, 1, {{"data", QDate(2015, 3, 4)}, {"valor", 1000}});
    lancamentoCriar(5, 1, {{"data", QDate(2015, 4, 1)}, {"valor", 7}});
    auto c = clienteNovo();
    // The same session runs the flow twice, so the second run has to replace the first; rows left
    // over would double the days.
    for (const bool agrupado : {false, true}) {
        chamar(*c, m("RealizadoGravar"), QString("01/03/2015"), QString("31/03/2015"), QString("[1]"), agrupado);
        // Each day lists date, in, out and running balance: 100 + 40 - 15.5 = 124.5, then 124.5 +
        // 1000 = 1124.5. A day without payments shows "0", and days without entries are skipped.
        EXPECT_EQ(chamar(*c, m("Dias")).toString(), R"([["02/03/2015","40","-15,5","124,5"],["04/03/2015","1000","0","1124,5"]])")
            << agrupado;
    }
    chamar(*c, m("Excluir"));
    EXPECT_EQ(chamar(*c, m("Dias")).toString(), "[]");
}

// Both accounts start with a stored balance that does not match their entries, so a passing result
// means it was recomputed, not adjusted.
TEST_P(TServidorFluxoCaixaTest, AccountBalanceIsTheSumOfItsEntries)
{
    contaCorrenteCriar(1, {{"saldo", 123}});
    contaCorrenteCriar(2, {{"saldo", 999}});
    lancamentoCriar(1, 2, {{"valor", 1000}, {"historico", "Saldo de Abertura"}});
    lancamentoCriar(2, 2, {{"valor", -153.45}});
    auto c = clienteNovo();
    chamar(*c, QStringLiteral("TServidorContaCorrente.AtualizarSaldoServidor"), 1);
    chamar(*c, QStringLiteral("TServidorContaCorrente.AtualizarSaldoServidor"), 2);
    EXPECT_FALSE(valor("SELECT saldo FROM contacorrentes WHERE id = 1").isNull()) << "0, not null, without entries";
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency());
    // 1000 - 153.45 = 846.55: the opening entry is summed like any other, and the earlier 999 has
    // no influence.
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 2"), Currency::fromCents(84655));
}

// Instantiates the suite; the parameterised tests above do not run without it.
TAVREL_ON_BOTH_DATABASES(TServidorFluxoCaixaTest);

} // namespace
