#pragma once

#include <QObject>
#include <functional>

class ClientDataSet;
class ModulosCliente;

namespace Ui {
class TfrmProprietario;
}

// Shows only the owner's payout accounts in the rental and sale forms' account data sets: both are
// filtered on proprietario_id (the lookup first).
void AdmContaBancariaExibir(qint32 ProprietarioId, ClientDataSet &DataSetAdmContaBancaria, ClientDataSet &DataSetLookupContaBancaria);

// The owner's bank accounts for payouts ("Contas bancárias && Outros"): a list read for the owner on
// screen and edited in a panel; each change is applied at once, outside the owner's own save.
class ProprietarioContas : public QObject {
    Q_OBJECT
public:
    // acao runs a user action with the form's guard; aplicar applies a data set with the form's
    // error translator.
    ProprietarioContas(Ui::TfrmProprietario &ui, ModulosCliente &modulos, ClientDataSet &proprietarios,
                       std::function<bool(const std::function<void()> &)> acao, std::function<void(ClientDataSet &)> aplicar);

    ClientDataSet &contas() const { return m_contas; }

    // Hides the panel and reads the accounts of the owner on screen.
    void ContasBancariasAbrir();
    void Adicionar();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Excluir();

private:
    void painelMostrar(bool mostrar);
    qint32 proprietarioId() const;

    Ui::TfrmProprietario &m_ui;
    ClientDataSet &m_proprietarios;
    ClientDataSet &m_contas;
    ClientDataSet &m_bancos;
    std::function<void(ClientDataSet &)> m_aplicar;
};
