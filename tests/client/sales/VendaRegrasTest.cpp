// The rules of a sale being made, over tables of the test: the payment by mode, the custom tables
// with their clause, the dates stamped at save, the commissions and the checks.
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/ParcelamentoDescricao.h"
#include "client/sales/financiamento/VendaDatas.h"
#include "client/sales/financiamento/VendaValidacao.h"
#include "platform/core/Errors.h"
#include "tests/client/sales/VendaTesteDados.h"

#include <gtest/gtest.h>

namespace {

// The payout mode the custom tables are refused for; both the choice of mode and the check at save
// are tested against this exact text.
const QString Administrada = QStringLiteral("Venda administrada pela imobiliária");

// Only SilentAbort counts as a refusal. Another exception passes through and fails the test, so a
// real error is not mistaken for a rule that said no.
bool recusado(const std::function<void()> &acao)
{
    try {
        acao();
        return false;
    } catch (const SilentAbort &) {
        return true;
    }
}

QString ultimoAviso(const VendaTeste &t)
{
    // QList::last() may not be called on an empty list, so no message at all is reported as an
    // empty string.
    return t.prompts->texts().isEmpty() ? QString() : t.prompts->texts().last();
}

// The amounts are computed from the fields of the sale, so the test writes the fields first and
// calls Calcular afterwards, as the steps below do again after each change.
TEST(CalculoPagamento, EachModeKeepsTheBalanceTheInstalmentAndTheTotal)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "150.000,00"}, {"ENTRADAVALOR", "50.000,00"}, {"FINANCIAMENTOPARCELADO", 100}, {"FINANCIAMENTOTAXAJUROS", 1.0},
               {"MODOFINANCIAMENTO", "Série postecipada"}});
    t.pagamento.Calcular();
    // 150.000,00 less 50.000,00 leaves 100.000,00. At 1 % over 100 months the instalment is
    // 1.000,00 / (1 - 1,01^-100) = 1.586,57, and the total is 100 times that rounded instalment,
    // 158.657,00, not the unrounded annuity times 100.
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("100.000,00"));
    EXPECT_EQ(t.dinheiro("FINANCIAMENTOVALOR"), Reais("1.586,57"));
    EXPECT_EQ(t.dinheiro("FINANCIAMENTOVALORTOTAL"), Reais("158.657,00"));
    EXPECT_EQ(t.venda.value("PRICEAPLICADA").toString(), "Não");

    // A count of 0 leaves the instalment and the total as they were.
    t.definir({{"FINANCIAMENTOPARCELADO", 0}, {"ENTRADAVALOR", "60.000,00"}});
    t.pagamento.Calcular();
    // The balance still follows the down payment, 150.000,00 - 60.000,00, although the instalment
    // beside it is the one computed for the former balance of 100.000,00.
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("90.000,00"));
    EXPECT_EQ(t.dinheiro("FINANCIAMENTOVALOR"), Reais("1.586,57"));

    // "(Nenhum)" zeroes the down payment, the financing and the six fine fields.
    t.definir({{"FINANCIAMENTOPARCELADO", 12}, {"ENTRADAPARCELADO", 2}, {"ENTRADAVENCTO1PARCELA", QDate(2024, 2, 1)}, {"MULTA", 2.0},
               {"JUROSAPOS", 3}, {"HONORARIO", 10.0}});
    // The down payment of 60.000,00 is dropped before the balance is taken, which is why
    // SALDOPAGAR returns to the full sale value.
    t.pagamento.ModoEscolher(ModosVenda::Nenhum);
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("150.000,00"));
    for (const char *campo : {"ENTRADAVALOR", "FINANCIAMENTOVALOR", "FINANCIAMENTOVALORTOTAL"})
        EXPECT_EQ(t.dinheiro(campo), Currency()) << campo;
    for (const char *campo : {"ENTRADAPARCELADO", "FINANCIAMENTOPARCELADO", "MULTA", "MULTAAPOS", "JUROS", "JUROSAPOS", "HONORARIO", "HONORARIOAPOS"})
        EXPECT_EQ(t.venda.value(campo).toDouble(), 0) << campo;
    // The date is cleared to null instead of being given a value, and the two instalment counts go
    // to 0 with the fines.
    EXPECT_TRUE(t.venda.isNull("ENTRADAVENCTO1PARCELA"));
}

TEST(CalculoPagamento, ANewSaleTakesTheSettingsAndCustomTablesLeaveTheDownPaymentOut)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "100.000,00"}, {"ENTRADAVALOR", "10.000,00"}});
    // The rate, the index, the readjustment months and the fee checked below were not set by this
    // test: choosing the mode is what fills them. The balance is computed in the same call,
    // 100.000,00 - 10.000,00.
    EXPECT_EQ(t.pagamento.ModoEscolher(ModosVenda::Torvanell), CalculoPagamento::Disposicao::Padrao);
    EXPECT_DOUBLE_EQ(t.venda.value("FINANCIAMENTOTAXAJUROS").toDouble(), 0.8);
    EXPECT_EQ(t.venda.value("INDICEREAJUSTE_ID").toInt(), 2);
    EXPECT_EQ(t.venda.value("REAJUSTEAPOS").toInt(), 12);
    EXPECT_DOUBLE_EQ(t.venda.value("HONORARIO").toDouble(), 10.0);
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("90.000,00"));

    // These three are emptied so that the next choice shows which of them it fills: MULTA comes
    // back as 2, while the index stays at 0.
    t.definir({{"FINANCIAMENTOTAXAJUROS", 0.0}, {"INDICEREAJUSTE_ID", 0}, {"MULTA", 0.0}});
    EXPECT_EQ(t.pagamento.ModoEscolher(ModosVenda::Personalizada), CalculoPagamento::Disposicao::Personalizado);
    EXPECT_EQ(t.venda.value("INDICEREAJUSTE_ID").toInt(), 0) << "custom tables take only the fines";
    EXPECT_DOUBLE_EQ(t.venda.value("MULTA").toDouble(), 2.0);
    // With custom tables a down payment is itself a table, so the 10.000,00 typed earlier is
    // cleared and the balance starts from the whole sale value. The table "Entrada" then takes
    // 20.000,00 from it.
    EXPECT_EQ(t.dinheiro("ENTRADAVALOR"), Currency());
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("100.000,00"));
    ASSERT_TRUE(t.tabela("Entrada", "20.000,00", 1));
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("80.000,00"));

    // Back to a built-in mode the tables go, and the balance is the sale value less the down payment.
    t.definir({{"ENTRADAVALOR", "5.000,00"}});
    // The result is 100.000,00 - 5.000,00. Had the table of 20.000,00 still counted, the balance
    // would be 75.000,00, so deleting the tables and computing the balance again belong together.
    t.pagamento.ModoEscolher(ModosVenda::JurosCompostos);
    EXPECT_EQ(t.parcelamentos.recordCount(), 0);
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("95.000,00"));

    // Leaving the down payment with a value and no instalments gives it one.
    t.definir({{"ENTRADAPARCELADO", 0}});
    t.pagamento.EntradaSair();
    EXPECT_EQ(t.venda.value("ENTRADAPARCELADO").toInt(), 1);
}

// The payout mode and the financing mode restrict each other, and the rule is applied from both
// sides: when the financing is chosen and when the payout is chosen.
TEST(CalculoPagamento, AnAdministeredSaleRefusesCustomTablesAndOtherPayoutsHaveNoFinancing)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "100.000,00"}, {"MODOREPASSEVENDA", Administrada}, {"MODOFINANCIAMENTO", "Tabela torvanell"}});
    // The refusal shows its message, puts the financing mode back to "(Nenhum)" and then aborts.
    // The caller gets no Disposicao, but the sale has already been changed.
    EXPECT_TRUE(recusado([&] { t.pagamento.ModoEscolher(ModosVenda::Personalizada); }));
    EXPECT_EQ(ultimoAviso(t), "Este tipo de financiamento não é permitido para o modo de repase 'Venda administrada pela imobiliária'. "
                              "Escolha outro tipo de financiamento.");
    EXPECT_EQ(t.venda.value("MODOFINANCIAMENTO").toString(), "(Nenhum)");
    EXPECT_TRUE(t.pagamento.TaxaVendaFinanciamentoExibir() == false);

    // With the payout unchanged, only the financing mode differs from the check above, and that is
    // enough to turn TaxaVendaFinanciamentoExibir from false to true.
    t.definir({{"MODOFINANCIAMENTO", "Tabela torvanell"}});
    EXPECT_TRUE(t.pagamento.ModoRepasseEscolher());
    EXPECT_TRUE(t.pagamento.TaxaVendaFinanciamentoExibir());
    t.definir({{"MODOREPASSEVENDA", "Receber somente comissão"}});
    // A false result means that this payout admits no financing. It does not abort as the refusal
    // above does, and the mode is reset in the same call.
    EXPECT_FALSE(t.pagamento.ModoRepasseEscolher());
    EXPECT_EQ(t.venda.value("MODOFINANCIAMENTO").toString(), "(Nenhum)");
}

// The balance works as the amount not yet put in a table: saving a table takes its value out,
// while editing or removing one gives it back.
TEST(TabelasPersonalizadas, TheBalanceIsSplitIntoTablesUntilNothingIsLeft)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "100.000,00"}, {"MODOFINANCIAMENTO", "Tabela personalizada"}});
    t.tabelas.Incluir();
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORFINANCIADO"), Reais("100.000,00")) << "a new table proposes the whole balance";
    EXPECT_EQ(t.parcelamentos.value("BASECALCULOTAXA").toString(), "(Nenhum)");
    // The proposed table is given up before the helper adds its own, so that its 100.000,00 does
    // not weigh on the balance.
    t.tabelas.Cancelar();

    ASSERT_TRUE(t.tabela("Entrada", "20.000,00", 1));
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("80.000,00"));
    EXPECT_FALSE(t.tabelas.SaldoFinanciado());
    ASSERT_TRUE(t.tabela("Saldo", "80.000,00", 40, "Price", 1));
    // The values are read from the current row, so the cursor has to be on "Saldo" before the
    // checks.
    t.parcelamentos.locate("NOMETABELA", {"Saldo"});
    // 80.000,00 × 0,01 / (1 - 1,01^-40) = 2.436,45, and 40 × 2.436,45 = 97.458,00. The balance
    // falls by the financed 80.000,00, not by the total with interest.
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELA"), Reais("2.436,45"));
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORTOTALFINANCIADO"), Reais("97.458,00"));
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Currency());
    EXPECT_TRUE(t.tabelas.SaldoFinanciado()) << "the clause may be written again";

    // Changed and given up: the balance as it was.
    t.tabelas.Alterar();
    // Opening the table for change returns its 80.000,00 to the balance, so that its value can be
    // typed again within what is free. Cancelling takes the same 80.000,00 out again, and the 1,00
    // typed meanwhile has no effect.
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("80.000,00"));
    t.parcelamentos.setValue("VALORFINANCIADO", QVariant::fromValue(Reais("1,00")));
    t.tabelas.Cancelar();
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Currency());

    // The amount typed gives the financed value: the PRICE annuity reversed, or n × amount.
    t.parcelamentos.locate("NOMETABELA", {"Saldo"});
    t.tabelas.Alterar();
    t.parcelamentos.setValue("VALORPARCELA", QVariant::fromValue(Reais("2.436,45")));
    t.tabelas.ValorParcelaSair();
    // The exact instalment is a fraction of a cent below 2.436,45. Multiplied by the annuity
    // factor 32,834686, the rounded one gives 80.000,07, so going from value to instalment and
    // back does not restore the value to the cent.
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORFINANCIADO"), Reais("80.000,07")) << "the rounded instalment reversed";
    t.parcelamentos.setValue("BASECALCULOTAXA", "(Nenhum)");
    // The base "(Nenhum)" carries no interest, so applying it zeroes the rate. The typed 2.000,00
    // is then simply multiplied by the count, 40 × 2.000,00 = 80.000,00, and the total equals the
    // financed value.
    t.tabelas.BaseAplicar();
    EXPECT_DOUBLE_EQ(t.parcelamentos.value("TAXAJUROS").toDouble(), 0);
    t.parcelamentos.setValue("VALORPARCELA", QVariant::fromValue(Reais("2.000,00")));
    t.tabelas.ValorParcelaSair();
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORFINANCIADO"), Reais("80.000,00"));
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORTOTALFINANCIADO"), Reais("80.000,00"));
    t.tabelas.Cancelar();

    // The cursor is still on "Saldo", so that is the table removed. Its 80.000,00 returns to the
    // balance and "Entrada" stays with its 20.000,00.
    t.tabelas.Remover();
    EXPECT_EQ(t.parcelamentos.recordCount(), 1);
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("80.000,00"));
}

TEST(TabelasPersonalizadas, BasesPresetsAndTheCountRecomputeTheInstalment)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "100.000,00"}, {"MODOFINANCIAMENTO", "Tabela personalizada"}});
    // A plan is a stored preset: its description becomes the name of the table, and its count,
    // index, base and rate are copied over what the table had.
    t.planos.append();
    for (const auto &[campo, valor] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"ID", 1}, {"DESCRICAO", "Plano 60 meses"}, {"INDICEREAJUSTE_ID", 2}, {"NUMEROPARCELA", 60}, {"INTERVALO", 1},
             {"VENDABASECALCULOTAXA", "Juros compostos"}, {"VENDATAXAJUROS", 0.5}})
        t.planos.setValue(campo, valor);
    t.planos.post();

    t.tabelas.Incluir();
    // The financed value is set before the plan is chosen, because the choice computes the
    // instalment at once from the value then present.
    t.parcelamentos.setValue("VALORFINANCIADO", QVariant::fromValue(Reais("60.000,00")));
    t.tabelas.PlanoEscolher("Plano 60 meses");
    EXPECT_EQ(t.parcelamentos.value("NOMETABELA").toString(), "Plano 60 meses");
    EXPECT_EQ(t.parcelamentos.value("QUANTIDADEPARCELA").toInt(), 60);
    EXPECT_EQ(t.parcelamentos.value("INDICEREAJUSTE_ID").toInt(), 2);
    EXPECT_EQ(t.parcelamentos.value("BASECALCULOTAXA").toString(), "Juros compostos");
    // r2(1,005^60 × 60.000,00 / 60)
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELA"), Reais("1.348,85"));
    // The interest is applied to the whole value for 60 months and only then divided, so no
    // annuity is involved. The total is the rounded instalment times the count, 60 × 1.348,85 =
    // 80.931,00.
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORTOTALFINANCIADO"), Reais("80.931,00"));

    // Leaving the count recomputes by the base, not by plain division.
    t.parcelamentos.setValue("BASECALCULOTAXA", "Price");
    t.parcelamentos.setValue("VALORFINANCIADO", QVariant::fromValue(Reais("80.000,00")));
    t.parcelamentos.setValue("TAXAJUROS", 1.0);
    t.parcelamentos.setValue("QUANTIDADEPARCELA", 40);
    t.tabelas.ValorFinanciadoSair();
    // Plain division would give 80.000,00 / 40 = 2.000,00; the annuity at 1 % gives 2.436,45.
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELA"), Reais("2.436,45"));
    // A Price table without interest divides.
    t.parcelamentos.setValue("TAXAJUROS", 0.0);
    t.tabelas.ValorFinanciadoSair();
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELA"), Reais("2.000,00"));

    // SAC: monthly, the amount is the first instalment, the last one shown apart.
    EXPECT_FALSE(TabelasPersonalizadas::Regras("Price").ultimaParcelaVisivel);
    EXPECT_EQ(TabelasPersonalizadas::Regras("Price").rotuloValor, "Valor da Parcela: ");
    EXPECT_FALSE(TabelasPersonalizadas::Regras("(Nenhum)").taxaHabilitada);
    const auto sac = TabelasPersonalizadas::Regras("SAC (Saldo Devedor)");
    EXPECT_TRUE(sac.ultimaParcelaVisivel && sac.valorSomenteLeitura);
    EXPECT_EQ(sac.rotuloValor, "Primeira Parcela: ");
    t.parcelamentos.setValue("BASECALCULOTAXA", "SAC (Saldo Devedor)");
    t.parcelamentos.setValue("INTERVALOPARCELA", 3);
    t.tabelas.BaseAplicar();
    // The interval of 3 was set on purpose to differ: applying SAC forces it to 1, since this base
    // is computed by the month.
    EXPECT_EQ(t.parcelamentos.value("INTERVALOPARCELA").toInt(), 1);
    t.parcelamentos.setValue("VALORFINANCIADO", QVariant::fromValue(Reais("1.000,00")));
    t.parcelamentos.setValue("QUANTIDADEPARCELA", 3);
    t.parcelamentos.setValue("TAXAJUROS", 1.0);
    t.tabelas.ValorFinanciadoSair();
    // Each month repays 1.000,00 / 3 = 333,33 and pays 1 % on what is still owed. The first
    // instalment is 333,33 + 10,00 = 343,33 and the last 333,33 + 3,33 = 336,67 before rounding is
    // split. The interest adds up to 10,00 + 6,67 + 3,33 = 20,00, so the total is 1.020,00 and not
    // 3 × 343,33.
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELA"), Reais("343,33"));
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORTOTALFINANCIADO"), Reais("1.020,00"));
    EXPECT_EQ(t.tabelas.UltimaParcelaTexto(), "336,67");
}

TEST(TabelasPersonalizadas, RefusalsInTheirOrderAndARepeatedName)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "100.000,00"}, {"MODOFINANCIAMENTO", "Tabela personalizada"}});
    // The template quotes an empty value whatever was typed, so a count of 0 or 1 is also reported
    // as ''. Only the label of the field changes.
    const QString invalido = QStringLiteral("O valor '' inserido no campo '%1' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                                            "Por favor, verifique para continuar...");
    // One attempt to save a table, with the message it must show and the field that must receive
    // the focus.
    struct Caso {
        QString nome;
        const char *valor;
        int n;
        QString base;
        QDate vencimento;
        QString mensagem;
        QString campo;
    };
    const QDate dia(2024, 3, 10);
    // Each row breaks one rule and keeps the others. A count of 1 is refused for SAC but not for
    // "(Nenhum)", and 100.000,01 is a single cent above the balance, which marks the limit
    // exactly.
    const Caso casos[] = {
        {"Saldo", "1.000,00", 1, "SAC (Saldo Devedor)", dia, invalido.arg("Qtd. Parcelas"), "QUANTIDADEPARCELA"},
        {"", "1.000,00", 1, "(Nenhum)", dia, invalido.arg("Nome do Financiamento"), "NOMETABELA"},
        {"Saldo", "0,00", 1, "(Nenhum)", dia, "Não é possível gerar parcelas para um valor menor ou igual a 0.\r\nVerifique para continuar...",
         "VALORFINANCIADO"},
        {"Saldo", "100.000,01", 1, "(Nenhum)", dia, "O valor financiado é maior que o saldo a pagar.\r\nVerifique para continuar...",
         "VALORFINANCIADO"},
        {"Saldo", "1.000,00", 0, "(Nenhum)", dia, invalido.arg("Qtd. Parcelas"), "QUANTIDADEPARCELA"},
        {"Saldo", "1.000,00", 2, "(Nenhum)", QDate(), invalido.arg("Vencto. 1º Parcela"), "VENCTO1PARCELA"},
    };
    for (const Caso &c : casos) {
        // Emptied for each case so that the list holds the focus of this refusal alone; exactly
        // one field may be focused.
        t.focados.clear();
        EXPECT_FALSE(t.tabela(c.nome, c.valor, c.n, c.base, 1, c.vencimento)) << c.mensagem.toStdString();
        EXPECT_EQ(ultimoAviso(t), c.mensagem);
        EXPECT_EQ(t.focados, QStringList{c.campo});
        // A refused table leaves nothing behind: no row remains and the balance has its amount
        // back, so the next case starts from the same state.
        EXPECT_EQ(t.parcelamentos.recordCount(), 0);
        EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("100.000,00"));
    }

    ASSERT_TRUE(t.tabela("Entrada", "20.000,00", 1));
    // The name differs from "Entrada" in case and by a trailing blank and is still a repetition.
    // The 10.000,00 it would have taken is returned, so the balance stays at 80.000,00.
    EXPECT_FALSE(t.tabela("entrada ", "10.000,00", 1));
    EXPECT_EQ(ultimoAviso(t), "Já existe uma tabela com o mesmo nome!\r\nPor favor, escolha outro nome para continuar...");
    EXPECT_EQ(t.parcelamentos.recordCount(), 1) << "the table just posted goes";
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("80.000,00"));

    // On the instalment plan page the SAC rule does not apply and the id comes with OK.
    t.tabelas.ParcelamentoIncluir();
    t.parcelamentos.setValue("NOMETABELA", "Sinal");
    t.parcelamentos.setValue("BASECALCULOTAXA", "SAC (Saldo Devedor)");
    t.parcelamentos.setValue("VENCTO1PARCELA", dia);
    t.parcelamentos.setValue("QUANTIDADEPARCELA", 3);
    t.tabelas.PlanoValorSair();
    // Plain division of the remaining balance, 80.000,00 / 3, although the base is SAC. In the
    // other direction 3 × 20.000,00 gives 60.000,00.
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELA"), Reais("26.666,67"));
    t.parcelamentos.setValue("VALORPARCELA", QVariant::fromValue(Reais("20.000,00")));
    t.tabelas.ValorFinanciadoCalcular();
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORFINANCIADO"), Reais("60.000,00"));
    // SAC with one instalment, the combination refused in the first case above, is accepted here.
    // Saving takes 60.000,00 from 80.000,00 and leaves 20.000,00.
    t.parcelamentos.setValue("QUANTIDADEPARCELA", 1);
    EXPECT_EQ(t.tabelas.TabelaFinanciamentoInserir(), TabelasPersonalizadas::Resultado::Gravada);
    EXPECT_GT(t.parcelamentos.value("ID").toInt(), 500);
    EXPECT_EQ(t.dinheiro("SALDOPAGAR"), Reais("20.000,00"));
}

// The clause is compared as a whole text, so a change in spacing, line ends or wording fails the
// test. That includes the blank before the full stop that follows the last due date.
TEST(ParcelamentoDescricao, TheClauseNamesEveryTableInWordsAndFigures)
{
    VendaTeste t;
    t.definir({{"VALORVENDA", "1.500,00"}, {"MODOFINANCIAMENTO", "Tabela personalizada"}});
    ASSERT_TRUE(t.tabela("Entrada", "500,00", 1, "(Nenhum)", 0, QDate(2016, 4, 10), 0));
    ASSERT_TRUE(t.tabela("Parcelas", "1.000,00", 3, "SAC (Saldo Devedor)", 1, QDate(2016, 5, 10)));
    t.parcelamentos.locate("NOMETABELA", {"Parcelas"});
    t.parcelamentos.edit();
    // The index is written on the posted row, and its name, IGP-M, appears in the closing
    // paragraph. The second sale below sets no index, and its clause ends with the instalments.
    t.parcelamentos.setValue("INDICEREAJUSTE_ID", 2);
    t.parcelamentos.post();

    // A single instalment is worded as "uma única parcela". SAC names the first and the last
    // instalment because they differ: 343,33 and 336,67, with the last date two months after
    // 10/05/2016.
    const QString esperado = QStringLiteral(
        "PREÇO E FORMA DE PAGAMENTO\r\n\r\n"
        "Preço total: R$ 1.500,00 (um mil quinhentos reais), sendo:\r\n\r\n"
        "1) Entrada: R$ 500,00 (quinhentos reais), pago em uma única parcela de R$ 500,00 (quinhentos reais) com vencimento em "
        "10/04/2016.\r\n\r\n"
        "2) Parcelas: R$ 1.000,00 (um mil reais), pago em 3 parcelas mensais, sendo a primeira parcela de R$ 343,33 (trezentos e quarenta e "
        "três reais e trinta e três centavos) com vencimento em 10/05/2016 e a última parcela de R$ 336,67 (trezentos e trinta e seis reais "
        "e sessenta e sete centavos) com vencimento em 10/07/2016 .\r\n"
        "\r\nParagrafo único: As parcelas sofrerão reajustes mensais com base no índice IGP-M\r\n\r\n");
    EXPECT_EQ(ParcelamentoDescricaoGerar(t.contexto), esperado);

    // Other intervals and plain tables: "e consecutivas", the interval's word.
    VendaTeste u;
    u.definir({{"VALORVENDA", "12.000,00"}, {"MODOFINANCIAMENTO", "Tabela personalizada"}});
    ASSERT_TRUE(u.tabela("Semestrais", "12.000,00", 2, "(Nenhum)", 0, QDate(2025, 1, 31), 6));
    // Only the end is compared, which leaves the heading and the total price out. Equal
    // instalments need one amount, 12.000,00 / 2 = 6.000,00, and only the first due date.
    EXPECT_TRUE(ParcelamentoDescricaoGerar(u.contexto)
                    .endsWith("1) Semestrais: R$ 12.000,00 (doze mil reais), pago em 2 parcelas semestrais e consecutivas, de R$ 6.000,00 "
                              "(seis mil reais) com primeiro vencimento em 31/01/2025.\r\n\r\n"))
        << ParcelamentoDescricaoGerar(u.contexto).toStdString();
    // An interval without a word of its own, such as 2 months, gives an empty string and not an
    // error.
    for (const auto &[meses, palavra] : {std::pair{0, "única"}, {1, "mensais"}, {3, "trimestrais"}, {12, "anuais"}, {2, ""}})
        EXPECT_EQ(ModosVenda::IntervaloPalavra(meses), QString::fromUtf8(palavra));
}

TEST(VendaDatas, TheContractEndAndTheReadjustmentsStampedAtSave)
{
    VendaTeste t;
    t.definir({{"DATACONTRATO", QDate(2024, 1, 10)}, {"FINANCIAMENTOPARCELADO", 12}, {"REAJUSTEAPOS", 12}, {"FINANCIAMENTOVALOR", "3.200,00"}});
    VendaDatasCalcular(t.venda);
    // Twelve months from 10/01/2024 would be 10/01/2025, and the contract ends on the day before.
    // The readjustment falls on 10/01/2025 itself, and until then the readjusted instalment equals
    // the original one.
    EXPECT_EQ(t.venda.value("DATACONTRATOFINAL").toDate(), QDate(2025, 1, 9));
    EXPECT_EQ(t.venda.value("REAJUSTEPROXIMO").toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(CampoDinheiro(t.venda, "FINANCIAMENTOVALORREAJUSTADO"), Reais("3.200,00"));

    // A deferred PRICE: before the index's publication day the month itself counts.
    t.definir({{"PRICEAPOS", QDate(2024, 6, 15)}});
    // Only the publication day differs between the two calls. With 20 the start falls a month
    // earlier, 15/05 instead of 15/06, and REAJUSTEAPOS is 5 instead of 6. The function therefore
    // returns a date and also writes to the sale.
    EXPECT_EQ(PriceInicioCalcular(t.venda, 20, QDate(2024, 1, 5)), QDate(2024, 5, 15));
    EXPECT_EQ(t.venda.value("REAJUSTEAPOS").toInt(), 5);
    EXPECT_EQ(PriceInicioCalcular(t.venda, 10, QDate(2024, 1, 5)), QDate(2024, 6, 15));
    EXPECT_EQ(t.venda.value("REAJUSTEAPOS").toInt(), 6);
    t.definir({{"PRICEAPOS", QVariant()}});
    EXPECT_EQ(PriceInicioCalcular(t.venda, 10, QDate(2024, 1, 5)), QDate(2024, 1, 5)) << "without PRICEAPOS the day of the save";

    // The tables decide the sale's readjustment, each table gets its own next date.
    struct Tabela {
        const char *nome, *base;
        QDate vencimento;
        int intervalo;
        QDate proximo;
        int reajusteApos;
    };
    // A and C expect the first day of the month set in REAJUSTEPROXIMO further down. B expects the
    // first day of the month after its due date of 20/08. D expects its due date plus a year, with
    // 12 months. E has the same base and due date as D but an interval of 12, and expects a year
    // after the contract date.
    const Tabela tabelas[] = {
        {"A", "(Nenhum)", QDate(2024, 3, 10), 1, QDate(2024, 2, 1), 0},
        {"B", "Price (à aplicar)", QDate(2024, 8, 20), 1, QDate(2024, 9, 1), 0},
        {"C", "Juros compostos (à aplicar)", QDate(2024, 3, 10), 1, QDate(2024, 2, 1), 0},
        {"D", "Juros compostos + índice (à aplicar)", QDate(2024, 4, 5), 1, QDate(2025, 4, 5), 12},
        {"E", "Juros compostos + índice (à aplicar)", QDate(2024, 4, 5), 12, QDate(2025, 1, 10), 0},
    };
    for (const Tabela &tb : tabelas) {
        t.parcelamentos.append();
        t.parcelamentos.setValue("NOMETABELA", tb.nome);
        t.parcelamentos.setValue("BASECALCULOTAXA", tb.base);
        t.parcelamentos.setValue("VENCTO1PARCELA", tb.vencimento);
        t.parcelamentos.setValue("INTERVALOPARCELA", tb.intervalo);
        t.parcelamentos.setValue("VALORPARCELA", QVariant::fromValue(Reais("750,00")));
        t.parcelamentos.setValue("INDICEREAJUSTE_ID", 0);
        t.parcelamentos.post();
    }
    t.definir({{"ID", 77}, {"PRICEAPOS", QDate(2024, 6, 15)}});
    VendaReajusteTabelas(t.venda, &t.parcelamentos);
    // D and E both fall due first on 05/04/2024, so the sale gets 05/04/2025 and 12 months,
    // although PRICEAPOS is also filled.
    EXPECT_EQ(t.venda.value("REAJUSTEPROXIMO").toDate(), QDate(2025, 4, 5)) << "the index table's first due date plus a year wins";
    EXPECT_EQ(t.venda.value("REAJUSTEAPOS").toInt(), 12);
    EXPECT_EQ(t.venda.value("REAJUSTEAPOSPROXIMO").toInt(), 12);
    // The sale's date is replaced before the tables are stamped; 10/02/2024 is the month that A
    // and C end up in.
    t.definir({{"REAJUSTEPROXIMO", QDate(2024, 2, 10)}});
    ParcelamentosCarimbar(t.venda, t.parcelamentos, QDate(2024, 6, 15));
    for (int r = 1; r <= t.parcelamentos.recordCount(); ++r) {
        t.parcelamentos.setRecNo(r);
        // Record numbers start at 1 and the array at 0. The comparison relies on the rows keeping
        // the order in which they were appended.
        const Tabela &tb = tabelas[r - 1];
        EXPECT_EQ(t.parcelamentos.value("REAJUSTEPROXIMO").toDate(), tb.proximo) << tb.nome;
        EXPECT_EQ(t.parcelamentos.value("REAJUSTEAPOSPROXIMO").toInt(), tb.reajusteApos) << tb.nome;
        EXPECT_EQ(t.parcelamentos.value("VENDA_ID").toInt(), 77);
        EXPECT_TRUE(t.parcelamentos.isNull("INDICEREAJUSTE_ID")) << "no index chosen is none";
    }
    // Row 4 is table D, and its readjusted instalment starts out equal to its VALORPARCELA.
    t.parcelamentos.setRecNo(4);
    EXPECT_EQ(CampoDinheiro(t.parcelamentos, "VALORPARCELAREAJUSTADO"), Reais("750,00"));
}

TEST(ComissoesVenda, FeeCommissionExpensesAndCollaboratorsKeepTheNetCommission)
{
    VendaTeste t;
    // The three percentages are the broker's defaults for selling, listing and referring, in that
    // order: 30 is used for "Corretor", 25 for "Captador" and the last one for "Indicador".
    t.broker(3, "Carla Souza", 30, 25, 10);
    t.definir({{"VALORVENDA", "200.000,00"}, {"TAXAVENDA", 6.0}});
    // The fee is a percentage of the sale value: 6 % of 200.000,00 = 12.000,00.
    t.comissoesVenda.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
    EXPECT_EQ(t.dinheiro("VALORCOMISSAOVENDA"), Reais("12.000,00"));
    t.definir({{"DESPESA", "2.000,00"}});
    t.prompts->enqueue(PromptButton::No); // the net changed: no collaborator to compute again yet
    t.comissoesVenda.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
    t.comissoesVenda.CalcularComissaoTotal();

    ASSERT_TRUE(t.comissoesVenda.Incluir());
    EXPECT_EQ(t.comissoes.value("COLABORADORTIPO").toString(), "Corretor");
    t.comissoes.setValue("CORRETOR_ID", 3);
    t.comissoes.setValue("PARCELAQUANTIDADE", 2);
    t.comissoesVenda.ComissaoCalcular(0);
    EXPECT_DOUBLE_EQ(t.comissoes.value("PORCENTAGEM").toDouble(), 30);
    // The collaborator's share is taken from the commission less the expenses: 30 % of 12.000,00 -
    // 2.000,00 is 3.000,00, paid in two parts of 1.500,00. What stays with the sale is 10.000,00 -
    // 3.000,00 = 7.000,00.
    EXPECT_EQ(CampoDinheiro(t.comissoes, "PARCELAVALOR"), Reais("1.500,00"));
    EXPECT_EQ(CampoDinheiro(t.comissoes, "VALOR"), Reais("3.000,00"));
    t.comissoes.post();
    t.comissoesVenda.CalcularComissaoTotal();
    EXPECT_EQ(t.dinheiro("COMISSAOVENDALIQUIDA"), Reais("7.000,00"));

    // A lower fee: the question, and Yes computes the collaborator again.
    t.definir({{"TAXAVENDA", 5.0}});
    t.prompts->enqueue(PromptButton::Yes);
    t.comissoesVenda.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
    EXPECT_EQ(ultimoAviso(t), "O valor da comissão foi alterado.\r\nDeseja recalcular as Comissões?");
    // 5 % gives 10.000,00, and 8.000,00 after the expenses. The collaborator's 30 % is then
    // 2.400,00, or 1.200,00 in each part, and 5.600,00 remains.
    EXPECT_EQ(t.dinheiro("VALORCOMISSAOVENDA"), Reais("10.000,00"));
    EXPECT_EQ(CampoDinheiro(t.comissoes, "PARCELAVALOR"), Reais("1.200,00"));
    EXPECT_EQ(CampoDinheiro(t.comissoes, "VALOR"), Reais("2.400,00"));
    EXPECT_EQ(t.dinheiro("COMISSAOVENDALIQUIDA"), Reais("5.600,00"));

    // An amount typed: its percentage of the commission, then the commission on the net.
    t.definir({{"TAXAVENDA", 6.0}});
    t.prompts->enqueue(PromptButton::No);
    t.comissoesVenda.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
    t.comissoes.edit();
    t.comissoes.setValue("PARCELAQUANTIDADE", 1);
    t.comissoes.setValue("VALOR", QVariant::fromValue(Reais("1.000,00")));
    // The typed amount is not kept. 1.000,00 is 8,33333 % of the gross 12.000,00, and that
    // percentage applied to the net 10.000,00 gives 833,33.
    t.comissoesVenda.ValorSair();
    EXPECT_DOUBLE_EQ(t.comissoes.value("PORCENTAGEM").toDouble(), 8.33333);
    EXPECT_EQ(CampoDinheiro(t.comissoes, "VALOR"), Reais("833,33"));
    // "Captador" takes the broker's listing default, "Gerente" keeps the percentage.
    t.comissoes.setValue("COLABORADORTIPO", "Captador");
    t.comissoesVenda.ComissaoCalcular(1);
    EXPECT_DOUBLE_EQ(t.comissoes.value("PORCENTAGEM").toDouble(), 25);
    // 25 is what the call for "Captador" left behind, so an unchanged value shows that no default
    // of the broker was taken.
    t.comissoesVenda.ComissaoCalcular(3);
    EXPECT_DOUBLE_EQ(t.comissoes.value("PORCENTAGEM").toDouble(), 25);
    // A count below one is refused.
    t.comissoes.setValue("PARCELAQUANTIDADE", 0);
    EXPECT_TRUE(recusado([&] { t.comissoesVenda.QuantidadeSair(); }));
    EXPECT_EQ(ultimoAviso(t), "O valor '0' inserido no campo 'Parcelas' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                              "Por favor, verifique para continuar...");
    // The row is still being edited with the refused count, and cancelling discards the changes
    // made since edit().
    t.comissoes.cancel();

    // The commission typed gives the fee; a sale value of 0 keeps it.
    t.definir({{"VALORCOMISSAOVENDA", "9.000,00"}});
    t.prompts->enqueue(PromptButton::No);
    t.comissoesVenda.ComissaoVendaCalcular(ComissoesVenda::Modo::TaxaDaComissao);
    // The same relation solved for the fee: 9.000,00 / 200.000,00 = 4,5 %. With a sale value of 0
    // there is nothing to divide by, so the former fee is left in place.
    EXPECT_DOUBLE_EQ(t.venda.value("TAXAVENDA").toDouble(), 4.5);
    t.definir({{"VALORVENDA", "0,00"}});
    t.comissoesVenda.ComissaoVendaCalcular(ComissoesVenda::Modo::TaxaDaComissao);
    EXPECT_DOUBLE_EQ(t.venda.value("TAXAVENDA").toDouble(), 4.5);

    t.comissoesVenda.Remover();
    EXPECT_EQ(t.comissoes.recordCount(), 0);
}

TEST(ComissoesVenda, WithoutAFeeNothingIsAddedAndANewSaleStartsWithItsBrokers)
{
    VendaTeste t;
    // Without a fee there is no amount to share. This refusal returns false after its message
    // instead of aborting, so callers have to look at the result.
    EXPECT_FALSE(t.comissoesVenda.Incluir());
    EXPECT_EQ(ultimoAviso(t), "Para incluir comissões, é necessário definir primeiro a comissão da imobiliária.");
    EXPECT_EQ(t.comissoes.recordCount(), 0);

    t.broker(3, "Carla Souza", 30, 25, 10);
    t.broker(4, "Davi Rocha", 30, 20, 15);
    t.definir({{"VALORVENDA", "300.000,00"}, {"TAXAVENDA", 6.0}});
    // Each pair is the collaborator's type and the broker's id. The id 99 is skipped without
    // stopping the others, and the commissions are computed along with the rows.
    t.comissoesVenda.ColaboradoresPreencher({{"Captador", 3}, {"Indicador", 4}, {"Captador", 99}});
    ASSERT_EQ(t.comissoes.recordCount(), 2) << "a broker not in the list is left out";
    t.comissoes.first();
    EXPECT_EQ(t.comissoes.value("COLABORADORTIPO").toString(), "Captador");
    EXPECT_EQ(CampoDinheiro(t.comissoes, "VALOR"), Reais("4.500,00")); // 25 % of 18.000,00
    t.comissoes.next();
    EXPECT_EQ(t.comissoes.value("COLABORADORTIPO").toString(), "Indicador");
    // 15 % of 18.000,00, the referral default of the second broker. No expenses are set, so the
    // net is 18.000,00 - 4.500,00 - 2.700,00 = 10.800,00.
    EXPECT_EQ(CampoDinheiro(t.comissoes, "VALOR"), Reais("2.700,00"));
    EXPECT_EQ(t.dinheiro("COMISSAOVENDALIQUIDA"), Reais("10.800,00"));
}

TEST(VendaValidar, TheChecksInTheirOrder)
{
    VendaTeste t;
    // Runs the validation on the sale as it is at that moment and returns the refusal, or an empty
    // string when it passes. The prompts are new in each call, so a message from an earlier check
    // cannot be read as the answer of this one.
    const auto mensagem = [&] {
        t.prompts = std::make_shared<ScriptedPrompts>();
        ScopedPrompts escopo(t.prompts);
        if (!recusado([&] { VendaValidar(t.contexto); }))
            return QString();
        return ultimoAviso(t);
    };
    // The sale starts with several rules broken at once. Correcting one at a time brings up the
    // next message, and that is how the order of the checks is tested.
    t.definir({{"VALORVENDA", "100.000,00"}, {"MODOFINANCIAMENTO", "Tabela torvanell"}, {"FINANCIAMENTOPARCELADO", 10},
               {"ENTRADAPARCELADO", 1}, {"SALDOPAGAR", "0,01"}});
    EXPECT_EQ(mensagem(), "Para gravar, localize um comprador para esta venda.");
    t.compradores.append();
    t.compradores.setValue("ID", 1);
    t.compradores.setValue("INQUILINOCOMPRADOR_ID", 50);
    t.compradores.post();
    EXPECT_EQ(mensagem(), "O valor '' inserido no campo 'Vencto. 1º Parcela -  Financiamento do Saldo a Pagar' não é válido!\r\n"
                          "Valor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...");
    t.definir({{"FINANCIAMENTOVENCTO1PARCELA", QDate(2024, 6, 10)}});
    EXPECT_EQ(mensagem(), "O valor '' inserido no campo 'Vencto. 1º Parcela - Entrada' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                          "Por favor, verifique para continuar...");
    t.definir({{"ENTRADAVENCTO1PARCELA", QDate(2024, 3, 10)}});
    EXPECT_EQ(mensagem(), "O valor inserido no campo 'saldo a pagar' é inválido.\r\nPor favor, verifique para continuar...");
    // For a built-in mode a balance of 0,01 is refused and 0,02 is enough, so there must be more
    // than one cent to finance.
    t.definir({{"SALDOPAGAR", "0,02"}});
    EXPECT_EQ(mensagem(), "");
    t.definir({{"MODOFINANCIAMENTO", "Tabela personalizada"}});
    EXPECT_EQ(mensagem(), "O saldo a pagar, ainda não foi financiado por completo.\r\nPor favor, verifique para continuar...");
    // For custom tables the limit works the other way: 0,02 still counts as not financed, while
    // 0,01 is accepted as rounding and lets the check of the payout mode be reached.
    t.definir({{"SALDOPAGAR", "0,01"}, {"MODOREPASSEVENDA", Administrada}});
    EXPECT_EQ(mensagem(), "O modo de repasse, para esse tipo de financiamento não é permitido.\r\nPor favor, verifique para continuar...");

    // A closed sale has no row to read a property from, and it is answered with a message instead
    // of an error.
    t.venda.close();
    EXPECT_EQ(mensagem(), "Para gravar, localize um imóvel para esta venda.");
}

// The rule returns the reason for refusing, and an empty string means that the property may be
// sold. The second argument marks a transfer.
TEST(ImovelVendaRecusa, OnlyAnAvailablePropertyForSaleStartsASaleButATransferSellsTheSoldOneAgain)
{
    ClientDataSet imovel;
    for (const char *campo : {"INATIVO", "VENDA", "STATUS"})
        imovel.addField(ClientField::data(campo, FieldType::String, 20));
    imovel.createDataSet();
    struct Caso {
        const char *inativo, *venda, *status, *recusa, *recusaTransferindo;
    };
    const char *const inativo = "Este imóvel encontra-se inativo. Não é possível realizar esta operação!";
    const char *const naoVenda = "Este imóvel não está cadastrado para Venda.";
    // A transfer lifts only the refusals that come from the status, "Reservado" and "Vendido". The
    // last row shows that being inactive is reported before the status and holds for a transfer
    // too.
    const Caso casos[] = {
        {"Não", "Sim", "Disponível", "", ""},
        {"Sim", "Sim", "Disponível", inativo, inativo},
        {"Não", "Não", "Disponível", naoVenda, naoVenda},
        {"Não", "Sim", "Reservado", "O Imóvel selecionado está Reservado.", ""},
        {"Não", "Sim", "Vendido", "O Imóvel selecionado está Vendido.", ""},
        {"Sim", "Sim", "Vendido", inativo, inativo},
    };
    for (const Caso &c : casos) {
        // The rows accumulate in the same dataset; the rule is asked about the current one, which
        // is the row just posted.
        imovel.append();
        imovel.setValue("INATIVO", c.inativo);
        imovel.setValue("VENDA", c.venda);
        imovel.setValue("STATUS", QString::fromUtf8(c.status));
        imovel.post();
        EXPECT_EQ(ImovelVendaRecusa(imovel), QString::fromUtf8(c.recusa)) << c.status;
        EXPECT_EQ(ImovelVendaRecusa(imovel, true), QString::fromUtf8(c.recusaTransferindo)) << c.status;
    }
}

} // namespace
