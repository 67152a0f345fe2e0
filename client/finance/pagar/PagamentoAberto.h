#pragma once

#include "client/forms/Cadastro.h"
#include "client/finance/lancamento/FormularioEmAberto.h"

#include <memory>

namespace Ui {
class TfrmPagamentoAberto;
}
class ModulosCliente;
class TSM;

// "Contas a Pagar em aberto": every unpaid payable instalment due in a period, whoever the person,
// ticked and paid together. A save refuses, before anything is written, when a ticked row is an
// owner payout not yet released (none of the ticked rows is paid then); a rental payout's event
// lines are settled with it.
class TfrmPagamentoAberto : public FormularioEmAberto {
    Q_OBJECT
public:
    TfrmPagamentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPagamentoAberto() override;

    Ui::TfrmPagamentoAberto &ui() const { return *m_ui; }

    TUtils UtilsPagamentoAberto;
    TCadastro CadastroProprietario;

    void btnImprimirClick();
    void btnDescontarCPMFClick();
    void menuRepasseClick();
    void menuChequeClick();
    void menuReplicarLancamentoClick();
    void btnOkReplicarClick();
    void AbrirEditor() override;
    // The row's contract, "Valor Total - CPMF:" and the warning of a row without contract.
    void PainelLateral() override;

protected:
    QVariant aparencia(int linha, const QString &campo, int papel) const override;
    void gradeClique(const QModelIndex &celula) override;
    void menuExibir(const QPoint &ponto) override;
    bool gravacaoRecusada() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A contract's row: the CPMF, other expenses and fee retention it may take.
    void colunasContrato(bool locacao, bool venda) override;
    void ligarControlador();
    void ligarControles();
    Currency despesas();

    std::unique_ptr<Ui::TfrmPagamentoAberto> m_ui;
};
