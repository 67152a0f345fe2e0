#include "client/users/IconesUsuario.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A bust: head and shoulders in the colour given, at the horizontal offset given.
void busto(QPainter &p, qreal x, const QColor &cor)
{
    p.setBrush(cor);
    p.setPen(cor.darker(140));
    p.drawEllipse(QRectF(x + 4, 1.5, 7, 7));
    p.drawRoundedRect(QRectF(x + 1.5, 9, 12, 6.5), 3, 3);
}

QIcon desenhar(bool grupo)
{
    QPixmap imagem(grupo ? 22 : 16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    if (grupo) {
        busto(p, 6, QColor(0x8f, 0xb0, 0xd8));
        busto(p, 0, QColor(0x3a, 0x6e, 0xb5));
    } else {
        busto(p, 0, QColor(0x3a, 0x6e, 0xb5));
    }
    return QIcon(imagem);
}

} // namespace

namespace IconesUsuario {

QIcon Usuario()
{
    return desenhar(false);
}

QIcon Grupo()
{
    return desenhar(true);
}

} // namespace IconesUsuario
