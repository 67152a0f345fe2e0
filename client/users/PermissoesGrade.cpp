/*
 * Draws the cells of a rights grid and decides the colour band of each row. For every cell, paint
 * reads the row's USUARIO_TELA_ID from the grid's data set, turns it into a colour through
 * CorDaTela and then either lets the base delegate draw the cell or, for a right, draws a check
 * box and its text itself. Nothing is edited here: the box only mirrors the cell's text.
 */
#include "client/users/PermissoesGrade.h"

#include "client/users/ModuloUsuario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

const QList<PermissoesGrade::Faixa> &PermissoesGrade::Faixas()
{
    static const QList<Faixa> faixas{
        {0, 6, QColor(0xD4, 0xD0, 0xC8)},   // inactive-border grey
        {6, 20, QColor(0xFF, 0xFF, 0xE1)},  // info-tip yellow
        {20, 30, QColor(0xC0, 0xDC, 0xC0)}, // money green
        {30, 36, QColor(0xE3, 0xE3, 0xE3)}, // 3-D light
        {36, 42, QColor(0xA6, 0xCA, 0xF0)}, // sky blue
    };
    return faixas;
}

QColor PermissoesGrade::CorDaTela(int usuarioTelaId)
{
    // The lower limit is outside the band and the upper one inside, so neighbours share a number
    // without overlapping: 6 is grey, 7 yellow. Ids 0 and 43 match no band.
    for (const Faixa &f : Faixas())
        if (usuarioTelaId > f.inicio && usuarioTelaId <= f.termino)
            return f.cor;
    return {};
}

PermissoesGrade::PermissoesGrade(DataGrid &grade)
    : QStyledItemDelegate(&grade), m_grade(grade)
{
}

void PermissoesGrade::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ClientDataSet *ds = m_grade.dataSet();
    const QString campo = m_grade.campoDaColuna(index.column());
    QStyleOptionViewItem opcao(option);
    initStyleOption(&opcao, index);
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const QColor faixa = ds && ds->isActive()
                             ? CorDaTela(ds->valueAt(index.row(), ds->fieldIndex(QStringLiteral("USUARIO_TELA_ID"))).toInt())
                             : QColor();
    // A selected row keeps the style's highlight, so the band must not replace its brush or text
    // colour.
    if (faixa.isValid() && !selecionada) {
        opcao.backgroundBrush = faixa;
        opcao.palette.setColor(QPalette::Text, Qt::black);
    }
    if (!TUsuario::Direitos.contains(campo)) {
        QStyledItemDelegate::paint(painter, opcao, index);
        return;
    }
    // A right: the box and its text side by side, centred in the cell, over the row's colour.
    const QString texto = opcao.text;
    // With the text emptied, the style paints only the cell's background and selection; otherwise
    // the text would appear twice.
    opcao.text.clear();
    QStyle *estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, opcao.widget);
    const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opcao.widget);
    // In a 92 pixel cell with a 13 pixel box and 20 pixels of text, the pair takes 13 + 4 + 20 =
    // 37 and starts (92 - 37) / 2 = 27 pixels in.
    const int largura = lado + 4 + opcao.fontMetrics.horizontalAdvance(texto);
    const int esquerda = opcao.rect.left() + (opcao.rect.width() - largura) / 2;
    QStyleOptionButton caixa;
    caixa.rect = QRect(esquerda, opcao.rect.top() + (opcao.rect.height() - lado) / 2, lado, lado);
    caixa.state = QStyle::State_Enabled | (texto == QLatin1String("Sim") ? QStyle::State_On : QStyle::State_Off);
    estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, opcao.widget);
    painter->save();
    painter->setPen(selecionada ? opcao.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
    painter->drawText(QRect(esquerda + lado + 4, opcao.rect.top(), largura - lado - 4, opcao.rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, texto);
    painter->restore();
}

