#pragma once

class ClientDataSet;
class ModulosCliente;
class TSM;

// Settlement by receipt of a rent or sale instalment, as printing its receipt offers: cash into the
// receipts' account of the settings, on today, settled through the finance controller with the
// instalment's rental events settled with it and the owners' payouts released, in one server
// transaction. A failure leaves the instalment, the entry, the balance, the events and the payouts
// as they were.
class ParcelaQuitacao {
public:
    ParcelaQuitacao(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // The instalment of DMA.cdsAdmLocacaoReceber or cdsAdmVendaReceber (or a list with their columns)
    // on which `parcelas` stands. False, with nothing done, for an instalment already settled.
    bool ParcelaQuitar(ClientDataSet &parcelas);

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
