/*
 * Date and money arithmetic for moving a due day. Contar yields the day count or a refusal, and
 * that count is then meant for both PeriodoMover and Acerto.
 */
#include "client/rentals/alteracoes/AcertoDias.h"

namespace AcertoDias {

const QString DataAnterior = QStringLiteral("O campo 'Nova data de vencto.' é menor que o campo 'Vencimento' do aluguel escolhido. \r\n"
                                            "Não foi possível processar as alterações.\r\nPor favor verifique para continuar...");
const QString DataPosterior = QStringLiteral("O campo 'Nova data de vencto.' é 30 dias maior do que o campo 'Vencimento' do aluguel escolhido. \r\n"
                                             "Não foi possível processar as alterações.\r\nPor favor verifique para continuar...");

Contagem Contar(const QDate &vencimento, const QDate &novoVencimento)
{
    // An invalid date gets the same refusal as an earlier one.
    if (!vencimento.isValid() || !novoVencimento.isValid() || novoVencimento < vencimento)
        return {0, DataAnterior};
    int dias = int(vencimento.daysTo(novoVencimento));
    // Only a move into another month is corrected: 25/01 to 05/02 is 11 days, counted as 10, while
    // 25/04 to 05/05 stays 10.
    if (vencimento.month() != novoVencimento.month() || vencimento.year() != novoVencimento.year()) {
        if (vencimento.daysInMonth() == 31)
            dias -= 1;
        else if (vencimento.month() == 2)
            dias += QDate::isLeapYear(vencimento.year()) ? 1 : 2;
    }
    if (dias > 30)
        return {dias, DataPosterior};
    return {dias, {}};
}

QDate PeriodoMover(const QDate &data, int dias)
{
    const QDate movida = data.addDays(dias);
    // Takes back the days Contar added for February: 25/02 to 04/03 in a common year counts 9, and
    // moving 25/02 by 9 lands on 04/03 again.
    if (data.month() == 2 && movida.month() == 3)
        return data.addDays(dias - (QDate::isLeapYear(data.year()) ? 1 : 2));
    return movida;
}

Currency Acerto(Currency aluguel, int dias)
{
    // A rent of 1000.00 for 10 days costs 333.33.
    return (aluguel * qint64(dias) / qint64(30)).roundedToCents();
}

} // namespace AcertoDias
