/*
 * Mirrors a main menu as a row of tool buttons and keeps the bar's fixed width in step with them.
 * setMenu rebuilds two parallel lists, the buttons and the tool-bar actions that hold them; the
 * other methods rely on equal indexes in both.
 */
#include "client/controls/XPMenuBar.h"

#include "client/controls/XPMainMenu.h"

#include <QMenu>
#include <QToolButton>

TtfXPMenuBar::TtfXPMenuBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

int TtfXPMenuBar::larguraBotoes() const
{
    int largura = 0;
    // The action's own visible flag is asked, so the sum doesn't depend on the bar being on
    // screen.
    for (int i = 0; i < m_botoes.size(); ++i)
        if (m_acoesBotoes[i]->isVisible())
            largura += m_botoes[i]->sizeHint().width();
    return largura;
}

void TtfXPMenuBar::setMenu(ttfXPMainMenu *menu)
{
    if (menu == m_menu)
        return;
    while (!m_botoes.isEmpty())
        delete m_botoes.takeLast();
    clear();
    m_acoesBotoes.clear();
    m_menu = menu;
    if (!menu)
        return;
    menu->ForceXPStyle();
    for (QAction *entrada : menu->actions()) {
        auto *botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("tfXPMenuBarBotao"));
        botao->setText(entrada->text());
        botao->setAutoRaise(true);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (QMenu *sub = entrada->menu()) {
            // The button only refers to the menu, which outlives the button when setMenu rebuilds
            // the bar.
            botao->setMenu(sub);
            botao->setPopupMode(QToolButton::InstantPopup);
        }
        // The arrow of an instant pop-up: the menu line shows none.
        botao->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        m_acoesBotoes.append(addWidget(botao));
        m_botoes.append(botao);
    }
    menu->setVisible(false);
    // Buttons of 50, 60 and 70 with a left margin of 2 give 180 + 4 + 4 = 188.
    setFixedWidth(larguraBotoes() + 2 * contentsMargins().left() + 4);
}

void TtfXPMenuBar::RemoveMenu(const QString &caption)
{
    int removida = 0;
    for (int i = 0; i < m_botoes.size(); ++i) {
        // Buttons already hidden are skipped, so a repeated call doesn't shrink the bar twice.
        if (m_botoes[i]->text() != caption || !m_acoesBotoes[i]->isVisible())
            continue;
        removida += m_botoes[i]->sizeHint().width();
        m_acoesBotoes[i]->setVisible(false); // a tool bar's widget is shown and hidden by its action
    }
    if (removida > 0)
        setFixedWidth(width() - removida);
}
