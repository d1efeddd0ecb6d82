// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/accessibility.h"

#include "ui/toolkit/accessible_interfaces.h"
#include "ui/toolkit/item_view_accessible.h"
#include "ui/toolkit/message_boxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QToolBar>

namespace purgix {
namespace {

// Chooses which accessible interface Qt gets for a program object, and stores the marks that steer
// the choice as dynamic properties on the widgets. The factory runs when Qt first needs an
// interface for an object, and a null answer leaves the object to Qt's own interfaces. Marks that
// pick an interface therefore have to be set before that first query, while the busy state and the
// whole text are read anew at each query and may change later.
QAccessibleInterface *windowInterface(QWidget *window)
{
    // Qt's own dialogs and boxes keep the interfaces Qt gives them.
    if (qobject_cast<QDialog *>(window))
        return nullptr;
    const Qt::WindowType type = window->windowType();
    const bool dialog = type == Qt::Dialog || type == Qt::Tool;
    return new FilteringAccessible(window, dialog ? QAccessible::Dialog : QAccessible::Window);
}

QAccessibleInterface *programFactory(const QString &, QObject *object)
{
    if (object == qApp)
        return new ApplicationAccessible(ApplicationTitle);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Tested before the marks below, so a top-level window gets its window interface even when it
    // also carries one of them.
    if (widget->isWindow())
        return windowInterface(widget);
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // The cast goes across to a class outside the widget's Qt bases; a view without it falls
        // through to the checks below.
        if (auto *action = dynamic_cast<ItemAction *>(widget))
            return new ItemViewAccessible(view, action);
    }
    if (widget->property(HoldsDecorationsProperty).toBool())
        return new FilteringAccessible(widget, qobject_cast<QToolBar *>(widget) ? QAccessible::ToolBar
                                                                                : QAccessible::Pane);
    if (widget->property(NoticeProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (widget->property(AnnouncedProperty).toBool())
        return new AnnouncedLabelAccessible(widget);
    auto *box = qobject_cast<QComboBox *>(widget);
    if (box && !box->isEditable())
        return new NamedComboAccessible(box);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // The initialiser of a static local runs once, so a second call doesn't install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(programFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetWindowBusy(QWidget *window, bool busy)
{
    // An unset property reads as false, so clearing a window that was never busy sends no event.
    if (window->property(BusyProperty).toBool() == busy)
        return;
    window->setProperty(BusyProperty, busy);
    QAccessible::State changed;
    // Names the state that changed, not its new value; the new value comes from the property,
    // which is why it is set first.
    changed.busy = true;
    QAccessibleStateChangeEvent event(window, changed);
    QAccessible::updateAccessibility(&event);
}

void MarkDecorative(QWidget *decoration)
{
    decoration->setProperty(DecorativeProperty, true);
    // A window needs no mark, since its interface filters its children anyway. The parent is
    // looked up now, so the decoration must already be in its final holder.
    if (QWidget *holder = decoration->parentWidget(); holder && !holder->isWindow())
        holder->setProperty(HoldsDecorationsProperty, true);
}

void MarkAnnounced(QLabel *label)
{
    label->setProperty(AnnouncedProperty, true);
}

void SetWholeText(QLabel *label, const QString &text)
{
    label->setProperty(WholeTextProperty, text);
}

} // namespace purgix
