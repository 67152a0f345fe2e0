#pragma once

#include "client/finance/fluxo/FluxoCaixaRegras.h"

#include <QChartView>

// The cash flow as a chart under the grid: each day's entries and exits as bars, the running
// balance as a line over them, its days below zero in red; hovering a day tells its figures.
class FluxoCaixaGrafico : public QChartView {
    Q_OBJECT
public:
    explicit FluxoCaixaGrafico(QWidget *parent = nullptr);

    void Mostrar(const QList<FluxoCaixaRegras::Dia> &dias);
    const QList<FluxoCaixaRegras::Dia> &Dias() const { return m_dias; }
    // The day's figures as the tool tip tells them.
    QString Dica(int dia) const;

private:
    QList<FluxoCaixaRegras::Dia> m_dias;
};
