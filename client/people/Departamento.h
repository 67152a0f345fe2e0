#pragma once

#include "client/forms/RegistroParametro.h"

#include <memory>

namespace Ui {
class TfrmDepartamento;
}

// "Departamentos": the departments (cost categories) edited in a grid, and the picker of the
// receivable, payable and rental-event-type screens: their button sets Modo and opens the register,
// a double click writes the department into the record they are editing and closes the register.
class TfrmDepartamento : public RegistroParametro {
    Q_OBJECT
public:
    TfrmDepartamento(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmDepartamento() override;

    // "ContasReceber", "ContasPagar" or "EventoLocacao" while a screen picks; cleared on closing.
    static inline QString Modo;

    Ui::TfrmDepartamento &ui() const { return *m_ui; }
    void Selecionar() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmDepartamento> m_ui;
};
