#pragma once

#include "client/forms/RegistroParametro.h"

#include <memory>

namespace Ui {
class TfrmVeiculoComunicacao;
}

// "Veículo de Comunicação": the media channels edited in a grid, and the picker of the lead
// screen (a double click writes the channel into the lead being edited). The channel with id 1 and
// the portal integrations are the system's own: they are never deleted and portals keep their name.
class TfrmVeiculoComunicacao : public RegistroParametro {
    Q_OBJECT
public:
    TfrmVeiculoComunicacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmVeiculoComunicacao() override;

    Ui::TfrmVeiculoComunicacao &ui() const { return *m_ui; }
    void Excluir() override;
    void Selecionar() override;

private:
    bool portal() const;
    // The name of a portal is locked on its row; a click on it says why.
    void nomeTravar(bool avisar);

    std::unique_ptr<Ui::TfrmVeiculoComunicacao> m_ui;
};
