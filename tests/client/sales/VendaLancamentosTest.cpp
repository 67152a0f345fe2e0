// The documents a sale posts, from a sale described in the test: who owes or receives what, the
// document texts, the instalments' numbers, due dates and amounts, and the fee withheld.
#include "client/sales/financiamento/VendaLancamentos.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/client/sales/VendaTesteDados.h"

#include <gtest/gtest.h>

namespace {

// A document in one line: "R|P person id 'text' kind value: n instalments numbered a..b due d1..d2
// summing s; amounts {..}; withheld {..}".
template <class Parcela>
QString parcelasResumo(const QList<Parcela> &parcelas)
{
    // first() and last() below need at least one element, and a header without instalments is a
    // valid document here.
    if (parcelas.isEmpty())
        return QStringLiteral("no instalments");
    Currency soma;
    QStringList valores, retencoes;
    for (const Parcela &p : parcelas) {
        soma += p.FValorParcela;
        // Each amount is listed once, in order of first appearance. Three instalments of 333,33,
        // 333,33 and 333,34 show as {333,33 333,34}, which makes an uneven last instalment easy to
        // spot.
        if (!valores.contains(p.FValorParcela.toBrText()))
            valores.append(p.FValorParcela.toBrText());
        // Must be decided at compile time: only payable instalments are asked for this field, and
        // an ordinary if would have to compile for receivables too.
        if constexpr (std::is_same_v<Parcela, TContaPagarParcela>)
            if (!retencoes.contains(p.FRetencaoHonorario.toBrText()))
                retencoes.append(p.FRetencaoHonorario.toBrText());
    }
    QString texto = QStringLiteral("%1 numbered %2..%3 due %4..%5 summing %6; amounts {%7}")
                        .arg(parcelas.size())
                        .arg(parcelas.first().FParcela)
                        .arg(parcelas.last().FParcela)
                        .arg(parcelas.first().FVencimento.toString("dd/MM/yyyy"), parcelas.last().FVencimento.toString("dd/MM/yyyy"),
                             soma.toBrText(), valores.join(u' '));
    // Stays empty for receivables, so their summaries end after the amounts.
    if (!retencoes.isEmpty())
        texto += QStringLiteral("; withheld {%1}").arg(retencoes.join(u' '));
    return texto;
}

QStringList resumo(const QList<VendaDocumento> &documentos)
{
    QStringList linhas;
    for (const VendaDocumento &d : documentos) {
        // get_if returns null when the variant holds the other kind, which sends payables to the
        // else branch.
        if (const auto *r = std::get_if<DocumentoReceber>(&d))
            linhas << QStringLiteral("R %1 %2 '%3' %4 %5: %6")
                          .arg(r->conta.FCadastroIdNome)
                          .arg(r->conta.FCadastroId)
                          .arg(r->conta.FDocumento, r->conta.FTipoReceita, r->conta.FValor.toBrText(), parcelasResumo(r->parcelas));
        else {
            // std::get throws if the document is neither kind, so a new kind added to the variant
            // fails here instead of being summarised wrongly.
            const auto &p = std::get<DocumentoPagar>(d);
            linhas << QStringLiteral("P %1 %2 '%3' %4 %5: %6")
                          .arg(p.conta.FCadastroIdNome)
                          .arg(p.conta.FCadastroId)
                          .arg(p.conta.FDocumento, p.conta.FTipoDespesa, p.conta.FValor.toBrText(), parcelasResumo(p.parcelas));
        }
    }
    return linhas;
}

// The 300.000,00 sale: 60.000,00 down in 3 from 10/03, 240.000,00 "Tabela torvanell" in 120 at 0,5 %
// from 10/06, administered for one owner, fee 6 % and 8 % on the financing.
VendaLancamentoDados administrada()
{
    // The base case of the tests below: each takes a copy and changes only the fields it is about,
    // so a change here moves many expected texts.
    VendaLancamentoDados d;
    d.VendaId = 9;
    d.ContratoNumero = "2024001";
    d.DataContrato = QDate(2024, 1, 10);
    // Payout modes appear as plain numbers in these tests: 0 none chosen, 1 commission only, 2 own
    // property, 3 administered.
    d.ModoRepasse = 3;
    d.ModoFinanciamento = 1;
    d.TaxaVenda = 6;
    d.EntradaValor = Reais("60.000,00");
    d.EntradaParcelado = 3;
    d.EntradaVencto1Parcela = QDate(2024, 3, 10);
    d.SaldoPagar = Reais("240.000,00");
    d.FinanciamentoParcelado = 120;
    d.FinanciamentoVencto1Parcela = QDate(2024, 6, 10);
    d.FinanciamentoTaxaJuros = 0.5;
    // The amounts are given, not calculated from the rate: 240.000,00 / 120 = 2.000,00 plus 0,5 %
    // of 240.000,00 = 1.200,00 makes 3.200,00, and 120 of those make 384.000,00.
    d.FinanciamentoValor = Reais("3.200,00");
    d.FinanciamentoValorTotal = Reais("384.000,00");
    // Separate from TaxaVenda: this rate is withheld from the financing payouts, the other from
    // the down payment's.
    d.FinanciamentoTaxaVenda = 8;
    d.TarifaBancaria = Reais("3,50");
    d.CompradorId = 50;
    // An owner's key and his share in percent.
    d.Proprietarios = {{1, 100}};
    d.PlanoContaId = 7;
    d.DepartamentoId = 3;
    d.ComissaoPlanoContaId = 8;
    return d;
}

// Installs scripted prompts for the length of each test, so a refusal's message can be read
// instead of waiting for a user.
class VendaLancamentosTest : public testing::Test {
protected:
    // Declared before the scope that takes it: members are built in this order and destroyed in
    // reverse.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
};

TEST_F(VendaLancamentosTest, AnAdministeredSalePostsTheBuyersDebtAndTheOwnersPayoutsNetOfTheFee)
{
    const QList<VendaDocumento> documentos = VendaLancamentos::FinanceiroGerar(administrada());
    // The buyer's debt and the owner's payout mirror each other in numbers, dates and amounts. The
    // fee is kept apart as a negative amount on each payout instalment: 6 % of 20.000,00 =
    // 1.200,00 and 8 % of 3.200,00 = 256,00. The headers stay gross.
    EXPECT_EQ(resumo(documentos),
              QStringList({"R INQUILINOCOMPRADOR_ID 50 '2024001-ENTRADA' ENTRADA 60.000,00: 3 numbered 1..3 due 10/03/2024..10/05/2024 "
                           "summing 60.000,00; amounts {20.000,00}",
                           "R INQUILINOCOMPRADOR_ID 50 '2024001' FINANCIAMENTO 384.000,00: 120 numbered 1..120 due 10/06/2024..10/05/2034 "
                           "summing 384.000,00; amounts {3.200,00}",
                           "P PROPRIETARIO_ID 1 '2024001 - ENTRADA' ENTRADA 60.000,00: 3 numbered 1..3 due 10/03/2024..10/05/2024 "
                           "summing 60.000,00; amounts {20.000,00}; withheld {-1.200,00}",
                           "P PROPRIETARIO_ID 1 '2024001' REPASSE 384.000,00: 120 numbered 1..120 due 10/06/2024..10/05/2034 "
                           "summing 384.000,00; amounts {3.200,00}; withheld {-256,00}"}));
    // Every header carries the sale and the settings; receivables the bank charge.
    const auto &entrada = std::get<DocumentoReceber>(documentos[0]);
    EXPECT_EQ(entrada.conta.FVendaId, 9);
    EXPECT_EQ(entrada.conta.FParcelamentoId, 1);
    EXPECT_EQ(entrada.conta.FPlanoContaId, 7);
    EXPECT_EQ(entrada.conta.FDepartamentoId, 3);
    EXPECT_EQ(entrada.conta.FDataEmissao, QDate(2024, 1, 10));
    EXPECT_EQ(entrada.conta.FDataCompetencia, QDate(2024, 1, 10));
    // The charge sits on each instalment and not on the header.
    EXPECT_EQ(entrada.parcelas[0].FTarifaBancaria, Reais("3,50"));
    EXPECT_EQ(entrada.parcelas[0].FDiferenca, Currency());
}

TEST_F(VendaLancamentosTest, SharesRemaindersAndModesAreExactToTheCent)
{
    // Two owners at 50 % of instalments of 1.000,01: each payout instalment is a share, the last the rest.
    VendaLancamentoDados d = administrada();
    // Equal shares of odd amounts force a rounding on every instalment, which is where a cent
    // could be lost or made up.
    d.Proprietarios = {{1, 50}, {2, 50}};
    d.EntradaValor = Reais("1.000,00");
    d.FinanciamentoParcelado = 2;
    d.FinanciamentoValor = Reais("1.000,01");
    d.FinanciamentoValorTotal = Reais("2.000,02");
    // Down payment: 333,33 + 333,33 + 333,34. Half of 333,33 is 166,665, rounded to 166,67 for
    // owner 1, and owner 2 gets what is left, 166,66. So the headers are 500,01 and 499,99, each
    // the sum of its own instalments, and together exactly 1.000,00. The financing works alike:
    // 500,01 and 500,00 out of 1.000,01.
    EXPECT_EQ(resumo(VendaLancamentos::FinanceiroGerar(d)),
              QStringList({"R INQUILINOCOMPRADOR_ID 50 '2024001-ENTRADA' ENTRADA 1.000,00: 3 numbered 1..3 due 10/03/2024..10/05/2024 "
                           "summing 1.000,00; amounts {333,33 333,34}",
                           "R INQUILINOCOMPRADOR_ID 50 '2024001' FINANCIAMENTO 2.000,02: 2 numbered 1..2 due 10/06/2024..10/07/2024 "
                           "summing 2.000,02; amounts {1.000,01}",
                           "P PROPRIETARIO_ID 1 '2024001 - ENTRADA' ENTRADA 500,01: 3 numbered 1..3 due 10/03/2024..10/05/2024 "
                           "summing 500,01; amounts {166,67}; withheld {-10,00}",
                           "P PROPRIETARIO_ID 1 '2024001' REPASSE 1.000,02: 2 numbered 1..2 due 10/06/2024..10/07/2024 "
                           "summing 1.000,02; amounts {500,01}; withheld {-40,00}",
                           "P PROPRIETARIO_ID 2 '2024001 - ENTRADA' ENTRADA 499,99: 3 numbered 1..3 due 10/03/2024..10/05/2024 "
                           "summing 499,99; amounts {166,66 166,67}; withheld {-10,00}",
                           "P PROPRIETARIO_ID 2 '2024001' REPASSE 1.000,00: 2 numbered 1..2 due 10/06/2024..10/07/2024 "
                           "summing 1.000,00; amounts {500,00}; withheld {-40,00}"}));

    // "Tabela juros acumulativos": instalment k is r2(V × (1 + k × i)), summing to the stored total.
    VendaLancamentoDados a = administrada();
    a.ModoRepasse = 2;
    a.ModoFinanciamento = 5;
    // Without a down payment no ENTRADA document is posted, which leaves the financing as the only
    // one.
    a.EntradaValor = Currency();
    a.FinanciamentoParcelado = 3;
    a.FinanciamentoTaxaJuros = 2;
    a.FinanciamentoValor = Reais("1.000,00");
    a.FinanciamentoValorTotal = Reais("3.120,00");
    const auto documentos = VendaLancamentos::FinanceiroGerar(a);
    ASSERT_EQ(documentos.size(), 1) << "own property: no payouts";
    const auto &f = std::get<DocumentoReceber>(documentos[0]);
    // With V = 1.000,00 and i = 2 %, the instalments are 1.020,00, 1.040,00 and 1.060,00, which
    // add up to this header.
    EXPECT_EQ(f.conta.FValor, Reais("3.120,00"));
    ASSERT_EQ(f.parcelas.size(), 3);
    EXPECT_EQ(f.parcelas[0].FValorParcela, Reais("1.020,00"));
    EXPECT_EQ(f.parcelas[1].FValorParcela, Reais("1.040,00"));
    EXPECT_EQ(f.parcelas[2].FValorParcela, Reais("1.060,00"));
}

TEST_F(VendaLancamentosTest, EachPayoutModePostsItsOwnDocuments)
{
    // Commission only: the agency bills its commission to each owner, on the contract date.
    VendaLancamentoDados c = administrada();
    // Neither the down payment nor the balance is posted in this mode, although the copied data
    // still holds both.
    c.ModoRepasse = 1;
    c.ModoFinanciamento = 0;
    c.ValorComissaoVenda = Reais("18.000,00");
    c.Proprietarios = {{1, 60}, {2, 40}};
    // 60 % and 40 % of 18.000,00, each as one instalment due on 10/01/2024, the contract's own
    // date.
    EXPECT_EQ(resumo(VendaLancamentos::FinanceiroGerar(c)),
              QStringList({"R PROPRIETARIO_ID 1 '2024001-Comissão de Venda' COMISSAO 10.800,00: 1 numbered 1..1 due 10/01/2024..10/01/2024 "
                           "summing 10.800,00; amounts {10.800,00}",
                           "R PROPRIETARIO_ID 2 '2024001-Comissão de Venda' COMISSAO 7.200,00: 1 numbered 1..1 due 10/01/2024..10/01/2024 "
                           "summing 7.200,00; amounts {7.200,00}"}));

    // Own property without financing: the whole balance owed, no instalments; a down payment
    // without instalments is a header alone.
    VendaLancamentoDados p = administrada();
    p.ModoRepasse = 2;
    p.ModoFinanciamento = 0;
    p.EntradaParcelado = 0;
    p.FinanciamentoParcelado = 0;
    // The copy still holds the 384.000,00 financing total, yet without a financing mode the header
    // takes this balance.
    p.SaldoPagar = Reais("300.000,00");
    EXPECT_EQ(resumo(VendaLancamentos::FinanceiroGerar(p)),
              QStringList({"R INQUILINOCOMPRADOR_ID 50 '2024001-ENTRADA' ENTRADA 60.000,00: no instalments",
                           "R INQUILINOCOMPRADOR_ID 50 '2024001' FINANCIAMENTO 300.000,00: no instalments"}));

    // No payout mode chosen: only the collaborators' commissions.
    VendaLancamentoDados e = administrada();
    e.ModoRepasse = 0;
    // A missing fee is accepted here because the fee is checked in modes 1 and 3, not when no mode
    // is chosen.
    e.TaxaVenda.reset();
    // The second entry has no collaborator (key 0) and no due date; it gives no document, so one
    // line is expected for two commissions.
    e.Comissoes = {{3, "Captador", Reais("3.000,00"), Reais("1.500,00"), 2, QDate(2024, 1, 31)}, {0, "Gerente", Reais("10,00"), Reais("10,00"), 1, {}}};
    EXPECT_TRUE(VendaLancamentos::FinanceiroGerar(e).isEmpty());
    const auto corretagem = VendaLancamentos::CorretagemGerar(e);
    // 3.000,00 in two instalments of 1.500,00. One month after 31/01/2024 there is no 31st, so the
    // date falls back to 29/02/2024. Nothing is withheld from a broker.
    EXPECT_EQ(resumo(corretagem), QStringList({"P CORRETOR_ID 3 '2024001 - Comissão de Captador' CORRETAGEM 3.000,00: 2 numbered 1..2 due "
                                               "31/01/2024..29/02/2024 summing 3.000,00; amounts {1.500,00}; withheld {0,00}"}));
    // Commissions go to their own account plan, 8, and not to the 7 used by the sale's other
    // documents.
    EXPECT_EQ(std::get<DocumentoPagar>(corretagem[0]).conta.FPlanoContaId, 8);
}

TEST_F(VendaLancamentosTest, TransfersCustomTablesAndTheFeeCheck)
{
    // A transfer continues the old contract's numbers, for the buyer and the owners alike.
    VendaLancamentoDados t = administrada();
    // Leaves just the financing, so one receivable and one payout are expected.
    t.EntradaValor = Currency();
    t.FinanciamentoParcelado = 60;
    t.FinanciamentoValorTotal = Reais("192.000,00");
    // The old contract's next number is 41, so 60 instalments run from 41 to 41 + 60 - 1 = 100.
    // The due dates still start at the first date of the new sale, as the number does not shift
    // them.
    t.Transferencia = VendaTransferencia{41, {}, true, {}};
    const QStringList transferida = resumo(VendaLancamentos::FinanceiroGerar(t));
    ASSERT_EQ(transferida.size(), 2);
    EXPECT_TRUE(transferida[0].contains("60 numbered 41..100 due 10/06/2024..10/05/2029")) << transferida[0].toStdString();
    EXPECT_TRUE(transferida[1].contains("60 numbered 41..100 due 10/06/2024..10/05/2029")) << transferida[1].toStdString();
    // The 41 is still there, but with the flag off the numbering starts at 1.
    t.Transferencia->NumeracaoContinuar = false;
    EXPECT_TRUE(resumo(VendaLancamentos::FinanceiroGerar(t))[0].contains("numbered 1..60"));

    // Custom tables, in name order: the text cut to 29 characters, a SAC table's rows from its
    // schedule, another table's equal instalments at its interval.
    VendaLancamentoDados p = administrada();
    p.ModoRepasse = 2;
    // With custom tables the down payment left in the copy gets no document of its own; the tables
    // alone make up the receivables.
    p.ModoFinanciamento = 4;
    // Given out of name order on purpose of the check below, where "Entrada" comes first. Its
    // interval of 3 puts the three due dates in February, May and August.
    p.Tabelas = {{"Saldo devedor corrigido pelo índice", "SAC (Saldo Devedor)", Reais("1.000,00"), Reais("1.020,00"), Reais("343,33"), 3, 1,
                  QDate(2016, 5, 10), 1},
                 {"Entrada", "(Nenhum)", Reais("900,00"), Reais("900,00"), Reais("300,00"), 3, 3, QDate(2016, 2, 10), 0}};
    // Numbers continue per table: "Entrada" starts at 2 and ends at 4, while the table that is not
    // listed starts at 1.
    p.Transferencia = VendaTransferencia{1, {{"Entrada", 2}}, true, {}};
    const auto documentos = VendaLancamentos::FinanceiroGerar(p);
    // The SAC rows pay 1.000,00 off in 333,33, 333,33 and 333,34, with 1 % on the remaining
    // balance: 10,00, 6,67 and 3,33. That gives 343,33, 340,00 and 336,67. The header keeps the
    // 1.000,00 without interest, so it differs from the 1.020,00 the instalments sum to.
    EXPECT_EQ(resumo(documentos),
              QStringList({"R INQUILINOCOMPRADOR_ID 50 '2024001-Entrada' FINANCIAMENTO 900,00: 3 numbered 2..4 due 10/02/2016..10/08/2016 "
                           "summing 900,00; amounts {300,00}",
                           "R INQUILINOCOMPRADOR_ID 50 '2024001-Saldo devedor corrigi' FINANCIAMENTO 1.000,00: 3 numbered 1..3 due "
                           "10/05/2016..10/07/2016 summing 1.020,00; amounts {343,33 340,00 336,67}"}));
    const auto &sac = std::get<DocumentoReceber>(documentos[1]);
    // The limit covers the whole text, contract number included: "2024001-" takes 8 characters and
    // leaves 21 for the table's name.
    EXPECT_EQ(sac.conta.FDocumento.size(), 29);
    EXPECT_EQ(sac.conta.FFinanciamentoSaldoDevedor, Reais("1.000,00"));
    EXPECT_EQ(sac.parcelas[0].FFinanciamentoJuros, Reais("10,00"));
    // The last row pays off the cent left over by rounding, so the balance ends at exactly zero.
    EXPECT_EQ(sac.parcelas[2].FFinanciamentoAmortizacao, Reais("333,34"));
    EXPECT_EQ(sac.parcelas[1].FEventoDescricao, "Amortização");

    // The fee check of commission-only and administered sales.
    for (const std::optional<double> &taxa : {std::optional<double>(0), std::optional<double>(100), std::optional<double>()}) {
        // A fresh copy for each rate, in mode 3. Both 0 and 100 are refused like a missing rate,
        // so an accepted fee lies strictly between them.
        VendaLancamentoDados f = administrada();
        f.TaxaVenda = taxa;
        // The user is told first and the exception then ends the action, so no document list comes
        // back.
        EXPECT_THROW(VendaLancamentos::FinanceiroGerar(f), SilentAbort);
        // A missing rate shows as empty quotes, the others as "0" and "100".
        EXPECT_EQ(prompts->texts().last(), QStringLiteral("O valor '%1' inserido no campo 'Taxa Administração de Venda' não é válido!\r\n"
                                                          "Valor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...")
                                               .arg(taxa ? QString::number(*taxa) : QString()));
        // The same refused rate passes once the mode changes, which shows that the check depends
        // on the mode and not on the rate alone.
        f.ModoRepasse = 2;
        EXPECT_NO_THROW(VendaLancamentos::FinanceiroGerar(f)) << "own property takes no fee";
    }
}

} // namespace
