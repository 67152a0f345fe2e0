// What a rent or sale receipt does to the owners' payouts, and what its reversal takes back.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/RepasseLiberacao.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

// Sets up a receipt in memory and lets RepasseLiberacao act on the payouts in the database.
// receber() must come before liberar() or estornar(), since it points crp at the instalment they
// work on. Instalment n of the rent corresponds to payouts 200 + n (owner 5, 600,00) and 300 + n
// (owner 6, 400,00).
class RepasseLiberacaoTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        crp = std::make_unique<TContaReceberPagar>(sm->Conexao());
    }

    // The controller on the rent receivable's instalment of that number, as a settlement leaves it:
    // the receipt's date, difference and charges typed, not yet applied.
    void receber(int parcela, const QVariantMap &campos, qint32 documento = Aluguel)
    {
        ClientDataSet &doc = modulos->DMF().dataSet("cdsCtaReceber");
        ClientDataSet &det = modulos->DMF().dataSet("cdsCtaReceberDet");
        doc.close();
        // The query takes one person key of several. Clearing them all first keeps a key left by
        // an earlier use from selecting someone else's documents; tenant 3 is then the only one
        // set.
        for (const char *chave : {"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id", "proprietario_id"})
            doc.setParam(QString::fromLatin1(chave), 0);
        doc.setParam("inquilinocomprador_id", 3);
        doc.open();
        ASSERT_TRUE(doc.locate("ID", {documento}));
        det.close();
        // The parameter is changed while the dataset is closed and takes effect when it opens, so
        // the instalments are those of the document just located.
        det.setParam("CONTARECEBER_ID", documento);
        det.open();
        ASSERT_TRUE(det.locate("PARCELA", {parcela}));
        det.edit();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            det.setValue(it.key(), it.value());
        det.post();
        // crp only borrows these datasets. They belong to modulos, so the pointers stay good after
        // this method returns.
        crp->DataSetLancamento = &doc;
        crp->DataSetLancamentoDet = &det;
    }
    void liberar()
    {
        ExecutarEmTransacao(*sm, [&] { RepasseLiberacao(*sm, *modulos).AtualizarRepasseLocacao(*crp); });
    }
    // chave names the contract column whose payouts are held again: LOCACAO_ID for a rental,
    // VENDA_ID for a sale. The id alone is not enough, as a rental and a sale can share the same
    // number.
    void estornar(const QString &chave = QStringLiteral("LOCACAO_ID"))
    {
        ExecutarEmTransacao(*sm, [&] { RepasseLiberacao(*sm, *modulos).CancelarLiberacaoRepasse(chave, *crp); });
    }
    Currency campo(qint32 parcelaId, const char *nome)
    {
        return dinheiro(QStringLiteral("SELECT %1 FROM contapagar_parcelas WHERE id = %2").arg(QLatin1String(nome)).arg(parcelaId));
    }
    QString liberado(qint32 parcelaId) { return texto(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id = %1").arg(parcelaId)); }
    QDate vence(qint32 parcelaId)
    {
        return valor(QStringLiteral("SELECT vencimento FROM contapagar_parcelas WHERE id = %1").arg(parcelaId)).toDate();
    }

    std::unique_ptr<TContaReceberPagar> crp;
};

TEST_P(RepasseLiberacaoTest, TheDifferenceIsSharedOnceWhateverTheReversals)
{
    const QVariantMap recibo{{"DIFERENCA", QVariant::fromValue(reais(100))}, {"DIFERENCADESCRICAO", "Reparo"}, {"DATARECTO", QDate(2016, 3, 10)}};
    receber(3, recibo);
    liberar();
    // The 100,00 is split 60/40 between the owners, as are the payouts of 600 and 400.
    EXPECT_EQ(campo(203, "diferenca"), reais(60));
    EXPECT_EQ(campo(303, "diferenca"), reais(40));
    EXPECT_EQ(liberado(203), u"Sim");
    // The description is appended after a separator even when there was none before, which
    // explains the leading slash.
    EXPECT_EQ(texto("SELECT diferencadescricao FROM contapagar_parcelas WHERE id = 203"), u" / Reparo");

    // A delay of 7 days instead of the 5 used elsewhere shows that the reversal works the date out
    // from the contract again and does not merely put the old one back.
    banco().execute("UPDATE locacaos SET repasse = 7");
    // The reversal takes the amount and description to remove from the receipt, so the same values
    // are typed again.
    receber(3, recibo);
    estornar();
    EXPECT_EQ(campo(203, "diferenca"), reais(0)) << "the reversal takes its share back";
    EXPECT_EQ(texto("SELECT COALESCE(diferencadescricao, '') FROM contapagar_parcelas WHERE id = 203"), u"");
    EXPECT_EQ(liberado(203), u"Não");
    EXPECT_EQ(vence(203), vencimento(3).addDays(7)) << "back to its rent's due date plus the contract's delay";

    receber(3, recibo);
    liberar();
    // The share is added to what the payout already holds, so this second release would give 60 +
    // 60 = 120 if the reversal had left the first one in place.
    EXPECT_EQ(campo(203, "diferenca"), reais(60)) << "never 120,00";
    EXPECT_EQ(campo(303, "diferenca"), reais(40)) << "never 80,00";
}

TEST_P(RepasseLiberacaoTest, ChargesPassedOnlyWhenTheRentalSaysSo)
{
    struct Caso {
        const char *repassar;
        double multa60, juros60, multa40, juros40;
    };
    // The fine of 20 splits into 12 and 8, the interest of 3,30 into 1,98 and 1,32. With "Não" the
    // tenant's charges do not reach the owners at all.
    for (const Caso &c : {Caso{"Sim", 12, 1.98, 8, 1.32}, Caso{"Não", 0, 0, 0, 0}}) {
        banco().execute(QStringLiteral("UPDATE locacaos SET repassarmultajuros = '%1'").arg(QString::fromUtf8(c.repassar)));
        // Both cases use instalment 4, so the amounts and the release left by the first are wiped;
        // otherwise the zeros expected of the second would prove nothing.
        banco().execute("UPDATE contapagar_parcelas SET multa = 0, juros = 0, repasseliberado = 'Não' WHERE parcela = 4");
        receber(4, {{"MULTA", QVariant::fromValue(reais(20))}, {"JUROS", QVariant::fromValue(reais(3.30))}, {"DATARECTO", QDate(2016, 4, 12)}});
        liberar();
        EXPECT_EQ(campo(204, "multa"), reais(c.multa60)) << c.repassar;
        EXPECT_EQ(campo(204, "juros"), reais(c.juros60)) << c.repassar;
        EXPECT_EQ(campo(304, "multa"), reais(c.multa40)) << c.repassar;
        EXPECT_EQ(campo(304, "juros"), reais(c.juros40)) << c.repassar;
    }
}

TEST_P(RepasseLiberacaoTest, TheFeeLineFollowsTheChargesPassedOn)
{
    // Owner 5's fee is 10 % of the payout with its charges: (600 + 12 + 1,98) x 10 %.
    banco().execute("UPDATE proprietarios SET taxalocacao = 10 WHERE id = 5");
    // The line starts at -60, which is 10 % of the bare payout of 600, so an unchanged line would
    // be noticed.
    taxaAdministracaoCriar(90, 5, -60);
    receber(3, {{"MULTA", QVariant::fromValue(reais(20))}, {"JUROS", QVariant::fromValue(reais(3.30))}, {"DATARECTO", QDate(2016, 3, 10)}});
    liberar();
    // (600 + 12 + 1,98) x 10 % = 61,398, rounded to 61,40. The sign stays negative because the fee
    // is deducted from the owner.
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9003"), reais(-61.40));
}

TEST_P(RepasseLiberacaoTest, TheDueDateComesFromTheReceiptUnlessFixed)
{
    receber(3, {{"DATARECTO", QDate(2016, 3, 10)}});
    liberar();
    EXPECT_EQ(vence(203), QDate(2016, 3, 15)) << "receipt plus the owner's 5 days";

    banco().execute("UPDATE locacaos SET repassedatafixa = 'Sim'");
    // The receipt of 2 May would move the date to 7 May if it were still counted from the receipt.
    receber(5, {{"DATARECTO", QDate(2016, 5, 2)}});
    liberar();
    EXPECT_EQ(vence(205), vencimento(5).addDays(5)) << "a fixed day keeps the generated date";
    EXPECT_EQ(liberado(205), u"Sim");
}

TEST_P(RepasseLiberacaoTest, AGuaranteeOfThreeMonthsHoldsOnlyTheWindow)
{
    banco().execute("UPDATE locacaos SET garantiameses = 3");
    // The guarantee released the window when the payouts were generated.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE parcela <= 3 AND contapagar_id IN (50, 51)");
    // Instalment 2 lies within the three guaranteed months. Its payout is already released, yet
    // the receipt must still bring its share of the difference: 60 % of 10 is 6.
    receber(2, {{"DIFERENCA", QVariant::fromValue(reais(10))}, {"DATARECTO", QDate(2016, 2, 20)}});
    liberar();
    EXPECT_EQ(campo(202, "diferenca"), reais(6));
    EXPECT_EQ(vence(202), vencimento(2).addDays(5)) << "inside the window: the date stays";
    receber(2, {{"DIFERENCA", QVariant::fromValue(reais(10))}});
    estornar();
    EXPECT_EQ(liberado(202), u"Sim") << "the guarantee keeps it released";

    // Instalment 5 is beyond the guarantee, so the ordinary rule returns: 20 May plus 5 days is 25
    // May, and the reversal holds the payout again.
    receber(5, {{"DATARECTO", QDate(2016, 5, 20)}});
    liberar();
    EXPECT_EQ(vence(205), QDate(2016, 5, 25));
    EXPECT_EQ(liberado(205), u"Sim");
    receber(5, {});
    estornar();
    EXPECT_EQ(liberado(205), u"Não") << "after the window a reversal holds it again";
}

TEST_P(RepasseLiberacaoTest, TheFirstRentReleasesCommissionsAndThatNumbersLines)
{
    documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}});
    documentoCriar("contapagars", Beneficiario, {{"locacao_id", Locacao}, {"proprietario_id", 8}, {"tipodespesa", "BENEFICIARIO"}});
    documentoCriar("contapagars", Seguro, {{"locacao_id", Locacao}, {"locacao_evento_id", 20}, {"outro_id", 9}, {"tipodespesa", "EVENTO"}});
    // Two instalments of each, so that releasing number 1 can be told apart from releasing the
    // whole document.
    for (int i : {1, 2}) {
        parcelaCriar("contapagar_parcelas", 600 + i, Beneficiario, {{"parcela", i}, {"valorparcela", 100}, {"vencimento", vencimento(i)}});
        parcelaCriar("contapagar_parcelas", 700 + i, Seguro, {{"parcela", i}, {"valorparcela", 45}, {"vencimento", vencimento(i)}});
    }
    // The commission is released because this is the first rent; the beneficiary and insurance
    // lines are released because they carry the same number as the rent received.
    receber(1, {{"DATARECTO", QDate(2016, 1, 10)}});
    liberar();
    EXPECT_EQ(liberado(801), u"Sim") << "commission";
    EXPECT_EQ(liberado(601), u"Sim") << "beneficiary of number 1";
    EXPECT_EQ(liberado(701), u"Sim") << "insurance of number 1";
    EXPECT_EQ(liberado(602), u"Não");
    EXPECT_EQ(liberado(702), u"Não");
}

TEST_P(RepasseLiberacaoTest, ASaleReleasesOnlyItsOwnPayoutsWhenAdministered)
{
    // Sale 15: the same id as the rental, on the same property.
    inserir("vendas", {{"id", Locacao}, {"imovel_id", 7}, {"status", "Ativo"}, {"modorepassevenda", "Venda administrada pela imobiliária"}});
    documentoCriar("contarecebers", 45, {{"venda_id", Locacao}, {"inquilinocomprador_id", 3}, {"tiporeceita", "FINANCIAMENTO"}});
    parcelaCriar("contareceber_parcelas", 451, 45, {{"parcela", 1}, {"valorparcela", 5000}, {"vencimento", vencimento(1)}});
    documentoCriar("contapagars", 55, {{"venda_id", Locacao}, {"proprietario_id", 5}, {"tipodespesa", "REPASSE"}});
    parcelaCriar("contapagar_parcelas", 551, 55, {{"parcela", 1}, {"valorparcela", 3000}, {"vencimento", vencimento(1)}});
    // A commission of the rental with that same id; the sale's receipt must leave it held,
    // although the rental's own first rent would release it.
    documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}});

    struct Caso {
        const char *modo;
        const char *liberado;
    };
    // The direct sale goes first and must change nothing, so that both modes can run on the same
    // rows.
    for (const Caso &c : {Caso{"Venda direta", "Não"}, Caso{"Venda administrada pela imobiliária", "Sim"}}) {
        banco().execute(QStringLiteral("UPDATE vendas SET modorepassevenda = '%1'").arg(QString::fromUtf8(c.modo)));
        receber(1, {{"DIFERENCA", QVariant::fromValue(reais(100))}, {"DATARECTO", QDate(2016, 1, 12)}}, 45);
        // The sale has its own entry point; liberar() goes through the rental's.
        ExecutarEmTransacao(*sm, [&] { RepasseLiberacao(*sm, *modulos).AtualizarRepasseVenda(*crp); });
        EXPECT_EQ(liberado(551), QString::fromUtf8(c.liberado)) << c.modo;
    }
    // The figure also covers the direct pass: had that one shared the difference too, the payout
    // would hold 120.
    EXPECT_EQ(campo(551, "diferenca"), reais(60));
    EXPECT_EQ(vence(551), QDate(2016, 1, 17));
    receber(1, {{"DIFERENCA", QVariant::fromValue(reais(100))}}, 45);
    estornar(QStringLiteral("VENDA_ID"));
    EXPECT_EQ(liberado(551), u"Não");
    EXPECT_EQ(liberado(201), u"Não") << "the rental of the same id is untouched";
    EXPECT_EQ(liberado(801), u"Não") << "its commission too";
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(RepasseLiberacaoTest);

} // namespace
