#pragma once

#include "client/forms/Cep.h"

#include <QObject>
#include <functional>

class ClientDataSet;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmInquilinoComprador;
}

// The partners, attorneys and legal representatives of a tenant or buyer: a list of the person on
// screen edited in a panel. Its changes stay in the client until the tenant's save (which writes
// them in its transaction, with the tenant's id), the question on a move, or the close.
class InquilinoCompradorSocios : public QObject {
    Q_OBJECT
public:
    InquilinoCompradorSocios(Ui::TfrmInquilinoComprador &ui, TSM &sm, ModulosCliente &modulos, ClientDataSet &inquilinos,
                             std::function<bool(const std::function<void()> &)> acao);

    ClientDataSet &socios() const { return m_socios; }
    TCep Cep;

    // The page shows: the panel hidden, the list read for the person when it is closed.
    void PaginaMostrar();
    void Adicionar();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Remover();
    // "Cep.:" of the panel: the partner's address from the postal code.
    void CepBuscar();
    // Inside the tenant's save: every partner gets the tenant's id.
    void InquilinoAtribuir(qint32 inquilinoId);
    // After a move: pending changes are offered for saving ("Os dados para sócios foram
    // alterados. Deseja gravar?"), then the list closes.
    void GravarPerguntar(const std::function<void(ClientDataSet &)> &aplicar);
    void Fechar();
    bool Alterado() const;

private:
    void painelMostrar(bool mostrar);
    void cidadeEscolhida(int indice);

    Ui::TfrmInquilinoComprador &m_ui;
    TSM &m_sm;
    ClientDataSet &m_inquilinos;
    ClientDataSet &m_socios;
};
