#pragma once

#include "client/forms/RegistroParametro.h"

#include <memory>

class DataBinder;

namespace Ui {
class TfrmParcelamento;
}

// "Parcelamentos": the register of instalment plans (how many, the days between them and to the
// first, or the same day each month; for sale plans the financing defaults the sale wizard offers).
// While open it offers "TfrmParcelamento.Parcelamento"(instalments, document, table, instalments'
// table, kind column), the plan service the receivable and payable editors run inside their
// transaction; opened only for that call, it closes again afterwards.
class TfrmParcelamento : public RegistroParametro {
    Q_OBJECT
public:
    TfrmParcelamento(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmParcelamento() override;

    Ui::TfrmParcelamento &ui() const { return *m_ui; }
    void Gravar() override;
    void Selecionar() override {}
    // The sale panel shown exactly while the plan is a sale plan; a fixed day leaves no interval.
    void PainelVendaExibir();
    // A sale plan's interval in months by name ("Única" .. "Anual"), any other plan's in days.
    void IntervaloExibir(bool venda);
    void cbIntervaloVendaChange();
    void ckbVencimentoClick();

private:
    std::unique_ptr<Ui::TfrmParcelamento> m_ui;
    DataBinder *m_binder = nullptr;
    bool m_recemAberto = true;
};
