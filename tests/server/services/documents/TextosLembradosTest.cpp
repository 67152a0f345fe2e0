#include "server/services/documents/TextosLembrados.h"

#include "platform/core/BrFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each text a job formats once is the one formatted directly, first and when asked again: the two
// number forms and the two money forms of one value, amounts a ten-thousandth apart and dates a
// year or a day apart never take one another's text.
TEST(TextosLembradosTest, EachValuesTextIsTheDirectOneFirstAndAgain)
{
    TextosLembrados textos;
    const double numeros[] = {0.0, -0.0, 2.0, 2.005, 0.033, 1234.5, -1.25, 1e16, std::numeric_limits<double>::quiet_NaN()};
    const Currency dinheiros[] = {Currency::fromRaw(15000000), Currency::fromRaw(10050), Currency::fromRaw(10049),
                                  Currency::fromRaw(-10050), Currency(), Currency::fromRaw(123456789012)};
    const QDate datas[] = {QDate(2026, 3, 10), QDate(2027, 3, 10), QDate(2026, 3, 11), QDate(), QDate(1997, 10, 7)};
    for (int vez = 0; vez < 2; ++vez) {
        for (const double n : numeros) {
            EXPECT_EQ(textos.Numero(n), BrFormat::number(n, 2, true)) << n << " vez " << vez;
            EXPECT_EQ(textos.NumeroGeral(n), BrFormat::generalNumber(n)) << n << " vez " << vez;
        }
        for (const Currency &d : dinheiros)
        {
            EXPECT_EQ(textos.Dinheiro(d), d.toBrText(2, true)) << d.raw() << " vez " << vez;
            EXPECT_EQ(textos.Moeda(d), d.toBrMoney()) << d.raw() << " vez " << vez;
        }
        for (const QDate &d : datas)
            EXPECT_EQ(textos.Data(d), BrFormat::date(d)) << d.toString(Qt::ISODate).toStdString() << " vez " << vez;
    }
}

} // namespace
