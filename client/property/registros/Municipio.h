#pragma once

#include "client/property/registros/RegistroCatalogo.h"

#include <memory>

namespace Ui {
class TfrmMunicipio;
}

// "Municípios": the municipalities neighbourhoods belong to, with the codes the tax files need (the
// declaration's four-digit code, the seven-digit one of the contributions file), edited in the grid.
// A new agency's database has none: the agency enters its own cities here. Changes need the
// neighbourhoods' rights; a municipality with neighbourhoods cannot be deleted.
class TfrmMunicipio : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmMunicipio(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmMunicipio() override;

    Ui::TfrmMunicipio &ui() const { return *m_ui; }
    void Gravar() override;
    void Excluir() override;

protected:
    void Selecionar() override {}

private:
    std::unique_ptr<Ui::TfrmMunicipio> m_ui;
};
