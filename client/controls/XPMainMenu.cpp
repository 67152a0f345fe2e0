/*
 * Gives a window's pop-up menus a flat look drawn here. The menu bar owns one EstiloMenuXP and
 * sets it on the menus that ForceXPStyle and submenuPreparar find by walking the actions; Fusion
 * answers whatever the style doesn't override. Colours and sizes are read at each measure or
 * paint. sizeFromContents reserves the room that itemDesenhar fills, so an offset changed in one
 * must be matched in the other.
 */
#include "client/controls/XPMainMenu.h"

#include "client/controls/AceleradorRemover.h"
#include "client/controls/CorWindows.h"
#include "platform/core/Errors.h"

#include <QDebug>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

// The icon strip of an unselected item. A selected one uses larguraImagens + 8, which is the same
// 24 for 16-pixel pictures.
constexpr int ColunaIcone = 24;
constexpr int AlturaSeparador = 3;

} // namespace

// QProxyStyle takes ownership of the Fusion style passed to it.
EstiloMenuXP::EstiloMenuXP() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int EstiloMenuXP::pixelMetric(PixelMetric metrica, const QStyleOption *opcao, const QWidget *w) const
{
    switch (metrica) {
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 1;
    case PM_SmallIconSize:
        return larguraImagens;
    default:
        return QProxyStyle::pixelMetric(metrica, opcao, w);
    }
}

void EstiloMenuXP::drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcao, QPainter *p, const QWidget *w) const
{
    if (elemento == PE_PanelMenu || elemento == PE_FrameMenu) {
        // Only the panel is filled; the frame element gets just the outline, so it covers nothing
        // inside it.
        if (elemento == PE_PanelMenu)
            p->fillRect(opcao->rect, cores.BackgroundColor);
        p->setPen(CorWindows(0x848284));
        // A one-pixel pen draws the right and bottom lines one pixel past the rectangle, hence the
        // -1.
        p->drawRect(opcao->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(elemento, opcao, p, w);
}

QSize EstiloMenuXP::sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho, const QWidget *w) const
{
    // The cast gives null for an option of another type; such calls go to the base style.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opcao);
    if (tipo != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(tipo, opcao, tamanho, w);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(tamanho.width(), AlturaSeparador);
    const QFontMetrics medidas(item->font);
    // Qt passes caption and shortcut in one text with a tab between them. The caption is measured
    // without its accelerator marks, as it is drawn.
    const QString legenda = item->text.section(QLatin1Char('\t'), 0, 0);
    const QString atalho = item->text.section(QLatin1Char('\t'), 1).trimmed();
    // The caption starts past the icon column; a shortcut takes half its width more (it is drawn
    // right-aligned over the room the caption leaves), and the sub-menu arrow its own room.
    int largura = larguraImagens + 16 + medidas.horizontalAdvance(AceleradorRemover(legenda).texto) + 28;
    // A shortcut 40 pixels wide adds 40 + 16 + 20 - 10 = 66.
    if (!atalho.isEmpty())
        largura += medidas.horizontalAdvance(atalho) + 16 + medidas.horizontalAdvance(atalho) / 2 - 10;
    // With 16-pixel pictures and a 13-pixel font, a bordered item is 16 + 3 + 8 = 27 high and an
    // unbordered one 19.
    const int altura = qMax(medidas.height(), larguraImagens) + 3 + (borda ? 8 : 0);
    return QSize(largura, altura);
}

void EstiloMenuXP::drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p, const QWidget *w) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opcao);
    if (elemento == CE_MenuItem && item) {
        itemDesenhar(*item, p);
        return;
    }
    if (elemento == CE_MenuEmptyArea) {
        p->fillRect(opcao->rect, cores.BackgroundColor);
        return;
    }
    QProxyStyle::drawControl(elemento, opcao, p, w);
}

// Paints one item in layers: background, then selection box or icon strip, check box, picture, and
// last the text or separator line. Later layers cover earlier ones, so the order matters.
void EstiloMenuXP::itemDesenhar(const QStyleOptionMenuItem &item, QPainter *p) const
{
    const QRect r = item.rect;
    // R and B lie one past the last pixel, unlike QRect::right() and bottom(); rectangles built
    // from two corners below therefore subtract 1.
    const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();
    // A disabled item isn't drawn as selected, even with the highlight on it.
    const bool selecionado = (item.state & State_Selected) && (item.state & State_Enabled);
    const bool separador = item.menuItemType == QStyleOptionMenuItem::Separator;
    // The pen, brush and font set below must not leak into what the caller paints next with the
    // same painter.
    p->save();
    p->setFont(item.font);
    const QColor realce = cores.FontHilightColor.isValid() ? cores.FontHilightColor : item.palette.color(QPalette::WindowText);
    p->fillRect(r, cores.BackgroundColor);
    if (selecionado && !separador) {
        p->fillRect(QRect(QPoint(L, T), QPoint(L + larguraImagens + 8 - 1, B - 1)), cores.IconBackground);
        // The box stops at R - 2 because the border drawn around it takes the next column, R - 1.
        const QRect caixa(QPoint(L, T + 2), QPoint(R - 2, B - 3));
        if (borda) {
            p->fillRect(caixa, cores.ItemGradientEnd);
        } else {
            QLinearGradient gradiente(caixa.topLeft(), caixa.topRight());
            gradiente.setColorAt(0, cores.ItemGradientStart);
            gradiente.setColorAt(1, cores.ItemGradientEnd);
            // Without a border the whole item is filled, so the gradient also covers the icon
            // strip painted just before.
            p->fillRect(r, gradiente);
        }
        if (borda) {
            p->setPen(cores.XPBorderColor);
            p->drawRect(caixa);
        }
    } else {
        p->fillRect(QRect(QPoint(L, T), QPoint(L + ColunaIcone - 1, B - 1)), cores.IconBackground);
    }

    if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
        // The box spans L + 2 to L + 21. A 16-pixel picture, drawn from L + 4 to L + 19, leaves
        // two pixels of it showing on each side and stands in for the tick.
        p->fillRect(QRect(QPoint(L + 2, T + 4), QPoint(L + 22 - 1, B - 4 - 1)), cores.CheckBoxBackground);
        if (item.icon.isNull()) {
            const int x1 = L + 2, y1 = T + 4, x2 = L + 20, y2 = B - 4;
            p->setPen(Qt::white);
            // The tick is built from overlapping thin lines: three for the short falling stroke,
            // two for the long rising one.
            p->drawLine(x1 + 1, y1 + 5, x1 + 4, y2 - 2);
            p->drawLine(x1 + 2, y1 + 5, x1 + 4, y2 - 3);
            p->drawLine(x1 + 2, y1 + 4, x1 + 5, y2 - 3);
            p->drawLine(x1 + 4, y2 - 3, x2 + 2, y1 - 1);
            p->drawLine(x1 + 4, y2 - 2, x2 - 2, y1 + 3);
        }
    }
    if (!item.icon.isNull()) {
        const QPixmap figura = item.icon.pixmap(larguraImagens, larguraImagens,
                                                (item.state & State_Enabled) ? QIcon::Normal : QIcon::Disabled);
        p->drawPixmap(L + 4, (T + B - larguraImagens) / 2, figura);
    }

    // With 16-pixel pictures the caption starts at x0 + 4 = L + 32, the larguraImagens + 16 that
    // sizeFromContents counts before it.
    const int x0 = L + larguraImagens + 12;
    if (separador) {
        p->setPen(CorWindows(0xADAEAD));
        p->drawLine(x0 + 4, T + 1, R, T + 1);
    } else {
        const QFontMetrics medidas(item.font);
        const QString legenda = AceleradorRemover(item.text.section(QLatin1Char('\t'), 0, 0)).texto;
        const QString atalho = item.text.section(QLatin1Char('\t'), 1);
        const int y = (T + B - medidas.height()) / 2;
        // Disabled grey wins over the highlight colour, and that over the normal one.
        p->setPen(!(item.state & State_Enabled) ? CorWindows(0x808080) : selecionado ? realce : cores.FontNormalColor);
        p->drawText(QRect(x0 + 4, y, R - x0 - 4, medidas.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, legenda);
        // The shortcut ends the width of an "X" plus 4 pixels before the right edge. This drawText
        // takes a baseline, so the ascent is added to line it up with the caption.
        if (!atalho.trimmed().isEmpty())
            p->drawText(QPoint(L + R - L - medidas.horizontalAdvance(atalho + QLatin1Char('X')) - 4, y + medidas.ascent()), atalho);
        if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
            // The sub-menu's arrow, a small solid triangle at the right edge.
            const int meio = (T + B) / 2;
            // Taken before the pen is removed, so the arrow has the colour of the item's text.
            p->setBrush(p->pen().color());
            p->setPen(Qt::NoPen);
            const QPoint seta[] = {{R - 12, meio - 4}, {R - 8, meio}, {R - 12, meio + 4}};
            p->drawPolygon(seta, 3);
        }
    }
    p->restore();
}

ttfXPMainMenu::ttfXPMainMenu(QWidget *owner) : QMenuBar(nullptr), m_estilo(std::make_unique<EstiloMenuXP>())
{
    if (!owner || !owner->isWindow())
        throw AppError(QStringLiteral("Owner must be a form"));
    // A QMainWindow lays the bar out itself; in another window it is just a child widget.
    if (auto *janela = qobject_cast<QMainWindow *>(owner))
        janela->setMenuBar(this);
    else
        setParent(owner);
    ForceXPStyle();
}

ttfXPMainMenu::~ttfXPMainMenu() = default;

void ttfXPMainMenu::submenuPreparar(QMenu *menu)
{
    // A menu that already has the style is skipped here, which also keeps aboutToShow from being
    // connected again at each pass.
    if (menu->style() != m_estilo.get()) {
        // setStyle doesn't take ownership: the style stays with this menu bar.
        menu->setStyle(m_estilo.get());
        // Items added later, and sub-menus added to this one, get the look before it shows.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            // An exception must not travel back through Qt's signal code, so it ends here as a
            // warning.
            try {
                ForceXPStyle();
            } catch (const std::exception &e) {
                qWarning().noquote() << e.what();
            }
        });
    }
    // Runs for menus already styled too, since they may have gained sub-menus since the last pass.
    for (QAction *acao : menu->actions())
        if (QMenu *sub = acao->menu())
            submenuPreparar(sub);
}

void ttfXPMainMenu::ForceXPStyle()
{
    for (QAction *acao : actions())
        if (QMenu *menu = acao->menu())
            submenuPreparar(menu);
}
