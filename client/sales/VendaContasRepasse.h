#pragma once

#include <QtGlobal>

class ClientDataSet;
class DataBinder;
class ModulosCliente;
struct VendaContexto;

namespace Ui {
class TfrmVendaImovel;
}

// The owners' payout accounts of a sale (step 1): a panel over the owners' grid listing the accounts
// chosen for the current owner, one picked from his registered accounts at a time. Nothing is
// written before "Concluir"; "Cancelar" discards what the panel changed.
class VendaContasRepasse {
public:
    VendaContasRepasse(Ui::TfrmVendaImovel &ui, VendaContexto &contexto, ModulosCliente &modulos);

    void Ligar(DataBinder &binder) { m_binder = &binder; }
    // btnProprietarioContaBancaria: the panel for the first owner (nothing without owners).
    void Exibir();
    // The owner moved while the panel shows: his accounts only.
    void ProprietarioMudou();
    void Adicionar();
    void SelecaoConfirmar();
    void SelecaoCancelar();
    void Excluir();
    void Confirmar();
    void Cancelar();
    // "Visualizar os dados de todas as contas.": the owner's register on his accounts.
    void Visualizar();

private:
    void filtrar();
    void filtroRemover();
    void selecaoMostrar(bool mostrar);
    qint32 proprietarioId() const;

    Ui::TfrmVendaImovel &m_ui;
    VendaContexto &m_c;
    ClientDataSet &m_lista;
    DataBinder *m_binder = nullptr;
};
