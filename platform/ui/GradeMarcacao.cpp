/*
 * Draws the two tick box pictures and answers, role by role, what a cell shows for a value.
 * Aparencia() turns the value into ticked or not and takes the matching picture from Icone().
 */
#include "platform/ui/GradeMarcacao.h"

#include <QPainter>
#include <QPixmap>

namespace GradeMarcacao {

QIcon Icone(bool marcado)
{
    // Drawn at the first call and shared by the later ones. QPixmap needs the GUI application to
    // exist by then.
    static const QIcon icones[2] = {[] {
                                        QPixmap p(14, 14);
                                        p.fill(Qt::transparent);
                                        QPainter g(&p);
                                        g.setPen(QColor(120, 120, 120));
                                        g.setBrush(Qt::white);
                                        // With a one pixel pen the outline runs from pixel 1 to
                                        // 12, which leaves a transparent margin of one pixel in
                                        // the 14 pixel square.
                                        g.drawRect(1, 1, 11, 11);
                                        return QIcon(p);
                                    }(),
                                    [] {
                                        QPixmap p(14, 14);
                                        p.fill(Qt::transparent);
                                        QPainter g(&p);
                                        g.setRenderHint(QPainter::Antialiasing);
                                        g.setPen(QColor(120, 120, 120));
                                        g.setBrush(Qt::white);
                                        g.drawRect(1, 1, 11, 11);
                                        g.setPen(QPen(QColor(0, 128, 0), 2));
                                        g.drawLine(3, 7, 6, 10);
                                        g.drawLine(6, 10, 11, 3);
                                        return QIcon(p);
                                    }()};
    return icones[marcado ? 1 : 0];
}

QVariant Aparencia(const QVariant &valor, int papel)
{
    switch (papel) {
    case Qt::DisplayRole:
        // An empty but valid string, unlike the invalid value given for unhandled roles.
        return QString();
    case Qt::DecorationRole:
        // The match is exact: "sim", "Sim " and a null value all give the empty box.
        return Icone(valor.toString() == QLatin1String("Sim"));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

} // namespace GradeMarcacao
