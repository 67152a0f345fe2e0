#pragma once

#include "client/componentes/Cadastro.h"
#include "client/componentes/Exception.h"
#include "client/componentes/Utils.h"
#include "client/finance/ContaReceberPagar.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmPagamentoAberto;
}
class ModulosCliente;
class QKeyEvent;
class QModelIndex;
class TSM;

// "Contas a Pagar em aberto": every unpaid payable instalment due in a period, whoever the person,
// ticked and paid together. The list is both the controller's documents and its instalments. A
// save refuses, before anything is written, when a ticked row is an owner payout not yet released
// (none of the ticked rows is paid then); a rental payout's event lines are settled with it.
class TfrmPagamentoAberto : public QWidget, public ContaReceberPagarVisao {
    Q_OBJECT
public:
    TfrmPagamentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPagamentoAberto() override;

    Ui::TfrmPagamentoAberto &ui() const { return *m_ui; }

    TUtils UtilsPagamentoAberto, UtilsContaPagar, UtilsRepasse, UtilsLocacao, UtilsVenda;
    TException Exception;
    TCadastro CadastroProprietario;
    TContaReceberPagar ContaReceberPagar;

    void Filtrar();
    void Gravar();
    void btnExpandirClick();
    void btnImprimirClick();
    void btnDescontarCPMFClick();
    void menuRepasseClick();
    void menuChequeClick();
    void menuReplicarLancamentoClick();
    void btnOkReplicarClick();
    void AbrirEditor();
    void lblContratoClick();
    // The row's contract, "Valor Total - CPMF:" and the warning of a row without contract.
    void PainelLateral();

    // ContaReceberPagarVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;
    void ProgressoMaximo(int) override {}
    void ProgressoPosicao(int) override {}
    QDate DataInicial() const override;
    QDate DataFinal() const override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void ligarControlador();
    void ligarControles();
    void ativar();
    bool linhaAtual() const;
    void totalLinha();
    Currency despesas();
    QVariant configuracao(const char *campo) const;
    void gradeClique(const QModelIndex &celula);
    bool gradeTecla(QKeyEvent *tecla);
    void gradeEditavel(bool editavel);
    void colunasRegras();
    void menuExibir(const QPoint &ponto);
    QVariant aparencia(int linha, const QString &campo, int papel) const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmPagamentoAberto> m_ui;
    ClientDataSet &m_lista;
    bool m_gravando = false;
};
