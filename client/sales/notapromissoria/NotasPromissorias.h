#pragma once

#include <QDate>
#include <QString>
#include <optional>

class ModulosCliente;
class TSM;

// The promissory notes of a sale's open instalments, one prepared row per note in
// DMR.qryNotaPromissoriaMemoria for the note template: the position "k / n" in the selection, the
// due date and the amount in words, the first two buyers with their address lines, the first
// guarantor and owner, the property and the agency's city. The selection is the down payment or
// the other instalments, optionally a range of instalment numbers.
class NotasPromissorias {
public:
    struct Selecao {
        qint32 venda = 0;
        bool entrada = false;
        std::optional<int> inicial, final;
    };

    NotasPromissorias(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // The notes prepared; their number.
    int Processar(const Selecao &selecao);

    // "quinze dias do mês de maio de dois mil e vinte e quatro".
    static QString VencimentoExtenso(const QDate &data);
    // "um mil duzentos e trinta e quatro reais e cinqüenta e seis centavos".
    static QString ValorExtenso(double valor);

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
