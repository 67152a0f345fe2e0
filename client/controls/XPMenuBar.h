#pragma once

#include "client/controls/XPMainMenu.h"

#include <QList>
#include <QPointer>
#include <QToolBar>

class QToolButton;

// A tool bar showing the top-level entries of a ttfXPMainMenu as flat buttons, each dropping its
// entry's menu, in place of the form's own menu line. Its width is the sum of its visible buttons.
class TtfXPMenuBar : public QToolBar {
    Q_OBJECT
public:
    explicit TtfXPMenuBar(QWidget *parent = nullptr);

    ttfXPMainMenu *Menu() const { return m_menu; }
    // Builds one button per top-level entry of the menu (none for nullptr) and hides the menu's own
    // line; the same menu again changes nothing.
    void setMenu(ttfXPMainMenu *menu);
    // Hides every button whose caption is exactly this text; the bar shrinks by their widths.
    void RemoveMenu(const QString &caption);
    QList<QToolButton *> botoes() const { return m_botoes; }
    bool botaoVisivel(int i) const { return m_acoesBotoes.value(i) && m_acoesBotoes[i]->isVisible(); }
    // The sum of the visible buttons' widths.
    int larguraBotoes() const;

private:
    QPointer<ttfXPMainMenu> m_menu;
    QList<QToolButton *> m_botoes;
    QList<QAction *> m_acoesBotoes; // the bar's action of each button
};
