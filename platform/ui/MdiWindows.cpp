#include "platform/ui/MdiWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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

void fitHeight(QWidget &form)
{
    const int missing = form.minimumSizeHint().height() - form.height();
    if (missing <= 0)
        return;
    QWidget &window = qobject_cast<QMdiSubWindow *>(form.parentWidget()) ? *form.parentWidget() : form;
    window.resize(window.width(), window.height() + missing);
}

} // namespace MdiWindows
