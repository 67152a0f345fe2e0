#pragma once

#include "platform/core/Currency.h"
#include "platform/data/Connection.h"

#include <QDate>
#include <QStringList>

// Each row of the query as its columns joined by a space: dates as yyyy-MM-dd, the money columns
// (by index) with two decimals, whatever text the driver hands decimals over as.
inline QStringList linhasBanco(Connection &banco, const QString &sql, const QList<int> &dinheiro)
{
    QStringList saida;
    Reader r = banco.query(sql);
    while (r.next()) {
        QStringList colunas;
        for (int i = 0; i < r.fieldCount(); ++i) {
            const QVariant v = r.value(i);
            if (v.typeId() == QMetaType::QDate)
                colunas << v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            else if (dinheiro.contains(i))
                colunas << Currency::fromInvariantText(v.toString()).value_or(Currency::fromUnits(-999999)).toInvariantText(2);
            else
                colunas << v.toString();
        }
        saida << colunas.join(QLatin1Char(' '));
    }
    return saida;
}
