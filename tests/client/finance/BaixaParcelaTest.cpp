// Settling, reversing and replicating instalments through the controller, on a real server over TCP
// with both databases.
#include "tests/client/finance/FinanceiroClienteTeste.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"
#include "common/DataSetRotinas.h"

#include <barrier>
#include <thread>

namespace {

// The day the tests run on, through m_relogio. The refusal texts quote it as '15/03/2016', and
// Hoje.addDays(1) is a settlement in the future.
const QDate Hoje(2016, 3, 15);

// The conversion's result is dereferenced without a check, so pass only amounts that Currency can
// hold.
Currency reais(double valor)
{
    return *Currency::fromDouble(valor);
}

// The tests tick instalments on a TelaContas, run its controller, and then read the outcome back
// by SQL, so that saldo, status and lancamento tell what was stored and not what the client's data
// sets still hold.
class BaixaParcelaTest : public FinanceiroClienteTeste {
protected:
    // A receivable (payable) of person 7 with one instalment per amount, numbered from 1.
    void contaCriar(bool pagar, qint32 documento, const QList<double> &valores, const QVariantMap &campos = {})
    {
        // Person 7 is the one TelaContas passes in each person parameter of its document query and
        // names in its cadastro row.
        documentoCriar(pagar ? "contapagars" : "contarecebers", documento, {{"proprietario_id", 7}});
        for (int i = 0; i < valores.size(); ++i) {
            QVariantMap parcela{{"parcela", i + 1}, {"valorparcela", valores[i]}, {"vencimento", QDate(2016, 3, 1).addDays(i)}};
            // Inserting a map replaces the values of keys already there, so campos can override
            // the defaults as well as add columns. It applies to each instalment of the document.
            parcela.insert(campos);
            // The instalment's id is the document times 100 plus its number: instalment 2 of
            // document 10 is 1002. The tests rely on this in their SQL; above 99 instalments the
            // ids would run into the next document's.
            parcelaCriar(pagar ? "contapagar_parcelas" : "contareceber_parcelas", documento * 100 + i + 1, documento, parcela);
        }
    }
    Currency saldo(qint32 conta) { return dinheiro(QStringLiteral("SELECT saldo FROM contacorrentes WHERE id = %1").arg(conta)); }
    QString status(const QString &tabela, qint32 documento)
    {
        return valor(QStringLiteral("SELECT status FROM %1 WHERE id = %2").arg(tabela).arg(documento)).toString();
    }
    // The entry that settled the instalment: value, history, date; none when it is not settled.
    QVariant lancamento(const QString &tabela, qint32 parcela, const QString &coluna)
    {
        return valor(QStringLiteral("SELECT l.%1 FROM contacorrente_lancamentos l INNER JOIN %2 p ON p.contacorrente_lancamento_id = l.id"
                                    " WHERE p.id = %3")
                         .arg(coluna, tabela)
                         .arg(parcela));
    }
    // Reads through dinheiro, so that the amount is compared as a Currency and not as a
    // floating-point number.
    Currency lancamentoValor(const QString &tabela, qint32 parcela)
    {
        return dinheiro(QStringLiteral("SELECT l.valor FROM contacorrente_lancamentos l INNER JOIN %1 p ON p.contacorrente_lancamento_id = l.id"
                                       " WHERE p.id = %2")
                            .arg(tabela)
                            .arg(parcela));
    }
    // Waits for the transaction of a session that went away to be undone: its row locks go with it.
    void sessaoEncerradaAguardar()
    {
        // Up to 100 tries with 100 ms between them: about ten seconds, plus whatever time each
        // update itself waits for the lock.
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            try {
                // Sets the column to its own value: nothing changes, but the update needs the
                // row's lock and cannot succeed while the ended session's transaction holds it.
                banco().execute(QStringLiteral("UPDATE contacorrentes SET conta = conta WHERE id = 1"));
                return;
            } catch (const std::exception &) {
                QThread::msleep(100);
            }
        }
        ADD_FAILURE() << "the ended session still holds the account";
    }

    // A member, so the date is fixed before SetUp runs and stays so until the fixture is
    // destroyed.
    FixedClock m_relogio{Hoje};
};

// Follows one account through the whole cycle: 1000 + 100 + 205 = 1305, + 300 = 1605, less the
// reversed 205 = 1400, and + 205 again = 1605. The document is Quitado only while its three
// instalments are settled.
TEST_P(BaixaParcelaTest, SettleReverseAndSettleAgain)
{
    contaCorrenteCriar(1, {{"saldo", 1000}});
    contaCriar(false, 10, {100, 200, 300});
    // Set by SQL because campos would put the fine on all three instalments, and before the screen
    // is built because TelaContas opens its instalments in the constructor.
    banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET multa = 5 WHERE id = 1002"));
    TelaContas t(cliente(), false, 10);
    QList<int> quitados;
    // Collects the documents announced as settled, so that both a missing and a repeated notice
    // show up.
    t.crp.OnMudarStatusLancamento = [&](int id) { quitados << id; };

    t.marcar(1, QDate(2016, 3, 10), 1);
    t.marcar(2, QDate(2016, 3, 11), 1, QStringLiteral("Cheque"), QStringLiteral("CH-77"));
    t.crp.BaixaParcela();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 2);
    EXPECT_EQ(saldo(1), reais(1305)) << "100 + 200 with its fine of 5";
    EXPECT_EQ(lancamentoValor("contareceber_parcelas", 1002), reais(205));
    // The history carries the first 12 characters of the name, "Ana Maria Souza Lima" giving "Ana
    // Maria So", then the document and the instalment number.
    EXPECT_EQ(lancamento("contareceber_parcelas", 1002, "historico").toString(), u"Recto. Ana Maria So DOC-10/2");
    EXPECT_EQ(lancamento("contareceber_parcelas", 1002, "data").toDate(), QDate(2016, 3, 11));
    EXPECT_EQ(lancamento("contareceber_parcelas", 1002, "documento").toString(), u"CH-77");
    EXPECT_EQ(lancamento("contareceber_parcelas", 1002, "operacao").toString(), u"Cheque");
    EXPECT_EQ(status("contarecebers", 10), u"Pendente") << "one instalment still open";
    EXPECT_TRUE(quitados.isEmpty());
    EXPECT_EQ(t.det.value("PARCELA").toInt(), 2) << "back on the row that was current";
    // No pending change is left: the next run must not send these rows again.
    EXPECT_EQ(t.det.changeCount(), 0);

    // Instalments 1 and 2 are still marked "Sim" in the grid, so this run has to pick out row 3 by
    // itself: one more entry, not three.
    t.marcar(3, Hoje, 1);
    t.crp.BaixaParcela();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 3) << "settled rows are not posted again";
    EXPECT_EQ(saldo(1), reais(1605));
    EXPECT_EQ(status("contarecebers", 10), u"Quitado");
    EXPECT_EQ(quitados, QList<int>{10});

    // The reversal works on the current row, so instalment 2 is made current first; its 205 leaves
    // the account and the document goes back to Pendente.
    ASSERT_TRUE(t.irPara(2));
    t.crp.EstornarLancamento(bancoTipo());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 2);
    EXPECT_EQ(saldo(1), reais(1400));
    EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 1002").toString(), u"Não");
    // Passes for an invalid value as well as for a null one; what matters is that no entry number
    // is left in the column.
    EXPECT_FALSE(valor("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 1002").isValid()
                 && !valor("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 1002").isNull());
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 1002").toDate(), QDate(2016, 3, 11))
        << "ESTORNARLIMPARCAMPO \"Não\" keeps the settlement columns";
    EXPECT_EQ(status("contarecebers", 10), u"Pendente");
    EXPECT_EQ(t.det.value("PARCELA").toInt(), 2);

    // The guard is on again for this session: a settled instalment keeps its amount.
    ASSERT_TRUE(t.irPara(1));
    t.det.edit();
    t.det.setValue("VALORPARCELA", QVariant::fromValue(reais(1)));
    t.det.post();
    // applyUpdates returns the number of rows refused, so a positive result means that the server
    // rejected the change of a settled amount.
    EXPECT_GT(t.det.applyUpdates(0), 0);
    // Drops the refused edit; left pending, it would still be among the changes when the next
    // settlement runs.
    t.det.cancelUpdates();

    t.marcar(2, Hoje, 1);
    t.crp.BaixaParcela();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 3);
    EXPECT_EQ(saldo(1), reais(1605));
    // The first settlement was dated 11 March, so today's date shows that the instalment points to
    // a new entry.
    EXPECT_EQ(lancamento("contareceber_parcelas", 1002, "data").toDate(), Hoje);
    EXPECT_EQ(status("contarecebers", 10), u"Quitado");
    // The document became settled twice, and each time was announced once.
    EXPECT_EQ(quitados, (QList<int>{10, 10}));
    // No message was shown in the whole cycle; the refused edit above was reported by the return
    // value alone.
    EXPECT_EQ(m_respostas->texts(), QStringList());
}

// With "Sim" the reversal also empties the instalment's own contacorrente_id, yet the 80 must
// leave the account it went into. The two accounts start with different balances to tell them
// apart: account 2 goes 50, 130, 50 and account 1 stays at 0.
TEST_P(BaixaParcelaTest, ReversalClearingTheColumnsRestoresTheBalanceOfTheAccountSettledInto)
{
    contaCorrenteCriar(1, {{"saldo", 0}});
    contaCorrenteCriar(2, {{"saldo", 50}});
    contaCriar(false, 10, {80, 20});
    TelaContas t(cliente(), false, 10);
    // The settings row lives in the screen's memory, so the change holds for this TelaContas only.
    t.configuracoes.edit();
    t.configuracoes.setValue("ESTORNARLIMPARCAMPO", QStringLiteral("Sim"));
    t.configuracoes.post();
    t.marcar(1, Hoje, 2);
    t.crp.BaixaParcela();
    ASSERT_EQ(saldo(2), reais(130));

    ASSERT_TRUE(t.irPara(1));
    t.crp.EstornarLancamento(bancoTipo());
    EXPECT_EQ(saldo(2), reais(50));
    EXPECT_EQ(saldo(1), reais(0));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);
    for (const char *coluna : {"datarecto", "documentoparcela", "contacorrente_id", "operacao", "contacorrente_lancamento_id"}) {
        const QVariant v = valor(QStringLiteral("SELECT %1 FROM contareceber_parcelas WHERE id = 1001").arg(QLatin1String(coluna)));
        EXPECT_TRUE(!v.isValid() || v.isNull()) << coluna;
    }
}

// The account is shared by both cases, so the balance accumulates: -(150 + 3) = -153, then -(150 +
// 3 + 10) = -163, which brings it to -316.
TEST_P(BaixaParcelaTest, PayableWithAFinePostsItsNegativeAndTheHandlersAmount)
{
    contaCorrenteCriar(1, {{"saldo", 0}});
    // entrada is the entry expected for the case, saldo the account's balance after it, counting
    // the cases before.
    struct Caso {
        qint32 documento;
        int somar;
        double entrada, saldo;
    };
    for (const Caso &c : {Caso{20, 0, -153, -153}, Caso{21, 10, -163, -316}}) {
        contaCriar(true, c.documento, {150}, {{"multa", 3}});
        TelaContas t(cliente(), true, c.documento);
        int visitas = 0;
        t.crp.OnBaixaParcela = [&] { ++visitas; };
        // The handler assigns 10 instead of adding to what it is given, and the instalment still
        // comes to 160: the value it sets is an addition to the amount, not the amount itself.
        if (c.somar)
            t.crp.OnCalculaConta = [&](Currency &v) { v = Currency::fromUnits(c.somar); };
        ASSERT_TRUE(t.irPara(1));
        // Passing false leaves out the fine but not the handler's part: 160 in the second case,
        // while the entry posted below is 163.
        EXPECT_EQ(t.crp.CalculaConta(false), reais(150 + c.somar)) << "the fine left out";
        t.marcar(1, Hoje, 1);
        t.crp.BaixaParcela();
        const qint32 parcela = c.documento * 100 + 1;
        EXPECT_EQ(lancamentoValor("contapagar_parcelas", parcela), reais(c.entrada)) << c.somar;
        EXPECT_EQ(lancamento("contapagar_parcelas", parcela, "historico").toString(), QStringLiteral("Pagto. Ana Maria So DOC-%1/1").arg(c.documento));
        EXPECT_EQ(saldo(1), reais(c.saldo));
        EXPECT_EQ(status("contapagars", c.documento), u"Quitado");
        // OnBaixaParcela runs once for the one instalment settled.
        EXPECT_EQ(visitas, 1);
    }
}

// The bad row is the third of five, so there are good rows before and after it. Whether the client
// refuses it or the server fails on it, entries, balance, instalments and document must all be as
// they were.
TEST_P(BaixaParcelaTest, ARefusedOrFailingRowLeavesNothingWritten)
{
    // mensagem is the text shown to the user. It is empty for the server failure, which arrives as
    // an exception and not as a prompt.
    struct Caso {
        const char *nome;
        QDate data;
        QString operacao;
        bool falhaNoServidor;
        QString mensagem;
    };
    // Both refusal messages end with this sentence.
    const QString fim = QStringLiteral("\r\nPor favor, verifique para continuar...");
    const QList<Caso> casos{
        {"refused operation", Hoje, QStringLiteral("Boleto"), false,
         QStringLiteral("O valor 'Boleto' inserido no campo 'OPERACAO' não é válido!\r\nValor nulo, em branco ou inválido.") + fim},
        {"settled tomorrow", Hoje.addDays(1), QStringLiteral("Dinheiro"), false,
         QStringLiteral("O valor '16/03/2016' inserido no campo 'DATARECTO' não é válido!\r\nA data é superior a data de hoje '15/03/2016'.") + fim},
        {"instalment update fails", Hoje, QStringLiteral("Dinheiro"), true, {}},
    };
    contaCorrenteCriar(1, {{"saldo", 10}});
    qint32 documento = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new document for each case (31, 32 and 33), so that a case starts from untouched
        // instalments. The account is shared and must still hold 10 after each one.
        contaCriar(false, ++documento, {1, 2, 3, 4, 5});
        if (c.falhaNoServidor)
            falhaProvocar("contareceber_parcelas", "UPDATE");
        TelaContas t(cliente(), false, documento);
        // The prompts pile up over the cases, so only the texts added after this point belong to
        // the current one.
        const QStringList antes = m_respostas->texts();
        for (int parcela = 1; parcela <= 5; ++parcela) {
            if (parcela == 3)
                t.marcar(parcela, c.data, 1, c.operacao);
            else
                t.marcar(parcela, Hoje, 1);
        }
        // A refusal has shown its message; a failed write reaches the caller's guard, which shows why.
        QString erro;
        // A normal return is the failure here. A refusal leaves erro empty, because SilentAbort
        // carries no text to show, while the server failure fills it.
        try {
            t.crp.BaixaParcela();
            ADD_FAILURE() << "settled";
        } catch (const SilentAbort &) {
        } catch (const AppError &e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, c.falhaNoServidor ? QStringLiteral("A baixa não foi gravada.") : QString());
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);
        EXPECT_EQ(saldo(1), reais(10));
        // Looks for the tick or the link, so an instalment written halfway is caught too.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = %1 AND (ok = 'Sim' OR"
                                        " contacorrente_lancamento_id IS NOT NULL)")
                             .arg(documento)),
                  0);
        EXPECT_EQ(status("contarecebers", documento), u"Pendente");
        EXPECT_EQ(t.det.changeCount(), 0) << "the grid as the server has it";
        // The tick is gone as well, unlike after a conflict that outlasts its retries, where the
        // ticks are kept for another save.
        EXPECT_EQ(t.det.value("OK").toString(), u"Não");
        // The entries data set may not have been opened at all, so its changes are looked at only
        // when it is active.
        EXPECT_FALSE(t.lancamentos.isActive() && t.lancamentos.changeCount() > 0);
        const QStringList mensagens = m_respostas->texts().mid(antes.size());
        EXPECT_EQ(mensagens, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
}

// The connection goes after rows have been handled but before the commit, so the server must undo
// the whole transaction by itself: the client can no longer ask for it.
TEST_P(BaixaParcelaTest, AConnectionLostBeforeTheCommitLeavesNothingWritten)
{
    contaCorrenteCriar(1, {{"saldo", 10}});
    contaCriar(false, 40, {1, 2, 3, 4, 5});
    // A connection of its own, because the test closes it midway. It is declared before the screen
    // and so outlives it.
    auto conexao = clienteNovo();
    TelaContas t(*conexao, false, 40);
    for (int parcela = 1; parcela <= 5; ++parcela)
        t.marcar(parcela, Hoje, 1);
    // The entries and balances are written and the last row is being handled: the connection goes.
    t.crp.OnBaixaParcela = [&] {
        // True on the last of the five rows only, so the four before it have passed through the
        // handler with the connection open.
        if (t.det.recNo() == t.det.recordCount())
            conexao->close();
    };
    bool avisado = false;
    t.crp.OnMudarStatusLancamento = [&](int) { avisado = true; };
    EXPECT_ANY_THROW(t.crp.BaixaParcela());
    // Must come before the reads: until the server has undone the lost session's transaction, the
    // account row is still held.
    sessaoEncerradaAguardar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);
    EXPECT_EQ(saldo(1), reais(10));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim' OR contacorrente_lancamento_id IS NOT NULL"), 0);
    EXPECT_EQ(status("contarecebers", 40), u"Pendente");
    EXPECT_FALSE(avisado) << "a document is announced settled only after the commit";
}

// Covers what a handler may count on: the entry's number is already in the row and the entry can
// be found, while the row's own edits still show as changes.
TEST_P(BaixaParcelaTest, TheHandlerSeesTheEntryAndTheRowsEditsAndTheNoticeComesAfterTheCommit)
{
    contaCorrenteCriar(1, {{"saldo", 0}});
    contaCriar(false, 45, {100, 200});
    TelaContas t(cliente(), false, 45);
    t.marcar(1, Hoje, 1);
    t.marcar(2, Hoje, 1);
    ASSERT_TRUE(t.irPara(2));
    t.det.edit();
    // Posted in the data set but not sent, so the run has to settle the 250 on the screen and not
    // the 200 in the database.
    t.det.setValue("VALORPARCELA", QVariant::fromValue(reais(250)));
    t.det.post();
    QStringList vistos;
    t.crp.OnBaixaParcela = [&] {
        // Each visit is noted as instalment, entry amount and whether the amount was edited:
        // "2:250,00:alterado" for the second row. A "-" in the middle would mean that the entry
        // was not found.
        const qint32 lancamento = t.det.value("CONTACORRENTE_LANCAMENTO_ID").toInt();
        // The entry is in the database already, in the run's transaction.
        vistos << QStringLiteral("%1:%2:%3")
                      .arg(t.det.value("PARCELA").toInt())
                      .arg(t.lancamentos.locate("ID", {lancamento}) ? t.lancamentos.value("VALOR").value<Currency>().toBrText() : "-")
                      .arg(CampoAlterado(t.det, "VALORPARCELA") ? "alterado" : "igual");
    };
    int avisos = 0;
    t.crp.OnMudarStatusLancamento = [&](int id) {
        ++avisos;
        EXPECT_EQ(id, 45);
        EXPECT_EQ(status("contarecebers", 45), u"Quitado") << "committed when the user is asked";
    };
    t.crp.BaixaParcela();
    EXPECT_EQ(vistos, (QStringList{"1:100,00:igual", "2:250,00:alterado"}));
    EXPECT_EQ(avisos, 1);
}

// Both runs: row by row from the client, and in one call on the server (the open-items windows').
TEST_P(BaixaParcelaTest, TwoClientsSettlingIntoOneAccountAtOnceKeepTheExactSum)
{
    contaCorrenteCriar(1, {{"saldo", 1000}});
    // The amounts are 1.01, 2.02 and so on up to 20.20. They add up to 1.01 * 210 = 212.10 per
    // document and 424.20 for the two, cents that a rounding error would disturb.
    QList<double> valores;
    for (int i = 1; i <= 20; ++i)
        valores << i + 0.01 * i;
    for (const bool noServidor : {false, true}) {
        SCOPED_TRACE(noServidor ? "one call" : "row by row");
        // Documents 50 and 60 in the first round, 70 and 80 in the second, so that each round has
        // unsettled instalments of its own.
        const qint32 primeiro = noServidor ? 70 : 50, segundo = primeiro + 10;
        // The sums and counts below take in the whole entries table, so each round starts with no
        // entries and the same balance.
        banco().execute("UPDATE contacorrentes SET saldo = 1000");
        banco().execute("DELETE FROM contacorrente_lancamentos");
        contaCriar(false, primeiro, valores);
        contaCriar(false, segundo, valores);
        // Holds each thread until both have their rows ticked, so that the two settlements start
        // together and compete for the account row.
        std::barrier juntos(2);
        std::atomic<int> baixados = 0;
        const auto usuario = [&](qint32 documento) {
            // Each thread has its own session and data sets; the threads share nothing but the
            // barrier and the counter.
            auto conexao = clienteNovo();
            TelaContas t(*conexao, false, documento);
            t.crp.BaixaNoServidor = noServidor;
            for (int parcela = 1; parcela <= 20; ++parcela)
                t.marcar(parcela, Hoje, 1);
            juntos.arrive_and_wait();
            // An exception leaving a std::thread's function would end the process, so a refused
            // run is caught here and shows as a missing count in baixados.
            try {
                t.crp.BaixaParcela();
                ++baixados;
            } catch (const SilentAbort &) {
            } catch (const AppError &) {
                // The later run refused by the settled-instalment guard: told, nothing written.
            }
        };
        std::thread a(usuario, primeiro), b(usuario, segundo);
        a.join();
        b.join();

        // Firebird refuses the later of two concurrent updates of the balance: that run is tried again
        // from the start and adds to the balance the first one committed.
        EXPECT_EQ(baixados.load(), 2);
        // COALESCE makes the sum 0 and not null when no entry was written.
        const Currency lancado = dinheiro(QStringLiteral("SELECT COALESCE(SUM(valor), 0) FROM contacorrente_lancamentos WHERE contacorrente_id = 1"));
        EXPECT_EQ(lancado, reais(424.20));
        // A run that wrote over the other's balance would leave 1212.10 here instead of 1424.20,
        // although the 40 entries would be there.
        EXPECT_EQ(saldo(1), reais(1000) + lancado) << "every committed entry is in the balance, once";
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 40);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contacorrente_lancamento_id IS NOT NULL"
                                        " AND contareceber_id IN (%1, %2)")
                             .arg(primeiro)
                             .arg(segundo)),
                  40);
    }
}

// Both stations tick the instalment before either settles it, so neither grid shows that the other
// did. The database must end with one entry of 300, whichever run comes first.
TEST_P(BaixaParcelaTest, OneInstalmentTickedOnTwoStationsIsSettledOnce)
{
    contaCorrenteCriar(1, {{"saldo", 0}});
    for (const bool noServidor : {false, true}) {
        SCOPED_TRACE(noServidor ? "one call" : "row by row");
        // A new document for each round, since the first round leaves its instalment settled.
        const qint32 documento = noServidor ? 56 : 55;
        banco().execute("UPDATE contacorrentes SET saldo = 0");
        banco().execute("DELETE FROM contacorrente_lancamentos");
        contaCriar(false, documento, {300});
        std::barrier juntos(2);
        std::atomic<int> baixados = 0;
        const auto usuario = [&] {
            auto conexao = clienteNovo();
            TelaContas t(*conexao, false, documento);
            t.crp.BaixaNoServidor = noServidor;
            t.marcar(1, Hoje, 1);
            juntos.arrive_and_wait();
            try {
                t.crp.BaixaParcela();
                ++baixados;
            } catch (const SilentAbort &) {
            } catch (const AppError &) {
                // The later run refused by the settled-instalment guard: told, nothing written.
            }
        };
        std::thread a(usuario), b(usuario);
        a.join();
        b.join();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 1);
        EXPECT_EQ(saldo(1), reais(300));
        // Two is possible as well as one: the later run may end normally with nothing to write, or
        // be refused and not counted.
        EXPECT_GE(baixados.load(), 1) << "the later run, tried again, finds the row settled and writes nothing";
        // The instalment must point to the entry that survived, not to the number of one that was
        // undone.
        EXPECT_EQ(valor(QStringLiteral("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = %1").arg(documento * 100 + 1)).toLongLong(),
                  valor("SELECT id FROM contacorrente_lancamentos").toLongLong());
    }
}

// Provokes the conflict from the handler, so each try fails in the same way without a second
// station. After the last try the user's ticks must still be there, so that saving again is
// enough.
TEST_P(BaixaParcelaTest, AConflictOnEveryTryEndsWithTheMessageAndTheMarksStay)
{
    contaCorrenteCriar(1, {{"saldo", 0}});
    contaCriar(false, 57, {10, 20, 30});
    TelaContas t(cliente(), false, 57);
    t.marcar(1, Hoje, 1);
    t.marcar(3, Hoje, 1, QStringLiteral("Cheque"), QStringLiteral("CH-9"));
    int tentativas = 0;
    // The database refuses each run as it refuses a write another station made at the same moment.
    t.crp.OnBaixaParcela = [&] {
        // Counts on the first row only, so that tentativas is the number of runs and not of rows
        // visited.
        if (t.det.recNo() == 1) {
            ++tentativas;
            // The wording is Firebird's own for an update that meets another transaction's.
            throw RemoteError(QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 77"));
        }
    };
    EXPECT_THROW(t.crp.BaixaParcela(), SilentAbort);
    // The first run and two more; after the third the controller gives up.
    EXPECT_EQ(tentativas, 3);
    EXPECT_EQ(m_respostas->texts().last(),
              u"Outra estação gravou nesta conta corrente ao mesmo tempo. Nada foi gravado; grave novamente.");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);
    EXPECT_EQ(saldo(1), reais(0));
    // Instalment 1 keeps marcar's default document "123", instalment 2 was never ticked, and
    // instalment 3 keeps its cheque number.
    for (const auto &[parcela, ok, documento] : {std::tuple{1, "Sim", "123"}, {2, "Não", ""}, {3, "Sim", "CH-9"}}) {
        ASSERT_TRUE(t.irPara(parcela));
        EXPECT_EQ(t.det.value("OK").toString(), QString::fromUtf8(ok)) << parcela;
        EXPECT_EQ(t.det.value("DOCUMENTOPARCELA").toString(), QString::fromUtf8(documento)) << parcela;
        // An entry number given during an undone run must not stay in the row, or it would look
        // settled.
        EXPECT_TRUE(t.det.isNull("CONTACORRENTE_LANCAMENTO_ID"));
    }
    // Rows 1 and 3 are the two pending changes.
    EXPECT_EQ(t.det.changeCount(), 2) << "the ticks wait for the next save";
}

// Copies a value from the current row to the open rows after it, up to the number given. Dates
// advance by the interval in months, while other fields are copied as they are.
TEST_P(BaixaParcelaTest, ReplicationStepsDatesByMonthsOverOpenRowsOnly)
{
    // intervalo is in months, and 0 steps one month at a time. The case from 31 January shows that
    // each date counts from the first one: 29 February is followed by 31 March, not by 29 March.
    struct Caso {
        QDate inicio;
        int intervalo;
        QList<QDate> esperado; // instalments 2, 4 and 5: 3 is settled
    };
    const QList<Caso> casos{
        {QDate(2016, 1, 10), 6, {QDate(2016, 7, 10), QDate(2017, 1, 10), QDate(2017, 7, 10)}},
        {QDate(2016, 1, 10), 0, {QDate(2016, 2, 10), QDate(2016, 3, 10), QDate(2016, 4, 10)}},
        {QDate(2016, 1, 31), 0, {QDate(2016, 2, 29), QDate(2016, 3, 31), QDate(2016, 4, 30)}},
    };
    contaCorrenteCriar(3);
    qint32 documento = 70;
    for (const Caso &c : casos) {
        ++documento;
        documentoCriar("contarecebers", documento, {{"proprietario_id", 7}});
        // Rows 2 to 6 start in January 2018 on the day of their own number, so a row left alone is
        // recognised by its date, such as 6 January for row 6.
        for (int p = 1; p <= 6; ++p)
            parcelaCriar("contareceber_parcelas", documento * 100 + p, documento,
                         {{"parcela", p}, {"vencimento", p == 1 ? c.inicio : QDate(2018, 1, p)}, {"ok", p == 3 ? "Sim" : "Não"}});
        // Only the first row has an account, so a 3 in a later row can only come from the
        // replication.
        banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET contacorrente_id = 3 WHERE id = %1").arg(documento * 100 + 1));
        TelaContas t(cliente(), false, documento);
        QStringList campos;
        // The interval is handed back through the reference. The handler is called for the account
        // too, which is why campos ends with both names.
        t.crp.OnReplicarLancamento = [&](const QString &campo, int &intervalo) {
            campos << campo;
            intervalo = c.intervalo;
        };
        ASSERT_TRUE(t.irPara(1));
        t.crp.ReplicarLancamento(QStringLiteral("VENCIMENTO"), QStringLiteral("3"));
        // The copy starts from the current row, so the test returns to row 1 before the second
        // call.
        ASSERT_TRUE(t.irPara(1));
        // The field named is the lookup the user sees, but the value checked below is the
        // CONTACORRENTE_ID behind it.
        t.crp.ReplicarLancamento(QStringLiteral("LookupContaCorrente"), QStringLiteral("2"));
        QList<QDate> datas;
        for (const int p : {2, 4, 5}) {
            ASSERT_TRUE(t.irPara(p));
            datas << t.det.value("VENCIMENTO").toDate();
        }
        EXPECT_EQ(datas, c.esperado) << c.inicio.toString(Qt::ISODate).toStdString() << " +" << c.intervalo;
        ASSERT_TRUE(t.irPara(3));
        EXPECT_EQ(t.det.value("VENCIMENTO").toDate(), QDate(2018, 1, 3)) << "a settled row is skipped";
        ASSERT_TRUE(t.irPara(6));
        EXPECT_EQ(t.det.value("VENCIMENTO").toDate(), QDate(2018, 1, 6)) << "three open rows only";
        // A count of 2 reaches rows 2 and 4 and stops before 5, whose empty account reads as 0.
        for (const auto &[p, conta] : {std::pair{2, 3}, {4, 3}, {5, 0}}) {
            ASSERT_TRUE(t.irPara(p));
            EXPECT_EQ(t.det.value("CONTACORRENTE_ID").toInt(), conta) << p;
        }
        EXPECT_EQ(campos, (QStringList{"VENCIMENTO", "LookupContaCorrente"}));
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(BaixaParcelaTest);

} // namespace
