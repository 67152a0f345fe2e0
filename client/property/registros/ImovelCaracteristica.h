#pragma once

#include "client/property/registros/RegistroCatalogo.h"

#include <memory>

namespace Ui {
class TfrmImovelCaracteristica;
}

// "Características do Imóvel": the features a property may be given, each with the group it belongs
// to, the property types it is offered for and whether it asks a value. A search panel finds a
// feature by the first letters of its name; the arrows walk the list.
class TfrmImovelCaracteristica : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmImovelCaracteristica(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmImovelCaracteristica() override;

    Ui::TfrmImovelCaracteristica &ui() const { return *m_ui; }
    void Selecionar() override;
    // A new feature starts with every box unticked and stored as "Não": it is active and offered
    // for the types the user ticks (left empty, the property form never offered it).
    void Novo() override;
    // "Proximo" moves on, anything else back; pending changes are offered for saving (when the user
    // may keep them) and whatever is still pending is undone before moving.
    void ProximoAnterior(const QString &sentido);
    // Moves to the first feature, in the list's order, whose name begins with the text (any case).
    bool Localizar(const QString &inicio);
    void PesquisaMostrar(bool mostrar);

private:
    std::unique_ptr<Ui::TfrmImovelCaracteristica> m_ui;
};
