#pragma once

#include "client/property/registros/RegistroCatalogo.h"

#include <memory>

namespace Ui {
class TfrmEmpreendimento;
}

// "Empreendimentos": the condominiums and buildings properties belong to, edited in the grid. A row
// another user changed since it was read is refused on saving. Opened from the property form on
// its development ("TfrmEmpreendimento.Localizar"); a double click gives the property being edited
// the development.
class TfrmEmpreendimento : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmEmpreendimento(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmEmpreendimento() override;

    Ui::TfrmEmpreendimento &ui() const { return *m_ui; }
    void Selecionar() override;

private:
    std::unique_ptr<Ui::TfrmEmpreendimento> m_ui;
};
