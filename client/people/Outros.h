#pragma once

#include "client/people/RegistroPessoa.h"

#include <memory>

namespace Ui {
class TfrmOutros;
}

// "Outros": every other contact of the agency, clients and suppliers ("Fornecedor"), with two bank
// accounts kept in the row.
class TfrmOutros : public RegistroPessoa {
    Q_OBJECT
public:
    TfrmOutros(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmOutros() override;

    Ui::TfrmOutros &ui() const { return *m_ui; }

protected:
    void depoisAtivar() override;

private:
    std::unique_ptr<Ui::TfrmOutros> m_ui;
};
