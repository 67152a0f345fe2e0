#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmFinanciamentoSimulacao;
}

// "Simulação de Financiamentos": a principal, a monthly rate and a count of instalments tried under
// SAC or PRICE, the schedule shown read-only with its totals, each instalment due k months from
// today. While open it offers "TfrmFinanciamentoSimulacao.SimularSAC" (rate, count, principal: the
// inputs filled, the principal only when given, then the SAC schedule shown).
class TfrmFinanciamentoSimulacao : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFinanciamentoSimulacao(QWidget *parent = nullptr);
    ~TfrmFinanciamentoSimulacao() override;

    Ui::TfrmFinanciamentoSimulacao &ui() const { return *m_ui; }
    ClientDataSet cdsSAC;
    ClientDataSet cdsPRICE;

    void btnSACSimularClick();
    void btnPriceSimularClick();
    void SimularSAC(const QVariant &taxa, const QVariant &quantidade, const QVariant &valor);

private:
    template <class Tabela>
    void simular(ClientDataSet &dataSet);
    void totaisMostrar();

    std::unique_ptr<Ui::TfrmFinanciamentoSimulacao> m_ui;
};
