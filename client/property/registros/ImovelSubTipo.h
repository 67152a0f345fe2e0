#pragma once

#include "client/property/registros/RegistroCatalogo.h"

#include <memory>

namespace Ui {
class TfrmImovelSubTipo;
}

// "Subtipo de Imóvel": the subtypes of each property type. A subtype some property uses keeps its
// type (its name may change); after a save the property lists' subtype lookup is read again.
class TfrmImovelSubTipo : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmImovelSubTipo(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmImovelSubTipo() override;

    Ui::TfrmImovelSubTipo &ui() const { return *m_ui; }
    void Selecionar() override;
    // The type of the current subtype was chosen: refused, with every pending change undone, when a
    // property uses the subtype.
    void TipoAlterado();

private:
    std::unique_ptr<Ui::TfrmImovelSubTipo> m_ui;
};
