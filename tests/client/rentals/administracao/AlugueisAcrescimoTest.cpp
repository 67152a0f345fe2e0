// Rents added to a running contract from the renewal panel, and the settlement of a rent by its
// receipt, on a real server on both databases, against hand values.
#include "tests/client/rentals/administracao/AdministracaoLocacaoTeste.h"

#include "client/rentals/administracao/AlugueisAcrescimo.h"
#include "client/finance/ParcelaQuitacao.h"
#include "client/shell/ModulosCliente.h"
#include "platform/data/Reader.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>

namespace {

// Works the panel through its own handlers and checks the outcome with SQL instead of the panel's
// datasets. The query helpers return one text per instalment, in the same form as serie, so whole
// schedules compare as lists and a missing or extra row shows up as well as a wrong value.
class AlugueisAcrescimoTest : public AdministracaoLocacaoTeste {
protected:
    // "Acrescentar aluguéis na locação" chosen for the contract, its prefill read back, then the
    // inputs given and OK pressed; the texts shown.
    struct Entrada {
        // Left invalid, the date the panel proposed is kept. The tests fill this struct by
        // position, so the order of the fields matters.
        QDate vencimento;
        QString valor = QStringLiteral("1.450,00");
        int parcelas = 3;
        QString bonificacao = QStringLiteral("72,50");
        QString tarifa = QStringLiteral("5,00");
        // True keeps a partial last rent and numbers the new ones after it; false lets the new
        // rents replace it.
        bool avulsa = false;
        // True moves the contract's final date on by the months added; false leaves it as it was.
        bool alterarDataFinal = true;
    };
    // Texts shown earlier are left out of the result. The contract must be reachable in the panel,
    // and a question raised by OK needs its answer in respostas.
    QStringList acrescentar(TfrmAdministracaoLocacao &p, qint32 locacao, const Entrada &e, std::initializer_list<PromptButton> respostas = {})
    {
        p.ContratoLocalizar(0, locacao);
        p.btnRenovarContratoClick();
        p.ui().cbRenovacaoOpcao->setCurrentIndex(1);
        p.cbRenovacaoOpcaoClick();
        // Has to be read before the inputs below overwrite what the panel proposed.
        prefill = {p.ui().DERenovacaoVencimento->date().toString(QStringLiteral("dd/MM/yyyy")), p.ui().CERenovacaoValor->text(),
                   p.ui().CERenovacaoBonificacao->text()};
        if (e.vencimento.isValid())
            p.ui().DERenovacaoVencimento->setDate(e.vencimento);
        p.ui().CERenovacaoValor->setText(e.valor);
        p.ui().SERenovacaoParcelas->setValue(e.parcelas);
        p.ui().CERenovacaoBonificacao->setText(e.bonificacao);
        p.ui().CERenovacaoTarifaBancaria->setText(e.tarifa);
        p.ui().cbParcelaAvulsa->setChecked(e.avulsa);
        p.ui().ckbAlterarDataFinal->setChecked(e.alterarDataFinal);
        // The questions come up while the OK handler runs, so the answers must be waiting before
        // it is called.
        for (const PromptButton r : respostas)
            prompts->enqueue(r);
        const qsizetype antes = prompts->texts().size();
        // A failure inside the handler is turned into a shown text and does not escape, so the
        // caller finds it in the returned list.
        ActionGuard::run([&] { p.btnRenovacao_OkClick(); });
        return textosDesde(antes);
    }
    // "parcela vencimento valor" of a contract's rent, payout or event lines.
    QStringList linhas(const QString &sql, qint32 locacao, const QVariantMap &outros = {})
    {
        // The query must use :l for the contract and select number, date and value in that order.
        // Further parameters are merged in, and a second l would replace the contract.
        QVariantMap parametros{{QStringLiteral("l"), locacao}};
        parametros.insert(outros);
        Reader r = banco().query(sql, parametros);
        QStringList l;
        // Two fixed decimals give the same text on both databases, whatever scale the column
        // returns.
        while (r.next())
            l << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), r.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                               QString::number(r.value(2).toDouble(), 'f', 2));
        return l;
    }
    QStringList alugueis(qint32 locacao)
    {
        // The LOCACAO filter keeps out bonus and tariff lines, which share the contract and the
        // instalment numbers.
        return linhas(QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela FROM contareceber_parcelas p JOIN contarecebers c ON "
                                     "c.id = p.contareceber_id WHERE c.locacao_id = :l AND c.tiporeceita = 'LOCACAO' ORDER BY p.parcela"),
                      locacao);
    }
    QStringList repasses(qint32 locacao, qint32 proprietario)
    {
        // Owner documents tied to an event, such as the administration fee, are excluded, so the
        // list holds plain payouts.
        return linhas(QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela FROM contapagar_parcelas p JOIN contapagars c ON "
                                     "c.id = p.contapagar_id WHERE c.locacao_id = :l AND c.tipodespesa = 'REPASSE' AND "
                                     "c.locacao_evento_id IS NULL AND c.proprietario_id = :o ORDER BY p.parcela"),
                      locacao, {{QStringLiteral("o"), proprietario}});
    }
    // The event lines of one event type on the tenant's (proprietario 0) or an owner's side.
    QStringList eventos(qint32 locacao, int evento, qint32 proprietario = 0)
    {
        // The tenant's events sit in the receivables and the owners' in the payables, hence two
        // queries of the same shape.
        const QString sql = proprietario == 0
                                ? QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela FROM contareceber_parcelas p JOIN contarecebers c "
                                                 "ON c.id = p.contareceber_id WHERE c.locacao_id = :l AND c.locacao_evento_id = :e ORDER BY p.parcela")
                                : QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela FROM contapagar_parcelas p JOIN contapagars c "
                                                 "ON c.id = p.contapagar_id WHERE c.locacao_id = :l AND c.locacao_evento_id = :e AND "
                                                 "c.proprietario_id = :o ORDER BY p.parcela");
        QVariantMap outros{{QStringLiteral("e"), evento}};
        // Bound for the owner's query alone, because the tenant's has no :o placeholder.
        if (proprietario != 0)
            outros.insert(QStringLiteral("o"), proprietario);
        return linhas(sql, locacao, outros);
    }
    // The contract's last rent and payouts made a partial month (an open half rent).
    void ultimoParcial(qint32 locacao)
    {
        // The rows are the fourteenth of each schedule from agendaCriar: 114, 314 and 414 for
        // contract 1, 1114 and so on for contract 2. Half of 1.450,00 is 725,00, split 60/40 into
        // 435,00 and 290,00. The bonus line is left whole.
        const int d = 1000 * (locacao - 1);
        banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = 725 WHERE id = :i"), {{QStringLiteral("i"), 114 + d}});
        banco().execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = 435 WHERE id = :i"), {{QStringLiteral("i"), 314 + d}});
        banco().execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = 290 WHERE id = :i"), {{QStringLiteral("i"), 414 + d}});
    }

    // Replaced by each call of acrescentar, so it has to be checked before the next one.
    QStringList prefill;
};

// Builds the expected schedule in the format of linhas. Starting at 14 with three rents from
// 10/05/2026, it gives "14 10/05/2026 1450.00" up to "16 10/07/2026 1450.00". Months are added to
// the first date each time, so a short month does not shift the later ones.
QStringList serie(int primeira, int quantas, const QDate &vencimento, const QString &valor)
{
    QStringList r;
    for (int i = 0; i < quantas; ++i)
        r << QStringLiteral("%1 %2 %3").arg(primeira + i).arg(vencimento.addMonths(i).toString(QStringLiteral("dd/MM/yyyy")), valor);
    return r;
}

// Both contracts start alike, with 13 full rents and a half fourteenth one, so the differences
// come from the inputs. The settled status is what makes the panel ask about reactivation,
// answered Yes for one and No for the other.
TEST_P(AlugueisAcrescimoTest, PartialLastRentReplacedOrKeptAndTheNewMonthsCarryPayoutsAndEvents)
{
    // Contract 1 replaces its partial last month; contract 2 keeps it ("Parcela avulsa").
    for (const qint32 id : {1, 2}) {
        agendaCriar(id, {{"status", "Liquidado"}, {"garantiameses", 3}});
        ultimoParcial(id);
    }
    auto p = painel();
    filtrar(*p, 0);
    const QDate maio(2026, 5, 10);
    const QStringList textos = acrescentar(*p, 1, {maio}, {PromptButton::Yes});
    EXPECT_EQ(prefill, (QStringList{"10/05/2026", "1.450,00", "72,50"})) << "a month after the last full rent";
    EXPECT_EQ(textos, QStringList{"Deseja retornar o status do contrato para ativo?"});

    const QStringList pagos = serie(1, 13, QDate(2025, 4, 10), QStringLiteral("1450.00"));
    // The half rent of 725,00 is gone and a full one takes its number and date, leaving 16 rents
    // instead of 17.
    EXPECT_EQ(alugueis(1), pagos + serie(14, 3, maio, QStringLiteral("1450.00")));
    // Each new month's period follows the one before (13: 10/03/2026 to 09/04/2026).
    EXPECT_EQ(valor(QStringLiteral("SELECT periodoinicio FROM contareceber_parcelas WHERE contareceber_id = 10 AND parcela = 14")).toDate(),
              QDate(2026, 4, 10));
    // Rent 14 covers 10/04/2026 to 09/05/2026, so rent 15 ends on 09/06/2026.
    EXPECT_EQ(valor(QStringLiteral("SELECT periodofim FROM contareceber_parcelas WHERE contareceber_id = 10 AND parcela = 15")).toDate(),
              QDate(2026, 6, 9));
    // Without the bonus passed on, each owner's payout is the share of 1.450,00 - 72,50, five days on.
    const QDate repasse = maio.addDays(5);
    // The bonus comes off before the split: 1.377,50 gives 826,50 at 60 per cent and 551,00 at 40
    // per cent. The new payouts fall on 15/05/2026, while the fixture's old ones stay on the
    // rent's day.
    EXPECT_EQ(repasses(1, 1), serie(1, 13, QDate(2025, 4, 10), QStringLiteral("870.00")) + serie(14, 3, repasse, QStringLiteral("826.50")));
    EXPECT_EQ(repasses(1, 2), serie(1, 13, QDate(2025, 4, 10), QStringLiteral("580.00")) + serie(14, 3, repasse, QStringLiteral("551.00")));
    EXPECT_EQ(eventos(1, 13), serie(14, 3, maio, QStringLiteral("5.00"))) << "the bank tariff";
    // The fee is taken on the share before the bonus; on 826,50 it would be 82,65. It is due with
    // the rent, not with the payout five days later.
    EXPECT_EQ(eventos(1, 12, 1), serie(14, 3, maio, QStringLiteral("-87.00"))) << "10 % of the owner's 870,00";
    EXPECT_EQ(eventos(1, 12, 2), serie(14, 3, maio, QStringLiteral("-58.00")));
    EXPECT_TRUE(eventos(1, 2, 1).isEmpty()) << "the owners keep the bonus out of their payout instead";
    EXPECT_EQ(valor(QStringLiteral("SELECT contratoindeterminado FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Sim"));
    // Three months on from the old end of 09/03/2026. This is not the end of the last new rent's
    // period, which is 09/07/2026.
    EXPECT_EQ(valor(QStringLiteral("SELECT datacontratofinal FROM locacaos WHERE id = 1")).toDate(), QDate(2026, 6, 9));
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Ativo"));

    // Kept as a separate rent: the half month stays and the new months follow it.
    acrescentar(*p, 2, {maio, QStringLiteral("1.450,00"), 2, QStringLiteral("0,00"), QStringLiteral("0,00"), true, false}, {PromptButton::No});
    // The kept half rent and the first new one share the due date 10/05/2026 and differ by number,
    // 14 and 15.
    EXPECT_EQ(alugueis(2), pagos + QStringList{"14 10/05/2026 725.00"} + serie(15, 2, maio, QStringLiteral("1450.00")));
    // With no bonus entered, owner 1 gets the full 870,00 for the new months, and the half payout
    // of 435,00 stays beside the half rent.
    EXPECT_EQ(repasses(2, 1), serie(1, 13, QDate(2025, 4, 10), QStringLiteral("870.00")) + QStringList{"14 10/05/2026 435.00"}
                                  + serie(15, 2, repasse, QStringLiteral("870.00")));
    EXPECT_EQ(valor(QStringLiteral("SELECT datacontratofinal FROM locacaos WHERE id = 2")).toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM locacaos WHERE id = 2")).toString(), QStringLiteral("Liquidado")) << "answered No";
}

// Removing event 12, the administration fee, makes the operation fail partway. The replaced half
// rent must come back and the new rows must vanish, so deletions and insertions have to be undone
// together.
TEST_P(AlugueisAcrescimoTest, AFailureAfterTheRentsLeavesNothing)
{
    agendaCriar();
    ultimoParcial(1);
    banco().execute(QStringLiteral("DELETE FROM locacao_eventos WHERE id = 12"));
    auto p = painel();
    // Taken before the attempt, so the comparison covers the half rent of 725,00 as well as the
    // number of rows.
    const QStringList antes = alugueis(1);
    const QStringList textos = acrescentar(*p, 1, {QDate(2026, 5, 10)});
    EXPECT_TRUE(textos.join(QLatin1Char(' ')).contains(QStringLiteral("evento 12"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(alugueis(1), antes);
    // Index 13 is the fourteenth payout. QList::value returns an empty text when the list is too
    // short, so a lost row fails the check without a crash.
    EXPECT_EQ(repasses(1, 1).value(13), QStringLiteral("14 10/05/2026 435.00")) << "the partial payout still there";
    EXPECT_EQ(repasses(1, 1).size(), 14);
    EXPECT_TRUE(eventos(1, 13).isEmpty());
    // The column may be unset or hold "Não"; both mean that the contract was not made open-ended.
    EXPECT_EQ(valor(QStringLiteral("SELECT contratoindeterminado FROM locacaos WHERE id = 1")).toString().isEmpty()
                  || valor(QStringLiteral("SELECT contratoindeterminado FROM locacaos WHERE id = 1")).toString() == QStringLiteral("Não"),
              true);
    EXPECT_EQ(valor(QStringLiteral("SELECT datacontratofinal FROM locacaos WHERE id = 1")).toDate(), QDate(2026, 3, 9));
}

// Neither contract has receivable or payable documents, so there is no last rent to continue from,
// and number and period come from the contract's dates.
TEST_P(AlugueisAcrescimoTest, WithoutRentsTheDocumentsAreCreatedAndNumberingFollowsTheMonthsGone)
{
    // Property 2 is owner 1's alone; contract 3 administered, contract 4 not.
    locacao(3, 2, 503, QStringLiteral("Ativo"));
    locacao(4, 2, 504, QStringLiteral("Ativo"), {{"modorepasselocacao", "Locação não administrada"}});
    auto p = painel();
    // Contract 3 pays out the whole 1.450,00, as owner 1 holds all of property 2, five days after
    // each rent. Contract 4 expects an empty list, which also tells the loop to expect no fee.
    const struct {
        qint32 locacao;
        QStringList repasses;
    } casos[] = {
        {3, {"12 15/03/2026 1450.00", "13 15/04/2026 1450.00"}},
        {4, {}},
    };
    for (const auto &c : casos) {
        // The invalid date keeps the proposed one, so the prefill decides the due dates checked
        // below.
        acrescentar(*p, c.locacao, {QDate(), QStringLiteral("1.450,00"), 2, QStringLiteral("0,00"), QStringLiteral("0,00")});
        EXPECT_EQ(prefill.value(0), QStringLiteral("10/03/2026")) << "this month on the first rent's day";
        // Eleven months from April 2025 to March 2026 are behind: the new rents are 12 and 13.
        EXPECT_EQ(alugueis(c.locacao), serie(12, 2, QDate(2026, 3, 10), QStringLiteral("1450.00"))) << c.locacao;
        // The new document must carry the sum of its two rents, 2 x 1.450,00.
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE locacao_id = :l AND tiporeceita = 'LOCACAO'"),
                           {{QStringLiteral("l"), c.locacao}}),
                  Currency::fromBrText(u"2900,00").value());
        EXPECT_EQ(repasses(c.locacao, 1), c.repasses) << c.locacao;
        // Ten per cent of 1.450,00, dated with the rent on the 10th, not with the payout on the
        // 15th.
        EXPECT_EQ(eventos(c.locacao, 12, 1), c.repasses.isEmpty() ? QStringList() : serie(12, 2, QDate(2026, 3, 10), QStringLiteral("-145.00")));
    }
    // Counting documents instead of instalments also catches an empty payable left behind.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagars WHERE locacao_id = 4")), 0) << "no payout, fee or bonus";
}

TEST(AlugueisAcrescimoRegras, BaseAndShares)
{
    // 10/03/2025 start, first rent 10/04/2025, no days granted: 11 months by 15/03/2026.
    const AlugueisAcrescimo::Base b = AlugueisAcrescimo::BaseSemParcelas(QDate(2026, 3, 15), QDate(2025, 4, 10), QDate(2025, 3, 10), 0);
    // This is the number of the last month gone, so the next rent is 12, as in the test above.
    EXPECT_EQ(b.Parcela, 11);
    // Periods here begin the day after the contract's start day: the eleventh runs from 11/01/2026
    // to 10/02/2026.
    EXPECT_EQ(b.PeriodoInicio, QDate(2026, 1, 11));
    EXPECT_EQ(b.PeriodoFim, QDate(2026, 2, 10));
    // A start whose month is exactly the first period: periods run from the start day.
    const AlugueisAcrescimo::Base c = AlugueisAcrescimo::BaseSemParcelas(QDate(2026, 3, 15), QDate(2025, 4, 1), QDate(2025, 3, 1), 1);
    EXPECT_EQ(c.PeriodoInicio, QDate(2026, 1, 1));

    // The amount is dereferenced unchecked, so it must be a readable number with a decimal comma.
    // The results come back rounded to cents, without a thousands separator.
    const auto partes = [](const char *valor, std::initializer_list<int> porcentagens) {
        QList<DecimalExato> p;
        for (const int x : porcentagens)
            p.append(DecimalExato::deInteiro(x));
        QStringList r;
        for (const DecimalExato &parte : AlugueisAcrescimo::Partes(*DecimalExato::deTexto(QString::fromLatin1(valor)), p))
            r << parte.centavos().toBrText(2, false);
        return r;
    };
    // Half of 1.000,01 is 500,005, which rounds up to 500,01; rounding both halves would give out
    // a cent too much.
    EXPECT_EQ(partes("1000,01", {50, 50}), (QStringList{"500,01", "500,00"})) << "the last takes the rest";
    EXPECT_EQ(partes("100,00", {33, 33, 34}), (QStringList{"33,00", "33,00", "34,00"}));
    // The shares add up to 60 per cent, so the last must not take the rest: it gets 30,00, not
    // 70,01.
    EXPECT_EQ(partes("100,01", {30, 30}), (QStringList{"30,00", "30,00"})) << "shares short of the whole: each its own";
}

// Tries one rent three times: with the account inactive, with it active, and once more after it is
// settled. Only the middle attempt may write, so both the refusal and the repetition are checked
// against the number of bank entries.
TEST_P(AlugueisAcrescimoTest, ReceiptSettlesTheRentWithItsEventsAndPayoutsOnce)
{
    agendaCriar();
    inserir(QStringLiteral("contacorrentes"), {{"id", 1}, {"agencia", "0001"}, {"conta", "Caixa"}, {"inativo", "Não"}, {"saldo", 1000}});
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET reciboimprimirquitar = 'Sim', recibo_contacorrente_id = 1"));
    // The UPDATE went straight to the database, so the settings are read again before the
    // settlement uses them.
    AlugueisAcrescimo::Configuracoes(*modulos).refresh();
    auto p = painel();
    // The contract must be current in the list first, since the instalments located below are
    // those of the selected contract.
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAlugueis);
    ClientDataSet &parcelas = p->parcelas();

    // An inactive account refuses: nothing written.
    banco().execute(QStringLiteral("UPDATE contacorrentes SET inativo = 'Sim' WHERE id = 1"));
    ASSERT_TRUE(parcelas.locate(QStringLiteral("PARCELA"), {12}));
    // The guard returns false because the refusal is raised as an error. The paid rows of the
    // fixture have no real bank entries, so the count below must be zero.
    EXPECT_FALSE(ActionGuard::run([&] { ParcelaQuitacao(*sm, *modulos).ParcelaQuitar(parcelas); }));
    EXPECT_EQ(valor(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = 112")).toString(), QStringLiteral("Não"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contacorrente_lancamentos")), 0);

    banco().execute(QStringLiteral("UPDATE contacorrentes SET inativo = 'Não' WHERE id = 1"));
    // Closed so that its next opening reads the account as active again.
    modulos->DMF().dataSet(QStringLiteral("cdsContaParaBaixa")).close();
    ASSERT_TRUE(parcelas.locate(QStringLiteral("PARCELA"), {12}));
    // Called without the guard, so an unexpected error fails the test directly.
    EXPECT_TRUE(ParcelaQuitacao(*sm, *modulos).ParcelaQuitar(parcelas));
    // The settlement must leave the dataset on the same rent, now showing it as paid; the last
    // attempt relies on this position.
    EXPECT_EQ(parcelas.value(QStringLiteral("PARCELA")).toInt(), 12);
    EXPECT_EQ(parcelas.value(QStringLiteral("OK")).toString(), QStringLiteral("Sim"));
    // Row 112 is rent 12 of contract 1, from base id 100.
    for (const auto &[coluna, esperado] : {std::pair{"ok", "Sim"}, {"documentoparcela", "Recibo"}, {"operacao", "Dinheiro"}, {"contacorrente_id", "1"}})
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM contareceber_parcelas WHERE id = 112").arg(QLatin1String(coluna))).toString(),
                  QString::fromUtf8(esperado))
            << coluna;
    EXPECT_EQ(valor(QStringLiteral("SELECT datarecto FROM contareceber_parcelas WHERE id = 112")).toDate(), Hoje);
    // The rent less its bonus line, in cash into the receipts' account.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contacorrente_lancamentos")), Currency::fromBrText(u"1377,50").value());
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT saldo FROM contacorrentes WHERE id = 1")), Currency::fromBrText(u"2377,50").value());
    EXPECT_EQ(valor(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = 212")).toString(), QStringLiteral("Sim")) << "the bonus line";
    // Rows 312 and 412 are instalment 12 of owners 1 and 2. They are checked as released, which is
    // separate from being paid.
    EXPECT_EQ(valores(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id IN (312, 412) ORDER BY id")),
              (QStringList{"Sim", "Sim"}))
        << "the owners' payouts of the rent released";
    // The next rent must stay open, which shows that the update is limited to instalment 12.
    EXPECT_EQ(valor(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = 113")).toString(), QStringLiteral("Não"));

    // A settled rent is never settled again.
    EXPECT_FALSE(ParcelaQuitacao(*sm, *modulos).ParcelaQuitar(parcelas));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contacorrente_lancamentos")), 1);
}

// TEST_P cases need an instantiation to run at all. The plain TEST on the rules above does not
// depend on it and needs no database.
TAVREL_SERVICO_NOS_DOIS_BANCOS(AlugueisAcrescimoTest);

} // namespace
