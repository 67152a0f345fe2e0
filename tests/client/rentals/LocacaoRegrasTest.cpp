// The wizard's small rules without server: the owners' fee in percent and money, the commissions'
// linked amount and percent and the payable a commission becomes.
#include "CronogramaTeste.h"

#include "client/rentals/LocacaoComissao.h"
#include "client/rentals/TaxaAdmCalculo.h"

namespace {

using B = TaxaAdmCalculo::Base;

// A case names only what differs from a plain contract: a monthly rent, a term of 12 and no bonus.
// The values go to B by position, so a change in the order of its members must be repeated here.
B base(double participacao, const char *aluguel, bool diaria = false, int vigencia = 12, bool repassada = false, const char *desconto = "0,00")
{
    return B{participacao, reais(aluguel), diaria, vigencia, repassada, reais(desconto)};
}

TEST(TaxaAdmCalculoTest, TheFeeFollowsTheRentTheShareAndTheBonusPassedOn)
{
    // The bonus is set but not passed on, so it must not count: 50 % of 1.000,00 is 500,00 and a
    // 10 % fee gives 50,00.
    const B mensal = base(50, "1.000,00", false, 12, false, "100,00");
    // Same figures with the bonus passed on: the rent falls to 900,00, the share to 450,00 and the
    // fee to 45,00.
    const B repassada = base(50, "1.000,00", false, 12, true, "100,00");
    // A daily rent is multiplied by the term: 150,00 x 10 days = 1.500,00, so 10 % is 150,00.
    const B diaria = base(100, "150,00", true, 10);
    struct Caso {
        const char *nome;
        B base;
        double taxa;
        const char *valor;
    };
    for (const Caso &c : {Caso{"monthly", mensal, 10, "50,00"}, Caso{"bonus passed on", repassada, 10, "45,00"}, Caso{"daily", diaria, 10, "150,00"},
                          Caso{"a third of a share", base(33.33333, "1.000,00"), 10, "33,33"}}) {
        SCOPED_TRACE(c.nome);
        // The amount is rounded to cents, so the way back is only close: 33,33 on a share of
        // 333,33 gives about 9,999 %, just inside the tolerance of 0,001 below.
        EXPECT_EQ(texto(TaxaAdmCalculo::Valor(c.base, c.taxa)), QString::fromLatin1(c.valor));
        // and back: the amount gives the percent again
        EXPECT_NEAR(*TaxaAdmCalculo::Porcentagem(c.base, reais(c.valor)), c.taxa, 0.001);
    }
    // 60,00 of the 500,00 share is 12 %; the next line divides 45,00 by the share less the bonus,
    // 450,00.
    EXPECT_DOUBLE_EQ(*TaxaAdmCalculo::Porcentagem(mensal, reais("60,00")), 12);
    EXPECT_DOUBLE_EQ(*TaxaAdmCalculo::Porcentagem(repassada, reais("45,00")), 10);
    // Nothing to divide by: the previous percent stays.
    EXPECT_FALSE(TaxaAdmCalculo::Porcentagem(base(0, "1.000,00"), reais("60,00")));
    EXPECT_FALSE(TaxaAdmCalculo::Porcentagem(base(50, "0,00"), reais("60,00")));
    // A daily contract of zero days has a base of zero although its rent and share are filled.
    EXPECT_FALSE(TaxaAdmCalculo::Porcentagem(base(100, "150,00", true, 0), reais("60,00")));
}

TEST(LocacaoComissaoTest, AmountAndPercentFollowEachOtherOnTheBaseLessExpenses)
{
    // The term of 12 must not multiply a monthly rent; only the daily type further down becomes
    // 150,00 x 10.
    const Currency mensal = LocacaoComissao::Base(LocacaoTextos::TipoNormalMes, reais("1.000,00"), 12);
    EXPECT_EQ(texto(mensal), QStringLiteral("1.000,00"));
    // The expenses come off before the percent: 50 % of 900,00. The way back divides by the same
    // 900,00, so 300,00 is a third.
    EXPECT_EQ(texto(LocacaoComissao::ValorDePorcentagem(mensal, reais("100,00"), 50)), QStringLiteral("450,00"));
    EXPECT_NEAR(*LocacaoComissao::PorcentagemDeValor(mensal, reais("100,00"), reais("300,00")), 33.3333333, 1e-6);
    const Currency diaria = LocacaoComissao::Base(LocacaoTextos::TipoTemporadaDia, reais("150,00"), 10);
    EXPECT_EQ(texto(diaria), QStringLiteral("1.500,00"));
    EXPECT_EQ(texto(LocacaoComissao::ValorDePorcentagem(diaria, {}, 10)), QStringLiteral("150,00"));
    // Expenses as large as the base leave the percent as it was.
    EXPECT_FALSE(LocacaoComissao::PorcentagemDeValor(mensal, reais("1.000,00"), reais("300,00")));
}

TEST(LocacaoComissaoTest, ACommissionIsThePayableOfItsCollaboratorInEqualInstalments)
{
    const LocacaoComissao::Contrato contrato{15, QStringLiteral("2016001"), dia("10/01/2016"), 5, 4};
    struct Caso {
        const char *tipo;
        const char *valor;
        int partes;
        const char *tipoDespesa;
        QStringList linhas; // due date and amount
    };
    // Instalments fall a month apart from the first due date. When the division leaves a remainder
    // the last one takes it: 1.000,00 in three is 333,33 twice and then 333,34.
    for (const Caso &c : {Caso{"Gerente", "900,00", 3, "CORRETAGEM", {"15/01/2016 300,00", "15/02/2016 300,00", "15/03/2016 300,00"}},
                          Caso{"Captador", "1.000,00", 3, "CAPTACAO", {"15/01/2016 333,33", "15/02/2016 333,33", "15/03/2016 333,34"}},
                          Caso{"Indicador", "450,00", 1, "INDICACAO", {"15/01/2016 450,00"}},
                          Caso{"Corretor", "100,00", 1, "CORRETAGEM", {"15/01/2016 100,00"}}}) {
        SCOPED_TRACE(c.tipo);
        const LocacaoComissao::Pagavel p =
            LocacaoComissao::ContaPagar(contrato, {80, QString::fromLatin1(c.tipo), reais(c.valor), c.partes, dia("15/01/2016")});
        EXPECT_EQ(p.Cabecalho.FTipoDespesa, QString::fromLatin1(c.tipoDespesa));
        EXPECT_EQ(p.Cabecalho.FDocumento, QStringLiteral("2016001 - Comissão de ") + QString::fromLatin1(c.tipo));
        EXPECT_EQ(p.Cabecalho.FCadastroId, 80);
        EXPECT_EQ(p.Cabecalho.FPlanoContaId, 5);
        // The issue date is the contract's, not the first due date of 15/01/2016.
        EXPECT_EQ(p.Cabecalho.FDataEmissao, dia("10/01/2016"));
        EXPECT_EQ(texto(p.Cabecalho.FValor), QString::fromLatin1(c.valor));
        QStringList linhas;
        for (const TContaPagarParcela &l : p.Parcelas)
            linhas << texto(l.FVencimento) + QLatin1Char(' ') + texto(l.FValorParcela);
        EXPECT_EQ(linhas, c.linhas);
    }
}

} // namespace
