#pragma once

#include "client/controls/XPButtonLayout.h"

#include <QColor>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>


// The flat button's colours (read at each paint).
struct TtfXPColor {
    QColor BorderColor = QColor(0x08, 0x24, 0x6B); // 0x6B2408
    QColor BackColor;                             // the palette's button face when invalid
    QColor BackHiColor = QColor(0xB5, 0xBE, 0xD6); // 0xD6BEB5
    QColor ShadowColor = QColor(0x84, 0x82, 0x84); // 0x848284
};

// A flat button showing a picture over its shadow and an optional caption. Under the pointer it
// takes BackHiColor, a BorderColor frame and its picture rises by ShadowSize, uncovering the
// shadow. A DropDownMenu pops up below it on a left press.
class TtfXPButton : public QWidget {
    Q_OBJECT
public:
    explicit TtfXPButton(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    TtfXPColor &Colors() { return m_colors; }
    void setColors(const TtfXPColor &colors);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int largura);
    const QPixmap &Glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    AlignPos GlyphLayout() const { return m_align; }
    void setGlyphLayout(AlignPos align);
    int GlyphTextGap() const { return m_textOffset; }
    void setGlyphTextGap(int gap);
    int ShadowSize() const { return m_shadowOffset; }
    void setShadowSize(int tamanho);
    QMenu *DropDownMenu() const { return m_dropDownMenu; }
    void setDropDownMenu(QMenu *menu) { m_dropDownMenu = menu; }

    bool hovered() const { return m_focused; }
    bool pressed() const { return m_clicked; }
    // The layout of the last paint.
    XPButtonLayout layoutAtual() const;

public slots:
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Whether the pointer is over the button, by the parent's coordinates; repaints on a change.
    void hoverTestar();

    bool m_focused = false;
    QString m_caption;
    TtfXPColor m_colors;
    int m_borderWidth = 1;
    QPixmap m_glyph;
    bool m_clicked = false;
    AlignPos m_align = AlignPos::glLeft;
    int m_shadowOffset = 1;
    QPointer<QMenu> m_dropDownMenu;
    int m_textOffset = 4;
};
