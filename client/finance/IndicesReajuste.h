#pragma once

#include <QDate>
#include <QString>

class ClientDataSet;

// The accumulated percentage of a price index over a period, from the monthly rates kept in the
// index register (indicereajuste_taxas through DMO.cdsLookupIndiceReajusteDet: one row a year,
// JANEIRO .. DEZEMBRO in percent, null when not yet published). Callers apply a percentage p as
// amount × (1 + p / 100). Both return p with four decimals; products are exact decimals.
//
// Missing rates: the adjustment shows the months to register and stops (SilentAbort); the monetary
// correction asks whether to go on without them and stops (SilentAbort) on "Não", leaving the
// caller to drop what it had begun.
class TIndiceReajuste {
public:
    explicit TIndiceReajuste(ClientDataSet &taxas) : m_taxas(taxas) {}

    // The contract row's index (INDICEREAJUSTE_ID) over the REAJUSTEAPOS months before Data (one
    // month when the row has no REAJUSTEAPOS); 0 before the first day of Data's month. With
    // PriceAposAtivo (PRICE applied at a date) Data moves a month on when the day of PRICEAPOS is
    // on or after the index's publication day DIAPUBLICACAO.
    double IndiceReajusteAcumuladoCalcular(const ClientDataSet &contrato, bool PriceAposAtivo, QDate Data);
    // The correction of an amount due on Data: the rates from Data's month up to the month before
    // the current one; never negative (0 when no month counts).
    double AtualizacaoMonetariaFatorCalcular(const ClientDataSet &contrato, const QDate &Data);

private:
    void taxasAbrir(const QVariant &indice);

    ClientDataSet &m_taxas;
};
