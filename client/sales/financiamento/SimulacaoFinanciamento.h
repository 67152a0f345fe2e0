#pragma once

#include <QDate>

class ClientDataSet;
class TTabelaFinanciamento;

// The financing simulator's tables (cdsSAC, cdsPRICE): PARCELANUMERO, AMORTIZACAO, JUROS, VALOR and
// VENCIMENTO, with the totals VALORTOTALPAGO = SUM(VALOR) and JUROSTOTAL = SUM(JUROS).
void SimulacaoTabelaCriar(ClientDataSet &dataSet);
// The schedule's rows in place of the table's, instalment k due k months after hoje (31/01 gives
// the end of February, then 31/03); the cursor on the first row.
void SimulacaoPreencher(ClientDataSet &dataSet, const TTabelaFinanciamento &tabela, const QDate &hoje);
