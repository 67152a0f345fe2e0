#pragma once

#include "client/people/RegistroPessoa.h"

#include <memory>

class InquilinoCompradorSocios;

namespace Ui {
class TfrmInquilinoComprador;
}

// "Inquilino e Comprador": the tenants and buyers, with their employer, the spouse and the spouse's
// employer, the parents, the broker who registered them and the channel they came by, a company's
// partners and representatives, the customer-area password and the history of their rentals,
// purchases, reservations and customer-area visits.
class TfrmInquilinoComprador : public RegistroPessoa {
    Q_OBJECT
public:
    TfrmInquilinoComprador(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmInquilinoComprador() override;

    Ui::TfrmInquilinoComprador &ui() const { return *m_ui; }
    InquilinoCompradorSocios &socios() const { return *m_socios; }

    void ComercialMostrar();
    void HistoricoExibir();

protected:
    void abrirDados() override;
    QHash<QString, ClientDataSet *> outrosDataSets() override;
    std::function<void()> passoGravar() override;
    void depoisMover() override;
    void depoisExibir() override;
    bool pendente() override;
    void depoisFechar() override;
    void depoisAtivar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ClientDataSet &historico() const;
    ClientDataSet &acessos() const;

    std::unique_ptr<Ui::TfrmInquilinoComprador> m_ui;
    InquilinoCompradorSocios *m_socios = nullptr;
};
