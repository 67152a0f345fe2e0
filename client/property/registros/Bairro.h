#pragma once

#include "client/property/registros/BairroRegras.h"
#include "client/property/registros/RegistroCatalogo.h"

#include <memory>

namespace Ui {
class TfrmBairro;
}

// "Bairros": the neighbourhoods, each with its zone and municipality. Properties and lead profiles
// keep the neighbourhood as text, so a rename is carried to those of the neighbourhood's city and
// state in the same server transaction as the save. A search panel filters by city, zone and part
// of the name. Closing refreshes the neighbourhood list of the property form, when it is open.
class TfrmBairro : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmBairro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmBairro() override;

    // "Imóvel", "Selecionar Bairro" or empty: who opened the register.
    QString TelaOrigem;

    Ui::TfrmBairro &ui() const { return *m_ui; }
    void Gravar() override;
    void Selecionar() override;
    // This register has no report: the button says so.
    void Imprimir() override;
    void Procurar();
    // The search panel's filter on the list (every row when it is empty).
    void Filtrar();
    BairroFiltro filtro() const;
    // Moves to the neighbourhood of that state, city and name.
    bool Localizar(const QString &uf, const QString &cidade, const QString &nome);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void resultadoEscolher();
    void municipiosPreencher();

    std::unique_ptr<Ui::TfrmBairro> m_ui;
    std::unique_ptr<ClientDataSet> m_municipios;
};
