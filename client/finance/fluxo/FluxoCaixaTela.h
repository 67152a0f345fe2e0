#pragma once

#include "client/forms/Utils.h"
#include "client/finance/FluxoCaixa.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmFluxoCaixa;
}
class ModulosCliente;
class TSM;

// "Fluxo de Caixa": the agency's cash flow over a period, to come (open instalments by due date,
// a rent counted with its unsettled rental events) or past (the bank entries), from the balance of
// the accounts chosen in the panel "Contas"; the grid and, under it, the chart of the days.
class TfrmFluxoCaixa : public QWidget, public FluxoCaixaVisao {
    Q_OBJECT
public:
    TfrmFluxoCaixa(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmFluxoCaixa() override;

    Ui::TfrmFluxoCaixa &ui() const { return *m_ui; }
    TUtils Utils;
    TFluxoCaixa FluxoCaixa;

    void Contas();
    void Voltar();
    void Processar();
    void Imprimir();
    // The flow to come's handler: the rental events of the current open instalment.
    void FluxoCaixaRealizarProcessar(Currency &ValorSomar);

    // FluxoCaixaVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto, int cor) override;
    void ProgressoMaximo(int maximo) override;
    void ProgressoPosicao(int posicao) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmFluxoCaixa> m_ui;
    bool m_primeiroShow = true;
};
