// The event-type register's rules: which types are the system's, what a type in use keeps, and the
// batch change's numbers.
#include "client/rentals/eventos/EventoLocacaoRegras.h"

#include <gtest/gtest.h>

using namespace EventoLocacaoRegras;

namespace {

// The parse result is dereferenced at once, so each literal passed here must be an amount with a
// decimal comma, such as "87,50".
Currency reais(const char *texto)
{
    return *Currency::fromBrText(QString::fromLatin1(texto));
}

} // namespace

TEST(EventoLocacaoRegras, StandardTypesAndTypesInUseKeepTheirParts)
{
    struct Caso {
        QVariant id;
        bool emUso;
        bool cadastro, modos, aviso;
    };
    // The ids stand on both sides of the limit: 100 still has its record locked, 101 is free. A
    // null id and 0 get the same locks as an unused type above the limit. Use closes the modes and
    // shows the notice whichever side the id is on.
    const Caso casos[] = {
        {12, false, false, true, false}, {100, true, false, false, true}, {1, false, false, true, false},
        {101, false, true, true, false}, {101, true, true, false, true},  {QVariant(), false, true, true, false},
        {0, false, true, true, false},
    };
    for (const Caso &c : casos) {
        const Travas t = TravasDe(c.id, c.emUso);
        EXPECT_EQ(t.cadastro, c.cadastro) << c.id.toString().toStdString();
        EXPECT_EQ(t.modos, c.modos) << c.id.toString().toStdString();
        EXPECT_EQ(t.aviso, c.aviso) << c.id.toString().toStdString();
    }
}

TEST(EventoLocacaoRegras, TheServersAnswerSaysWhatTheBatchMayChange)
{
    // Both numbers arrive as strings, the amount with a thousands point, so "1.234,56" must read
    // as 1234,56.
    const LoteSituacao um = LoteLer(QStringLiteral("{\"Quantidade\":\"1\",\"ValorParcela\":\"1.234,56\"}"));
    EXPECT_EQ(um.tipo, Lote::Um);
    EXPECT_EQ(um.valor, reais("1234,56"));
    EXPECT_EQ(LoteLer(QStringLiteral("{\"Quantidade\":\"2\",\"ValorParcela\":\"50\"}")).tipo, Lote::Varios);
    EXPECT_EQ(LoteLer(QStringLiteral("{\"Quantidade\":\"0\"}")).tipo, Lote::Nenhum);
    // Text that can't be read as JSON counts as no postings, the same result as a quantity of 0.
    EXPECT_EQ(LoteLer(QStringLiteral("não é JSON")).tipo, Lote::Nenhum);
    EXPECT_EQ(LoteTexto(Lote::Nenhum), QStringLiteral("Não há lançamentos, no financeiro, para este evento."));
}

TEST(EventoLocacaoRegras, AmountPercentageAndFactorAgree)
{
    struct Caso {
        const char *valor, *novo;
        double porcentagem;
        const char *fator;
    };
    // The percentage is rounded to four decimals and the factor is built from that: 33,33 to 44,44
    // is 33.3333 %, hence 1.333333. A reduction gives a negative percentage and a factor below 1.
    const Caso casos[] = {
        {"150,00", "165,00", 10, "1.1"},
        {"60,00", "66,00", 10, "1.1"},
        {"100,00", "87,50", -12.5, "0.875"},
        {"33,33", "44,44", 33.3333, "1.333333"},
        {"90,00", "90,00", 0, "1"},
    };
    for (const Caso &c : casos) {
        EXPECT_DOUBLE_EQ(PorcentagemDe(reais(c.valor), reais(c.novo)), c.porcentagem) << c.valor << " -> " << c.novo;
        EXPECT_EQ(Fator(c.porcentagem), QString::fromLatin1(c.fator)) << c.porcentagem;
    }
    EXPECT_EQ(NovoValorDe(reais("150,00"), 10), reais("165,00"));
    // The rounded percentage must still lead back to the amount: 33,33 x 1.333333 is 44,43999,
    // which rounds to 44,44.
    EXPECT_EQ(NovoValorDe(reais("33,33"), 33.3333), reais("44,44"));
    // A zero old amount would be the divisor, so the rule answers 0 instead.
    EXPECT_EQ(PorcentagemDe(Currency(), reais("10,00")), 0) << "nothing to compare with";
}
