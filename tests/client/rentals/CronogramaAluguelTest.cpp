// The tenant's rents: day count, periods, due dates, pro-rata first and closing rents, the deposit
// discount, the generation date and the events on the rents.
#include "CronogramaTeste.h"

namespace {

// Both ends of a span count, on months of thirty days: 10/01/2016 to 09/02/2016 gives 30 though
// the calendar has 31 days, and 10/02/2015 to 05/03/2015 gives 26 rather than 24. A whole February
// also gives 30. Granted days are subtracted, so 11 - 5 = 6, and -29 turns a single day into 1 +
// 29 = 30. An end before the start gives 30.
TEST(CronogramaDias, FirstPeriodOnThirtyDayMonths)
{
    struct Caso {
        const char *inicio, *fim;
        int concedido, dias;
    } casos[] = {
        {"10/01/2016", "20/01/2016", 0, 11},  {"10/01/2016", "09/02/2016", 0, 30}, {"01/02/2015", "28/02/2015", 0, 30},
        {"10/02/2015", "05/03/2015", 0, 26},  {"15/03/2016", "15/03/2016", -29, 30}, {"31/01/2016", "29/02/2016", 0, 31},
        {"10/01/2015", "28/02/2015", 0, 49},  {"20/01/2016", "10/01/2016", 0, 30},  {"15/01/2016", "15/02/2016", 0, 31},
        {"10/01/2016", "20/01/2016", 5, 6},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CronogramaLocacao::DiasCalcular(dia(c.inicio), dia(c.fim), c.concedido), c.dias) << c.inicio << " " << c.fim;

    // A period end moves to the same day of the next month, but the last day of a month leads to
    // the last day of the next one: 29/02/2016 gives 31/03/2016, while 29/04/2016 is not a month
    // end and gives 29/05/2016.
    struct Fim {
        const char *data, *proximo;
    } fins[] = {{"20/02/2016", "20/03/2016"}, {"31/03/2015", "30/04/2015"}, {"29/02/2016", "31/03/2016"},
                {"28/02/2015", "31/03/2015"}, {"29/04/2016", "29/05/2016"}, {"30/04/2016", "31/05/2016"}};
    for (const Fim &f : fins)
        EXPECT_EQ(texto(CronogramaLocacao::PeriodoFimProximo(dia(f.data))), QString::fromLatin1(f.proximo)) << f.data;
}

// One expected rent, with dates and amounts as formatted text, so that a failure prints them in
// the form in which the table states them.
struct Aluguel {
    const char *vencimento, *inicio, *fim, *valor, *diferenca;
};

struct CasoAluguel {
    const char *nome;
    LocacaoDados contrato;
    // A null date leaves the rents uncut. With 15/03/2016 the rents due on 20/01 and 20/02 are
    // dropped and the one due on 20/03 remains.
    QDate corte;
    QList<Aluguel> esperado;
};

// A partial first rent is paid by the day, and a closing rent completes the month. With d = 11 the
// first is 1.000,00 x 11/30 = 366,67 and the closing one 1.000,00 - 366,67 = 633,33, due the day
// after the contract ends. With d = 30 there is nothing left to close. The closing rent is the
// remainder and is not rounded by itself: half of 1.000,05 rounds to 500,03, so 500,02 is left.
TEST(CronogramaAluguel, RentsOfTheExamples)
{
    // Some rows bend the plain rule. A whole February counts as d = 30 yet is charged by its 28
    // days: 900,00 x 28/30 = 840,00. With d = 26 the first period runs 26 calendar days from
    // 10/02/2015, to 07/03, past its own due date of 05/03. In the advance row with d = 31, the
    // first rent is 1.033,33 and the last one shrinks to 966,67 instead of a further rent being
    // added. The month-end flag moves a first due date of 29/01 to 31/01 but leaves day 25 alone.
    const CasoAluguel casos[] = {
        {"d = 11, pro-rata first and closing", com(contratoBase(), [](LocacaoDados &c) { c.DataContratoFinal = dia("09/04/2016"); }), {},
         {{"20/01/2016", "10/01/2016", "20/01/2016", "366,67", "0,00"}, {"20/02/2016", "21/01/2016", "20/02/2016", "1.000,00", "0,00"},
          {"20/03/2016", "21/02/2016", "20/03/2016", "1.000,00", "0,00"}, {"10/04/2016", "21/03/2016", "09/04/2016", "633,33", "0,00"}}},
        {"d = 30, no closing rent", contratoBase("10/01/2016", "09/02/2016"), {},
         {{"09/02/2016", "10/01/2016", "09/02/2016", "1.000,00", "0,00"}, {"09/03/2016", "10/02/2016", "09/03/2016", "1.000,00", "0,00"},
          {"09/04/2016", "10/03/2016", "09/04/2016", "1.000,00", "0,00"}}},
        {"February 900,00 -> 840,00", com(contratoBase("01/02/2015", "28/02/2015"), [](LocacaoDados &c) { c.ValorLocacao = reais("900,00"); }), {},
         {{"28/02/2015", "01/02/2015", "28/02/2015", "840,00", "0,00"}, {"28/03/2015", "01/03/2015", "31/03/2015", "900,00", "0,00"},
          {"28/04/2015", "01/04/2015", "30/04/2015", "900,00", "0,00"}}},
        {"d = 26 across February",
         com(contratoBase("10/02/2015", "05/03/2015"), [](LocacaoDados &c) { c.ValorLocacao = reais("900,00"); c.DataContratoFinal = dia("09/05/2015"); }), {},
         {{"05/03/2015", "10/02/2015", "07/03/2015", "780,00", "0,00"}, {"05/04/2015", "08/03/2015", "07/04/2015", "900,00", "0,00"},
          {"05/05/2015", "08/04/2015", "07/05/2015", "900,00", "0,00"}, {"10/05/2015", "08/05/2015", "09/05/2015", "120,00", "0,00"}}},
        {"advance, granted -29",
         com(contratoBase("15/03/2016", "15/03/2016"), [](LocacaoDados &c) { c.TipoLocacao = LocacaoTextos::TipoNormalAntecipado; c.DiasConcedido = -29; }), {},
         {{"15/03/2016", "15/03/2016", "13/04/2016", "1.000,00", "0,00"}, {"15/04/2016", "14/04/2016", "13/05/2016", "1.000,00", "0,00"},
          {"15/05/2016", "14/05/2016", "13/06/2016", "1.000,00", "0,00"}}},
        {"advance, d = 31: the last rent completes two months",
         com(contratoBase("15/01/2016", "15/02/2016"), [](LocacaoDados &c) { c.TipoLocacao = LocacaoTextos::TipoNormalAntecipado; }), {},
         {{"15/02/2016", "15/01/2016", "15/02/2016", "1.033,33", "0,00"}, {"15/03/2016", "16/02/2016", "15/03/2016", "1.000,00", "0,00"},
          {"15/04/2016", "16/03/2016", "15/04/2016", "966,67", "0,00"}}},
        {"deposit of two rents pays the last two",
         com(contratoBase(), [](LocacaoDados &c) {
             // The deposit of 2.000,00 covers two rents of 1.000,00. It is set against the last
             // two full rents, as a difference of -1.000,00 with the rent's own value unchanged,
             // and the partial closing rent of 633,33 gets no discount.
             c.Vigencia = 4; c.DataContratoFinal = dia("09/05/2016"); c.TipoGarantia = LocacaoTextos::GarantiaDeposito;
             c.DestinoDeposito = LocacaoTextos::DepositoReterHonorarios; c.ValorDeposito = reais("2.000,00"); c.ParcelamentoDeposito = 1;
         }), {},
         {{"20/01/2016", "10/01/2016", "20/01/2016", "366,67", "0,00"}, {"20/02/2016", "21/01/2016", "20/02/2016", "1.000,00", "0,00"},
          {"20/03/2016", "21/02/2016", "20/03/2016", "1.000,00", "-1.000,00"}, {"20/04/2016", "21/03/2016", "20/04/2016", "1.000,00", "-1.000,00"},
          {"10/05/2016", "21/04/2016", "09/05/2016", "633,33", "0,00"}}},
        {"month-end dues", com(contratoBase("30/12/2015", "29/01/2016"), [](LocacaoDados &c) { c.AluguelUltimoDia = LocacaoTextos::Sim; }), {},
         {{"31/01/2016", "30/12/2015", "29/01/2016", "1.000,00", "0,00"}, {"29/02/2016", "30/01/2016", "29/02/2016", "1.000,00", "0,00"},
          {"31/03/2016", "01/03/2016", "31/03/2016", "1.000,00", "0,00"}}},
        {"day 25 is not month end", com(contratoBase("26/12/2015", "25/01/2016"), [](LocacaoDados &c) { c.AluguelUltimoDia = LocacaoTextos::Sim; }), {},
         {{"25/01/2016", "26/12/2015", "25/01/2016", "1.000,00", "0,00"}, {"25/02/2016", "26/01/2016", "25/02/2016", "1.000,00", "0,00"},
          {"25/03/2016", "26/02/2016", "25/03/2016", "1.000,00", "0,00"}}},
        {"generation date 15/03/2016", contratoBase("21/12/2015", "20/01/2016"), dia("15/03/2016"),
         {{"20/03/2016", "21/02/2016", "20/03/2016", "1.000,00", "0,00"}}},
        {"not administered: the first rent only",
         com(contratoBase(), [](LocacaoDados &c) { c.ModoRepasseLocacao = LocacaoTextos::ModoNaoAdministrada; }), {},
         {{"20/01/2016", "10/01/2016", "20/01/2016", "366,67", "0,00"}}},
        {"1.000,05 from the 15th: 500,03 + 500,02",
         com(contratoBase("15/01/2016", "29/01/2016"), [](LocacaoDados &c) { c.ValorLocacao = reais("1.000,05"); c.Vigencia = 1; c.DataContratoFinal = dia("14/02/2016"); }), {},
         {{"29/01/2016", "15/01/2016", "29/01/2016", "500,03", "0,00"}, {"15/02/2016", "30/01/2016", "14/02/2016", "500,02", "0,00"}}},
    };
    for (const CasoAluguel &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CronogramaGerado g = gerar(caso.contrato, {dono(1, 100)}, {}, {}, caso.corte);
        // The check must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(g.Aluguel.has_value());
        const ContaReceberGerada &r = *g.Aluguel;
        // The header carries the rent times the term, not the sum of the lines. The two can
        // differ: the February row has lines of 840,00 + 900,00 + 900,00, and the contract that is
        // not administered has a single line.
        EXPECT_EQ(texto(r.Cabecalho.FValor), texto(caso.contrato.ValorLocacao * qint64(caso.contrato.Vigencia)));
        EXPECT_EQ(r.Cabecalho.FTipoReceita, QStringLiteral("LOCACAO"));
        EXPECT_EQ(r.Cabecalho.FCadastroId, 40);
        EXPECT_EQ(r.Cabecalho.FDocumento, QStringLiteral("2016001"));
        // A wrong count ends the test before the loop indexes the expected list by the position of
        // the generated rent.
        ASSERT_EQ(r.Parcelas.size(), caso.esperado.size());
        for (int i = 0; i < r.Parcelas.size(); ++i) {
            const TContaReceberParcela &p = r.Parcelas[i];
            const Aluguel &e = caso.esperado[i];
            EXPECT_EQ(texto(p.FVencimento), QString::fromLatin1(e.vencimento)) << "rent " << i + 1;
            EXPECT_EQ(texto(p.FPeriodoInicio), QString::fromLatin1(e.inicio)) << "rent " << i + 1;
            EXPECT_EQ(texto(p.FPeriodoFim), QString::fromLatin1(e.fim)) << "rent " << i + 1;
            EXPECT_EQ(texto(p.FValorParcela), QString::fromLatin1(e.valor)) << "rent " << i + 1;
            EXPECT_EQ(texto(p.FDiferenca), QString::fromLatin1(e.diferenca)) << "rent " << i + 1;
            // A difference and its description go together: a rent without a discount must have an
            // empty description, and a discounted one must explain itself.
            EXPECT_EQ(p.FDiferencaDescricao.isEmpty(), p.FDiferenca.isZero());
            EXPECT_EQ(p.FEventoDescricao, QStringLiteral("Aluguel"));
        }
    }
}

// When the cut falls after the last due date, the optional stays empty instead of holding a header
// without lines, and the owner passed in gets no payable either.
TEST(CronogramaAluguel, NoRentOnOrAfterTheCutSendsNoHeader)
{
    const CronogramaGerado g = gerar(contratoBase(), {dono(1, 100)}, {}, {}, dia("01/01/2017"));
    EXPECT_FALSE(g.Aluguel.has_value());
    EXPECT_TRUE(g.Repasses.isEmpty());
}

// The tariff is repeated once per rent: 4 times when a partial first rent brings a closing one, 3
// times when the first month is whole. The bonus is valid for two months, which touch 3 rents in
// the first case and 2 in the second.
TEST(CronogramaAluguel, TariffAndBonusOnTheTenant)
{
    struct Caso {
        const char *inicio, *vencimento;
        QString modo;
        int quantidadeTarifa, quantidadeBonus;
    } casos[] = {
        {"10/01/2016", "20/01/2016", LocacaoTextos::ModoAdministrada, 4, 3},
        {"10/01/2016", "09/02/2016", LocacaoTextos::ModoAdministrada, 3, 2},
        {"10/01/2016", "20/01/2016", LocacaoTextos::ModoNaoAdministrada, 4, 3}, // full quantities even so
    };
    for (const Caso &caso : casos) {
        LocacaoDados c = contratoBase(caso.inicio, caso.vencimento);
        c.ModoRepasseLocacao = caso.modo;
        // The third decimal forces a rounding, and the half cent goes up: 3,505 becomes 3,51.
        c.TarifaBancaria = reais("3,505");
        // The discount is a percentage of the rent, charged as a negative event: 10% of 1.000,00
        // gives -100,00.
        c.Desconto = reais("10");
        c.DescontoValidade = 2;
        const CronogramaGerado g = gerar(c);
        ASSERT_EQ(g.EventosInquilino.size(), 2);
        const EventoPedido &tarifa = g.EventosInquilino[0];
        EXPECT_EQ(tarifa.EventoId, 13);
        EXPECT_EQ(texto(tarifa.Valor), QStringLiteral("3,51"));
        EXPECT_EQ(tarifa.Quantidade, caso.quantidadeTarifa);
        EXPECT_FALSE(tarifa.Incremento.has_value());
        EXPECT_EQ(tarifa.OrigemEvento, QStringLiteral("LocacaoImovelTarifaBancaria"));
        const EventoPedido &bonus = g.EventosInquilino[1];
        EXPECT_EQ(bonus.EventoId, 2);
        EXPECT_EQ(texto(bonus.Valor), QStringLiteral("-100,00"));
        EXPECT_EQ(bonus.Quantidade, caso.quantidadeBonus);
        // The bonus carries the day count of the first period, which the tariff does not. The
        // fallback of -1 makes a missing increment fail the comparison instead of reading an empty
        // optional.
        EXPECT_EQ(bonus.Incremento.value_or(-1), g.Dias);
        for (const EventoPedido &e : g.EventosInquilino) {
            EXPECT_EQ(e.ChvPrincipal, 40);
            EXPECT_EQ(e.Vencimento, c.Vencto1Aluguel);
            EXPECT_EQ(e.ValorModoEvento, QStringLiteral("Cobrar do inquilino"));
            EXPECT_EQ(e.Tabela, QStringLiteral("contarecebers"));
        }
    }
}

// In a daily contract the value is per day and the term counts days: 150,00 x 12 = 1.800,00,
// charged in a single rent due on the last day.
TEST(CronogramaAluguel, DailySeasonalContract)
{
    LocacaoDados c = contratoBase("01/01/2016", "12/01/2016");
    c.TipoLocacao = LocacaoTextos::TipoTemporadaDia;
    c.ValorLocacao = reais("150,00");
    c.Vigencia = 12;
    c.DataContratoFinal = dia("12/01/2016");
    c.Repasse = 5;
    const CronogramaGerado g = gerar(c, {dono(1, 50), dono(2, 50)}, {}, {}, dia("01/06/2016"));
    ASSERT_TRUE(g.Aluguel.has_value());
    EXPECT_EQ(texto(g.Aluguel->Cabecalho.FValor), QStringLiteral("1.800,00"));
    ASSERT_EQ(g.Aluguel->Parcelas.size(), 1); // whatever the generation date says
    EXPECT_EQ(texto(g.Aluguel->Parcelas[0].FValorParcela), QStringLiteral("1.800,00"));
    EXPECT_EQ(texto(g.Aluguel->Parcelas[0].FVencimento), QStringLiteral("12/01/2016"));
    EXPECT_EQ(g.Aluguel->Parcelas[0].FEventoDescricao, QStringLiteral("Temporada"));
    ASSERT_EQ(g.EventosInquilino.size(), 1); // the tariff even at 0
    EXPECT_EQ(g.EventosInquilino[0].EventoId, 13);
    EXPECT_TRUE(g.EventosInquilino[0].Valor.isZero());

    // Each owner of 50% receives 900,00, due five days after the tenant's 12/01, and is charged a
    // fee of 90,00, a tenth of that share.
    ASSERT_EQ(g.Repasses.size(), 2);
    ASSERT_EQ(g.EventosProprietarios.size(), 2);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(texto(g.Repasses[j].Parcelas[0].FValorParcela), QStringLiteral("900,00"));
        EXPECT_EQ(texto(g.Repasses[j].Parcelas[0].FVencimento), QStringLiteral("17/01/2016"));
        EXPECT_EQ(texto(g.EventosProprietarios[j].Valor), QStringLiteral("90,00"));
        EXPECT_EQ(g.EventosProprietarios[j].OrigemEvento, QStringLiteral("LocacaoImovelCobrarUnico"));
    }
}

} // namespace
