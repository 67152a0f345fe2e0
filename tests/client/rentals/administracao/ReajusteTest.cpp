// The adjustment's rules: the first instalment it changes, when it is offered, the factor and the
// amounts, the periods gone by and the date moved by hand; the contract list's status filters.
#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/administracao/LocacaoRenovacao.h"
#include "client/rentals/administracao/Reajuste.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/core/Currency.h"

#include <gtest/gtest.h>

namespace {

// These texts are passed as the contract's TipoLocacao, and the tests expect different arithmetic
// for them: the monthly season and rent in advance change the first instalment after the twelfth
// whatever the gap between the dates, while "Normal" depends on that gap.
const QString Normal = QStringLiteral("Normal (cobrar por mês)");
const QString Antecipado = QStringLiteral("Normal (aluguel antecipado)");
const QString TemporadaMes = QStringLiteral("Temporada (cobrar por mês)");

// Both month counters start at 12 and the next adjustment is fixed at 10/03/2024, whatever dates
// are passed. A test that needs another adjustment date must overwrite ReajusteProximo after the
// call.
Reajuste::Contrato contrato(const QString &tipo, const QDate &dataContrato, const QDate &vencto1, int diasConcedido = 0)
{
    Reajuste::Contrato c;
    c.TipoLocacao = tipo;
    c.DataContrato = dataContrato;
    c.Vencto1Aluguel = vencto1;
    c.DiasConcedido = diasConcedido;
    c.ReajusteApos = 12;
    c.ReajusteAposProximo = 12;
    c.ReajusteProximo = QDate(2024, 3, 10);
    return c;
}

// The parsed value is dereferenced without a check, so the text must be a well-formed number with
// a decimal comma, such as "1450,00".
DecimalExato d(const char *texto)
{
    return *DecimalExato::deTexto(QString::fromUtf8(texto));
}

TEST(ReajusteTest, FirstInstalmentChangedByAdjustmentAndItsCancel)
{
    // k is the offset added to the 12 months. When the first rent falls in the contract's own
    // month, the days between the two dates, less the days granted, decide it: 29 days give 1, but
    // 30 − 2 = 28 give 2, so the boundary lies between 28 and 29. A first rent in the next month
    // gives 1 again.
    const struct {
        Reajuste::Contrato contrato;
        int k;
        const char *caso;
    } casos[] = {
        {contrato(Antecipado, QDate(2023, 3, 10), QDate(2023, 3, 10)), 1, "rent in advance"},
        {contrato(TemporadaMes, QDate(2023, 3, 1), QDate(2023, 3, 5)), 1, "monthly season"},
        {contrato(Normal, QDate(2023, 3, 1), QDate(2023, 3, 10)), 2, "first rent in the contract's month, 9 days on"},
        {contrato(Normal, QDate(2023, 3, 1), QDate(2023, 3, 31)), 1, "30 days on: a whole month"},
        {contrato(Normal, QDate(2023, 3, 1), QDate(2023, 3, 30)), 1, "29 days on: a whole month"},
        {contrato(Normal, QDate(2023, 3, 1), QDate(2023, 3, 31), 2), 2, "30 days less 2 granted"},
        {contrato(Normal, QDate(2023, 3, 10), QDate(2023, 4, 10)), 1, "first rent the next month"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Reajuste::Deslocamento(c.contrato), c.k) << c.caso;
        EXPECT_EQ(Reajuste::PrimeiraParcelaReajustar(c.contrato), 12 + c.k) << c.caso;
        // The cancel runs after the adjustment advanced the number by a period: the same lines.
        EXPECT_EQ(Reajuste::PrimeiraParcelaCancelar(Reajuste::Avancar(c.contrato)), 12 + c.k) << c.caso;
    }
}

TEST(ReajusteTest, OfferedFromTheAdjustmentMonth)
{
    // With the next adjustment on 10/03/2024, the offer opens on the first day of that month, not
    // on the 10th, and stays open afterwards: 29/02 is refused, 01/03 accepted, and so is a date
    // in the following year.
    const Reajuste::Contrato normal = contrato(Normal, QDate(2023, 3, 10), QDate(2023, 4, 10));
    EXPECT_FALSE(Reajuste::Disponivel(normal, QDate(2024, 2, 29)));
    EXPECT_TRUE(Reajuste::Disponivel(normal, QDate(2024, 3, 1)));
    EXPECT_TRUE(Reajuste::Disponivel(normal, QDate(2025, 1, 1)));
    const Reajuste::Contrato antecipado = contrato(Antecipado, QDate(2023, 3, 10), QDate(2023, 3, 10));
    EXPECT_FALSE(Reajuste::Disponivel(antecipado, QDate(2024, 1, 31)));
    EXPECT_TRUE(Reajuste::Disponivel(antecipado, QDate(2024, 2, 1))) << "a month early";
    // Going back one month from January has to carry into the previous year: 10/01/2024 opens on
    // 01/12/2023. A comparison of month numbers alone would miss this case.
    Reajuste::Contrato janeiro = antecipado;
    janeiro.ReajusteProximo = QDate(2024, 1, 10);
    EXPECT_TRUE(Reajuste::Disponivel(janeiro, QDate(2023, 12, 1))) << "January's adjustment from December";
}

TEST(ReajusteTest, AmountsAdjustedAndBackToTheCent)
{
    // 6,1678 % becomes a factor of 1,061678: 1.450,00 × 1,061678 = 1.539,4331, kept as 1.539,43.
    // Dividing that back gives about 1.449,997, which rounds to 1.450,00, so the adjustment and
    // its undoing meet at the cent. The negative amount follows the same rounding.
    const DecimalExato f = Reajuste::FatorDoPercentual(6.1678);
    const struct {
        const char *antes, *depois;
    } valores[] = {{"1450,00", "1539,43"}, {"870,00", "923,66"}, {"-72,50", "-76,97"}};
    for (const auto &v : valores) {
        // Both sides pass through texto(), so the comparison does not depend on how many trailing
        // zeros the table's amounts carry.
        EXPECT_EQ(Reajuste::Reajustar(d(v.antes), f).texto(), d(v.depois).texto()) << v.antes;
        EXPECT_EQ(Reajuste::Desfazer(d(v.depois), f).texto(), d(v.antes).texto()) << v.depois;
    }
    // A rent typed by hand: the factor kept to 9 decimals of percent takes the rent there.
    const DecimalExato p = Reajuste::PercentualDoAluguel(d("1234,56"), d("1300,00"));
    // The increase is 65,44 over 1.234,56, or 5,3007 % at four decimals. Only this check rounds
    // it; the factor below is built from the unrounded percentage.
    EXPECT_EQ(p.arredondado(4).texto(), QStringLiteral("5,3007"));
    const DecimalExato fDigitado = Reajuste::FatorDoPercentual(p.paraDouble());
    EXPECT_EQ(Reajuste::Reajustar(d("1234,56"), fDigitado).texto(), QStringLiteral("1300"));
    EXPECT_EQ(Reajuste::Desfazer(d("1300,00"), fDigitado).texto(), QStringLiteral("1234,56"));
}

TEST(ReajusteTest, PeriodsGoneByAndTheDateMovedByHand)
{
    // The next adjustment is put back to the contract's own date, with its counter still at 12.
    // One period later nothing is overdue yet, but by 15/03/2024 two periods have passed. Skipping
    // them moves the date from 2022 to 2024 and the counter from 12 to 12 + 2 × 12 = 36.
    Reajuste::Contrato c = contrato(Normal, QDate(2022, 3, 10), QDate(2022, 4, 10));
    c.ReajusteProximo = QDate(2022, 3, 10);
    EXPECT_FALSE(Reajuste::ReajustesAtrasados(c, QDate(2023, 3, 10)));
    EXPECT_TRUE(Reajuste::ReajustesAtrasados(c, QDate(2024, 3, 15)));
    const Reajuste::Contrato ultimo = Reajuste::AtrasadosPular(c, QDate(2024, 3, 15));
    EXPECT_EQ(ultimo.ReajusteProximo, QDate(2024, 3, 10)) << "only the latest period is left";
    EXPECT_EQ(ultimo.ReajusteAposProximo, 36);

    // The counter grows by the months between the old and the new date. From 10/03 to 08/06/2024
    // there are two months and 29 days, giving 12 + 2 = 14; one more day makes the remainder 30
    // days, which counts as a month and gives 15. The date itself is kept as chosen, and one
    // before the current adjustment yields no result.
    const Reajuste::Contrato m = contrato(Normal, QDate(2023, 3, 10), QDate(2023, 4, 10));
    EXPECT_EQ(Reajuste::DataAlterar(m, QDate(2024, 6, 8))->ReajusteAposProximo, 14);
    EXPECT_EQ(Reajuste::DataAlterar(m, QDate(2024, 6, 9))->ReajusteAposProximo, 15);
    EXPECT_EQ(Reajuste::DataAlterar(m, QDate(2024, 6, 9))->ReajusteProximo, QDate(2024, 6, 9));
    EXPECT_FALSE(Reajuste::DataAlterar(m, QDate(2024, 3, 9)).has_value()) << "before the next adjustment";
}

TEST(ContratosListaTest, FiltersBindTheirValuesAndSeparatorsChooseNothing)
{
    const QDate hoje(2026, 3, 10);
    ASSERT_EQ(ContratosLista::StatusItens().size(), 24);
    // Separators occupy positions in the same index as the real filters, so every later index
    // depends on them. Choosing one must give an empty optional rather than a filter without
    // conditions.
    for (const int separador : {5, 11, 17, 20}) {
        EXPECT_TRUE(ContratosLista::Separador(separador));
        EXPECT_FALSE(ContratosLista::StatusFiltro(separador, hoje).has_value());
    }
    const std::optional<ContratosLista::Filtro> liquidar = ContratosLista::StatusFiltro(7, hoje);
    EXPECT_EQ(liquidar->parametros.value(QStringLiteral("DATAFINAL")).toDate(), hoje.addDays(30));
    EXPECT_EQ(ContratosLista::StatusFiltro(4, hoje)->parametros.value(QStringLiteral("DATALIMITE")).toDate(), hoje.addDays(30));

    TMelroSqlConstrutor construtor;
    // Here 13 is the status item and 7 is the development's id, unlike the 7 passed to
    // StatusFiltro above, which is a status item.
    const std::optional<QVariantMap> p = ContratosLista::Montar(construtor, 13, 7, hoje);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->value(QStringLiteral("EMPREENDIMENTO_ID")).toInt(), 7);
    for (const TDatabaseServer servidor : {TDatabaseServer::dsFirebird, TDatabaseServer::dsMySQL}) {
        const QString sql = construtor.GerarSQL(servidor);
        EXPECT_TRUE(sql.contains(QStringLiteral("empreendimentos.id = :EMPREENDIMENTO_ID")));
        EXPECT_TRUE(sql.contains(QStringLiteral("reajusteproximo BETWEEN :DATAINICIAL AND :DATAFINAL")));
        // The reference date is in 2026, so a date written into the statement instead of bound
        // would bring that text into the SQL.
        EXPECT_FALSE(sql.contains(QStringLiteral("2026"))) << "values are bound, never written";
    }
    // Item 11 is a separator, so nothing is built. The builder is the one filled by the earlier
    // call, and its statement must survive a refused choice.
    EXPECT_FALSE(ContratosLista::Montar(construtor, 11, std::nullopt, hoje).has_value());
    EXPECT_TRUE(construtor.GerarSQL(TDatabaseServer::dsMySQL).contains(QStringLiteral("reajusteproximo"))) << "the builder kept its statement";
}

} // namespace

namespace {

TEST(LocacaoRenovacaoTest, RenewalStartsTheDayAfterTheEndFromTheLastFullRent)
{
    using LocacaoRenovacao::Aluguel;
    const DecimalExato atual = d("1539,43");
    // The third rent, 461,83, is 9/30 of 1.539,43. Only rents equal to the current amount count as
    // full, so the search stops at 10/02/2026 and one month later gives 10/03/2026. Counting the
    // partial rent would give 10/04/2026.
    const QList<Aluguel> alugueis{{QDate(2026, 1, 10), d("1539,43")}, {QDate(2026, 2, 10), d("1539,43")}, {QDate(2026, 3, 10), d("461,83")}};
    const LocacaoRenovacao::Inicio inicio = LocacaoRenovacao::RenovacaoInicio(alugueis, atual, QDate(2026, 3, 9));
    EXPECT_EQ(inicio.DataContrato, QDate(2026, 3, 10));
    EXPECT_EQ(inicio.Vencto1Aluguel, QDate(2026, 3, 10)) << "a month after the last full rent, the partial one passed over";
    EXPECT_EQ(LocacaoRenovacao::RenovacaoInicio(alugueis.mid(0, 2), atual, QDate(2026, 2, 28)).Vencto1Aluguel, QDate(2026, 3, 10));

    const QVariantMap administrado{{"DATAVIGORAR", QDate(2025, 3, 10)}, {"VALORLOCACAOREAJUSTADO", QVariant::fromValue(Currency::fromBrText(u"1539,43").value())},
                                   {"DESCONTOVALOR", 76.97}, {"VIGENCIA", 12}, {"TIPOGARANTIA", QStringLiteral("Depósito")},
                                   {"VALORDEPOSITO", 4350}, {"PARCELAMENTODEPOSITO", 3}, {"INDICEREAJUSTE_ID", 1}};
    // The last argument separates a renewal from an owner change. With true the start comes from
    // the new contract; the second call below differs only in passing false and keeps 10/03/2025.
    const QVariantMap renovacao = LocacaoRenovacao::LocacaoDadosCopiar(administrado, inicio.Vencto1Aluguel, inicio.DataContrato, true);
    EXPECT_EQ(renovacao.value("DATAVIGORAR").toDate(), QDate(2026, 3, 10)) << "a renewal starts on its own date";
    EXPECT_EQ(renovacao.value("DATACONTRATO").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(renovacao.value("VALORLOCACAO").value<Currency>(), Currency::fromBrText(u"1539,43").value());
    // 76,97 over 1.539,43 is about 4,9999 %. Rounded to two decimals it would become 5,00 and fall
    // outside the tolerance.
    EXPECT_NEAR(renovacao.value("DESCONTO").toDouble(), 76.97 / 1539.43 * 100, 1e-9) << "not rounded";
    EXPECT_EQ(renovacao.value("DESCONTOVALIDADE").toInt(), 12);
    EXPECT_EQ(renovacao.value("TAXA1ALUGUEL").toDouble(), 0.0) << "no first-rent fee";
    EXPECT_EQ(renovacao.value("TAXA1ALUGUELPERSONALIZADA").toString(), QStringLiteral("Sim"));
    EXPECT_EQ(renovacao.value("DESTINODEPOSITO").toString(), QStringLiteral("Não contabilizar no financeiro")) << "the deposit is not booked again";
    EXPECT_EQ(renovacao.value("INDICEREAJUSTE_ID").toInt(), 1);
    const QVariantMap troca = LocacaoRenovacao::LocacaoDadosCopiar(administrado, inicio.Vencto1Aluguel, inicio.DataContrato, false);
    EXPECT_EQ(troca.value("DATAVIGORAR").toDate(), QDate(2025, 3, 10)) << "the owner change keeps the start";
}

} // namespace
