#pragma once

#include "client/reports/FormularioDocumento.h"
#include "common/MelroSqlConstrutor.h"

#include <memory>

namespace Ui {
class TfrmCheque;
}

// "Cheques": the open payables paid by cheque turned into one cheque per number (payee, date, bank
// data and total), ticked and printed through the cheque templates, crossed or not. While open it
// offers the payable forms "TfrmCheque.ProcessarCheque" (a cheque number; empty: every number) and
// "TfrmCheque.ImprimirCheque" (that one cheque, ticked and printed), and gives the cheque templates
// the variable "ChequeCruzado".
class TfrmCheque : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmCheque(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmCheque() override;

    Ui::TfrmCheque &ui() const { return *m_ui; }
    TMelroSqlConstrutor SqlConstrutor;

    // The cheque number is a value (bound), never SQL.
    void ProcessarCheque(const QString &DocumentoParcela);
    void btnImprimirClick();
    bool ChequeCruzado() const;

private:
    std::unique_ptr<Ui::TfrmCheque> m_ui;
};
