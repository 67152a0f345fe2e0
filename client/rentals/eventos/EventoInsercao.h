#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

class ModulosCliente;
class TSM;

// The event adder's "Inserir" without its window: the event type on which DMF.cdsAdicionarEvento
// stands posted from the receivable or payable screen's selected instalment (OrigemEvento "Contas a
// Receber" or "Contas a Pagar"), on the contract's tenant and on every owner. Questions and checks
// come first; the postings then run in one server transaction, all or nothing.
class EventoInsercao {
public:
    struct Dados {
        Currency Valor;          // "Valor": the tenant's line; the owners share it
        QDate Vencimento;        // "1º Vencimento"
        int Parcelas = 1;        // "Nº de Parcelas"
        int ParcelaInicial = 1;  // "Iniciar na parcela"
        QString Complemento;     // "Complemento da descrição"
        int PeriodoMeses = 1;    // "Período do evento": 1, 2, 3, 6 or 12
    };
    enum class Resultado {
        Lancado,   // posted; the dialog closes
        Desistiu,  // "Não" to the question: nothing posted, the dialog closes
        Cancelado, // "Cancelar": nothing posted, the dialog stays
        Recusado,  // a message said why; nothing posted
    };

    EventoInsercao(TSM &sm, ModulosCliente &modulos);

    Resultado Inserir(const Dados &dados);

    // The lines the selected instalment leaves room for, a line every `passo` instalments: never past
    // the screen's last instalment (20 asked from 5 of 12, monthly, gives 8).
    static int QuantidadeLimitar(int pedida, int primeira, int ultima, int passo);

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};
