// A sale's renegotiation, payoff and rescission through the administration form, offscreen on a
// real server over TCP, on both databases: the balance from the server's sums, the new instalments
// and the owners' parts of them to the cent, the refusals that change nothing, the payoff only with
// nothing open, and the rescission's property status and deletions.
#include "tests/client/sales/AdministracaoVendaTeste.h"

#include <QFocusEvent>

namespace {

// Each test builds its contracts and financing in the database before opening the panel, queues
// the answers to the coming questions, runs the button's handler and then compares rows read
// straight from the database. The answers are used in the order queued, so they must be in place
// before the action starts.
class AdministracaoVendaRenegociacaoTest : public AdministracaoVendaTeste {
protected:
    // Sale 1001's financing: 10 instalments of 200,00 due on the 10th from August 2023, the first
    // `pagas` settled; instalment 6 is 195,00 overdue since 05/01/2024 with 4,00 fine and 1,00
    // interest. Payouts of 100,00 each to both owners (now 50 % each), settled like the
    // instalments; owner 1's instalment 10 is released.
    void financiamentoCriar(int pagas)
    {
        // Equal shares make each 200,00 instalment match two payouts of 100,00.
        banco().execute("UPDATE imovel_partilhas SET porcentagem = 50");
        documentoCriar(banco(), QStringLiteral("contarecebers"), 10,
                       {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"inquilinocomprador_id", 50}, {"valor", 2000}, {"status", "Pendente"}});
        for (int n = 1; n <= 10; ++n) {
            // Counting months from the first due date gives 10/08/2023 for instalment 1 and
            // 10/05/2024 for instalment 10.
            QVariantMap campos{{"parcela", n}, {"valorparcela", 200}, {"vencimento", QDate(2023, 8, 10).addMonths(n - 1)}, {"ok", n <= pagas ? "Sim" : "Não"}};
            // Inserting a map replaces the value and due date already set. When instalment 6 is
            // among the settled ones it stays at 200,00, without fine or interest, so a fully paid
            // financing adds up to 2.000,00.
            if (n == 6 && pagas < 6)
                campos.insert({{"valorparcela", 195}, {"vencimento", QDate(2024, 1, 5)}, {"multa", 4}, {"juros", 1}});
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10, campos);
        }
        // Payout ids come from the document's number: 2001 to 2010 for owner 1 and 2101 to 2110
        // for owner 2. They are fixed, so a second call needs the earlier rows deleted first.
        for (const auto &[documento, dono] : {std::pair{20, 1}, {21, 2}}) {
            documentoCriar(banco(), QStringLiteral("contapagars"), documento,
                           {{"venda_id", 1001}, {"tipodespesa", "REPASSE"}, {"proprietario_id", dono}, {"valor", 1000}, {"status", "Pendente"}});
            for (int n = 1; n <= 10; ++n)
                parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), documento * 100 + n, documento,
                             {{"parcela", n}, {"valorparcela", 100}, {"vencimento", QDate(2023, 8, 10).addMonths(n - 1)}, {"ok", n <= pagas ? "Sim" : "Não"},
                              {"repasseliberado", dono == 1 && n == 10 ? "Sim" : "Não"}});
        }
    }
    // The sale is made current before the page is shown, so the figures on it are those of 1001.
    void renegociacaoAbrir()
    {
        painel();
        localizar(1001);
        form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaRenegociacao);
    }
    // Imitates typing followed by leaving the field. setText clears the modified flag, so the flag
    // is set after it, and sendEvent delivers the focus loss before returning, so its effects are
    // there for the next line.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setText(texto);
        campo->setModified(true);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(campo, &saida);
    }
};

TEST_P(AdministracaoVendaRenegociacaoTest, TheOpenBalanceBecomesNewInstalmentsWithTheOwnersPartsToTheCent)
{
    contratosCriar();
    financiamentoCriar(5);
    renegociacaoAbrir();
    // With five instalments settled, 5 x 200,00 = 1.000,00 is received. The instalment total is
    // 1.000,00 + 195,00 + 800,00 = 1.995,00; fine and interest are not in it and enter only the
    // balance.
    const Ui::TfrmAdministracaoVenda &u = form->ui();
    // The balance: 195,00 overdue + 800,00 to come + 4,00 fine + 1,00 interest.
    for (const auto &[campo, valor] : {std::pair{u.edtTotalRecebido, "1.000,00"}, {u.edtTotalParcelado, "1.995,00"}, {u.edtTotalVencido, "195,00"},
                                      {u.edtTotalAVencer, "800,00"}, {u.edtTotalMulta, "4,00"}, {u.edtTotalJuros, "1,00"}, {u.txtSaldoReceber, "1.000,00"}})
        EXPECT_EQ(campo->text(), QString::fromUtf8(valor)) << campo->objectName().toStdString();
    // The number of instalments first offered is the number still open, 10 - 5.
    EXPECT_EQ(u.txtParceladoEm->text(), QStringLiteral("5"));

    // Three does not divide 1.000,00 evenly, which brings out the rounding: two instalments of
    // 333,33 and a last one of 333,34.
    digitar(u.txtParceladoEm, QStringLiteral("3"));
    digitar(u.txtNovaDataVencto, QStringLiteral("15/02/2024"));
    prompts->enqueue(PromptButton::Yes); // "Confirma renegociação de contrato?"
    prompts->enqueue(PromptButton::No);  // the panel read again: "Este contrato já foi renegociado. Deseja calcular ...?"
    const qsizetype antes = prompts->texts().size();
    ActionGuard::run([&] { form->btnRenegociarContratoClick(); });
    EXPECT_EQ(textosDesde(antes).last(), QStringLiteral("Contrato renegociado com sucesso!"));

    // The settled instalments must come through with their old dates and values. The new ones
    // continue the numbering at 6, replace the open 6 to 10 and fall due monthly from the date
    // typed.
    QStringList receber;
    for (int n = 1; n <= 5; ++n)
        receber << QStringLiteral("%1 %2 200.00 Sim").arg(n).arg(QDate(2023, 8, 10).addMonths(n - 1).toString(Qt::ISODate));
    receber << "6 2024-02-15 333.33 Não" << "7 2024-03-15 333.33 Não" << "8 2024-04-15 333.34 Não";
    EXPECT_EQ(linhas(QStringLiteral("SELECT parcela, vencimento, valorparcela, ok FROM contareceber_parcelas WHERE contareceber_id = 10 ORDER BY parcela")), receber);
    // 1.000,00 settled plus the 1.000,00 renegotiated; the fine and interest are now part of the
    // instalments.
    EXPECT_EQ(linhas(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), QStringList{"2000.00"});
    // Each new instalment split 50/50, the second owner taking what the first leaves; the released
    // instalment 10 of the first owner stays.
    EXPECT_EQ(linhas(QStringLiteral("SELECT contapagar_id, parcela, valorparcela FROM contapagar_parcelas WHERE ok = 'Não' ORDER BY contapagar_id, parcela")),
              (QStringList{"20 6 166.67", "20 7 166.67", "20 8 166.67", "20 10 100.00", "21 6 166.66", "21 7 166.66", "21 8 166.67"}));
    // Owner 1 has 500,00 settled + 3 x 166,67 + the released 100,00 = 1.100,01. Owner 2 has 500,00
    // + 166,66 + 166,66 + 166,67 = 999,99. The payout documents thus follow their instalments, not
    // the receivable's 2.000,00.
    EXPECT_EQ(linhas(QStringLiteral("SELECT id, valor FROM contapagars ORDER BY id")), (QStringList{"20 1100.01", "21 999.99"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT renegociado, status FROM vendas WHERE id = 1001")), QStringList{"Sim Ativo"});
}

TEST_P(AdministracaoVendaRenegociacaoTest, RefusalsChangeNothing)
{
    contratosCriar();
    financiamentoCriar(5);
    renegociacaoAbrir();
    const Ui::TfrmAdministracaoVenda &u = form->ui();
    // Taken before the first case and compared after the last, so a change left by any one of them
    // shows.
    const QStringList antes = estado();
    // Each row spoils a single condition and keeps the others valid, so the message expected can
    // come only from that condition.
    const struct {
        const char *saldo, *parcelas, *data, *status;
        const char *mensagem;
    } casos[] = {
        {"0,00", "3", "15/02/2024", "Ativo", "pois o saldo a receber é menor ou igual a zero."},
        {"-10,00", "3", "15/02/2024", "Ativo", "pois o saldo a receber é menor ou igual a zero."},
        {"1.000,00", "0", "15/02/2024", "Ativo", "pois não foi definido em quantas parcelas o saldo será pago."},
        {"1.000,00", "3", "", "Ativo", "pois não foi definida a nova data de vencimento."},
        {"1.000,00", "3", "15/02/2024", "Rescindido", "pois este se encontra 'Rescindido'."},
        {"1.000,00", "3", "15/02/2024", "Liquidado", "pois este se encontra 'Liquidado'."},
    };
    for (const auto &caso : casos) {
        // The status is changed in the form's data set alone and never applied, so the database
        // keeps the contract active for the next case.
        form->contratos().edit();
        form->contratos().setValue(QStringLiteral("STATUS"), QString::fromUtf8(caso.status));
        form->contratos().post();
        digitar(u.txtSaldoReceber, QString::fromUtf8(caso.saldo));
        digitar(u.txtParceladoEm, QString::fromUtf8(caso.parcelas));
        digitar(u.txtNovaDataVencto, QString::fromUtf8(caso.data));
        prompts->enqueue(PromptButton::Yes);
        const qsizetype inicio = prompts->texts().size();
        ActionGuard::run([&] { form->btnRenegociarContratoClick(); });
        // Two texts are the confirmation and the refusal. The assertion also guarantees that index
        // 1 exists for the next check.
        ASSERT_EQ(textosDesde(inicio).size(), 2) << caso.mensagem;
        EXPECT_TRUE(textosDesde(inicio).at(1).endsWith(QString::fromUtf8(caso.mensagem))) << textosDesde(inicio).at(1).toStdString();
        // Drops the status and the typed figures, so that the next case starts from the stored
        // contract.
        form->contratos().cancelUpdates();
    }
    // Nothing left in the queue means that every case did ask for its confirmation.
    EXPECT_EQ(prompts->answersLeft(), 0);
    EXPECT_EQ(estado(), antes);

    // Figures typed on one contract and left by moving to another are dropped, not written later.
    digitar(u.txtSaldoReceber, QStringLiteral("1,00"));
    localizar(1002);
    EXPECT_EQ(form->contratos().changeCount(), 0);
}

TEST_P(AdministracaoVendaRenegociacaoTest, PayoffWithNothingOpenSettlesTheContractAndFreesTheProperty)
{
    contratosCriar();
    // All ten are settled, so nothing is open. That is what leads to the payoff: a balance of zero
    // typed while instalments are open is refused, as RefusalsChangeNothing shows.
    financiamentoCriar(10);
    // A status other than the expected 'Disponível' is needed, or the last checks could not tell
    // that the payoff wrote it.
    banco().execute("UPDATE imovels SET status = 'Vendido' WHERE id = 10");
    renegociacaoAbrir();
    const Ui::TfrmAdministracaoVenda &u = form->ui();
    EXPECT_EQ(u.txtSaldoReceber->text(), QStringLiteral("0,00"));
    EXPECT_EQ(u.txtParceladoEm->text(), QStringLiteral("0"));
    const QStringList antes = estado();

    // The payoff asks twice; declining the second question must leave the data as it was, even
    // though the first was accepted.
    prompts->enqueue(PromptButton::Yes); // "Confirma renegociação de contrato?"
    prompts->enqueue(PromptButton::No);  // "Este contrato será quitado. Confirma quitação ?"
    ActionGuard::run([&] { form->btnRenegociarContratoClick(); });
    EXPECT_EQ(estado(), antes) << "\"Não\" changes nothing";

    // The sale is located again before the second attempt, which starts from the stored contract.
    localizar(1001);
    prompts->enqueue(PromptButton::Yes);
    prompts->enqueue(PromptButton::Yes);
    ActionGuard::run([&] { form->btnRenegociarContratoClick(); });
    EXPECT_EQ(linhas(QStringLiteral("SELECT valor, status FROM contarecebers WHERE id = 10")), QStringList{"2000.00 Quitado"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM vendas WHERE id = 1001")), QStringList{"Liquidado"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 10")), QStringList{"Disponível"});
    // The payoff changes statuses only: the ten settled instalments are neither removed nor added
    // to.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 10")), QStringList{"10"});
}

TEST_P(AdministracaoVendaRenegociacaoTest, RescissionSetsThePropertyByItsKindAndDeletesOnlyWhenAsked)
{
    const struct {
        bool desocupado, apagar;
        const char *imovel;
    } casos[] = {{false, false, "Vendido"}, {true, true, "Disponível"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.imovel);
        // The fixtures use fixed ids, so the rows of the previous case must go before they are
        // created again. Instalments go before their documents, and the sales last, after the rows
        // that belong to them.
        banco().execute("DELETE FROM contareceber_parcelas");
        banco().execute("DELETE FROM contapagar_parcelas");
        for (const char *tabela : {"contarecebers", "contapagars", "venda_compradors", "venda_avalistas", "venda_comissaos", "vendas"})
            banco().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        contratosCriar();
        financiamentoCriar(5);
        // 'Ocupado' is neither of the expected results, so each case proves that the rescission
        // wrote the status.
        banco().execute("UPDATE imovels SET status = 'Ocupado' WHERE id = 10");
        painel();
        localizar(1001);
        form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaRescisao);
        const QStringList antes = linhas(QStringLiteral("SELECT contareceber_id, parcela, valorparcela FROM contareceber_parcelas ORDER BY 1, 2"));
        (caso.desocupado ? form->ui().rbRescisaoDesocupado : form->ui().rbRescisaoOcupado)->setChecked(true);
        prompts->enqueue(PromptButton::Yes);                                          // "Confirma Rescindir Contrato?"
        // The answer decides only about the open instalments; the contract is rescinded either
        // way.
        prompts->enqueue(caso.apagar ? PromptButton::Yes : PromptButton::No);         // delete what is open?
        ActionGuard::run([&] { form->btnRescindirClick(); });
        // Both columns are read as one text, the status followed by the kind of rescission.
        EXPECT_EQ(linhas(QStringLiteral("SELECT status, tiporescisao FROM vendas WHERE id = 1001")),
                  QStringList{QStringLiteral("Rescindido Por Inadimplência (Imóvel %1)").arg(caso.desocupado ? "Desocupado" : "Ocupado")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 10")), QStringList{QString::fromUtf8(caso.imovel)});
        if (!caso.apagar) {
            // After "No" even the open instalments stay, each with its number and value.
            EXPECT_EQ(linhas(QStringLiteral("SELECT contareceber_id, parcela, valorparcela FROM contareceber_parcelas ORDER BY 1, 2")), antes);
            continue;
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT parcela FROM contareceber_parcelas WHERE contareceber_id = 10 ORDER BY parcela")), (QStringList{"1", "2", "3", "4", "5"}));
        // Only the five settled instalments are left, 5 x 200,00 = 1.000,00, and with nothing open
        // the receivable counts as paid.
        EXPECT_EQ(linhas(QStringLiteral("SELECT valor, status FROM contarecebers WHERE id = 10")), QStringList{"1000.00 Quitado"});
        // The released instalment keeps the first owner's payout open; the second's is settled.
        EXPECT_EQ(linhas(QStringLiteral("SELECT contapagar_id, parcela FROM contapagar_parcelas WHERE ok = 'Não' ORDER BY 1, 2")), QStringList{"20 10"});
        // Owner 1 keeps 5 x 100,00 settled plus the released 100,00 = 600,00; owner 2 keeps only
        // the 500,00 settled.
        EXPECT_EQ(linhas(QStringLiteral("SELECT id, valor, status FROM contapagars ORDER BY id")), (QStringList{"20 600.00 Pendente", "21 500.00 Quitado"}));
        // The open collection receivable of 1005 is not this sale's.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 50")), QStringList{"1"});
    }
}

TEST_P(AdministracaoVendaRenegociacaoTest, AnOlderRescindedContractLeavesTheResoldPropertyAlone)
{
    contratosCriar();
    financiamentoCriar(5);
    banco().execute("UPDATE vendas SET status = 'Rescindido' WHERE id = 1001");
    // A later sale of the same property 10: it is this one that must keep the property at
    // 'Vendido' when the older contract is rescinded.
    inserir("vendas", {{"id", 1010}, {"imovel_id", 10}, {"contratonumero", 1010}, {"status", "Ativo"}, {"datacontrato", QDate(2024, 1, 5)}});
    banco().execute("UPDATE imovels SET status = 'Vendido' WHERE id = 10");
    painel();
    // Sale 1001 is no longer 'Ativo', so filtrar(0) comes before locating it, as for the settled
    // contract in the next test.
    filtrar(0);
    localizar(1001);
    form->ui().rbRescisaoDesocupado->setChecked(true);
    prompts->enqueue(PromptButton::Yes);
    prompts->enqueue(PromptButton::No);
    ActionGuard::run([&] { form->btnRescindirClick(); });
    // The kind of rescission is still recorded on the old contract; it is only the property that
    // is left alone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT tiporescisao FROM vendas WHERE id = 1001")), QStringList{"Por Inadimplência (Imóvel Desocupado)"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 10")), QStringList{"Vendido"}) << "sale 1010 is newer";
}

TEST_P(AdministracaoVendaRenegociacaoTest, RescissionRefusalsChangeNothing)
{
    contratosCriar();
    const struct {
        qint32 venda;
        int pagas; // -1: no financing at all
        bool tipo;
        const char *mensagem;
    } casos[] = {
        {1001, -1, true, "Não há parcela(s) quitadas para este contrato!"},
        {1001, 5, false, "Escolha um 'Tipo de Rescisão' para continuar..."},
    };
    for (const auto &caso : casos) {
        if (caso.pagas >= 0)
            financiamentoCriar(caso.pagas);
        painel();
        localizar(caso.venda);
        // When no kind is to be chosen nothing is clicked here, so the case relies on neither
        // button being checked once the panel has been opened and the sale located.
        if (caso.tipo)
            form->ui().rbRescisaoOcupado->setChecked(true);
        // Taken after the case's own financing was inserted, so only what the button does can make
        // a difference.
        const QStringList antes = estado();
        // A single answer is enough: the refusal comes before the question about deleting what is
        // open.
        prompts->enqueue(PromptButton::Yes);
        const qsizetype inicio = prompts->texts().size();
        ActionGuard::run([&] { form->btnRescindirClick(); });
        ASSERT_EQ(textosDesde(inicio).size(), 2);
        EXPECT_TRUE(textosDesde(inicio).at(1).startsWith(QString::fromUtf8(caso.mensagem))) << textosDesde(inicio).at(1).toStdString();
        EXPECT_EQ(estado(), antes);
    }
    // A settled contract is refused by name.
    banco().execute("UPDATE vendas SET status = 'Liquidado' WHERE id = 1001");
    // The panel is opened again after the direct update, so that the form works with the settled
    // status.
    painel();
    filtrar(0);
    localizar(1001);
    form->ui().rbRescisaoOcupado->setChecked(true);
    prompts->enqueue(PromptButton::Yes);
    const qsizetype inicio = prompts->texts().size();
    ActionGuard::run([&] { form->btnRescindirClick(); });
    EXPECT_EQ(textosDesde(inicio).last(), QStringLiteral("Não foi possível fazer a rescisão deste contrato,\r\npois este se encontra 'Liquidado'."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM vendas WHERE id = 1001")), QStringList{"Liquidado"});
}

// Gives the TEST_P cases above their parameter, so each of them runs once on Firebird and once on
// MySQL, with the database in the test's name.
INSTANTIATE_TEST_SUITE_P(Databases, AdministracaoVendaRenegociacaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
