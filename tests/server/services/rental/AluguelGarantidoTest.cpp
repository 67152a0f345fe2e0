/*
 * Checks how TServidorLocacao.AluguelGarantidoLiberarParcelas changes the repasseliberado marks of
 * a rental's payouts, depending on garantiameses, the rent received and what is already settled.
 * Each test creates rental 15, then its schedule, edits single rows directly through banco(),
 * calls the method over a client connection and reads the marks back as one string per document.
 * The edits have to come before the call, because the marks are compared as exact strings.
 */
#include "tests/server/services/rental/LocacaoTeste.h"

namespace {

class AluguelGarantidoTest : public LocacaoTeste {
protected:
    // The release marks of a payout's instalments in number order.
    QString marcas(qint32 documento)
    {
        QStringList lista;
        // Ordering by parcela makes character i stand for instalment i of a full schedule.
        // Document 54 holds instalment 8 alone, so its single character is that one.
        Reader linhas = banco().query(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE contapagar_id = :id ORDER BY parcela"),
                                      {{QStringLiteral("id"), documento}});
        // Anything but an exact "Sim", a null included, reads as "n".
        while (linhas.next())
            lista.append(linhas.value(0).toString() == QStringLiteral("Sim") ? QStringLiteral("S") : QStringLiteral("n"));
        return lista.join(QString());
    }
    void liberar(RemoteConnection &c)
    {
        chamar(c, QStringLiteral("TServidorLocacao.AluguelGarantidoLiberarParcelas"), Locacao);
    }
};

TEST_P(AluguelGarantidoTest, ReleasesTheGuaranteedWindowAndNoPayoutOfRentNotReceivedAfterIt)
{
    locacaoCriar({{"garantiameses", 3}});
    cronogramaInserir();
    // Rent 5 received and its payouts released; payouts 7 released although rent 7 is open; owner
    // 5's payout 2 settled unreleased, owner 6's payout 9 settled released.
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE contareceber_id = 40 AND parcela = 5");
    // Runs before documents 53 and 54 exist, so it marks instalments 5 and 7 of the two payouts
    // only.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE parcela IN (5, 7)");
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 202");
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim', repasseliberado = 'Sim' WHERE id = 309");
    // Another rental's payout and a non-payout line of this one stay as they are.
    documentoCriar("contapagars", 53, {{"locacao_id", 16}, {"proprietario_id", 5}, {"tipodespesa", "REPASSE"}});
    parcelaCriar("contapagar_parcelas", 600, 53, {{"parcela", 1}, {"repasseliberado", "Não"}});
    documentoCriar("contapagars", 54, {{"locacao_id", Locacao}, {"proprietario_id", 5}, {"locacao_evento_id", 12}, {"tipodespesa", "EVENTO"}});
    parcelaCriar("contapagar_parcelas", 601, 54, {{"parcela", 8}, {"repasseliberado", "Sim"}});
    auto c = clienteNovo();

    // The second round starts from the first one's result and expects the same marks, so the call
    // has to be repeatable. Instalment 4 shows the edge of the window: with 3 guaranteed months
    // and rent 4 open it stays "n".
    for (int vez = 1; vez <= 2; ++vez) {
        liberar(*c);
        EXPECT_EQ(marcas(RepasseA), u"SnSnSnnnnnnn") << "call " << vez << ": 1 and 3 released, settled 2 unchanged, 5 kept, 7 taken";
        EXPECT_EQ(marcas(RepasseB), u"SSSnSnnnSnnn") << "call " << vez << ": settled 9 unchanged";
        EXPECT_EQ(marcas(53), u"n");
        EXPECT_EQ(marcas(54), u"S");
    }

    // Without guaranteed months nothing changes.
    banco().execute("UPDATE locacaos SET garantiameses = 0 WHERE id = 15");
    // Row 210 is owner 5's instalment 10, whose rent is open, and row 201 is instalment 1, inside
    // the former window. With 3 months the call would clear the first and release the second; with
    // 0 both stay as written, which leaves S at 3, 5 and 10.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 210");
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Não' WHERE id = 201");
    liberar(*c);
    EXPECT_EQ(marcas(RepasseA), u"nnSnSnnnnSnn");
}

TEST_P(AluguelGarantidoTest, BothCallsRunInOneTransaction)
{
    locacaoCriar({{"garantiameses", 2}});
    cronogramaInserir();
    // Has to precede the trigger, which would reject this very update. Instalment 6 lies outside
    // the 2 guaranteed months and its rent is open, so the call has a release to take away before
    // it fails.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE parcela = 6");
    // The release ("Sim", the second call) fails: the first one's change is undone with it.
    if (tipo() == DatabaseKind::Firebird)
        banco().execute(QStringLiteral("CREATE EXCEPTION falha_liberar 'falha provocada'"));
    // Both forms raise an error only when the updated row carries 'Sim': clearing instalment 6
    // passes, releasing instalment 1 or 2 fails. The Firebird trigger names the exception created
    // just above, so that one must exist first.
    const QString gatilho = tipo() == DatabaseKind::MySQL
                                ? QStringLiteral("CREATE TRIGGER falha_liberar BEFORE UPDATE ON contapagar_parcelas FOR EACH ROW "
                                                 "BEGIN IF NEW.repasseliberado = 'Sim' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                                 "'falha provocada'; END IF; END")
                                : QStringLiteral("CREATE TRIGGER falha_liberar FOR contapagar_parcelas BEFORE UPDATE AS BEGIN IF "
                                                 "(NEW.repasseliberado = 'Sim') THEN EXCEPTION falha_liberar; END");
    banco().execute(gatilho);
    novaSessao();
    auto c = clienteNovo();
    // Had the first change been kept, the string below would be all "n"; the S at 6 shows that it
    // was undone.
    EXPECT_FALSE(erro(*c, QStringLiteral("TServidorLocacao.AluguelGarantidoLiberarParcelas"), Locacao).isEmpty());
    EXPECT_EQ(marcas(RepasseA), u"nnnnnSnnnnnn") << "payout 6 keeps its release";
}

TAVREL_ON_BOTH_DATABASES(AluguelGarantidoTest);

} // namespace
