#pragma once

#include "client/people/RegistroPessoa.h"

#include <memory>

class ProprietarioContas;

namespace Ui {
class TfrmProprietario;
}

// "Proprietário": the owners of the agency's properties, with the fees charged to them, the user who
// manages them, confidentiality, the spouse, the payout accounts, the customer-area password and
// the history of their properties and customer-area visits. Which owners the user sees follows the
// owner access (the data set is always opened through it).
//
// Open operations beside the common ones: "TfrmProprietario.pageContasShow" (the accounts page,
// shown and read for the owner on screen) and "TfrmProprietario.ComboNacionalidadeGetValue".
class TfrmProprietario : public RegistroPessoa {
    Q_OBJECT
public:
    TfrmProprietario(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmProprietario() override;

    Ui::TfrmProprietario &ui() const { return *m_ui; }
    ProprietarioContas &contas() const { return *m_contas; }
    TUtils UtilsImovel;

    // The nationality box shows the owner's (it is not bound to the row).
    void ComboNacionalidadeGetValue();
    // The accounts page: accounts of the owner, the password and its rights.
    void pageContasShow();
    // The history page's choice: the owner's properties or customer-area visits.
    void HistoricoExibir();
    void HistoricoImovelAbrir();
    void ImoveisImprimir();

protected:
    void abrirDados() override;
    void prepararControles() override;
    QHash<QString, ClientDataSet *> outrosDataSets() override;
    void depoisNovo() override;
    void antesNormalizar() override;
    std::function<void()> passoGravar() override;
    void antesMover() override;
    bool localizar(qint32 id) override;
    void depoisExibir() override;
    void depoisAtivar() override;
    void depoisFechar() override;
    bool pesquisaConsultaPermissao() override;
    bool moverConsultaPermissao() override;

private:
    void NacionalidadesCarregar();
    bool acessoCorretor();

    std::unique_ptr<Ui::TfrmProprietario> m_ui;
    ProprietarioContas *m_contas = nullptr;
};
