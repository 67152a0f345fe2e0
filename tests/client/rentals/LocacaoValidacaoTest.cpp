// The checks before a rental contract is saved: each one's refusal with its exact message, in order.
#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValidacao.h"

#include <gtest/gtest.h>

namespace {

// A text that does not fit the format gives an invalid QDate instead of an error, so a mistyped
// date shows up only as an unexpected refusal.
QDate dia(const char *texto)
{
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

// The text must be an amount fromBrText accepts, because the result is dereferenced at once.
Currency reais(const char *texto)
{
    return *Currency::fromBrText(QString::fromLatin1(texto));
}

// A contract every check accepts: monthly, administered, a guarantor, fee 10 %.
LocacaoValidacaoDados valido()
{
    LocacaoValidacaoDados d;
    d.TemImovel = d.TemInquilino = d.GarantiaEscolhida = true;
    // The administered mode is what makes the fee check apply; the accepted cases below change it
    // to show that a fee of 0 then passes.
    d.ModoRepasseLocacao = LocacaoTextos::ModoAdministrada;
    d.PlanoContaId = 3;
    d.DepartamentoId = 4;
    d.TipoGarantia = QStringLiteral("Fiador");
    // No destination is chosen, which does not matter with a guarantor. The case that only
    // switches the guarantee to a deposit relies on this value to reach check 7.
    d.DestinoDeposito = QStringLiteral("(Nenhum)");
    d.ValorLocacao = reais("1.000,00");
    d.IndiceReajusteId = 1;
    d.ReajusteApos = 12;
    d.Vigencia = 30;
    d.TipoLocacao = LocacaoTextos::TipoNormalMes;
    d.DataVigorar = dia("10/01/2016");
    // 09/02/2016 is the last day the first rent may fall due for a start on 10/01/2016, so the
    // base sits on the upper edge of the window.
    d.Vencto1Aluguel = dia("10/02/2016").addDays(-1);
    d.TaxasAdministracao = {10, 8};
    d.RepasseDataFixa = LocacaoTextos::Nao;
    return d;
}

// The valid contract with its guarantee turned into a deposit that has a destination and one
// instalment. With the default rent of 500,00 a deposit of 1.000,00 is exactly two rents, so the
// question of check 9 is not raised and the later checks can be reached.
LocacaoValidacaoDados deposito(const char *valor, const char *aluguel = "500,00")
{
    LocacaoValidacaoDados d = valido();
    d.TipoGarantia = LocacaoTextos::GarantiaDeposito;
    d.DestinoDeposito = LocacaoTextos::DepositoReterHonorarios;
    d.ValorDeposito = reais(valor);
    d.ValorLocacao = reais(aluguel);
    d.ParcelamentoDeposito = 1;
    return d;
}

// The common tail of several messages. It begins with its own line break, so the text before it
// must not end in one.
const QString Verifique = QStringLiteral("\r\nPor favor, verifique para continuar...");

TEST(LocacaoValidacao, EachCheckRefusesWithItsMessage)
{
    struct Caso {
        const char *nome;
        std::function<void(LocacaoValidacaoDados &)> mudar;
        // The number tells which check refused, which also pins the order: a contract that fails
        // two checks must report the lower one.
        int verificacao;
        QString mensagem;
    };
    // The first case lacks both property and tenant and must stop at 1. The case for check 14 also
    // lowers the adjustment to 3, as 12 months against a term of 3 would stop at check 12. The two
    // fee cases put the bad value in different places of the list, so each entry counts and the
    // first bad one is quoted. Check 9 is absent because it asks instead of refusing; it has its
    // own test below.
    const QList<Caso> casos{
        {"no property", [](auto &d) { d.TemImovel = false; d.TemInquilino = false; }, 1, QStringLiteral("Para gravar, localize um imóvel para esta locação.")},
        {"no tenant", [](auto &d) { d.TemInquilino = false; }, 2, QStringLiteral("Para gravar, localize um inquilino para esta locação.")},
        {"no guarantee", [](auto &d) { d.GarantiaEscolhida = false; }, 3, QStringLiteral("Para gravar selecione um 'Tipo de Garantia'.")},
        {"no payout mode", [](auto &d) { d.ModoRepasseLocacao = QStringLiteral("(Escolha o modo do repasse da locação)"); }, 4,
         QStringLiteral("Para gravar selecione o 'Modo do Repasse da Locação'.")},
        {"no account plan", [](auto &d) { d.PlanoContaId = 0; }, 5,
         QStringLiteral("Para gravar uma locação, é necessário que nas parametrizações do Tavrel (passo 4 de 10), exista um plano de contas padrão.")},
        {"no department", [](auto &d) { d.DepartamentoId = 0; }, 6,
         QStringLiteral("Para gravar uma locação, é necessário que nas parametrizações do Tavrel (passo 4 de 10), exista um departamento padrão.")},
        {"deposit without destination", [](auto &d) { d.TipoGarantia = LocacaoTextos::GarantiaDeposito; }, 7,
         QStringLiteral("Ao escolher no campo 'Tipo de Garantia' a opção 'Depósito', será necessário \r\nescolher no campo 'Destino do Depósito' uma "
                        "das opções disponíveis.\r\nPor favor, verifique para continuar...")},
        {"deposit without amount", [](auto &d) { d = deposito("0,00"); }, 8,
         QStringLiteral("Ao escolher no campo 'Tipo de Garantia' a opção 'Depósito', será necessário \r\ncolocar um valor no campo 'Valor do "
                        "Depósito'.\r\nPor favor, verifique para continuar...")},
        {"deposit without instalments", [](auto &d) { d = deposito("1.000,00"); d.ParcelamentoDeposito.reset(); }, 10,
         QStringLiteral("O valor '' inserido no campo 'Depósito - Parcelado', não é válido!\r\nSerá necessário escolher uma parcela.\r\nPor favor, "
                        "verifique para continuar...")},
        {"no index", [](auto &d) { d.IndiceReajusteId.reset(); }, 11,
         QStringLiteral("Para concluir a locação é necessário selecionar um índice de reajuste.\r\nPor favor, verifique para continuar...")},
        {"adjustment after the term", [](auto &d) { d.ReajusteApos = 31; }, 12,
         QStringLiteral("O valor '31' inserido no campo 'Reajuste Após',\r\né maior que o valor inserido no campo 'Vigência'") + Verifique},
        {"bonus longer than the term", [](auto &d) { d.DescontoValidade = 31; }, 13,
         QStringLiteral("O valor '31' inserido no campo 'Bonificação - Válido por',\r\né maior que o valor inserido no campo 'Vigência'") + Verifique},
        {"deposit instalments beyond the term", [](auto &d) { d = deposito("1.000,00"); d.Vigencia = 3; d.ReajusteApos = 3; d.ParcelamentoDeposito = 4; }, 14,
         QStringLiteral("O valor '4' inserido no campo 'Depósito - Parcelado',\r\né maior que o valor inserido no campo 'Vigência'") + Verifique},
        {"first due before the window", [](auto &d) { d.Vencto1Aluguel = dia("09/01/2016"); }, 15,
         QStringLiteral("A data de vencimento '09/01/2016' inserida no campo 'Vencto.1º Aluguel', não é válida!\r\nEscolha um vencimento a partir de: "
                        "'10/01/2016' até: '09/02/2016'.") + Verifique},
        {"first due after the window", [](auto &d) { d.Vencto1Aluguel = dia("10/02/2016"); }, 15,
         QStringLiteral("A data de vencimento '10/02/2016' inserida no campo 'Vencto.1º Aluguel', não é válida!\r\nEscolha um vencimento a partir de: "
                        "'10/01/2016' até: '09/02/2016'.") + Verifique},
        {"28/02/2015, due 28/03", [](auto &d) { d.DataVigorar = dia("28/02/2015"); d.Vencto1Aluguel = dia("28/03/2015"); }, 15,
         QStringLiteral("A data de vencimento '28/03/2015' inserida no campo 'Vencto.1º Aluguel', não é válida!\r\nEscolha um vencimento a partir de: "
                        "'28/02/2015' até: '27/03/2015'.") + Verifique},
        {"bonus of 100 %", [](auto &d) { d.Desconto = reais("100"); }, 16,
         QStringLiteral("O valor '100,00%' inserido no campo 'Desconto (%)', não é válido!\r\nInsira um valor entre: '0% á 99,99%'.") + Verifique},
        {"fee 0 when administered", [](auto &d) { d.TaxasAdministracao = {10, 0}; }, 17,
         QStringLiteral("O valor '0' inserido no campo 'Taxa de Adm. Mensal' não é válido!\r\nValor nulo, em branco ou inválido.") + Verifique},
        {"fee of 100", [](auto &d) { d.TaxasAdministracao = {100, 0}; }, 17,
         QStringLiteral("O valor '100' inserido no campo 'Taxa de Adm. Mensal' não é válido!\r\nValor nulo, em branco ou inválido.") + Verifique},
        {"fixed payout day without a day", [](auto &d) { d.RepasseDataFixa = LocacaoTextos::Sim; }, 18,
         QStringLiteral("O valor inserido no campo 'Dia', referente ao repasse, não válido.\r\nPor favor, verifique para continuar...")},
        {"an insurance without instalments", [](auto &d) { d.SeguroParcelas = {6, 0}; }, 19,
         QStringLiteral("O valor '0' inserido no campo 'Parcelas' do seguro incêndio, não é válido!\r\nInforme uma parcela ou mais.") + Verifique},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from a fresh valid contract, so one change cannot leak into the next
        // case.
        LocacaoValidacaoDados d = valido();
        caso.mudar(d);
        // Questions are answered yes, so what comes back can only be a plain refusal.
        const auto recusa = LocacaoValidacao::Validar(d, [](const QString &) { return true; });
        // The test must stop here when nothing was refused, because the next lines dereference the
        // result.
        ASSERT_TRUE(recusa.has_value());
        EXPECT_EQ(recusa->Verificacao, caso.verificacao);
        EXPECT_EQ(recusa->Mensagem, caso.mensagem);
    }
}

TEST(LocacaoValidacao, AcceptedContracts)
{
    struct Caso {
        const char *nome;
        std::function<void(LocacaoValidacaoDados &)> mudar;
    };
    // Most of these sit just inside a limit that the refusals cross, such as a bonus of 99,99
    // against 100. An adjustment after 12 passes on a daily contract of 10 because the comparison
    // with the term is not made there. The rent of 0,40 fits 3.085 times into 1.234,00; so small a
    // rent must neither raise the question nor break the calculation.
    const QList<Caso> casos{
        {"the base", [](auto &) {}},
        {"first due on the first day", [](auto &d) { d.Vencto1Aluguel = dia("10/01/2016"); }},
        {"28/02/2015, due 29/03", [](auto &d) { d.DataVigorar = dia("28/02/2015"); d.Vencto1Aluguel = dia("29/03/2015"); }},
        {"daily contract of 10 days adjusted after 12", [](auto &d) { d.TipoLocacao = LocacaoTextos::TipoTemporadaDia; d.Vigencia = 10; d.ReajusteApos = 12; }},
        {"fee 0 on an own property", [](auto &d) { d.ModoRepasseLocacao = LocacaoTextos::ModoImovelProprio; d.TaxasAdministracao = {0}; }},
        {"fee 0 not administered", [](auto &d) { d.ModoRepasseLocacao = LocacaoTextos::ModoNaoAdministrada; d.TaxasAdministracao = {0}; }},
        {"bonus 99,99 %", [](auto &d) { d.Desconto = reais("99,99"); }},
        // A renewal starts at the new contract date, which is also its first period's start.
        {"renewal-shaped", [](auto &d) { d.DataVigorar = dia("10/01/2017"); d.Vencto1Aluguel = dia("10/01/2017"); d.Vigencia = 12; d.ReajusteApos = 12; }},
        {"rent 0,40 with a deposit", [](auto &d) { d = deposito("1.234,00", "0,40"); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        LocacaoValidacaoDados d = valido();
        caso.mudar(d);
        bool perguntou = false;
        // The callback notes the call and answers yes. A question would thus let the contract pass
        // all the same, which is why the flag is checked separately.
        EXPECT_FALSE(LocacaoValidacao::Validar(d, [&](const QString &) { return perguntou = true; }).has_value());
        EXPECT_FALSE(perguntou);
    }
}

TEST(LocacaoValidacao, DepositThatIsNotANumberOfRentsIsAsked)
{
    struct Caso {
        const char *deposito, *aluguel;
        // 2.500,00 is two and a half rents and is asked about, 3.000,00 is three and is not. Small
        // cents are forgiven: 1.500,40 passes as three rents of 500,00 while 1.500,60 does not.
        // The results at the halves, 1.500,50 accepted and 1.501,50 asked, fit a comparison in
        // whole units that rounds a half to the even number.
        bool pergunta;
    } casos[] = {{"2.500,00", "1.000,00", true}, {"3.000,00", "1.000,00", false}, {"1.500,40", "500,00", false},
                 {"1.500,60", "500,00", true}, {"1.500,50", "500,00", false}, {"1.501,50", "500,00", true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.deposito);
        QString pergunta;
        // The answer is no and the question is kept, so an empty text afterwards means that
        // nothing was asked.
        const auto nao = LocacaoValidacao::Validar(deposito(caso.deposito, caso.aluguel), [&](const QString &p) { pergunta = p; return false; });
        EXPECT_EQ(!pergunta.isEmpty(), caso.pergunta);
        EXPECT_EQ(nao.has_value(), caso.pergunta);
        if (caso.pergunta) {
            EXPECT_EQ(nao->Verificacao, 9);
            // The user has just declined in the question itself, so the refusal carries no second
            // message to show.
            EXPECT_TRUE(nao->Mensagem.isEmpty());
            EXPECT_EQ(pergunta, QStringLiteral("O valor '") + QString::fromLatin1(caso.deposito)
                                    + QStringLiteral("' inserido no campo 'Valor do Depósito', não é válido.\r\nO valor do depósito, deve ser "
                                                     "correspondente a aluguéis.\r\nTem certeza que deseja continuar?"));
            // The same deposit goes through once the answer is yes: check 9 warns but does not
            // forbid.
            EXPECT_FALSE(LocacaoValidacao::Validar(deposito(caso.deposito, caso.aluguel), [](const QString &) { return true; }).has_value());
        }
    }
}

TEST(LocacaoValidacao, BeneficiariesUpToAHundredPercent)
{
    // Shares divided by hand seldom add up exactly, so a tiny excess is tolerated: 100,00001
    // passes, while 100,0001 is refused further down.
    EXPECT_FALSE(LocacaoValidacao::BeneficiariosVerificar({60, 40.00001}).has_value());
    // No beneficiaries at all is accepted, as the limit is only an upper one.
    EXPECT_FALSE(LocacaoValidacao::BeneficiariosVerificar({}).has_value());
    const auto recusa = LocacaoValidacao::BeneficiariosVerificar({60, 40.0001});
    ASSERT_TRUE(recusa.has_value());
    // The sum is quoted with four decimals; with two it would read 100,00% and the refusal would
    // make no sense.
    EXPECT_EQ(*recusa, QStringLiteral("A porcentagem dos beneficiários desta locação é de '100,0001%', sendo obrigatório para o seu cadastro que o "
                                      "valor seja menor ou igual a '100%'.\r\nPor Favor, Verifique para continuar..."));
}

} // namespace
