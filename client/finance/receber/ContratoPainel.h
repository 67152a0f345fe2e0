#pragma once

class ClientDataSet;
class QLabel;

// The contract part of a receivable's detail panel, shared by the editor and the open list: the
// rental or sale behind a row opened into the form's own data sets and shown in its labels.
struct ContratoPainel {
    QLabel *tipo = nullptr;
    QLabel *contrato = nullptr; // a link the form follows to the contract
    QLabel *data = nullptr;
    QLabel *de = nullptr;
    QLabel *ate = nullptr;
    QLabel *vigencia = nullptr;
    QLabel *multa = nullptr;
    QLabel *juros = nullptr;
    QLabel *desconto = nullptr;
    QLabel *descontoValor = nullptr;
    QLabel *validade = nullptr;
    QLabel *valorLocacao = nullptr; // the rental's readjusted rent; null where the form shows the instalment's value

    // Clears the labels and, for a valid row with a rental or a sale, shows it. True when the row has a contract.
    bool Mostrar(const ClientDataSet &linha, bool linhaValida, ClientDataSet &locacao, ClientDataSet &venda) const;
};
