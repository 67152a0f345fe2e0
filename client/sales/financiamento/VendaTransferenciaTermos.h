#pragma once

#include <QtGlobal>

class CalculoPagamento;
class ModulosCliente;
class TabelasPersonalizadas;
class TSM;
struct VendaContexto;
struct VendaTransferencia;

// The new sale a contract transfer starts, once VendaAbertura has begun the sale of the property:
// the old contract's terms copied, the sale value less what the old buyer paid, and what is still to
// pay taken over from the next instalment: the financing of a built-in mode (its remaining count at
// the instalment value in force, due from the first open instalment's date) or, in "Tabela
// personalizada", one table per old table not yet paid off (its remaining count and financed value).
// The transfer gets the numbers the new instalments continue from. Nothing is written.
class VendaTransferenciaTermos {
public:
    VendaTransferenciaTermos(VendaContexto &contexto, CalculoPagamento &pagamento, TabelasPersonalizadas &tabelas, TSM &sm,
                             ModulosCliente &modulos)
        : m_c(contexto), m_pagamento(pagamento), m_tabelas(tabelas), m_sm(sm), m_modulos(modulos)
    {
    }

    void Aplicar(VendaTransferencia &transferencia);

private:
    VendaContexto &m_c;
    CalculoPagamento &m_pagamento;
    TabelasPersonalizadas &m_tabelas;
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
