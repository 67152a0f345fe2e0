#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

// The text kept under `chave`, made by `fazer` the first time it is asked for.
template <typename Chave, typename Fazer>
QString Lembrado(QHash<Chave, QString> &lembrados, const Chave &chave, Fazer fazer)
{
    auto achado = lembrados.constFind(chave);
    if (achado == lembrados.cend())
        achado = lembrados.insert(chave, fazer());
    return *achado;
}

// The texts a document job formats over and over, each value formatted once per job: a month's
// slips and receipts share their due dates and periods, their contracts' rates and most of their
// amounts. The texts are those of BrFormat and Currency; a value is known by its exact bits, never
// by a rounded form.
class TextosLembrados {
public:
    // BrFormat::date
    QString Data(const QDate &data);
    // BrFormat::number with two decimals and thousands points
    QString Numero(double valor);
    // BrFormat::generalNumber
    QString NumeroGeral(double valor);
    // Currency::toBrText with two decimals and thousands points
    QString Dinheiro(const Currency &valor);
    // Currency::toBrMoney
    QString Moeda(const Currency &valor);

private:
    QHash<qint64, QString> m_datas, m_dinheiros, m_moedas;
    QHash<quint64, QString> m_numeros, m_gerais;
};
