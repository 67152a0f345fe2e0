/*
 * Measures the header once and hands out the stored size while the values it depends on stay
 * equal. sizeHint() gathers those values afresh through entradas() at each call and compares them
 * with the set kept from the last measure; event() drops the stored size when the style, font or
 * polish changes.
 */
#include "platform/ui/GradeCabecalho.h"

#include <QEvent>

GradeCabecalho::GradeCabecalho(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
}

GradeCabecalho::Entradas GradeCabecalho::entradas() const
{
    Entradas e;
    e.estilo = style();
    e.fonte = font();
    if (isSortIndicatorShown()) {
        e.ordenacao = sortIndicatorSection();
        e.ordem = sortIndicatorOrder();
    }
    const QAbstractItemModel *m = model();
    const int secoes = m ? count() : 0;
    e.secoes.reserve(secoes * 4);
    for (int i = 0; i < secoes; ++i) {
        if (isSectionHidden(i)) {
            // One invalid entry stands for a hidden section against four for a visible one: three
            // columns with the middle one hidden give 4 + 1 + 4 = 9 entries.
            e.secoes.append(QVariant());
            continue;
        }
        for (const int papel : {int(Qt::DisplayRole), int(Qt::FontRole), int(Qt::DecorationRole), int(Qt::TextAlignmentRole)})
            e.secoes.append(m->headerData(i, orientation(), papel));
    }
    return e;
}

QSize GradeCabecalho::sizeHint() const
{
    // Values that cannot be compared (an icon) never match: measured every time, as before.
    Entradas atuais = entradas();
    if (!m_medida.isValid() || !(atuais == m_entradas)) {
        m_medida = QHeaderView::sizeHint();
        m_entradas = std::move(atuais);
    }
    return m_medida;
}

bool GradeCabecalho::event(QEvent *e)
{
    // What the inputs do not see: a style sheet reaching the header.
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::Polish:
        m_medida = QSize();
        break;
    default:
        break;
    }
    return QHeaderView::event(e);
}
