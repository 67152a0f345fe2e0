// The "Renegociação" page on a real server on both databases, over contract 501 (rents 1 to 11 of 14
// paid, 1.450,00 a month due on the 10th, the 12th overdue on 15/03/2026, owners 60/40, payouts five
// days after the rent): the totals, the settlement of a contract with nothing left, and the due-date
// change with its day-adjustment rent.
#include "tests/client/rentals/administracao/AdministracaoLocacaoTeste.h"

#include "client/rentals/alteracoes/AcertoDias.h"
#include "client/rentals/alteracoes/AlteracaoVencimento.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

// The helpers act through the page's own widgets but read the results back from the tables, so the
// expectations cover what was stored and not what a grid happens to show. Reads start at
// instalment 12 because 1 to 11 are paid and must stay as they are.
class RenegociacaoTest : public AdministracaoLocacaoTeste {
protected:
    // The contract is located before the page is changed, because entering the page works on the
    // current row. For a contract already renegotiated, entering also asks a question, so a test
    // must queue that answer before calling this.
    std::unique_ptr<TfrmAdministracaoLocacao> pagina()
    {
        auto p = painel();
        EXPECT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
        p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRenegociacao);
        return p;
    }
    // "Renegociar Contrato" with the box ticked, then "OK" on the chosen rent.
    void vencimentoAlterar(TfrmAdministracaoLocacao &p, int aluguel, const QString &data, const QList<PromptButton> &respostas)
    {
        Ui::TfrmAdministracaoLocacao &u = p.ui();
        // The box is clicked only when it is clear. A test calls this helper several times on one
        // page, and an unconditional click would untick it the second time.
        if (!u.cbAlterarDataVencimento->isChecked())
            u.cbAlterarDataVencimento->click();
        u.edtNovaDataVencto->setText(data);
        // Answers are queued before the click because the question is asked while the click is
        // being handled. This one belongs to the first button; those in respostas are for the "OK"
        // that follows.
        prompts->enqueue(PromptButton::Yes); // "Confirma renegociação de contrato?"
        u.btnRenegociarContrato->click();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        ASSERT_FALSE(u.pnAlteracaoVencimento->isHidden());
        EXPECT_FALSE(u.grpRenegociacao->isEnabled());
        // The current row of the instalment grid is the choice the "OK" button acts on: the change
        // starts at this rent and reaches the later open ones.
        ASSERT_TRUE(p.parcelas().locate(QStringLiteral("PARCELA"), {aluguel}));
        for (PromptButton r : respostas)
            prompts->enqueue(r);
        u.btnAlteracaoVencimentoOk->click();
    }
    // "Renegociar Contrato" over the balance shown, in that many rents from that date.
    void renegociar(TfrmAdministracaoLocacao &p, const QString &parcelas, const QString &data, const QList<PromptButton> &respostas)
    {
        // Unlike the due-date helper, this one adds no answer of its own: respostas must begin
        // with the answer to "Confirma renegociação de contrato?". Both fields are written over
        // what the page calculated on entry.
        p.ui().edtParceladoEm->setText(parcelas);
        p.ui().edtNovaDataVencto->setText(data);
        for (PromptButton r : respostas)
            prompts->enqueue(r);
        p.ui().btnRenegociarContrato->click();
    }
    // One owner's lines of a kind of payable from instalment 12 on: "number value".
    QStringList linhasProprietario(qint32 proprietario, const QString &condicao)
    {
        // condicao is SQL placed in the WHERE clause and can use the aliases p for the instalment
        // and d for its document; the owner is bound. Ordering by instalment and then id keeps the
        // result stable when several lines share a number. A line reads "12 826,50".
        QStringList r;
        Reader l = banco().query(QStringLiteral("SELECT p.parcela, p.valorparcela FROM contapagar_parcelas p JOIN contapagars d ON d.id = p.contapagar_id"
                                                " WHERE d.proprietario_id = :o AND p.parcela >= 12 AND %1 ORDER BY p.parcela, p.id")
                                     .arg(condicao),
                                 {{QStringLiteral("o"), proprietario}});
        while (l.next())
            r << QStringLiteral("%1 %2").arg(l.value(0).toInt()).arg(l.currency(QStringLiteral("valorparcela")).toBrText());
        return r;
    }
    QStringList alugueis()
    {
        // Document 10 holds the rents of contract 1. A line reads number, due date, amount and
        // period, such as "12 15/03/2026 1.208,33 15/02/2026-14/03/2026", with "-" in place of a
        // period that is null.
        QStringList r;
        Reader l = banco().query(QStringLiteral("SELECT parcela, vencimento, valorparcela, periodoinicio, periodofim, eventodescricao FROM contareceber_parcelas"
                                                " WHERE contareceber_id = 10 AND parcela >= 12 ORDER BY parcela"));
        const auto dia = [&](int i) { return l.value(i).toDate().toString(QStringLiteral("dd/MM/yyyy")); };
        while (l.next())
            r << QStringLiteral("%1 %2 %3 %4").arg(l.value(0).toInt()).arg(dia(1), l.currency(QStringLiteral("valorparcela")).toBrText(),
                                                                           l.value(3).isNull() ? QStringLiteral("-") : dia(3) + QLatin1Char('-') + dia(4));
        return r;
    }
    QStringList repasses(qint32 documento)
    {
        // Each owner has a payable of their own, 20 for the 60 % share and 21 for the 40 % one, so
        // a test compares the two lists separately.
        QStringList r;
        Reader l = banco().query(QStringLiteral("SELECT parcela, vencimento, valorparcela FROM contapagar_parcelas WHERE contapagar_id = :d AND parcela >= 12"
                                                " ORDER BY parcela"),
                                 {{QStringLiteral("d"), documento}});
        while (l.next())
            r << QStringLiteral("%1 %2 %3").arg(l.value(0).toInt()).arg(l.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                                        l.currency(QStringLiteral("valorparcela")).toBrText());
        return r;
    }
};

TEST_P(RenegociacaoTest, ThePageShowsTheContractsPositionAndAZeroBalanceSettlesIt)
{
    // Marking the contract as already renegotiated makes the page ask before it calculates. "Não"
    // is queued first because the question appears inside pagina().
    agendaCriar(1, {{"renegociado", "Sim"}});
    prompts->enqueue(PromptButton::No);
    auto p = pagina();
    ASSERT_FALSE(prompts->texts().isEmpty());
    EXPECT_EQ(prompts->texts().constLast(),
              QStringLiteral("Este contrato já foi renegociado.\r\nDeseja calcular 'Saldo a Receber', para renegociar novamente este contrato?"));
    EXPECT_EQ(p->ui().edtSaldoAReceber->text(), QString()) << "\"Não\" leaves the stored totals";

    // Leaving the page and entering it again repeats the question, so the same contract can now be
    // answered with "Sim" and have its totals calculated.
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaContrato);
    prompts->enqueue(PromptButton::Yes);
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRenegociacao);
    const Ui::TfrmAdministracaoLocacao &u = p->ui();
    // Each rent counts as 1.450,00 − 72,50 = 1.377,50. Fourteen make 19.285,00, eleven paid make
    // 15.152,50, two still to fall due make 2.755,00 and one overdue makes 1.377,50. The balance
    // is the last two added together, 4.132,50.
    const QStringList mostrados{u.edtTotalParcelado->text(), u.edtTotalRecebido->text(), u.edtTotalAVencer->text(), u.edtTotalVencido->text(),
                                u.edtSaldoAReceber->text(), u.edtParceladoEm->text()};
    EXPECT_EQ(mostrados, (QStringList{"19.285,00", "15.152,50", "2.755,00", "1.377,50", "4.132,50", "3"}))
        << "rents net of their 72,50 bonus; rent 12 is overdue; three rents open (their bonus lines are no instalments of their own)";

    // Nothing left to spread: the contract is settled after its own question.
    p->ui().edtParceladoEm->setText(QStringLiteral("0"));
    p->ui().edtNovaDataVencto->setText(QStringLiteral("10/04/2026"));
    const qsizetype antes = prompts->texts().size();
    // Two answers are needed: the general confirmation, then the settlement question that zero
    // instalments bring up.
    for (PromptButton r : {PromptButton::Yes, PromptButton::Yes})
        prompts->enqueue(r);
    p->ui().btnRenegociarContrato->click();
    EXPECT_EQ(textosDesde(antes), (QStringList{"Confirma renegociação de contrato?", "Este contrato será quitado. Confirma quitação ?"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Liquidado"));
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM contarecebers WHERE id = 10")).toString(), QStringLiteral("Quitado"));
    // The document is closed at 11 × 1.450,00 = 15.950,00. This is the gross rent, not the
    // 15.152,50 shown on the page, because the bonus is kept in another document.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), Currency::fromUnits(15950)) << "its own paid rents";
}

TEST_P(RenegociacaoTest, TheDueDateChangeMovesOpenRentsAndChargesTheDaysInOneGo)
{
    agendaCriar();
    auto p = pagina();
    // From rent 12 (10/03/2026) to the 15th: 5 days of 1.450,00.
    vencimentoAlterar(*p, 12, QStringLiteral("15/03/2026"), {PromptButton::Yes});
    EXPECT_TRUE(p->ui().pnAlteracaoVencimento->isHidden());
    EXPECT_EQ(alugueis(), (QStringList{"12 15/03/2026 1.208,33 15/02/2026-14/03/2026", "13 15/04/2026 1.450,00 15/03/2026-14/04/2026",
                                       "14 15/05/2026 1.450,00 15/04/2026-14/05/2026", "15 15/03/2026 241,67 10/02/2026-14/02/2026"}))
        << "the contract's last rent (12) reduced by the days; the adjustment numbered after the highest";
    EXPECT_EQ(valor(QStringLiteral("SELECT eventodescricao FROM contareceber_parcelas WHERE contareceber_id = 10 AND parcela = 15")).toString(),
              AlteracaoVencimento::AcertoDescricao);
    // Owner 1 receives 60 % of each part: 725,00 of 1.208,33 and 145,00 of 241,67, or 870,00
    // together. Owner 2's 483,33 and 96,67 make 580,00. Each payout keeps its distance of five
    // days, so a rent due on 15/03 is paid out on 20/03.
    EXPECT_EQ(repasses(20), (QStringList{"12 20/03/2026 725,00", "13 20/04/2026 870,00", "14 20/05/2026 870,00", "15 20/03/2026 145,00"}));
    EXPECT_EQ(repasses(21), (QStringList{"12 20/03/2026 483,33", "13 20/04/2026 580,00", "14 20/05/2026 580,00", "15 20/03/2026 96,67"}))
        << "each owner's part, adding up to the rent";
    EXPECT_EQ(valor(QStringLiteral("SELECT renegociado FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Sim"));
}

TEST_P(RenegociacaoTest, ARefusedOrFailedDueDateChangeChangesNothing)
{
    agendaCriar();
    const QStringList antes{"12 10/03/2026 1.450,00 10/02/2026-09/03/2026", "13 10/04/2026 1.450,00 10/03/2026-09/04/2026",
                            "14 10/05/2026 1.450,00 10/04/2026-09/05/2026"};
    const QString verifique = QStringLiteral("\r\nNão foi possível processar as alterações.\r\nPor favor verifique para continuar...");
    // The first date is one day before rent 12 falls due, the second is past the due date of rent
    // 13. Each must be refused with its own message.
    const struct {
        QString data;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("09/03/2026"), AcertoDias::DataAnterior},
        {QStringLiteral("12/04/2026"), AcertoDias::DataPosterior},
    };
    auto p = pagina();
    for (const auto &c : casos) {
        const qsizetype n = prompts->texts().size();
        vencimentoAlterar(*p, 12, c.data, {PromptButton::Yes});
        // Only the last text is compared, because the confirmation asked by the first button comes
        // before it.
        EXPECT_EQ(textosDesde(n).constLast(), c.mensagem) << c.data.toStdString();
        EXPECT_FALSE(p->ui().pnAlteracaoVencimento->isHidden()) << "the panel stays for another choice";
        // Cancelling closes the panel, so the next case starts from the renegotiation group again,
        // as the helper needs.
        p->ui().btnAlteracaoVencimentoCancelar->click();
    }
    // Here the final question is answered "Não". Unlike a refused date, this closes the panel and
    // enables the group again, with the rents unchanged.
    vencimentoAlterar(*p, 12, QStringLiteral("15/03/2026"), {PromptButton::No});
    EXPECT_TRUE(p->ui().pnAlteracaoVencimento->isHidden());
    EXPECT_TRUE(p->ui().grpRenegociacao->isEnabled());
    EXPECT_EQ(alugueis(), antes);

    // The owners' day-adjustment payouts fail: the moved rents come back too.
    falhaProvocar(QStringLiteral("contapagar_parcelas"), QStringLiteral("INSERT"));
    // The page is opened anew after the failure has been set up. The payout insert comes from the
    // extra line for the five days, so the test reaches the point where existing lines have
    // already been moved and have to be restored.
    conectar();
    auto q = pagina();
    vencimentoAlterar(*q, 12, QStringLiteral("15/03/2026"), {PromptButton::Yes});
    EXPECT_EQ(alugueis(), antes);
    EXPECT_EQ(repasses(20).value(0), QStringLiteral("12 10/03/2026 870,00"));
    EXPECT_NE(valor(QStringLiteral("SELECT renegociado FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Sim"));
    q->ui().btnAlteracaoVencimentoCancelar->click();

    // A settled payout of a rent that would move.
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 413");
    // The change is asked for at rent 12, but rents 13 and 14 would move with it. One paid payout
    // among them is enough to refuse the whole change, and the message names the rent it belongs
    // to.
    const qsizetype n = prompts->texts().size();
    vencimentoAlterar(*q, 12, QStringLiteral("15/03/2026"), {PromptButton::Yes});
    EXPECT_EQ(textosDesde(n).constLast(), QStringLiteral("O repasse do aluguel '13' já foi pago e o seu vencimento não pode ser alterado.") + verifique);
    EXPECT_EQ(alugueis(), antes);
}

TEST_P(RenegociacaoTest, TheBalanceGoesIntoNewRentsWithPayoutsFeesAndWithholdingAllOrNothing)
{
    agendaCriar();
    // A company tenant withholds the individual owners' income tax.
    banco().execute("UPDATE inquilinocompradors SET tfj = 'J' WHERE id = 1");
    inserir(QStringLiteral("impostorendatabelas"), {{"id", 7}, {"anocalendario", 2026}, {"anoexercicio", 2027}, {"validode", QDate(2026, 1, 1)},
                                                    {"validoate", QDate(2026, 12, 31)}});
    // Each row holds the lower limit, the upper limit, the rate in percent and the amount to
    // deduct. The table's validity covers 2026, the year in which the new rents fall due.
    const double faixas[][4] = {{0, 1903.98, 0, 0}, {1903.98, 2826.65, 7.5, 142.80}, {2826.65, 999999999, 15, 354.80}};
    for (int i = 0; i < 3; ++i)
        inserir(QStringLiteral("impostorendatabela_aliquotas"), {{"id", 71 + i}, {"impostorendatabela_id", 7}, {"basevalorde", faixas[i][0]},
                                                                  {"basevalorate", faixas[i][1]}, {"aliquota", faixas[i][2]}, {"deduzir", faixas[i][3]}});

    auto p = pagina();
    const qsizetype antes = prompts->texts().size();
    // The balance of 4.132,50 (three rents net of their bonus) in 3.
    renegociar(*p, QStringLiteral("3"), QStringLiteral("10/04/2026"), {PromptButton::Yes});
    EXPECT_EQ(textosDesde(antes), (QStringList{"Confirma renegociação de contrato?", "Renegociação efetuada com sucesso!"}));
    // 4.132,50 / 3 = 1.377,50 for each new rent. Open rents 12 to 14 are replaced, so numbering
    // resumes after paid rent 11, and the new rents carry no period.
    EXPECT_EQ(alugueis(), (QStringList{"12 10/04/2026 1.377,50 -", "13 10/05/2026 1.377,50 -", "14 10/06/2026 1.377,50 -"}))
        << "paid rents keep their numbers; the new ones follow the highest";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 11 AND ok = 'Não'")), 0)
        << "the open bonus lines are in the balance";
    // The document's value is what was paid plus what was renegotiated: 15.950,00 + 4.132,50 =
    // 20.082,50.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), *Currency::fromBrText(u"20082,50"));
    // Each rent of 1.377,50 is split 60/40 into 826,50 and 551,00.
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.tipodespesa = 'REPASSE'")), (QStringList{"12 826,50", "13 826,50", "14 826,50"}));
    EXPECT_EQ(linhasProprietario(2, QStringLiteral("d.tipodespesa = 'REPASSE'")), (QStringList{"12 551,00", "13 551,00", "14 551,00"}));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contapagars WHERE id = 20")), *Currency::fromBrText(u"12049,50")) << "(15.950,00 + 4.132,50) × 60 %";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contapagars WHERE id = 21")), *Currency::fromBrText(u"8033,00"));
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.locacao_evento_id = 12")), (QStringList{"12 -82,65", "13 -82,65", "14 -82,65"}))
        << "10 % of each new payout";
    EXPECT_EQ(linhasProprietario(2, QStringLiteral("d.locacao_evento_id = 12")), (QStringList{"12 -55,10", "13 -55,10", "14 -55,10"}));
    // A payout below the first taxed bracket still gets its withholding line, with a value of
    // zero.
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.locacao_evento_id = 18")), (QStringList{"12 0,00", "13 0,00", "14 0,00"}))
        << "826,50 is below the first bracket";
    EXPECT_EQ(valor(QStringLiteral("SELECT renegociado FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Sim"));

    // Again, asked first, in one rent: owner 1's 2.479,50 is taxed.
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaContrato);
    prompts->enqueue(PromptButton::Yes);
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRenegociacao);
    // The balance is unchanged although the bonus lines are gone, because the three new rents were
    // already created net of the bonus.
    EXPECT_EQ(p->ui().edtSaldoAReceber->text(), QStringLiteral("4.132,50"));
    renegociar(*p, QStringLiteral("1"), QStringLiteral("10/04/2026"), {PromptButton::Yes});
    EXPECT_EQ(alugueis(), QStringList{"12 10/04/2026 4.132,50 -"});
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.tipodespesa = 'REPASSE'")), QStringList{"12 2.479,50"});
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.locacao_evento_id = 12")), QStringList{"12 -247,95"});
    // The tax is worked out on the whole payout, before the 10 % fee: 2.479,50 × 7,5 % = 185,96,
    // less 142,80, leaves 43,16. Taking the fee off first would give 24,57.
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.locacao_evento_id = 18")), QStringList{"12 -43,16"}) << "7,5 % − 142,80";
    EXPECT_EQ(linhasProprietario(2, QStringLiteral("d.locacao_evento_id = 18")), QStringList{"12 0,00"}) << "1.653,00 is not taxed";

    // A failure at the owners' payouts undoes the deletion and the new rents.
    falhaProvocar(QStringLiteral("contapagar_parcelas"), QStringLiteral("INSERT"), QStringLiteral("NEW.parcela = 13"));
    // The failure is limited to instalment 13, so the payout numbered 12 can be written before the
    // work breaks off. That is why two rents are asked for below: with a single one, number 13
    // would not be reached.
    conectar();
    prompts->enqueue(PromptButton::Yes); // already renegotiated: the totals again
    auto q = pagina();
    renegociar(*q, QStringLiteral("2"), QStringLiteral("10/05/2026"), {PromptButton::Yes});
    // The single rent of the previous renegotiation must be back with its own withholding line and
    // the document's former value, although it had been deleted to make room for the new rents.
    EXPECT_EQ(alugueis(), QStringList{"12 10/04/2026 4.132,50 -"});
    EXPECT_EQ(linhasProprietario(1, QStringLiteral("d.locacao_evento_id = 18")), QStringList{"12 -43,16"});
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), *Currency::fromBrText(u"20082,50"));
}

// "Renegociar Contrato" refused, each case with its own message after the confirmation and nothing
// written: a negative balance, no new due date, no rent paid, a settled rent receivable, a contract
// already ended.
TEST_P(RenegociacaoTest, RefusalsLeaveTheContractAsItWas)
{
    agendaCriar();
    locacao(2, 2, 502, QStringLiteral("Ativo")); // no rent at all
    agendaCriar(3, {{"status", "Rescindido"}});
    agendaCriar(4, {{"status", "Liquidado"}});
    agendaCriar(5);
    // Contract 5 keeps its open instalments; only the status of its rent receivable is changed,
    // and that alone must bring the refusal about settled instalments.
    banco().execute("UPDATE contarecebers SET status = 'Quitado' WHERE id = 4010");
    // The snapshot reads whole tables, not just the contract being tried, so a write that landed
    // on another contract would show as well. It covers contract statuses, open instalments on
    // both sides, receivable totals and the renegotiated marks.
    const auto fotografia = [&] {
        return QStringList{valores(QStringLiteral("SELECT status FROM locacaos ORDER BY id")).join(','),
                           valores(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Não'")).join(','),
                           valores(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas WHERE ok = 'Não'")).join(','),
                           centavos(valores(QStringLiteral("SELECT valor FROM contarecebers ORDER BY id"))).join(','),
                           valores(QStringLiteral("SELECT COUNT(*) FROM locacaos WHERE renegociado = 'Sim'")).join(',')};
    };
    const QStringList inicial = fotografia();
    const QString nao = QStringLiteral("Não foi possível fazer a renegociação deste contrato,\r\npois ");
    // An empty saldo keeps the balance the page calculated, while an empty data is written to the
    // field and stands for a missing due date.
    const struct {
        qint32 locacao;
        QString saldo, data, mensagem;
    } casos[] = {
        {1, QStringLiteral("-10,00"), QStringLiteral("10/04/2026"), nao + QStringLiteral("o saldo a receber é menor ou igual a zero.")},
        {1, QString(), QString(), nao + QStringLiteral("não foi definida a nova data de vencimento.")},
        {2, QStringLiteral("1.000,00"), QStringLiteral("10/04/2026"),
         QStringLiteral("Não há aluguel(is) quitados para este contrato!\r\nFavor excluir/alterar este contrato na tela de 'Locação de Imóvel'.")},
        {5, QString(), QStringLiteral("10/04/2026"), nao + QStringLiteral("todas as parcelas encontram-se 'Quitadas'.")},
        {3, QString(), QStringLiteral("10/04/2026"),
         QStringLiteral("Não foi possível fazer a renegociação deste contrato,\r\npois este encontra-se 'Rescindido'.")},
        {4, QString(), QStringLiteral("10/04/2026"),
         QStringLiteral("Não foi possível fazer a renegociação deste contrato,\r\npois este encontra-se 'Liquidado'.")},
    };
    auto p = painel();
    // The loop must locate contracts that are active, rescinded and settled, so the list's filter
    // is set once before it.
    filtrar(*p, 0);
    for (const auto &c : casos) {
        // Going back to the contract page first makes each case enter the renegotiation page
        // afresh with its own row. Pending edits are dropped before the row changes, so nothing
        // typed for one case passes to the next.
        p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaContrato);
        p->contratos().cancelUpdates();
        ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {c.locacao})) << c.locacao;
        p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRenegociacao);
        // The balance is replaced only after the page has been entered, because entering
        // calculates it and would overwrite an earlier value.
        if (!c.saldo.isEmpty())
            p->ui().edtSaldoAReceber->setText(c.saldo);
        const qsizetype antes = prompts->texts().size();
        renegociar(*p, QStringLiteral("3"), c.data, {PromptButton::Yes});
        EXPECT_EQ(textosDesde(antes), (QStringList{QStringLiteral("Confirma renegociação de contrato?"), c.mensagem})) << c.locacao;
        EXPECT_EQ(fotografia(), inicial) << c.mensagem.toStdString();
    }
}

// TEST_P only defines test bodies; they run once the suite is instantiated with its parameters,
// here the two databases.
TAVREL_SERVICO_NOS_DOIS_BANCOS(RenegociacaoTest);

} // namespace
