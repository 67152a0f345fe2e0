#pragma once

#include "client/property/registros/RegistroCatalogo.h"

#include <memory>

namespace Ui {
class TfrmImovelIndisponibilidade;
}

// The periods a holiday-let property is not to be let (owner's use, maintenance). The list shows
// the current property's periods, or every period; a new one is typed in a panel while the list
// waits. The property form starts one for its property ("TfrmImovelIndisponibilidade.PeriodoNovo"
// with code and id); the property search fills the property of the period being typed.
class TfrmImovelIndisponibilidade : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmImovelIndisponibilidade(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmImovelIndisponibilidade() override;

    Ui::TfrmImovelIndisponibilidade &ui() const { return *m_ui; }
    void Novo() override;
    void Gravar() override;
    void Excluir() override;
    void Selecionar() override {}
    // The panel's buttons: the period saved (OK) or dropped (Cancel), the list back.
    void Ok();
    void Cancelar();
    // Only the periods of the property current in the property data set, or all.
    void ListaFiltrar();
    void PesquisarImovel();

protected:
    void changeEvent(QEvent *event) override;

private:
    void painelMostrar(bool mostrar);
    void periodosVerificar();

    std::unique_ptr<Ui::TfrmImovelIndisponibilidade> m_ui;
};
