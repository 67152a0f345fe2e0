/*
 * Checks the entry rules as plain functions, without a window or a server: the sign a type gives
 * to a value, the refusals of dates and transfers, and the balance before each entry. An empty
 * text from a refusal function means that the input is accepted.
 */
#include "client/finance/contas/LancamentoRegras.h"

#include <gtest/gtest.h>

using namespace LancamentoRegras;

namespace {

TEST(LancamentoRegras, TheTypeGivesTheSign)
{
    const Currency cinquenta = Currency::fromUnits(50);
    EXPECT_EQ(ValorAssinado(cinquenta, Tipo::Saida), -cinquenta);
    // A value that already has the right sign is left as it is, so applying the rule twice does no
    // harm.
    EXPECT_EQ(ValorAssinado(-cinquenta, Tipo::Saida), -cinquenta);
    EXPECT_EQ(ValorAssinado(-cinquenta, Tipo::Entrada), cinquenta);
    // Without a type the value keeps the sign it came with.
    EXPECT_EQ(ValorAssinado(-cinquenta, Tipo::Nenhum), -cinquenta);
    // Zero counts as incoming.
    EXPECT_EQ(TipoDoValor(Currency()), Tipo::Entrada);
    EXPECT_EQ(TipoDoValor(-cinquenta), Tipo::Saida);
}

TEST(LancamentoRegras, DatesAndTransfers)
{
    const QDate abertura(2016, 3, 1), hoje(2016, 3, 15);
    // Both limits are inclusive: today and the opening day pass.
    EXPECT_TRUE(DataRecusa("15/03/2016", hoje, abertura, hoje).isEmpty());
    EXPECT_TRUE(DataRecusa("01/03/2016", abertura, abertura, hoje).isEmpty());
    EXPECT_EQ(DataRecusa("16/03/2016", hoje.addDays(1), abertura, hoje),
              "O valor '16/03/2016' inserido no campo 'Data' não é válido!\r\nA data é superior a data de hoje '15/03/2016'.\r\n"
              "Por favor, verifique para continuar...");
    EXPECT_TRUE(DataRecusa("29/02/2016", QDate(2016, 2, 29), abertura, hoje).contains(u"anterior a data de abertura"));
    // An untouched date mask arrives as blanks between slashes, with an invalid date.
    EXPECT_TRUE(DataRecusa("  /  /    ", QDate(), abertura, hoje).contains(u"Valor nulo"));

    EXPECT_TRUE(TransferenciaRecusa("", "1").startsWith(u"Nenhuma conta de destino"));
    EXPECT_TRUE(TransferenciaRecusa("1", "1").startsWith(u"A conta de destino é a mesma de origem."));
    EXPECT_TRUE(TransferenciaRecusa("2", "1").isEmpty());
    // A long account name is cut, here to its first 12 characters.
    EXPECT_EQ(HistoricoEntrada("Caixa da matriz central"), u"Transf. da conta Caixa da mat");
}

TEST(LancamentoRegras, EachEntryCarriesTheBalanceBeforeIt)
{
    const auto r = [](int n) { return Currency::fromUnits(n); };
    // The opening balance 100 gives 100, then 100 - 30 = 70. The closing 120 is not in the list.
    EXPECT_EQ(SaldosAnteriores(r(100), {r(-30), r(50)}), (QList<Currency>{r(100), r(70)}));
    EXPECT_TRUE(SaldosAnteriores(r(5), {}).isEmpty());
}

} // namespace
