#pragma once

#include <QString>

class ClientDataSet;

// The count and the averages per m² under the property search's result: the rent (sale) average is
// the sum of every row's rent (sale) value per m² over the rows whose value is above 0, in exact
// decimals, "0,00" when there is none. Every row of the result counts, however many the grid read:
// the rows not read yet are read first.
struct PesquisaImovelTotais {
    int registros = 0;
    int locacaoQuantidade = 0; // rows whose rent per m² is above 0
    int vendaQuantidade = 0;
    QString mediaLocacao = QStringLiteral("0,00");
    QString mediaVenda = QStringLiteral("0,00");

    static PesquisaImovelTotais Calcular(ClientDataSet &resultado);
};
