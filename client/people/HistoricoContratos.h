#pragma once

class ClientDataSet;
class DataGrid;

// A person's contract history grid (tenants, guarantors): a double click opens the rental or sale
// contract of the row through the property form's history routine ("TfrmImovel.HistoricoDuploClick"
// with the history data set); until that form is built, the double click says so.
void HistoricoContratosLigar(DataGrid &grade, ClientDataSet &historico);
