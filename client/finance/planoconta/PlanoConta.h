#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/finance/planoconta/PlanoContaCadastro.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmPlanoConta;
}
class DataBinder;
class ModulosCliente;
class TSM;

// "Plano de Contas": the chart of accounts as a tree of codes and descriptions, kept with the
// pop-up menu (F5 child, F6 change, F7 delete, F8 root) and the edit panel; a double click hands
// the account to the screen named by PlanoContaOrigem.
class TfrmPlanoConta : public QWidget {
    Q_OBJECT
public:
    TfrmPlanoConta(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmPlanoConta() override;

    // "ContasReceber", "ContasPagar" or "EventoLocacao" while a screen picks; cleared on closing.
    static inline QString PlanoContaOrigem;

    Ui::TfrmPlanoConta &ui() const { return *m_ui; }
    TUtils Utils;
    TException Exception;

    void Inserir();
    void Alterar();
    void Apagar();
    void InserirRaiz();
    void Ok();
    void Cancelar();
    void Selecionar();
    void Imprimir();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void menuExibir(const QPoint &ponto);
    void reabrir();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmPlanoConta> m_ui;
    std::unique_ptr<DataBinder> m_binder;
    ClientDataSet &m_planoContas;
    PlanoContaCadastro m_cadastro;
};
