#pragma once

#include "client/network/PesquisaRedes.h"

#include <functional>

class ModulosCliente;

// The network popup of the lead search: a click on a network runs the search's inputs on that
// network's database (the agency's own published leads there left out), a click on the agency's own
// slot runs them on the own database again.
class TPesquisaRedePreCadastro : public TPesquisaRedes {
    Q_OBJECT
public:
    TPesquisaRedePreCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);

    std::function<QString()> RedeSqlMontar;  // the network text of the search's inputs
    std::function<void()> PesquisaLocal;     // the search on the own database
    std::function<void(bool rede)> Exibicao; // print button, columns and total for the result

    void DataSetPesquisaSubstituir() override;

private:
    ModulosCliente &m_modulos;
};
