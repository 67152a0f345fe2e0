#pragma once

#include <QString>
#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// One window per form class in an MDI area: asked again, the open one comes back to the front.
namespace MdiWindows {

// The child window holding a form of that class (QMetaObject class name), or nullptr.
QMdiSubWindow *find(const QMdiArea &area, const QString &className);

// When a form of the class is open: does nothing when its window is the active one (and not
// minimised), else restores it and brings it to the front. Otherwise creates the form, puts it in a new child window (freed when
// closed, and closed with the form's own close), shows it in its normal state at the top given
// (none: where the area places it).
// Returns the form.
QWidget *open(QMdiArea &area, const QString &className, const std::function<QWidget *()> &create,
              std::optional<int> top = 25);

// Shows a hidden panel of a form, its window (its child window in an MDI area) grown by the height
// the panel adds to the form's layout, as far as the area (or the screen) leaves room below it, and
// at least to the form's minimum height: what was there keeps its room and nothing is squeezed to
// nothing. Returns the pixels added, for shrinkBy once the panel is hidden again.
int showGrowing(QWidget &form, QWidget &panel);
void shrinkBy(QWidget &form, int pixels);

// While the panel is shown, `yielding` is hidden and gives it its room (a panel inside a form that
// would otherwise squeeze a page below its minimum); it comes back when the panel hides.
void giveWay(QWidget &panel, QWidget &yielding);

} // namespace MdiWindows
