#pragma once

#include "client/people/RegistroPessoa.h"

#include <memory>

namespace Ui {
class TfrmFiador;
}

// "Fiador e Avalista": the guarantors of rentals and the sureties of sales, with their employer, the
// spouse and the history of the guarantees they gave. Closing never hands the person to a finance
// form.
class TfrmFiador : public RegistroPessoa {
    Q_OBJECT
public:
    TfrmFiador(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmFiador() override;

    Ui::TfrmFiador &ui() const { return *m_ui; }
    ClientDataSet &historico() const;
    // The history page: the guarantees of the person on screen.
    void HistoricoExibir();

protected:
    QHash<QString, ClientDataSet *> outrosDataSets() override;

private:
    std::unique_ptr<Ui::TfrmFiador> m_ui;
};
