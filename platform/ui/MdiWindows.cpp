#include "platform/ui/MdiWindows.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {

// A form closed by itself (its "Sair") takes its child window along: Qt would only hide the form
// and leave the empty titled frame. The close event comes before the form may refuse it (after a
// question, maybe), so the frame goes with the hide that follows an accepted close; a minimised
// frame hides its form without a close and stays.
class FrameCloser : public QObject {
public:
    FrameCloser(QWidget &form, QMdiSubWindow &window) : QObject(&form), m_window(&window)
    {
        form.installEventFilter(this);
        if (auto *dialog = qobject_cast<QDialog *>(&form)) // accept and reject hide without a close event
            connect(dialog, &QDialog::finished, &window, &QWidget::close);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            m_closing = true;
            break;
        case QEvent::Show: // a refused close left the form on screen
            m_closing = false;
            break;
        case QEvent::Hide:
            if (std::exchange(m_closing, false) && m_window && !m_window->isMinimized())
                m_window->close();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_window;
    bool m_closing = false;
};

// Hides the other widget while the watched panel is shown.
class GiveWay : public QObject {
public:
    GiveWay(QWidget &panel, QWidget &yielding) : QObject(&panel), m_yielding(&yielding)
    {
        panel.installEventFilter(this);
        if (panel.isVisibleTo(panel.parentWidget()))
            yielding.hide();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_yielding && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            m_yielding->setVisible(event->type() == QEvent::HideToParent);
        return false;
    }

private:
    QPointer<QWidget> m_yielding;
};

} // namespace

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
    // The size the form was laid out for, but never below what its layout needs: a designer size
    // smaller than that would squeeze its rows (a bottom button row out of sight).
    if (form->layout())
        form->layout()->activate();
    const QSize natural = form->size().expandedTo(form->minimumSizeHint());
    QMdiSubWindow *window = area.addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    new FrameCloser(*form, *window);
    window->showNormal();
    // The child window may have taken the form's size hint instead: the frame goes around that size.
    window->resize(natural + window->size() - form->size());
    if (top)
        window->move(window->x(), *top);
    // Whole in the area when it can be: no larger than the area (never below what the form needs),
    // and a window that would pass its bottom or right edge moves up or left, as far as the area's
    // top left corner.
    window->resize(window->size().boundedTo(area.viewport()->size()).expandedTo(window->minimumSizeHint()));
    const QSize room = area.viewport()->size() - window->size();
    window->move(std::clamp(window->x(), 0, std::max(0, room.width())), std::clamp(window->y(), 0, std::max(0, room.height())));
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

void giveWay(QWidget &panel, QWidget &yielding)
{
    new GiveWay(panel, yielding);
}

} // namespace MdiWindows
