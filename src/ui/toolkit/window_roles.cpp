// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/window_roles.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace purgix {
namespace {

// Gives top-level widgets other than QDialogs an accessible interface with a window or dialog
// role, and lets a window be marked busy. The mark is a dynamic property on the window itself:
// SetWindowBusy writes it, then sends an event, and the interface reads it back when asked for its
// state.
constexpr const char *BusyProperty = "purgixBusy";

class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = widget()->property(BusyProperty).toBool();
        return state;
    }
};

QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    // Null leaves the object to Qt's other factories, so child widgets keep their usual
    // interfaces.
    auto *widget = qobject_cast<QWidget *>(object);
    // Qt's own dialogs and boxes keep the interfaces Qt gives them.
    if (!widget || !widget->isWindow() || qobject_cast<QDialog *>(widget))
        return nullptr;
    const Qt::WindowType type = widget->windowType();
    const bool dialog = type == Qt::Dialog || type == Qt::Tool;
    return new WindowAccessible(widget, dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void InstallWindowRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetWindowBusy(QWidget *window, bool busy)
{
    // An unset property reads as false, so clearing a window never marked sends no event.
    if (window->property(BusyProperty).toBool() == busy)
        return;
    window->setProperty(BusyProperty, busy);
    // The set bits name what changed, not its new value, so busy is set here even when the mark
    // goes away.
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(window, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace purgix
