// The sale readjustment's rules without a server: when "Reajustar" is offered, the periods gone by,
// and the amounts to the cent both ways.
#include "client/sales/administracao/ReajusteVenda.h"

#include <gtest/gtest.h>

namespace {

// Checks the readjustment as plain calculation: contracts and dates go in, and a flag, a moved
// contract or an amount comes out, with no state kept between calls. Amounts are written as
// Brazilian text and read by this helper, which dereferences the result at once and so needs a
// valid number.
DecimalExato d(const char *texto)
{
    return *DecimalExato::deTexto(QString::fromLatin1(texto));
}

TEST(ReajusteVendaTest, OfferedFromTheMonthOfTheNextReadjustmentWhateverTheDay)
{
    const ReajusteVenda::Contrato c{12, 12, QDate(2024, 3, 20)};
    // Year and month decide together: December 2023 is too early although 12 is greater than 3,
    // and January 2025 is in time although 1 is less.
    const struct {
        QDate hoje;
        bool disponivel;
    } casos[] = {
        {QDate(2024, 2, 29), false}, {QDate(2024, 3, 1), true}, {QDate(2024, 3, 20), true},
        {QDate(2023, 12, 31), false}, {QDate(2025, 1, 2), true}, {QDate(2024, 2, 20), false},
    };
    for (const auto &k : casos)
        EXPECT_EQ(ReajusteVenda::Disponivel(c, k.hoje), k.disponivel) << k.hoje.toString(Qt::ISODate).toStdString();
}

TEST(ReajusteVendaTest, PeriodsGoneBySkippedLeaveTheLatestToReadjust)
{
    const ReajusteVenda::Contrato c{12, 12, QDate(2022, 1, 31)};
    EXPECT_FALSE(ReajusteVenda::Atrasados(c, QDate(2023, 1, 31))) << "one period pending is not late";
    EXPECT_TRUE(ReajusteVenda::Atrasados(c, QDate(2023, 2, 1)));
    // The dates of January 2023 and January 2024 have both passed, so the count goes 12, 24, 36
    // and the 2024 one stays pending.
    const ReajusteVenda::Contrato pulado = ReajusteVenda::AtrasadosPular(c, QDate(2024, 2, 15));
    EXPECT_EQ(pulado.ReajusteAposProximo, 36);
    EXPECT_EQ(pulado.ReajusteProximo, QDate(2024, 1, 31));
    const ReajusteVenda::Contrato seis = ReajusteVenda::Avancar({6, 18, QDate(2024, 8, 31)});
    EXPECT_EQ(seis.ReajusteProximo, QDate(2025, 2, 28)) << "the month's last day when the day does not exist";
    EXPECT_EQ(ReajusteVenda::Recuar(seis).ReajusteAposProximo, 18);
}

TEST(ReajusteVendaTest, AmountsToTheCentAndBack)
{
    const struct {
        const char *valor, *percentual, *reajustado;
    } casos[] = {
        {"1000,00", "3,7", "1037,00"}, {"333,33", "3,7", "345,66"}, {"36,00", "3,7", "37,33"}, {"622,20", "0", "622,20"},
        {"1539,43", "-1,25", "1520,19"},
    };
    for (const auto &k : casos) {
        // 333,33 × 1,037 = 345,663..., rounded to 345,66; divided back it gives 333,326..., which
        // rounds to 333,33 again.
        const DecimalExato fator = ReajusteVenda::Fator(d(k.percentual));
        EXPECT_EQ(ReajusteVenda::Reajustar(d(k.valor), fator), d(k.reajustado)) << k.valor << " " << k.percentual;
        EXPECT_EQ(ReajusteVenda::Desfazer(d(k.reajustado), fator), d(k.valor)) << k.reajustado;
    }
    // A typed value gives back a percentage that reproduces it.
    const DecimalExato p = ReajusteVenda::PercentualDoValor(d("1000,00"), d("1041,17"));
    EXPECT_EQ(ReajusteVenda::Reajustar(d("1000,00"), ReajusteVenda::Fator(p)), d("1041,17"));
}

} // namespace
