/*
 * Decides whether a contract may be saved, working on plain values handed in by the caller and
 * touching neither data sets nor widgets. Validar runs its checks in a fixed order and stops at
 * the first that fails, returning its number and message; an empty result means accepted. One
 * check can be overruled by the user, through a question passed in as a function. The
 * beneficiaries' percentages are checked by a separate method, which returns just the message.
 */
#include "client/rentals/LocacaoValidacao.h"

#include "client/rentals/LocacaoTextos.h"
#include "platform/core/Dates.h"
#include "platform/core/DecimalRounding.h"

namespace {

const QString Verifique = QStringLiteral("\r\nPor favor, verifique para continuar...");

QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A number as the general format writes it: no thousands, a comma only when it has decimals.
QString numero(double v)
{
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0,3,
    // and 100 stays without a comma.
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString maiorQueVigencia(int valor, const QString &campo)
{
    return QStringLiteral("O valor '") + QString::number(valor) + QStringLiteral("'") + QStringLiteral(" inserido no campo '") + campo
           + QStringLiteral("',") + QStringLiteral("\r\né maior que o valor inserido no campo 'Vigência'") + Verifique;
}

} // namespace

// Gives the day on which the first month ends, one month after the start, with an extension for
// contracts starting at the end of February whose due day is after the 28th. A start on 29/02/2024
// moves from 29/03 to 30/03, and one on 28/02/2023 from 28/03 to 30/03. On 28/02/2024 February
// still has a day left, so nothing is added.
QDate LocacaoValidacao::PrimeiroVencimentoLimite(const QDate &dataVigorar, const QDate &vencto1Aluguel)
{
    QDate limite = Dates::addMonths(dataVigorar, 1);
    if (dataVigorar.month() == 2 && vencto1Aluguel.day() > 28) {
        if (dataVigorar.day() == 29)
            limite = limite.addDays(1);
        else if (dataVigorar.day() == 28 && !QDate::isLeapYear(dataVigorar.year()))
            limite = limite.addDays(2);
    }
    return limite;
}

// The refusal number identifies the check, so a new check needs a number of its own. Because the
// first failure ends the run, moving a check changes which message the user sees when several
// apply.
std::optional<LocacaoRecusa> LocacaoValidacao::Validar(const LocacaoValidacaoDados &d, const std::function<bool(const QString &)> &perguntar)
{
    const auto recusa = [](int n, const QString &m) { return std::optional<LocacaoRecusa>(LocacaoRecusa{n, m}); };
    if (!d.TemImovel)
        return recusa(1, QStringLiteral("Para gravar, localize um imóvel para esta locação."));
    if (!d.TemInquilino)
        return recusa(2, QStringLiteral("Para gravar, localize um inquilino para esta locação."));
    if (!d.GarantiaEscolhida)
        return recusa(3, QStringLiteral("Para gravar selecione um 'Tipo de Garantia'."));
    if (d.ModoRepasseLocacao == QStringLiteral("(Escolha o modo do repasse da locação)"))
        return recusa(4, QStringLiteral("Para gravar selecione o 'Modo do Repasse da Locação'."));
    if (d.PlanoContaId < 1)
        return recusa(5, QStringLiteral("Para gravar uma locação, é necessário que nas parametrizações do Tavrel (passo 4 de 10), exista um plano de contas padrão."));
    if (d.DepartamentoId < 1)
        return recusa(6, QStringLiteral("Para gravar uma locação, é necessário que nas parametrizações do Tavrel (passo 4 de 10), exista um departamento padrão."));
    const bool deposito = d.TipoGarantia == LocacaoTextos::GarantiaDeposito;
    if (deposito && (d.DestinoDeposito.isEmpty() || d.DestinoDeposito == QStringLiteral("(Nenhum)")))
        return recusa(7, QStringLiteral("Ao escolher no campo 'Tipo de Garantia' a opção 'Depósito', será necessário \r\nescolher no campo "
                                        "'Destino do Depósito' uma das opções disponíveis.\r\nPor favor, verifique para continuar..."));
    if (deposito && (!d.ValorDeposito || d.ValorDeposito->isZero()))
        return recusa(8, QStringLiteral("Ao escolher no campo 'Tipo de Garantia' a opção 'Depósito', será necessário \r\ncolocar um valor no "
                                        "campo 'Valor do Depósito'.\r\nPor favor, verifique para continuar..."));
    // Depends on the amount and not on the guarantee type, so a deposit value left on a contract
    // with another guarantee still goes through the multiple-of-rent and instalment checks.
    const bool comDeposito = d.ValorDeposito && *d.ValorDeposito > Currency();
    if (comDeposito) {
        // Whole numbers, a half to the even one; a rent that rounds to 0 gives the test no meaning.
        const qint64 valor = d.ValorDeposito->roundedTo(0, Currency::Rounding::HalfEven).raw() / Currency::Scale;
        const qint64 aluguel = d.ValorLocacao.roundedTo(0, Currency::Rounding::HalfEven).raw() / Currency::Scale;
        // With a rent of 1250.50, rounded to 1250, a deposit of 3750 is three rents and passes in
        // silence; 3000 leaves 500 and brings up the question.
        if (aluguel != 0 && valor % aluguel != 0) {
            const QString pergunta = QStringLiteral("O valor '") + d.ValorDeposito->toBrText() + QStringLiteral("'")
                                     + QStringLiteral(" inserido no campo 'Valor do Depósito', não é válido.")
                                     + QStringLiteral("\r\nO valor do depósito, deve ser correspondente a aluguéis.")
                                     + QStringLiteral("\r\nTem certeza que deseja continuar?");
            if (!perguntar(pergunta))
                return recusa(9, {});
        }
    }
    if (comDeposito && !d.ParcelamentoDeposito)
        return recusa(10, QStringLiteral("O valor '' inserido no campo 'Depósito - Parcelado', não é válido!\r\nSerá necessário escolher uma "
                                         "parcela.\r\nPor favor, verifique para continuar..."));
    if (!d.IndiceReajusteId)
        return recusa(11, QStringLiteral("Para concluir a locação é necessário selecionar um índice de reajuste.\r\nPor favor, verifique para continuar..."));
    // A value equal to the term passes, here and in the next two checks. The daily type is exempt
    // from this one alone.
    if (d.ReajusteApos > d.Vigencia && d.TipoLocacao != LocacaoTextos::TipoTemporadaDia)
        return recusa(12, maiorQueVigencia(d.ReajusteApos, QStringLiteral("Reajuste Após")));
    if (d.DescontoValidade > d.Vigencia)
        return recusa(13, maiorQueVigencia(d.DescontoValidade, QStringLiteral("Bonificação - Válido por")));
    // The deposit's instalments may be absent when there is no deposit, so the optional is tested
    // before it is read.
    if (d.ParcelamentoDeposito && *d.ParcelamentoDeposito > d.Vigencia)
        return recusa(14, maiorQueVigencia(*d.ParcelamentoDeposito, QStringLiteral("Depósito - Parcelado")));
    // Other contract types have no window for the first due date. Both ends move with the days
    // granted, and the end is the day before the month limit: a start on 10/01/2023 with 5 days
    // granted accepts 15/01 to 14/02.
    if (d.TipoLocacao == LocacaoTextos::TipoNormalMes) {
        const QDate inicio = d.DataVigorar.addDays(d.DiasConcedido);
        const QDate fim = PrimeiroVencimentoLimite(d.DataVigorar, d.Vencto1Aluguel).addDays(d.DiasConcedido - 1);
        if (d.Vencto1Aluguel < inicio || d.Vencto1Aluguel > fim)
            return recusa(15, QStringLiteral("A data de vencimento '") + data(d.Vencto1Aluguel) + QStringLiteral("'")
                                  + QStringLiteral(" inserida no campo 'Vencto.1º Aluguel', não é válida!")
                                  + QStringLiteral("\r\nEscolha um vencimento a partir de: ") + QStringLiteral("'") + data(inicio)
                                  + QStringLiteral("'") + QStringLiteral(" até: ") + QStringLiteral("'") + data(fim) + QStringLiteral("'.")
                                  + Verifique);
    }
    // An absent bonus is accepted, as is 0; 99.99 is the highest value with two decimals that
    // passes, since 100 would leave no rent.
    if (d.Desconto && (*d.Desconto >= Currency::fromUnits(100) || d.Desconto->isNegative()))
        return recusa(16, QStringLiteral("O valor '") + d.Desconto->toBrText() + QStringLiteral("%'")
                              + QStringLiteral(" inserido no campo 'Desconto (%)', não é válido!")
                              + QStringLiteral("\r\nInsira um valor entre: '0% á 99,99%'.") + Verifique);
    // These two modes skip the fee check, so their owner rows may carry a zero fee. In the other
    // modes a single row with 0, or with 100 or more, refuses the whole contract.
    if (d.ModoRepasseLocacao != LocacaoTextos::ModoNaoAdministrada && d.ModoRepasseLocacao != LocacaoTextos::ModoImovelProprio) {
        for (double taxa : d.TaxasAdministracao)
            if (taxa >= 100 || taxa == 0)
                return recusa(17, QStringLiteral("O valor '") + numero(taxa) + QStringLiteral("'") + QStringLiteral(" inserido no campo ")
                                      + QStringLiteral("'Taxa de Adm. Mensal' não é válido!")
                                      + QStringLiteral("\r\nValor nulo, em branco ou inválido.") + Verifique);
    }
    if (d.RepasseDataFixa == LocacaoTextos::Sim && !d.RepasseDia)
        return recusa(18, QStringLiteral("O valor inserido no campo 'Dia', referente ao repasse, não válido.\r\nPor favor, verifique para continuar..."));
    // A contract without insurances has an empty list and passes.
    for (int parcelas : d.SeguroParcelas)
        if (parcelas < 1)
            return recusa(19, QStringLiteral("O valor '") + QString::number(parcelas) + QStringLiteral("'")
                                  + QStringLiteral(" inserido no campo 'Parcelas' do seguro incêndio, não é válido!")
                                  + QStringLiteral("\r\nInforme uma parcela ou mais.") + Verifique);
    return std::nullopt;
}

// Returns the message when the shares add up to more than 100, otherwise nothing. A sum below 100
// is allowed, and so is an empty list, whose sum is 0.
std::optional<QString> LocacaoValidacao::BeneficiariosVerificar(const QList<double> &porcentagens)
{
    double soma = 0;
    for (double p : porcentagens)
        soma += p;
    // Rounding to four decimals keeps tiny errors of the double additions from pushing an exact
    // 100 over the limit: 100.00004 becomes 100 and passes, while 100.0001 is refused.
    soma = roundHalfAwayFromZero(soma, 4);
    if (soma <= 100)
        return std::nullopt;
    return QStringLiteral("A porcentagem dos beneficiários desta locação é de '") + numero(soma)
           + QStringLiteral("%', sendo obrigatório para o seu cadastro que o valor seja ") + QStringLiteral("menor ou igual a '100%'.")
           + QStringLiteral("\r\nPor Favor, Verifique para continuar...");
}
