#include "platform/ui/MdiWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>

namespace MdiWindows {

QMdiSubWindow *find(const QMdiArea &area, const QString &className)
{
    for (QMdiSubWindow *window : area.subWindowList()) {
        if (window->widget() && QLatin1String(window->widget()->metaObject()->className()) == className)
            return window;
    }
    return nullptr;
}

QWidget *open(QMdiArea &area, const QString &className, const std::function<QWidget *()> &create,
              std::optional<int> top)
{
    if (QMdiSubWindow *window = find(area, className)) {
        // A minimised window may still be the active one: it comes back too.
        if (area.activeSubWindow() != window || window->isMinimized()) {
            window->showNormal();
            area.setActiveSubWindow(window);
            window->raise();
        }
        return window->widget();
    }
    QWidget *form = create();
    QMdiSubWindow *window = area.addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showNormal();
    if (top)
        window->move(window->x(), *top);
    area.setActiveSubWindow(window);
    return form;
}

namespace {

QWidget &windowOf(QWidget &form)
{
    return qobject_cast<QMdiSubWindow *>(form.parentWidget()) ? *form.parentWidget() : form;
}

// Pixels free below the window: in its MDI area's viewport, or on its screen.
int roomBelow(const QWidget &window)
{
    if (const auto *child = qobject_cast<const QMdiSubWindow *>(&window); child && child->mdiArea())
        return child->mdiArea()->viewport()->height() - child->geometry().bottom() - 1;
    if (const QScreen *screen = window.screen())
        return screen->availableGeometry().bottom() - window.frameGeometry().bottom();
    return 0;
}

} // namespace

int showGrowing(QWidget &form, QWidget &panel)
{
    QWidget &window = windowOf(form);
    const int before = form.sizeHint().height();
    panel.show();
    const int wanted = std::min(form.sizeHint().height() - before, roomBelow(window));
    const int added = std::max({wanted, form.minimumSizeHint().height() - form.height(), 0});
    window.resize(window.width(), window.height() + added);
    return added;
}

void shrinkBy(QWidget &form, int pixels)
{
    QWidget &window = windowOf(form);
    window.resize(window.width(), std::max(window.minimumSizeHint().height(), window.height() - pixels));
}

} // namespace MdiWindows
