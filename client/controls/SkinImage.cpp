/*
 * Shapes a top-level window after a picture. The constructor removes the frame and watches the
 * owner's events; the mask is computed from the stored picture when the owner is shown, or at once
 * in setPicture if it is already visible.
 */
#include "client/controls/SkinImage.h"

#include "client/controls/RegiaoImagem.h"
#include "platform/core/Errors.h"

#include <QEvent>
#include <QPainter>

TSkinImage::TSkinImage(QWidget *owner) : QWidget(owner), m_owner(owner)
{
    if (!owner || !owner->isWindow())
        throw AppError(QStringLiteral("Owner must be a form"));
    owner->setWindowFlag(Qt::FramelessWindowHint, true);
    move(0, 0);
    owner->installEventFilter(this);
}

void TSkinImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    resize(picture.size());
    if (m_owner->isVisible())
        formaAplicar();
    update();
}

QRegion TSkinImage::regiao() const
{
    const QImage imagem = m_picture.toImage();
    QRegion regiao;
    for (const QRect &r : RegiaoImagemRetangulos(imagem, RegiaoImagemCorTransparente(imagem)))
        regiao += r;
    return regiao;
}

void TSkinImage::formaAplicar()
{
    const QRegion forma = regiao();
    // An empty outline, as with no picture, leaves the form rectangular.
    if (forma.isEmpty())
        m_owner->clearMask();
    else
        m_owner->setMask(forma);
}

bool TSkinImage::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_owner && evento->type() == QEvent::Show)
        formaAplicar();
    // The filter only watches: the Show event still reaches the form.
    return QWidget::eventFilter(objeto, evento);
}

void TSkinImage::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}
