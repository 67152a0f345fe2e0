// The renegotiation's arithmetic: the balance with and without the financing interest, the new
// instalments and the owners' parts of each, exact to the cent.
#include "client/sales/administracao/RenegociacaoVenda.h"

#include <gtest/gtest.h>

namespace {

Currency R(const char *texto)
{
    return *Currency::fromBrText(QString::fromUtf8(texto));
}

TEST(RenegociacaoVendaTest, BalanceAndTheInterestFreedBalance)
{
    const RenegociacaoVenda::Totais t{R("200,00"), R("1.000,00"), R("1,50"), R("2,50"), R("3,00"), R("4,00"), R("5,00")};
    EXPECT_EQ(RenegociacaoVenda::Saldo(t), R("1.216,00"));
    // 1 % a month over 20 instalments: each open instalment back to 1/1,2 of itself; the charges stay.
    EXPECT_EQ(RenegociacaoVenda::SaldoIsento(t, 6, 1.0, 20), R("1.016,00"));
    // 1.200,00 / 1,15 = 1.043,478...: rounded to the cent.
    EXPECT_EQ(RenegociacaoVenda::SaldoIsento(t, 6, 0.75, 20), R("1.059,48"));
    for (const auto &[abertas, taxa, parcelado] : {std::tuple{0, 1.0, 20}, {6, 0.0, 20}, {6, 1.0, 0}})
        EXPECT_EQ(RenegociacaoVenda::SaldoIsento(t, abertas, taxa, parcelado), R("1.216,00")) << abertas << " " << taxa << " " << parcelado;
}

TEST(RenegociacaoVendaTest, NewInstalmentsAndOwnersPartsAddUp)
{
    const QList<RenegociacaoVenda::NovaParcela> p = RenegociacaoVenda::Parcelas(R("1.000,00"), 3, 5, QDate(2024, 1, 31), {60.0, 40.0});
    ASSERT_EQ(p.size(), 3);
    const struct {
        int numero;
        QDate vencimento;
        const char *valor, *primeiro, *segundo;
    } esperadas[] = {{6, QDate(2024, 1, 31), "333,33", "200,00", "133,33"},
                     {7, QDate(2024, 2, 29), "333,33", "200,00", "133,33"},
                     {8, QDate(2024, 3, 31), "333,34", "200,00", "133,34"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i].numero, esperadas[i].numero);
        EXPECT_EQ(p[i].vencimento, esperadas[i].vencimento);
        EXPECT_EQ(p[i].valor, R(esperadas[i].valor));
        EXPECT_EQ(p[i].repasses, (QList<Currency>{R(esperadas[i].primeiro), R(esperadas[i].segundo)}));
    }
    EXPECT_TRUE(RenegociacaoVenda::Parcelas(R("1.000,00"), 0, 5, QDate(2024, 1, 31), {100.0}).isEmpty());
    // Fewer cents than instalments leaves one at zero: the caller refuses it.
    EXPECT_EQ(RenegociacaoVenda::Parcelas(R("0,02"), 3, 0, QDate(2024, 1, 31), {100.0}).last().valor, Currency());
}

} // namespace
