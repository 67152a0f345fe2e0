// The sums of the renegotiation plan, the due-date change and the pro-rata rescission, to the cent;
// the owner change's checks.
#include "client/rentals/alteracoes/AcertoDias.h"
#include "client/rentals/alteracoes/ProprietarioTroca.h"
#include "client/rentals/alteracoes/RenegociacaoPlano.h"
#include "client/rentals/alteracoes/RescisaoProporcional.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// Text that does not fit the mask, "" included, gives an invalid QDate and no error; the empty row
// of the rent lookup below counts on it.
QDate d(const char *texto)
{
    return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy"));
}

// The parsed value is dereferenced unchecked, so each amount in the tables must be well-formed
// Brazilian text, such as "1.000,00" or "-0,01".
Currency r(const char *texto)
{
    return *Currency::fromBrText(QString::fromUtf8(texto));
}

// One string per line, "instalment due-date amount", so a whole plan compares in a single
// EXPECT_EQ and a mismatch prints readable rows.
QStringList textos(const QList<RenegociacaoPlano::Linha> &linhas)
{
    QStringList t;
    for (const auto &l : linhas)
        t << QStringLiteral("%1 %2 %3").arg(l.Parcela).arg(l.Vencimento.toString(QStringLiteral("dd/MM/yyyy")), l.Valor.toBrText());
    return t;
}

TEST(RenegociacaoPlano, TheLastInstalmentTakesWhatRoundingLeft)
{
    // alugueis holds the tenant's lines and repasses the owner's, both for the same balance,
    // count, first date and offset.
    struct Caso {
        const char *saldo;
        int n;
        double porcentagem;
        QStringList alugueis, repasses;
    };
    // 1.000,00 in 3 gives 333,33 twice, and the last line takes 1.000,00 - 666,66 = 333,34. The
    // remainder may also shrink it: 100,00 in 7 gives 14,29 six times (85,74) and then 14,26. The
    // owner's half of 1.000,00 closes on 500,00 the same way, 166,67 + 166,67 + 166,66.
    const Caso casos[] = {
        {"1.000,00", 3, 50, {"4 31/01/2024 333,33", "5 29/02/2024 333,33", "6 31/03/2024 333,34"},
         {"4 31/01/2024 166,67", "5 29/02/2024 166,67", "6 31/03/2024 166,66"}},
        {"100,00", 7, 60, {"4 31/01/2024 14,29", "5 29/02/2024 14,29", "6 31/03/2024 14,29", "7 30/04/2024 14,29", "8 31/05/2024 14,29",
                           "9 30/06/2024 14,29", "10 31/07/2024 14,26"},
         {"4 31/01/2024 8,57", "5 29/02/2024 8,57", "6 31/03/2024 8,57", "7 30/04/2024 8,57", "8 31/05/2024 8,57", "9 30/06/2024 8,57",
          "10 31/07/2024 8,58"}},
    };
    for (const Caso &c : casos) {
        // The 3 is the number before the plan's first line, which is therefore 4. Due dates count
        // from 31/01 and not from the line before: after 29/02 comes 31/03, where chaining would
        // give 29/03.
        EXPECT_EQ(textos(RenegociacaoPlano::Alugueis(r(c.saldo), c.n, d("31/01/2024"), 3)), c.alugueis) << c.saldo;
        EXPECT_EQ(textos(RenegociacaoPlano::Repasses(r(c.saldo), c.n, d("31/01/2024"), 3, c.porcentagem)), c.repasses) << c.saldo;
    }
    // 4.000,01 × 50% = 2.000,005, a tie that goes up to 2.000,01.
    EXPECT_EQ(RenegociacaoPlano::RepasseTotal(r("3.000,00"), r("1.000,01"), 50), r("2.000,01")) << "(R + S) × share, half away from zero";
}

TEST(RenegociacaoPlano, AZeroBalanceOrCountSettlesANegativeOneIsRefused)
{
    using RenegociacaoPlano::Caminho;
    // Zero in either the balance or the count settles, and a negative in either refuses; one cent
    // below zero is enough.
    const std::tuple<const char *, int, Caminho> casos[] = {
        {"900,00", 3, Caminho::Renegociar}, {"0,00", 3, Caminho::Quitar},  {"900,00", 0, Caminho::Quitar},
        {"-0,01", 3, Caminho::Recusar},     {"900,00", -1, Caminho::Recusar},
    };
    for (const auto &[saldo, n, caminho] : casos)
        EXPECT_EQ(RenegociacaoPlano::Decidir(r(saldo), n), caminho) << saldo << " in " << n;
}

TEST(AcertoDias, DaysCountOnThirtyDayMonths)
{
    struct Caso {
        const char *de, *para;
        int dias;
        const char *acerto; // nullptr: refused
    };
    // Months weigh 30 days and the day numbers are subtracted as they stand: 25/01 to 05/02 is 30
    // + 5 - 25 = 10. February gives 7 in both 2023 and 2024, and 31/01 to 01/02 gives 30 + 1 - 31
    // = 0, since the 31st is not cut to 30. Thirty days are still accepted, 32 are not. The
    // settlement is the rent over 30 times the days: 900,00 / 30 × 5 = 150,00.
    const Caso casos[] = {
        {"10/03/2023", "15/03/2023", 5, "150,00"},  {"25/01/2023", "05/02/2023", 10, "300,00"},
        {"25/02/2023", "02/03/2023", 7, "210,00"},  {"25/02/2024", "02/03/2024", 7, "210,00"},
        {"31/01/2023", "01/02/2023", 0, "0,00"},    {"10/04/2023", "10/05/2023", 30, "900,00"},
        {"10/03/2023", "12/04/2023", 32, nullptr},  {"15/03/2023", "14/03/2023", 0, nullptr},
        {"20/12/2023", "05/01/2024", 15, "450,00"},
    };
    for (const Caso &c : casos) {
        const AcertoDias::Contagem contagem = AcertoDias::Contar(d(c.de), d(c.para));
        // A refused row is judged by its message alone; its day count is not compared.
        if (!c.acerto) {
            EXPECT_FALSE(contagem.Recusa.isEmpty()) << c.de << " → " << c.para;
            continue;
        }
        EXPECT_TRUE(contagem.Recusa.isEmpty()) << c.de << " → " << c.para;
        EXPECT_EQ(contagem.Dias, c.dias) << c.de << " → " << c.para;
        EXPECT_EQ(AcertoDias::Acerto(r("900,00"), contagem.Dias), r(c.acerto)) << c.de << " → " << c.para;
    }
    // The two refusals are told apart here: a date before the current due date, and one too far
    // after it.
    EXPECT_EQ(AcertoDias::Contar(d("15/03/2023"), d("14/03/2023")).Recusa, AcertoDias::DataAnterior);
    EXPECT_EQ(AcertoDias::Contar(d("10/03/2023"), d("12/04/2023")).Recusa, AcertoDias::DataPosterior);
    EXPECT_EQ(AcertoDias::Acerto(r("1.000,00"), 1), r("33,33"));
}

TEST(AcertoDias, FebruaryPeriodDatesLandOnTheSameDayOfMarch)
{
    // Crossing the end of February uses the 30-day month, 25 + 7 - 30 = 2, so both years land on
    // 02/03 where the calendar would give 04/03 and 03/03. March moves by calendar days, 25/03 + 7
    // = 01/04, and a move inside February is plain addition.
    const std::tuple<const char *, int, const char *> casos[] = {
        {"25/02/2023", 7, "02/03/2023"}, {"25/02/2024", 7, "02/03/2024"}, {"10/02/2023", 7, "17/02/2023"},
        {"25/03/2023", 7, "01/04/2023"}, {"28/02/2023", 0, "28/02/2023"},
    };
    for (const auto &[de, dias, para] : casos)
        EXPECT_EQ(AcertoDias::PeriodoMover(d(de), dias), d(para)) << de << " + " << dias;
}

TEST(RescisaoProporcional, TheLastRentIsChargedUpToTheDateAndSharedToTheCent)
{
    struct Caso {
        const char *inicio, *fim, *aluguel, *data, *valor, *parteA, *parteB;
    };
    // Both ends of the stay count and a day is worth a thirtieth: 01/03 to 10/03 is 10 days,
    // 900,00 / 30 × 10 = 300,00. The last day of a 31-day period charges 900,00 and not 930,00. A
    // period across two months follows the same rule: 15/02 to 29/02/2024 is 15 days, 500,00.
    const Caso casos[] = {
        {"01/03/2023", "31/03/2023", "900,00", "10/03/2023", "300,00", "180,00", "120,00"},
        {"01/03/2023", "31/03/2023", "900,00", "31/03/2023", "900,00", "540,00", "360,00"},
        {"01/04/2023", "30/04/2023", "1.000,00", "01/04/2023", "33,33", "20,00", "13,33"},
        {"01/04/2023", "30/04/2023", "1.000,00", "30/04/2023", "1.000,00", "600,00", "400,00"},
        {"15/02/2024", "14/03/2024", "1.000,00", "29/02/2024", "500,00", "300,00", "200,00"},
    };
    for (const Caso &c : casos) {
        RescisaoProporcional::Aluguel a;
        a.PeriodoInicio = d(c.inicio);
        a.PeriodoFim = d(c.fim);
        a.Valor = r(c.aluguel);
        const Currency v = RescisaoProporcional::Valor(a, d(c.data));
        EXPECT_EQ(v, r(c.valor)) << c.data;
        // The extra parentheses are needed because the preprocessor would split the macro's
        // arguments at the commas inside the braces.
        EXPECT_EQ(RescisaoProporcional::Partes(v, {60, 40}), (QList<Currency>{r(c.parteA), r(c.parteB)})) << c.data;
    }
    // Three near-equal shares must still add up to the amount: 33,33 + 33,33 + 33,34 = 100,00.
    EXPECT_EQ(RescisaoProporcional::Partes(r("100,00"), {33.3333, 33.3333, 33.3334}), (QList<Currency>{r("33,33"), r("33,33"), r("33,34")}));
}

TEST(RescisaoProporcional, TheRentIsTheFirstOpenOneWhosePeriodHoldsTheDate)
{
    QList<RescisaoProporcional::Aluguel> abertos;
    // Rents 4 to 6, each with its calendar month as period. The end is the day before the next
    // month's first, which works up to i = 11, as month 13 is no valid date.
    for (int i = 4; i <= 6; ++i)
        abertos.append({100 + i, i, QDate(2023, i, 10), QDate(2023, i, 1), QDate(2023, i + 1, 1).addDays(-1), r("900,00")});
    abertos.append({107, 7, QDate(2023, 7, 10), QDate(), QDate(), r("900,00")}); // a last rent without a period
    // 0 stands for no rent, which is unambiguous because the numbers start at 4. 10/07 is rent 7's
    // due date, yet it finds nothing without a period. The empty date matters too: two null QDates
    // compare equal, so a bare range check would match rent 7.
    const std::pair<const char *, int> casos[] = {{"01/04/2023", 4}, {"30/04/2023", 4}, {"01/05/2023", 5}, {"30/06/2023", 6},
                                                  {"31/03/2023", 0}, {"10/07/2023", 0}, {"", 0}};
    for (const auto &[data, parcela] : casos) {
        const auto aluguel = RescisaoProporcional::AluguelDaData(abertos, d(data));
        EXPECT_EQ(aluguel ? aluguel->Parcela : 0, parcela) << data;
    }
}

} // namespace

namespace {

// The new owners as the person search leaves them: name, share, fee.
struct NovoDono {
    const char *nome;
    double porcentagem, taxa;
};

// The fields must be defined before createDataSet. Ids run from 1 in list order, and an empty list
// gives an open dataset without rows, which is the "no owner" case.
std::unique_ptr<ClientDataSet> novosDonos(std::initializer_list<NovoDono> donos)
{
    auto dono = std::make_unique<ClientDataSet>();
    ClientDataSet &ds = *dono;
    ds.addField(ClientField::data(QStringLiteral("PROPRIETARIO_ID"), FieldType::Integer));
    ds.addField(ClientField::data(QStringLiteral("NOMERAZAO"), FieldType::String, 50));
    for (const char *campo : {"PORCENTAGEM", "TAXAADMINISTRACAO"})
        ds.addField(ClientField::data(QString::fromLatin1(campo), FieldType::Float));
    ds.createDataSet();
    int id = 0;
    for (const NovoDono &d : donos) {
        ds.append();
        ds.setValue(QStringLiteral("PROPRIETARIO_ID"), ++id);
        ds.setValue(QStringLiteral("NOMERAZAO"), QString::fromUtf8(d.nome));
        ds.setValue(QStringLiteral("PORCENTAGEM"), d.porcentagem);
        ds.setValue(QStringLiteral("TAXAADMINISTRACAO"), d.taxa);
        ds.post();
    }
    return dono;
}

} // namespace

TEST(ProprietarioTroca, TheNewOwnersMakeAWholePropertyEachWithAFee)
{
    struct Caso {
        std::initializer_list<NovoDono> donos;
        const char *recusa; // the start of the message; nullptr when accepted
    };
    // Fees are checked before the sum: Ana alone at 60% with a fee of -1 is refused for the fee
    // and not for the share. The shares must reach 100, thirds written to four decimals included,
    // and an excess of 0,001 is already refused, shown with a decimal comma.
    const Caso casos[] = {
        {{{"Ana", 60, 10}, {"Bruno", 40, 8}}, nullptr},
        {{{"Ana", 33.3333, 10}, {"Bruno", 33.3333, 10}, {"Caio", 33.3334, 10}}, nullptr},
        // The first owner without a fee is named, before the shares are looked at.
        {{{"Ana", 60, 10}, {"Bruno Sem Taxa", 30, 0}, {"Caio", 10, 0}},
         "Atenção,  a coluna 'Taxa de Administração' do proprietário 'Bruno Sem Taxa', não foi preenchida."},
        {{{"Ana", 60, -1}}, "Atenção,  a coluna 'Taxa de Administração' do proprietário 'Ana'"},
        {{}, "É necessário escolher um proprietário para o imóvel."},
        {{{"Ana", 60, 10}, {"Bruno", 30, 8}}, "A porcentagem deste imóvel é de '90%'"},
        {{{"Ana", 60, 10}, {"Bruno", 40.001, 8}}, "A porcentagem deste imóvel é de '100,001%'"},
    };
    for (const Caso &c : casos) {
        const std::unique_ptr<ClientDataSet> ds = novosDonos(c.donos);
        const std::optional<QString> recusa = ProprietarioTroca::ProprietariosRecusa(*ds);
        if (!c.recusa)
            EXPECT_FALSE(recusa) << recusa.value_or(QString()).toStdString();
        else
            EXPECT_TRUE(recusa && recusa->startsWith(QString::fromUtf8(c.recusa))) << recusa.value_or(QStringLiteral("(aceito)")).toStdString();
    }
}

TEST(ProprietarioTroca, TheInstalmentIsAPositiveWholeNumber)
{
    // Spaces around the number and leading zeros are accepted; trailing letters, zero and a minus
    // sign are not. The last row is a digit outside ASCII, which a Unicode digit test would let
    // through.
    const std::pair<const char *, std::optional<int>> casos[] = {{"7", 7}, {" 12 ", 12}, {"007", 7}, {"", std::nullopt}, {"0", std::nullopt},
                                                                {"7a", std::nullopt}, {"-3", std::nullopt}, {"٣", std::nullopt}};
    for (const auto &[texto, parcela] : casos)
        EXPECT_EQ(ProprietarioTroca::ParcelaLer(QString::fromUtf8(texto)), parcela) << texto;
}
