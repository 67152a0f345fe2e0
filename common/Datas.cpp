/*
 * Does plain calendar arithmetic on QDate values and names the weekday, keeping no state between
 * calls.
 */
#include "common/Datas.h"

bool AnoBissexto(int Ano)
{
    return (Ano % 4 == 0 && Ano % 100 != 0) || Ano % 400 == 0;
}

int AnosEntreDatas(const QDate &Posterior, const QDate &Anterior)
{
    int anos = Posterior.year() - Anterior.year();
    // From 10/05/1990 to 09/05/2020 the years differ by 30, but the anniversary is a day away, so
    // 29.
    if (Posterior.month() < Anterior.month() || (Posterior.month() == Anterior.month() && Posterior.day() < Anterior.day()))
        --anos;
    return anos;
}

int MesesEntreDatas(const QDate &Posterior, const QDate &Anterior)
{
    // 31/12/2023 to 01/01/2024 is 24289 - 24288 = 1; swapped dates give -1.
    return (Posterior.year() * 12 + Posterior.month()) - (Anterior.year() * 12 + Anterior.month());
}

int DataDiaObter(const QDate &Data)
{
    return Data.day();
}

int DataMesObter(const QDate &Data)
{
    return Data.month();
}

int DataAnoObter(const QDate &Data)
{
    return Data.year();
}

QString DiaSemanaNome(const QDate &Data)
{
    static const char *const nomes[7] = {"Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
    // An invalid date has dayOfWeek 0, which would index before the table; Monday is 1.
    if (!Data.isValid())
        return {};
    return QLatin1String(nomes[Data.dayOfWeek() - 1]);
}
