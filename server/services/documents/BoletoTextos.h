#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

// The texts a slip job formats over and over, each value formatted once per job: the month's slips
// share their due dates and the days after them, their contracts' rates and most of their amounts.
// The texts are those of BrFormat and Currency; a value is known by its exact bits, never by a
// rounded form.
class BoletoTextos {
public:
    // BrFormat::date
    QString Data(const QDate &data);
    // BrFormat::number with two decimals and thousands points
    QString Numero(double valor);
    // BrFormat::generalNumber
    QString NumeroGeral(double valor);
    // Currency::toBrText with two decimals and thousands points
    QString Dinheiro(const Currency &valor);

private:
    QHash<qint64, QString> m_datas, m_dinheiros;
    QHash<quint64, QString> m_numeros, m_gerais;
};
