/*
 * Turns date texts from request paths into dates, bringing both accepted orders to day/month/year
 * before parsing; a period is split and each half takes the same path.
 */
#include "server/services/customerarea/ClienteAreaDatas.h"

#include "platform/core/BrFormat.h"

#include <QStringList>

std::optional<QDate> ClienteAreaData(const QString &texto)
{
    QString data = texto.trimmed();
    data.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList partes = data.split(QLatin1Char('/'));
    // "2024-05-10" is now 2024, 05, 10 and becomes "10/05/2024"; "10-05-2024" starts with two
    // digits and keeps its order.
    if (partes.size() == 3 && partes[0].size() == 4)
        data = partes[2] + QLatin1Char('/') + partes[1] + QLatin1Char('/') + partes[0];
    return BrFormat::parseDate(data);
}

std::optional<std::pair<QDate, QDate>> ClienteAreaPeriodo(const QString &periodo)
{
    const QStringList partes = periodo.split(QLatin1Char('|'));
    if (partes.size() != 2)
        return std::nullopt;
    const std::optional<QDate> inicial = ClienteAreaData(partes[0]);
    const std::optional<QDate> final = ClienteAreaData(partes[1]);
    if (!inicial || !final)
        return std::nullopt;
    return std::pair{*inicial, *final};
}
