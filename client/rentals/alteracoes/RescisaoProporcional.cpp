/*
 * Picks the rent that a rescission date falls in, prices its days and splits an amount by shares,
 * all without server or screen. Valor expects the rent that AluguelDaData found for the same date,
 * so that the period start is valid and not after it.
 */
#include "client/rentals/alteracoes/RescisaoProporcional.h"

namespace RescisaoProporcional {

const QString DataForaDosPeriodos =
    QStringLiteral("A data de rescisão não está no período de nenhum aluguel em aberto.\r\nPor favor, verifique para continuar...");

std::optional<Aluguel> AluguelDaData(const QList<Aluguel> &abertos, const QDate &data)
{
    if (!data.isValid())
        return std::nullopt;
    for (const Aluguel &a : abertos)
        if (a.PeriodoInicio.isValid() && a.PeriodoFim.isValid() && a.PeriodoInicio <= data && data <= a.PeriodoFim)
            return a;
    return std::nullopt;
}

Currency Valor(const Aluguel &aluguel, const QDate &data)
{
    // From 10 May to 24 May is 14 + 1 = 15 days, so a rent of 900,00 gives 450,00.
    const qint64 dias = aluguel.PeriodoInicio.daysTo(data) + 1;
    const Currency v = (aluguel.Valor * dias / qint64(30)).roundedToCents();
    // Day 31 of a period would give 930,00 on a rent of 900,00; the cap keeps it at 900,00.
    return qMin(v, aluguel.Valor);
}

QList<Currency> Partes(Currency valor, const QList<double> &porcentagens)
{
    QList<Currency> partes;
    Currency repartido;
    for (qsizetype i = 0; i < porcentagens.size(); ++i) {
        const Currency parte = i == porcentagens.size() - 1 ? valor - repartido : (valor * (porcentagens[i] / 100)).roundedToCents();
        repartido += parte;
        partes.append(parte);
    }
    return partes;
}

} // namespace RescisaoProporcional
