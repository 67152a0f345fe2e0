// The owners' payouts: due dates, amounts per share, the bonus they bear, the events on them, their
// withholding and the beneficiaries' payables.
#include "CronogramaTeste.h"

namespace {

// One expected instalment, shared by the owners: number and due date are the same for each of
// them, only the amounts differ.
struct Repasse {
    int parcela;
    const char *vencimento;
    // Follows the order of the case's donos, because the test reads valores[j] for owner j; a list
    // shorter than donos would be indexed past its end.
    QList<const char *> valores; // one per owner share
};

// A contract, its owners and the payouts they must get. A null corte cuts nothing. When a cut
// drops early payouts the rest keep their numbers, so parcela is written in each row instead of
// being taken from its position.
struct CasoRepasse {
    const char *nome;
    LocacaoDados contrato;
    QList<LocacaoProprietarioDados> donos;
    QDate corte;
    QList<Repasse> esperado;
};

// Sets the days between a rent's due date and its payout: with 5, the rent of 20/01/2016 is paid
// out on 25/01/2016. The contract comes by value, so the caller's one stays as it was.
LocacaoDados atraso(LocacaoDados c, int dias)
{
    c.Repasse = dias;
    return c;
}

TEST(CronogramaRepasse, PayoutsOfTheExamples)
{
    const QList<LocacaoProprietarioDados> umDono{dono(1, 100)};
    const QList<LocacaoProprietarioDados> metades{dono(1, 50), dono(2, 50)};
    // These shares add up to 99,99999 % and the sevenths below to 99,99997 %, so the cents lost in
    // rounding must land on somebody: the last owner. Of 1.000,00, two thirds take 333,33 and the
    // last 333,34; six sevenths take 142,86 (857,16 together) and the last 142,84.
    const QList<LocacaoProprietarioDados> tercos{dono(1, 33.33333), dono(2, 33.33333), dono(3, 33.33333)};
    QList<LocacaoProprietarioDados> setimos;
    for (int j = 1; j <= 7; ++j)
        setimos.append(dono(j, 14.28571));
    // The fixed day replaces the delay: Repasse stays at 5 to show that it no longer counts. A day
    // the month lacks falls back to the month's last one, so 31 gives 31/01, 29/02 and 31/03. The
    // day is captured by value because the inner lambda runs after this one has returned.
    const auto diaFixo = [](int dia) {
        return [dia](LocacaoDados &c) { c.Repasse = 5; c.RepasseDataFixa = LocacaoTextos::Sim; c.RepasseDia = dia; };
    };
    // With Nao the owners bear the bonus, so it comes off the payout lines themselves: 1.000,00 −
    // 100,00 leaves 900,00, or 450,00 for each half. validade counts full months; a partial first
    // month is reduced for its days and comes on top of them. With d = 11 and validity 1, payout 1
    // is 366,67 − 36,67 = 330,00, payout 2 is 900,00 and payout 3 is whole again.
    const auto bonusNaoRepassado = [](int validade) {
        return [validade](LocacaoDados &c) {
            c.RepassarBonificacao = LocacaoTextos::Nao; c.Desconto = reais("10"); c.DescontoValor = reais("100,00"); c.DescontoValidade = validade;
        };
    };

    // The base contract starts on 10/01 and first falls due on 20/01: 11 days, so 1.000,00 × 11 /
    // 30 = 366,67 comes first and a closing payout of 633,33 brings the total to 3.000,00. A first
    // due date on 09/02 covers a full month and needs no closing payout. In the advance case 31
    // days are charged first, 1.033,33, and the closing payout gives back 33,33. For 1.000,05 over
    // 15 days, 500,03 splits into 250,02 and the remaining 250,01.
    const CasoRepasse casos[] = {
        {"d = 11, delay 5", atraso(contratoBase(), 5), umDono, {},
         {{1, "25/01/2016", {"366,67"}}, {2, "25/02/2016", {"1.000,00"}}, {3, "25/03/2016", {"1.000,00"}}, {4, "15/04/2016", {"633,33"}}}},
        {"two owners of 50 %", contratoBase("10/01/2016", "09/02/2016"), metades, {},
         {{1, "09/02/2016", {"500,00", "500,00"}}, {2, "09/03/2016", {"500,00", "500,00"}}, {3, "09/04/2016", {"500,00", "500,00"}}}},
        {"fixed day 31", com(contratoBase("11/12/2015", "10/01/2016"), diaFixo(31)), umDono, {},
         {{1, "31/01/2016", {"1.000,00"}}, {2, "29/02/2016", {"1.000,00"}}, {3, "31/03/2016", {"1.000,00"}}}},
        {"fixed day 30", com(contratoBase("11/12/2015", "10/01/2016"), diaFixo(30)), umDono, {},
         {{1, "30/01/2016", {"1.000,00"}}, {2, "29/02/2016", {"1.000,00"}}, {3, "30/03/2016", {"1.000,00"}}}},
        {"bonus not passed on, validity 3", com(contratoBase("10/01/2016", "09/02/2016"), bonusNaoRepassado(3)), metades, {},
         {{1, "09/02/2016", {"450,00", "450,00"}}, {2, "09/03/2016", {"450,00", "450,00"}}, {3, "09/04/2016", {"450,00", "450,00"}}}},
        {"bonus not passed on, validity 1 of 3", com(contratoBase("10/01/2016", "09/02/2016"), bonusNaoRepassado(1)), metades, {},
         {{1, "09/02/2016", {"450,00", "450,00"}}, {2, "09/03/2016", {"500,00", "500,00"}}, {3, "09/04/2016", {"500,00", "500,00"}}}},
        {"bonus not passed on, d = 11: the first for its days",
         com(contratoBase(), bonusNaoRepassado(1)), umDono, {},
         {{1, "20/01/2016", {"330,00"}}, {2, "20/02/2016", {"900,00"}}, {3, "20/03/2016", {"1.000,00"}}, {4, "10/04/2016", {"633,33"}}}},
        {"advance, d = 31: a negative closing payout",
         com(contratoBase("15/01/2016", "15/02/2016"), [](LocacaoDados &c) { c.TipoLocacao = LocacaoTextos::TipoNormalAntecipado; }), umDono, {},
         {{1, "15/02/2016", {"1.033,33"}}, {2, "15/03/2016", {"1.000,00"}}, {3, "15/04/2016", {"1.000,00"}}, {4, "15/04/2016", {"-33,33"}}}},
        {"generation date: payouts of rents due before it are left out", atraso(contratoBase("21/12/2015", "20/01/2016"), 5), umDono,
         dia("15/03/2016"), {{3, "25/03/2016", {"1.000,00"}}}},
        {"not administered: the first payout only", com(contratoBase(), [](LocacaoDados &c) { c.ModoRepasseLocacao = LocacaoTextos::ModoNaoAdministrada; }),
         umDono, {}, {{1, "20/01/2016", {"366,67"}}}},
        {"1.000,05 from the 15th in halves",
         com(contratoBase("15/01/2016", "29/01/2016"), [](LocacaoDados &c) { c.ValorLocacao = reais("1.000,05"); c.Vigencia = 1; }), metades, {},
         {{1, "29/01/2016", {"250,02", "250,01"}}, {2, "15/02/2016", {"250,01", "250,01"}}}},
        {"three shares of 33,33333 %", contratoBase("10/01/2016", "09/02/2016"), tercos, {},
         {{1, "09/02/2016", {"333,33", "333,33", "333,34"}}, {2, "09/03/2016", {"333,33", "333,33", "333,34"}}, {3, "09/04/2016", {"333,33", "333,33", "333,34"}}}},
        {"seven shares of 14,28571 %", com(contratoBase("10/01/2016", "09/02/2016"), [](LocacaoDados &c) { c.Vigencia = 1; }), setimos, {},
         {{1, "09/02/2016", {"142,86", "142,86", "142,86", "142,86", "142,86", "142,86", "142,84"}}}},
    };
    for (const CasoRepasse &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CronogramaGerado g = gerar(caso.contrato, caso.donos, {}, {}, caso.corte);
        // The size checks are ASSERTs because the loops below index by position; a failed one ends
        // the whole test, not just this case.
        ASSERT_EQ(g.Repasses.size(), caso.donos.size());
        QMap<int, Currency> linhaImovel;
        for (int j = 0; j < caso.donos.size(); ++j) {
            const ContaPagarGerada &r = g.Repasses[j];
            // Payables come out in the order the owners were given, one for each owner.
            EXPECT_EQ(r.Cabecalho.FCadastroId, caso.donos[j].ProprietarioId);
            EXPECT_EQ(r.Cabecalho.FTipoDespesa, QStringLiteral("REPASSE"));
            ASSERT_EQ(r.Parcelas.size(), caso.esperado.size()) << "owner " << j;
            for (int i = 0; i < r.Parcelas.size(); ++i) {
                const Repasse &e = caso.esperado[i];
                EXPECT_EQ(r.Parcelas[i].FParcela, e.parcela);
                EXPECT_EQ(texto(r.Parcelas[i].FVencimento), QString::fromLatin1(e.vencimento)) << "payout " << e.parcela;
                EXPECT_EQ(texto(r.Parcelas[i].FValorParcela), QString::fromLatin1(e.valores[j])) << "payout " << e.parcela << " owner " << j;
            }
        }
        // The property's line is the rent without the deposit discount, less the bonus the owners bear.
        for (const Repasse &e : caso.esperado)
            for (const char *v : e.valores)
                linhaImovel[e.parcela] += reais(v);
        // Adds the two checks the table does not make line by line: each payable's header equals
        // its lines, and the owners' amounts of an instalment add up to the property's, negative
        // closing payout included.
        conferirRepasses(g, linhaImovel);
    }
}

TEST(CronogramaRepasse, OwnPropertyHasNoPayouts)
{
    // A beneficiary with 40 % is passed on purpose: the empty lists below then come from the mode
    // and not from a lack of people to pay. The tenant's rent is still generated.
    const CronogramaGerado g = gerar(com(contratoBase(), [](LocacaoDados &c) { c.ModoRepasseLocacao = LocacaoTextos::ModoImovelProprio; }),
                                     {dono(1, 100)}, {{9, 40, QStringLiteral("Beneficiária")}});
    EXPECT_TRUE(g.Repasses.isEmpty());
    EXPECT_TRUE(g.EventosProprietarios.isEmpty());
    EXPECT_TRUE(g.Beneficiarios.isEmpty());
    EXPECT_TRUE(g.Aluguel.has_value());
}

// The fee is a percentage of the monthly rent, split here into 2 parts. For 100 % that is
// 1.000,00, or 500,00 a part. A first rent of 12 days is only 400,00, so the event takes 400,00
// there and spreads the other 600,00 as 300,00 over two more, quantity 3. At the owner's 50 % each
// part is 250,00, which fits in the first rent and needs no special first value.
TEST(CronogramaRepasse, FirstRentFee)
{
    struct Caso {
        const char *nome, *inicio, *vencimento;
        QString personalizada;
        const char *taxaContrato;
        double taxaDono;
        bool evento;
        QString origem;
        int quantidade;
        const char *valor, *valor1Aluguel;
    } casos[] = {
        {"above the first rent", "10/01/2016", "21/01/2016", LocacaoTextos::Sim, "100", 0, true, QStringLiteral("LocacaoImovelTaxa1Aluguel"), 3, "300,00", "400,00"},
        {"a full first month", "10/01/2016", "09/02/2016", LocacaoTextos::Sim, "100", 0, true, QStringLiteral("LocacaoImovel"), 2, "500,00", nullptr},
        {"the owner's rate, below the first rent", "10/01/2016", "21/01/2016", LocacaoTextos::Nao, "100", 50, true, QStringLiteral("LocacaoImovelCobrarUnico"), 2, "250,00", nullptr},
        {"personalised 0", "10/01/2016", "21/01/2016", LocacaoTextos::Sim, "0", 50, false, {}, 0, nullptr, nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        LocacaoDados c = contratoBase(caso.inicio, caso.vencimento);
        // Sim takes the contract's rate and Nao the owner's. A personalised 0 is still a choice:
        // the owner's 50 % does not step in and no event is made.
        c.Taxa1AluguelPersonalizada = caso.personalizada;
        c.Taxa1Aluguel = reais(caso.taxaContrato);
        c.Taxa1AluguelParcelada = 2;
        LocacaoProprietarioDados p = dono(1, 100);
        p.Taxa1Aluguel = caso.taxaDono;
        const CronogramaGerado g = gerar(c, {p});
        QList<EventoPedido> taxas;
        // The owner's events come in one list, so the first-rent fee is picked out by its event
        // id, 11.
        for (const EventoPedido &e : g.EventosProprietarios)
            if (e.EventoId == 11)
                taxas.append(e);
        ASSERT_EQ(taxas.size(), caso.evento ? 1 : 0);
        // The row without an event has null texts and there is no taxas[0] to look at.
        if (!caso.evento)
            continue;
        EXPECT_EQ(taxas[0].OrigemEvento, caso.origem);
        EXPECT_EQ(taxas[0].Quantidade, caso.quantidade);
        EXPECT_EQ(texto(taxas[0].Valor), QString::fromLatin1(caso.valor));
        EXPECT_EQ(taxas[0].Valor1Aluguel.has_value(), caso.valor1Aluguel != nullptr);
        if (caso.valor1Aluguel) {
            EXPECT_EQ(texto(*taxas[0].Valor1Aluguel), QString::fromLatin1(caso.valor1Aluguel));
        }
        // The −1 makes a missing Incremento show up as a mismatch, without reading an empty
        // optional.
        EXPECT_EQ(taxas[0].Incremento.value_or(-1), g.Dias);
    }
}

TEST(CronogramaRepasse, EventsOnTheOwnersAndBeneficiaryPayables)
{
    // The bonus is passed on here (RepassarBonificacao is Sim in the base contract), so it reaches
    // the owners as event 2. Validity 2 gives quantity 3, the 11-day first month being extra,
    // while the fee and the beneficiary's part run over all 4 payouts.
    LocacaoDados c = contratoBase(); // d = 11: events reach the closing payout too
    c.Desconto = reais("10");
    c.DescontoValidade = 2;
    c.DescontoValor = reais("100,00");
    c.Taxa1AluguelPersonalizada = LocacaoTextos::Sim;
    LocacaoProprietarioDados a = dono(1, 60, 10), b = dono(2, 40, 8);
    // dono() fills in only the percentage, so the amounts are given by hand: 10 % of 600,00 and 8
    // % of 400,00.
    a.TaxaAdministracaoValor = reais("60,00");
    b.TaxaAdministracaoValor = reais("32,00");
    const CronogramaGerado g = gerar(c, {a, b}, {{9, 40, QStringLiteral("Maria Aparecida dos Santos")}});

    struct Esperado {
        qint32 evento, dono;
        const char *valor;
        int quantidade;
        QString modo, origem, complemento;
    } esperado[] = {
        {2, 1, "-60,00", 3, QStringLiteral("Repassar para o proprietário"), QStringLiteral("LocacaoImovel"), {}},
        {12, 1, "60,00", 4, QStringLiteral("Repassar para o proprietário"), QStringLiteral("LocacaoImovelTaxaAdministracao"), {}},
        // 40 % of (600,00 − (60,00 + 60,00))
        {19, 1, "-192,00", 4, QStringLiteral("Descontar do proprietário"), QStringLiteral("LocacaoImovel"), QStringLiteral(" - Maria Aparecida")},
        {2, 2, "-40,00", 3, QStringLiteral("Repassar para o proprietário"), QStringLiteral("LocacaoImovel"), {}},
        {12, 2, "32,00", 4, QStringLiteral("Repassar para o proprietário"), QStringLiteral("LocacaoImovelTaxaAdministracao"), {}},
        {19, 2, "-131,20", 4, QStringLiteral("Descontar do proprietário"), QStringLiteral("LocacaoImovel"), QStringLiteral(" - Maria Aparecida")},
    };
    // The order is part of what is checked: owner by owner, and for each one bonus, fee,
    // beneficiary. Owner 2's last amount is 40 % of 400,00 − (40,00 + 32,00) = 131,20. The
    // complement keeps just the first two words of the beneficiary's name.
    ASSERT_EQ(g.EventosProprietarios.size(), int(std::size(esperado)));
    for (int k = 0; k < g.EventosProprietarios.size(); ++k) {
        const EventoPedido &e = g.EventosProprietarios[k];
        EXPECT_EQ(e.EventoId, esperado[k].evento) << k;
        EXPECT_EQ(e.ChvPrincipal, esperado[k].dono) << k;
        EXPECT_EQ(texto(e.Valor), QString::fromLatin1(esperado[k].valor)) << k;
        EXPECT_EQ(e.Quantidade, esperado[k].quantidade) << k;
        EXPECT_EQ(e.ValorModoEvento, esperado[k].modo) << k;
        EXPECT_EQ(e.OrigemEvento, esperado[k].origem) << k;
        EXPECT_EQ(e.BreveDescricaoComplemento, esperado[k].complemento) << k;
        EXPECT_EQ(e.FieldModoEvento, QStringLiteral("MODOEVENTOPROPRIETARIO"));
        EXPECT_EQ(e.Tabela, QStringLiteral("contapagars"));
    }

    // The beneficiary's payable follows the last owner's payouts: 40 % of 1.000,00 − (100,00 + 92,00).
    ASSERT_EQ(g.Beneficiarios.size(), 1);
    const ContaPagarGerada &ben = g.Beneficiarios[0];
    EXPECT_EQ(ben.Cabecalho.FCadastroId, 9);
    EXPECT_EQ(ben.Cabecalho.FTipoDespesa, QStringLiteral("BENEFICIARIO"));
    EXPECT_EQ(ben.Cabecalho.FDocumento, QStringLiteral("2016001 - Repasse Beneficiário"));
    ASSERT_EQ(ben.Parcelas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The same amount as the two owners' discounts together, 192,00 + 131,20, and it is not
        // reduced for the partial first and closing months. Four lines make the header's 1.292,80.
        EXPECT_EQ(texto(ben.Parcelas[i].FValorParcela), QStringLiteral("323,20"));
        EXPECT_EQ(ben.Parcelas[i].FVencimento, g.Repasses[1].Parcelas[i].FVencimento);
        EXPECT_EQ(ben.Parcelas[i].FEventoDescricao, QStringLiteral("Repasse Beneficiário"));
    }
    EXPECT_EQ(texto(ben.Cabecalho.FValor), QStringLiteral("1.292,80"));
}

// The contract starts in December 2015, so its payouts fall on 25/12/2015, 25/01, 25/02 and
// 15/03/2016. With today in 2016 the first one belongs to another year and is left out, hence the
// numbers 2, 3 and 4. A cut on 01/02 also drops payout 2.
TEST(CronogramaRepasse, WithholdingOnlyOnSentPayoutsOfThisYear)
{
    struct Caso {
        const char *nome;
        QDate corte;
        QString sobreTaxa;
        QList<int> parcelas;
        QList<const char *> bases;
    } casos[] = {
        {"every payout of 2016", {}, LocacaoTextos::Nao, {2, 3, 4}, {"1.000,00", "1.000,00", "633,33"}},
        {"after the cut only", dia("01/02/2016"), LocacaoTextos::Nao, {3, 4}, {"1.000,00", "633,33"}},
        {"net of the fee", {}, LocacaoTextos::Sim, {2, 3, 4}, {"900,00", "900,00", "570,00"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        LocacaoDados c = atraso(contratoBase("10/12/2015", "20/12/2015"), 5);
        c.IrrfCalcularManual = LocacaoTextos::Nao;
        // Sim takes the 10 % administration fee off the base: 1.000,00 becomes 900,00 and the
        // closing 633,33 becomes 570,00.
        c.IrrfCalcularAdm = caso.sobreTaxa;
        const CronogramaGerado g = gerar(c, {dono(1, 100)}, {}, {}, caso.corte, dia("01/06/2016"));
        ASSERT_EQ(g.Impostos.size(), caso.parcelas.size());
        for (int k = 0; k < g.Impostos.size(); ++k) {
            EXPECT_EQ(g.Impostos[k].ParcelaAtual, caso.parcelas[k]);
            EXPECT_EQ(texto(g.Impostos[k].Valor), QString::fromLatin1(caso.bases[k]));
            EXPECT_EQ(g.Impostos[k].BreveDescricaoComplemento, QStringLiteral(" 123.456.789-09 - Proprietário 1"));
            EXPECT_EQ(g.Impostos[k].Participacao, 100);
        }
    }
    // The base contract has IrrfCalcularManual at Sim, which turns the automatic withholding off
    // even though all its payouts fall in the year of today's date.
    LocacaoDados manual = contratoBase();
    EXPECT_TRUE(gerar(manual, {dono(1, 100)}, {}, {}, {}, dia("01/06/2016")).Impostos.isEmpty());
}

} // namespace
