/*
 * Turns data set values into money or numbers and does the cent arithmetic of the sale's
 * financing. Null fields read as 0, so callers can calculate without testing them first. Computed
 * amounts pass through DinheiroArredondar, and the two splitting functions build on it, letting
 * the last part absorb the rounding difference. The record helpers change state just when the
 * current state calls for it, so they can be called repeatedly.
 */
#include "client/sales/financiamento/FinanciamentoValores.h"

#include "platform/core/DecimalRounding.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <cmath>

namespace {

// A value already held as Currency is taken as it is, without a detour through double; a number
// Currency cannot represent becomes 0 here, whereas DinheiroArredondar throws.
Currency dinheiroDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

} // namespace

Currency DinheiroArredondar(double valor)
{
    // Away from half a cent the nearest cent is plain arithmetic; only near one (or for amounts
    // past the doubles' fine spacing) the value's decimal text decides which way it goes.
    const double centavos = valor * 100.0;
    // 1e9 cents is 10.000.000,00. Below that, 2,344 gives 234,4 cents and rounds directly to 2,34,
    // while 2,345 lies within 1e-6 of half a cent and falls through to the decimal rounding, which
    // gives 2,35.
    if (std::fabs(centavos) < 1e9) {
        const double fracao = centavos - std::floor(centavos);
        if (std::fabs(fracao - 0.5) > 1e-6)
            return Currency::fromCents(std::llround(centavos));
    }
    const std::optional<Currency> c = Currency::fromDouble(roundHalfAwayFromZero(valor, 2));
    if (!c)
        throw AppError(QStringLiteral("O valor calculado está fora dos limites de um valor monetário."));
    return *c;
}

// The base must be positive: the logarithm of a negative number is NaN, and that would carry
// through to the result.
double Potencia(double base, double expoente)
{
    return std::exp(expoente * std::log(base));
}

QList<Currency> ParcelasDividir(Currency total, int n)
{
    QList<Currency> parcelas;
    if (n < 1)
        return parcelas;
    // The last instalment can also be the smaller one: 200,00 in 3 gives 66,67, 66,67 and 66,66.
    // With n = 1 the loop does not run and the whole total is the single instalment.
    const Currency parcela = DinheiroArredondar(total.toDouble() / n);
    Currency resto = total;
    for (int k = 1; k < n; ++k) {
        parcelas.append(parcela);
        resto -= parcela;
    }
    parcelas.append(resto);
    return parcelas;
}

QList<Currency> PartilhasDividir(Currency valor, const QList<double> &porcentagens)
{
    QList<Currency> partes;
    double soma = 0;
    for (const double p : porcentagens)
        soma += p;
    // The tolerance absorbs binary error in the sum of the shares. With 50 % and 50 % of 0,05 the
    // first part rounds to 0,03 and the last takes 0,02; shares that add up to something else are
    // each rounded on their own.
    const bool completa = std::fabs(soma - 100.0) < 1e-9;
    Currency distribuido;
    for (qsizetype i = 0; i < porcentagens.size(); ++i) {
        const Currency parte = completa && i == porcentagens.size() - 1 ? valor - distribuido
                                                                        : DinheiroArredondar(valor.toDouble() * porcentagens[i] / 100.0);
        partes.append(parte);
        distribuido += parte;
    }
    return partes;
}

Currency CampoDinheiro(const ClientDataSet &dataSet, const QString &campo)
{
    return dinheiroDe(dataSet.value(campo));
}

double CampoReal(const ClientDataSet &dataSet, const QString &campo)
{
    return ValorReal(dataSet.value(campo));
}

double ValorReal(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // Currency is unwrapped explicitly because QVariant does not convert a custom type to double
    // unless a converter is registered.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

int CampoInteiro(const ClientDataSet &dataSet, const QString &campo)
{
    const QVariant v = dataSet.value(campo);
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

QVariant DinheiroValor(Currency valor)
{
    return QVariant::fromValue(valor);
}

// Reads the rows by index, so the current record does not move and callers need not restore it.
Currency SomaColuna(const ClientDataSet &dataSet, const QString &campo)
{
    Currency soma;
    if (!dataSet.isActive())
        return soma;
    const int indice = dataSet.fieldIndex(campo);
    for (int linha = 0; linha < dataSet.recordCount(); ++linha)
        soma += dinheiroDe(dataSet.valueAt(linha, indice));
    return soma;
}

void RegistroEditar(ClientDataSet &dataSet)
{
    if (dataSet.state() == ClientDataSet::State::Browse)
        dataSet.edit();
}

void RegistroPostar(ClientDataSet &dataSet)
{
    if (dataSet.state() == ClientDataSet::State::Edit || dataSet.state() == ClientDataSet::State::Insert)
        dataSet.post();
}

void ParametroDefinir(ClientDataSet &dataSet, const QString &nome, const QVariant &valor)
{
    // A parameter whose name differs just in case gets its value replaced under the existing key;
    // setParam is the fallback when none matches.
    for (auto it = dataSet.params().begin(); it != dataSet.params().end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0) {
            it.value() = valor;
            return;
        }
    dataSet.setParam(nome, valor);
}
