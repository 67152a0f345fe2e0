/*
 * Draws a flat button whose look follows two flags, m_focused (pointer over it) and m_clicked
 * (pressed). The mouse handlers set the flags and repaint; paintEvent composes the button in an
 * off-screen pixmap, with positions from layoutAtual. A left press released inside the button ends
 * in click(), which emits clicked and then reads the pointer position again.
 */
#include "client/controls/XPButton.h"

#include <QBitmap>
#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

TtfXPButton::TtfXPButton(QWidget *parent) : QWidget(parent)
{
    resize(23, 22);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void TtfXPButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TtfXPButton::setColors(const TtfXPColor &colors)
{
    m_colors = colors;
    update();
}

void TtfXPButton::setBorderWidth(int largura)
{
    m_borderWidth = largura;
    update();
}

void TtfXPButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

void TtfXPButton::setGlyphLayout(AlignPos align)
{
    m_align = align;
    update();
}

void TtfXPButton::setGlyphTextGap(int gap)
{
    m_textOffset = gap;
    update();
}

void TtfXPButton::setShadowSize(int tamanho)
{
    m_shadowOffset = tamanho;
    update();
}

XPButtonLayout TtfXPButton::layoutAtual() const
{
    const QFontMetrics medidas(font());
    const bool comTexto = !m_caption.isEmpty();
    // The layout works in logical pixels: a 32-pixel glyph with a device ratio of 2 counts as 16.
    return XPButtonLayoutCalcular(m_align, size(), m_glyph.isNull() ? QSize() : m_glyph.deviceIndependentSize().toSize(), comTexto,
                                  comTexto ? QSize(medidas.horizontalAdvance(m_caption), medidas.height()) : QSize(), m_textOffset);
}

void TtfXPButton::paintEvent(QPaintEvent *)
{
    // A transparent colour leaves the parent's picture under the button.
    QPixmap tela(size());
    tela.fill(m_focused ? m_colors.BackHiColor : (m_colors.BackColor.isValid() ? m_colors.BackColor : palette().button().color()));
    const XPButtonLayout l = layoutAtual();
    {
        // The block ends this painter before the finished pixmap is drawn on the widget.
        QPainter p(&tela);
        if (!m_glyph.isNull()) {
            // The shadow is the picture's silhouette in ShadowColor, where the picture rests.
            QPixmap sombra(m_glyph.size());
            // With the glyph's own ratio the silhouette covers the same logical area as the
            // picture.
            sombra.setDevicePixelRatio(m_glyph.devicePixelRatio());
            sombra.fill(m_colors.ShadowColor);
            if (m_glyph.hasAlphaChannel())
                sombra.setMask(m_glyph.mask()); // a picture without alpha is opaque all over
            p.drawPixmap(l.imagem, sombra);
            // With a shadow size of 1, a hovered picture is drawn one pixel up and left; while
            // pressed it goes back over its shadow.
            const int s = m_focused && !m_clicked ? m_shadowOffset : 0;
            p.drawPixmap(l.imagem - QPoint(s, s), m_glyph);
        }
        if (!m_caption.isEmpty()) {
            p.setPen(isEnabled() ? palette().buttonText().color() : palette().color(QPalette::Disabled, QPalette::ButtonText));
            p.drawText(QRect(l.texto, QSize(width() - l.texto.x(), QFontMetrics(font()).height())),
                       Qt::AlignLeft | Qt::AlignTop, m_caption);
        }
        if (m_focused && m_borderWidth > 0) {
            const int b = m_borderWidth;
            p.fillRect(0, 0, width(), b, m_colors.BorderColor);
            p.fillRect(0, height() - b, width(), b, m_colors.BorderColor);
            p.fillRect(0, 0, b, height(), m_colors.BorderColor);
            p.fillRect(width() - b, 0, b, height(), m_colors.BorderColor);
        }
    }
    QPainter(this).drawPixmap(0, 0, tela);
}

void TtfXPButton::hoverTestar()
{
    bool sobre = false;
    if (parentWidget()) {
        const QPoint c = parentWidget()->mapFromGlobal(QCursor::pos());
        // The left edge counts as inside and the top one doesn't: with y() at 10 and a height of
        // 22, rows 11 to 31 match.
        sobre = x() <= c.x() && c.x() < x() + width() && y() < c.y() && c.y() < y() + height();
    } else {
        sobre = rect().contains(mapFromGlobal(QCursor::pos()));
    }
    if (sobre != m_focused) {
        m_focused = sobre;
        repaint();
    }
}

void TtfXPButton::mousePressEvent(QMouseEvent *event)
{
    m_clicked = true;
    m_focused = true;
    // Painted at once, so the pressed look is on screen before the menu's exec starts its own
    // event loop.
    repaint();
    QWidget::mousePressEvent(event);
    if (m_dropDownMenu && event->button() == Qt::LeftButton) {
        // exec returns when the menu has closed. The pressed flag is cleared then, so a later
        // release isn't taken for a click.
        m_dropDownMenu->exec(mapToGlobal(QPoint(0, height())));
        m_clicked = false;
        hoverTestar();
        repaint();
    }
}

void TtfXPButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before m_clicked is reset. Releasing outside the button, or with another mouse button,
    // gives no click.
    const bool clique = m_clicked && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_clicked = false;
    update();
    QWidget::mouseReleaseEvent(event);
    if (clique)
        click();
}

// Also callable from code, without any mouse event; a disabled button ignores it.
void TtfXPButton::click()
{
    if (!isEnabled())
        return;
    emit clicked();
    m_clicked = false;
    // The slots have run by now and may have opened a window over the button, so the hover state
    // is read afresh.
    hoverTestar();
    repaint();
}

void TtfXPButton::mouseMoveEvent(QMouseEvent *event)
{
    hoverTestar();
    QWidget::mouseMoveEvent(event);
}

void TtfXPButton::enterEvent(QEnterEvent *event)
{
    if (!m_focused) {
        m_focused = true;
        repaint();
    }
    QWidget::enterEvent(event);
}

void TtfXPButton::leaveEvent(QEvent *event)
{
    if (m_focused) {
        m_focused = false;
        repaint();
    }
    QWidget::leaveEvent(event);
}

void TtfXPButton::changeEvent(QEvent *event)
{
    // The caption's colour depends on the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
