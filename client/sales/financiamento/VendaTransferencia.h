#pragma once

#include "platform/core/Currency.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <functional>

// What a contract transfer hands the sale wizard for the new sale of the same property: the new
// buyer's instalments continue the old contract's numbering, and the old contract is closed by
// the save, first, inside the new sale's transaction. A wizard closed without "Concluir" drops it,
// leaving the old contract as it was; the next sale numbers its instalments from 1.
struct VendaTransferencia {
    // The financing's first instalment number (a built-in mode), and each custom table's by name.
    int ParcelaNumeroInicial = 1;
    QHash<QString, int> TabelaNumeroInicial;
    // Whether the numbers above apply: changing or removing a custom table starts its numbering at 1.
    bool NumeracaoContinuar = true;
    // Closes the old contract (its status, its receivables trimmed to what was paid); run inside the
    // save's server transaction before anything of the new sale is written.
    std::function<void()> ContratoAnteriorEncerrar;
    // The contract transferred and its property: the wizard starts the new sale of that property
    // with the old terms and what is still to pay (VendaTransferenciaTermos), which also sets the
    // numbers above. 0 when the caller prepared the sale itself.
    qint32 VendaAnteriorId = 0;
    qint32 ImovelId = 0;
    // The old contract's instalment in force (readjusted or not), which the new buyer of a built-in
    // financing pays until the financing is changed on the screen; zero when it is priced anew.
    Currency ParcelaValor{};
};
Q_DECLARE_METATYPE(VendaTransferencia)
