#pragma once

#include "client/network/PesquisaRedes.h"

#include <functional>

class ModulosCliente;

// The network popup of the property search: a click on a network runs the search's criteria on
// that network's database (the agency's own listings there left out), a click on "Ir para meus
// imóveis" runs them on the own database again.
class TPesquisaRedeImovel : public TPesquisaRedes {
    Q_OBJECT
public:
    TPesquisaRedeImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);

    std::function<QString()> RedeSqlMontar;  // the network text of the search's criteria
    std::function<void()> PesquisaLocal;     // the search on the own database
    std::function<void(bool rede)> Exibicao; // totals, print button and advertiser column for the result

    void DataSetPesquisaSubstituir() override;

private:
    ModulosCliente &m_modulos;
};
