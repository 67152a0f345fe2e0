#include "platform/ui/GradeCabecalho.h"

#include <QEvent>
#include <QFont>
#include <QIcon>

GradeCabecalho::GradeCabecalho(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
}

QString GradeCabecalho::assinatura() const
{
    QString s = font().key();
    s += QLatin1Char('|') + QString::number(quintptr(style()));
    if (isSortIndicatorShown())
        s += QStringLiteral("|o%1,%2").arg(sortIndicatorSection()).arg(int(sortIndicatorOrder()));
    const QAbstractItemModel *m = model();
    for (int i = 0; m && i < count(); ++i) {
        if (isSectionHidden(i)) {
            s += QStringLiteral("|-");
            continue;
        }
        s += QLatin1Char('|') + m->headerData(i, orientation(), Qt::DisplayRole).toString();
        for (const int papel : {int(Qt::FontRole), int(Qt::DecorationRole), int(Qt::TextAlignmentRole)}) {
            const QVariant v = m->headerData(i, orientation(), papel);
            if (!v.isValid())
                continue;
            s += QLatin1Char('^') + QString::number(papel) + QLatin1Char('=');
            if (papel == Qt::FontRole)
                s += v.value<QFont>().key();
            else if (papel == Qt::DecorationRole)
                s += QString::number(v.value<QIcon>().cacheKey()) + QLatin1Char(',') + QString::number(qHash(v.toString()));
            else
                s += QString::number(v.toInt());
        }
    }
    return s;
}

QSize GradeCabecalho::sizeHint() const
{
    QString atual = assinatura();
    if (!m_medida.isValid() || atual != m_assinatura) {
        m_medida = QHeaderView::sizeHint();
        m_assinatura = std::move(atual);
    }
    return m_medida;
}

bool GradeCabecalho::event(QEvent *e)
{
    // What the signature does not see: a style sheet or the palette's font reaching the header.
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PolishRequest:
    case QEvent::Polish:
        m_medida = QSize();
        break;
    default:
        break;
    }
    return QHeaderView::event(e);
}
