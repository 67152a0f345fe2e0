#pragma once

#include <QColor>
#include <QMenuBar>
#include <QProxyStyle>

class QMenu;

// The flat menu's colours.
struct TfBarColors {
    QColor ItemGradientEnd = QColor(0xCE, 0xD3, 0xE7);   // 0xE7D3CE: the selected item's box
    QColor ItemGradientStart = QColor(0xCE, 0xD3, 0xE7); // 0xE7D3CE: unbordered gradient start
    QColor BackgroundColor = QColor(0xF9, 0xF8, 0xF7);   // 0xF7F8F9
    QColor FontHilightColor;                            // the palette's menu text when invalid
    QColor FontNormalColor = Qt::black;
    QColor XPBorderColor = QColor(0x73, 0x71, 0x9C); // 0x9C7173
    QColor IconBackground = QColor(0xE6, 0xE2, 0xDF); // 0xDFE2E6
    QColor CheckBoxBackground = QColor(0x73, 0x71, 0x9C);
};

// Draws the items of the menus it is given in the flat look: an icon column, the selected item in a
// framed box, checked items in a coloured box with a white tick when they have no picture.
class EstiloMenuXP : public QProxyStyle {
public:
    EstiloMenuXP();

    TfBarColors cores;
    bool borda = true;
    int larguraImagens = 16; // the icon column is laid out for pictures of this width

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p, const QWidget *w) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcao, QPainter *p, const QWidget *w) const override;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho, const QWidget *w) const override;
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcao, const QWidget *w) const override;

private:
    void itemDesenhar(const class QStyleOptionMenuItem &item, QPainter *p) const;
};

// The main menu of a form whose pop-up menus draw their items flat. Menus added or changed while
// the program runs get the look when they are about to show. Its top-level entries are meant to be
// shown by a TtfXPMenuBar.
class ttfXPMainMenu : public QMenuBar {
    Q_OBJECT
public:
    // owner must be a window: AppError "Owner must be a form" otherwise. On a QMainWindow it becomes
    // the window's menu bar.
    explicit ttfXPMainMenu(QWidget *owner);
    ~ttfXPMainMenu() override;

    TfBarColors &BarColors() { return m_estilo->cores; }
    bool XP_Border() const { return m_estilo->borda; }
    void setXP_Border(bool borda) { m_estilo->borda = borda; }

    // Every sub-menu, at any depth, under the top-level entries gets the flat look.
    void ForceXPStyle();

private:
    void submenuPreparar(QMenu *menu);

    std::unique_ptr<EstiloMenuXP> m_estilo;
};
