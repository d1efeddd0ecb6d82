// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/accessibility.h"

#include "ui/toolkit/accessible_interfaces.h"
#include "ui/toolkit/item_view_accessible.h"
#include "ui/toolkit/message_boxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QAccessible>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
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

namespace {

// A notification screen readers speak wherever the keyboard is: what a
// popup menu highlights is heard even where the reader follows the focus
// of active windows alone (a popup is never activated without a window
// manager).
void tellOfMenu(QMenu &menu, const QString &text)
{
    if (QWidget *owner = menu.parentWidget() ? menu.parentWidget()->window() : nullptr)
        SendPassingNotice(owner, text);
}

// An item as it is heard: its text without the marks of its keys, and
// whether it can be chosen.
QString spokenText(const QAction *action)
{
    QString text = action->text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return action->isEnabled() ? text : QCoreApplication::translate("purgix::Accessibility", "%1, unavailable").arg(text);
}

} // namespace

QWidget *SendNotice(QWidget *owner, const QString &text)
{
    auto *notice = new QWidget(owner);
    notice->setObjectName(QStringLiteral("Announcement"));
    notice->setProperty(NoticeProperty, true);
    notice->hide();
    notice->setAccessibleName(text);
    // A notification that shows is what screen readers speak.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    return notice;
}

void SendPassingNotice(QWidget *owner, const QString &text)
{
    QTimer::singleShot(60000, SendNotice(owner, text), &QObject::deleteLater);
}

QAction *ExecHeardMenu(QMenu &menu, const QPoint &at)
{
    // Once it shows: the first item that can be chosen is highlighted, and
    // screen readers are told of the menu and that item, as of each item
    // the arrows move to.
    QTimer::singleShot(0, &menu, [&menu] {
        for (QAction *action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            if (!menu.activeAction())
                menu.setActiveAction(action);
            tellOfMenu(menu, QCoreApplication::translate("purgix::Accessibility", "Menu. %1").arg(spokenText(action)));
            break;
        }
        QObject::connect(&menu, &QMenu::hovered, &menu, [&menu](QAction *action) { tellOfMenu(menu, spokenText(action)); });
    });
    return menu.exec(at);
}

} // namespace purgix
