#pragma once

#include "client/finance/DecimalExato.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class ClientDataSet;

// The monthly rates of one price index, a year a row as the register keeps them (JANEIRO ..
// DEZEMBRO in percent, null while not published), turned into an accumulated percentage p (the
// caller applies amount × (1 + p / 100)), four decimals. No screen and no server: the rows and
// "today" are given.
class IndiceReajusteAcumulado {
public:
    using Taxas = std::array<std::optional<DecimalExato>, 12>;

    // The year rows of a data set standing on the index's years (ANO and the twelve month columns).
    static IndiceReajusteAcumulado deAnos(ClientDataSet &anos);
    void AnoDefinir(int ano, const Taxas &taxas) { m_anos.insert(ano, taxas); }

    // The month's column name, 1 to 12 ("MARCO" for March).
    static QString Mes(int mes);

    struct Acumulado {
        double percentual = 0;
        // The months to register ("'MARCO/2023'", "'Todos os meses / 2023'"); when any is missing
        // the percentage means nothing.
        QStringList faltando;
    };
    // The adjustment due on Data: the rates from ReajusteApos months before Data's month up to the
    // month before it (one month when the contract has no ReajusteApos); 0 before the first day of
    // Data's month.
    Acumulado IndiceReajusteAcumuladoCalcular(const QDate &Data, std::optional<int> ReajusteApos, const QDate &hoje) const;

    // The correction of an amount due on Data: the rates from Data's month up to the month before
    // today's; never negative, 0 when no month counts. The first missing rate or year asks
    // `continuar`: true counts every missing month as 0 % and goes on, false gives nullopt.
    std::optional<double> AtualizacaoMonetariaFatorCalcular(const QDate &Data, const QDate &hoje,
                                                            const std::function<bool()> &continuar) const;

private:
    QMap<int, Taxas> m_anos;
};
