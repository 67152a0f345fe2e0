#pragma once

#include <QDate>

class ClientDataSet;
class TContaReceberPagar;

// The open-receivables window as the return import needs it: its list of open instalments, its
// controller, its period and its settlement of the ticked rows.
class ArquivoRetornoHospede {
public:
    virtual ~ArquivoRetornoHospede() = default;
    virtual ClientDataSet &Lista() = 0; // cdsCtaReceberAberto
    virtual TContaReceberPagar &Controlador() = 0;
    virtual QDate De() const = 0;
    virtual QDate Ate() const = 0;
    // Sets the period and lists its open instalments again (unsaved marks are dropped).
    virtual void PeriodoDefinir(const QDate &de, const QDate &ate) = 0;
    // Settles the ticked rows in one transaction, as the window's "Gravar" does after its question;
    // a failure leaves nothing of it written.
    virtual void Liquidar() = 0;
    // After the settlement was written: what follows it (the list without its settled rows, the
    // questions about contracts now settled whole).
    virtual void LiquidacaoConcluir() = 0;
};
