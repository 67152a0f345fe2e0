#pragma once

#include "client/rentals/alteracoes/SeguroRenovacao.h"

#include <QDialog>
#include <memory>

class ClientDataSet;
class DataBinder;
struct PesquisaPadraoEscolhido;

namespace Ui {
class TfrmSeguroRenovacao;
}

// "Renovar Seguro Incêndio", opened by the rental administration's renewal panel on its current
// contract: the insurer picked through the person search (which starts the policy row in
// DMA.cdsLocacaoSeguro), the policy typed, and "OK" books it (SeguroRenovacao::Renovar).
class TfrmSeguroRenovacao : public QDialog {
    Q_OBJECT
public:
    TfrmSeguroRenovacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmSeguroRenovacao() override;

    Ui::TfrmSeguroRenovacao &ui() const { return *m_ui; }
    ClientDataSet &seguros() const;

    void SeguradoraPesquisar();
    // The search's pick: the row it started, the insurer's name, the types already in use.
    void SeguradoraEscolhida(const PesquisaPadraoEscolhido &escolhido);
    void Confirmar();
    void ResumoAtualizar();

protected:
    void done(int resultado) override;

private:
    std::unique_ptr<Ui::TfrmSeguroRenovacao> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    DataBinder *m_binder = nullptr;
    SeguroRenovacao::Contrato m_contrato;
};
