/*
 * Draws a list of days as two bar sets and a balance line sharing one pair of axes. Mostrar keeps
 * its own copy of the days and rebuilds series and axes from nothing on each call. The position of
 * a day in that list ties everything together: it is the bar's category, the line's x value and
 * the index with which hovering asks Dica for the text.
 */
#include "client/finance/fluxo/FluxoCaixaGrafico.h"

#include "client/finance/Financeiro.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

namespace {

const QColor Entrada(46, 139, 87);
const QColor Saida(205, 92, 92);
const QColor Saldo(30, 90, 170);

} // namespace

FluxoCaixaGrafico::FluxoCaixaGrafico(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    setMinimumHeight(220);
}

QString FluxoCaixaGrafico::Dica(int dia) const
{
    // An index outside the list gives an empty text, for which QToolTip shows no tip.
    if (dia < 0 || dia >= m_dias.size())
        return {};
    const FluxoCaixaRegras::Dia &d = m_dias.at(dia);
    return QStringLiteral("%1\nEntradas: %2\nSaídas: %3\nSaldo: %4")
        .arg(d.data.toString(QStringLiteral("dd/MM/yyyy")), ValorExibir(d.entradas), ValorExibir(d.saidas), ValorExibir(d.saldo));
}

void FluxoCaixaGrafico::Mostrar(const QList<FluxoCaixaRegras::Dia> &dias)
{
    m_dias = dias;
    QChart *grafico = chart();
    grafico->removeAllSeries();
    for (QAbstractAxis *eixo : grafico->axes())
        grafico->removeAxis(eixo);
    // Without days the chart stays blank, the old series being already removed.
    if (dias.isEmpty())
        return;

    auto *entradas = new QBarSet(QStringLiteral("Entradas"));
    auto *saidas = new QBarSet(QStringLiteral("Saídas"));
    entradas->setColor(Entrada);
    saidas->setColor(Saida);
    auto *saldo = new QLineSeries;
    saldo->setName(QStringLiteral("Saldo acumulado"));
    saldo->setPen(QPen(Saldo, 2));
    saldo->setPointsVisible(true);
    QStringList rotulos;
    // Starting from zero keeps the zero line inside the range even when all figures lie on one
    // side of it.
    double minimo = 0, maximo = 0;
    for (int i = 0; i < dias.size(); ++i) {
        const FluxoCaixaRegras::Dia &d = dias.at(i);
        rotulos << d.data.toString(QStringLiteral("dd/MM"));
        *entradas << d.entradas.toDouble();
        *saidas << d.saidas.toDouble();
        // The x value is the day's index, not its date, which puts the point over the middle of
        // that day's bars.
        saldo->append(i, d.saldo.toDouble());
        for (const double v : {d.entradas.toDouble(), d.saidas.toDouble(), d.saldo.toDouble()}) {
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        }
    }
    for (int i = 0; i < dias.size(); ++i)
        if (dias.at(i).saldo.isNegative())
            saldo->setPointConfiguration(i, {{QXYSeries::PointConfiguration::Color, QColor(Qt::red)},
                                             {QXYSeries::PointConfiguration::Size, 6.0}});
    auto *barras = new QBarSeries;
    barras->append(entradas);
    barras->append(saidas);
    // Bars are added before the line so that the line is drawn over them.
    grafico->addSeries(barras);
    grafico->addSeries(saldo);

    auto *eixoDias = new QBarCategoryAxis;
    eixoDias->append(rotulos);
    // Days side by side that would not fit their width stand upright, each date whole.
    const int rotulo = fontMetrics().horizontalAdvance(QStringLiteral("00/00")) + 10;
    // With a label width of 45 and 30 days, 1350 pixels are needed, so a view 1000 wide turns the
    // labels upright. The 120 is taken off the width before comparing. The angle is settled here
    // and does not follow a later resize.
    eixoDias->setLabelsAngle(rotulo * dias.size() > width() - 120 ? -90 : 0);
    auto *eixoValores = new QValueAxis;
    // Figures from -200 to 800 give a margin of 80 and a range of -280 to 880, which
    // applyNiceNumbers then rounds outwards. The minimum of 1 keeps the range from collapsing when
    // all figures are zero.
    const double folga = std::max(1.0, (maximo - minimo) * 0.08);
    eixoValores->setRange(minimo < 0 ? minimo - folga : 0, maximo + folga);
    eixoValores->setLabelFormat(QStringLiteral("R$ %.0f"));
    eixoValores->applyNiceNumbers();
    grafico->addAxis(eixoDias, Qt::AlignBottom);
    grafico->addAxis(eixoValores, Qt::AlignLeft);
    // Series and axes must both belong to the chart before they are attached, hence the order of
    // these steps.
    for (QAbstractSeries *serie : {static_cast<QAbstractSeries *>(barras), static_cast<QAbstractSeries *>(saldo)}) {
        serie->attachAxis(eixoDias);
        serie->attachAxis(eixoValores);
    }
    connect(barras, &QBarSeries::hovered, this, [this](bool sobre, int indice, QBarSet *) {
        if (sobre)
            QToolTip::showText(QCursor::pos(), Dica(indice), this);
    });
    connect(saldo, &QLineSeries::hovered, this, [this](const QPointF &ponto, bool sobre) {
        // The pointer may be between two points: x 3.4 tells day 3 and 3.6 tells day 4.
        if (sobre)
            QToolTip::showText(QCursor::pos(), Dica(int(std::lround(ponto.x()))), this);
    });
}
