#pragma once

#include <QDate>

class ClientDataSet;

// The dates a sale is stored with: when it is readjusted next, when its contract ends, and when a
// deferred PRICE starts (the readjustment of the custom tables after the save relies on them).

// The sale's next readjustment (contract date + REAJUSTEAPOS months), its end ((contract date − 1
// day) + FINANCIAMENTOPARCELADO months: 10/01 with 12 instalments ends 09/01 of the next year), and
// the readjusted instalment equal to the instalment; PRICEAPLICADA "Não".
void VendaDatasCalcular(ClientDataSet &venda);

// With PRICEAPOS set, the months from the contract to the first readjustment (REAJUSTEAPOS), by
// whether PRICEAPOS falls before the index's publication day; answers the date the tables' deferred
// PRICE counts from (hoje without PRICEAPOS).
QDate PriceInicioCalcular(ClientDataSet &venda, int diaPublicacao, const QDate &hoje);

// The tables' bases decide the sale's readjustment: monthly from the contract for compound interest
// to apply and SAC, yearly from the first due date for compound interest with the index; then
// REAJUSTEAPOSPROXIMO := REAJUSTEAPOS.
void VendaReajusteTabelas(ClientDataSet &venda, const ClientDataSet *parcelamentos);

// Stamps every custom table for the readjustment to come (ParcelamentosGravar, before its rows are
// applied): next readjustment by its base, from the reference date d for a deferred PRICE, the
// readjusted instalment, no index when none was chosen, and the sale's id.
void ParcelamentosCarimbar(const ClientDataSet &venda, ClientDataSet &parcelamentos, QDate d);
