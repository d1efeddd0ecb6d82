// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/accessible_interfaces.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace purgix {

// Answers screen readers' questions about windows, drop-down boxes, announced labels and the
// application, falling back to Qt's base classes for what isn't special here. Answers are computed
// from the live widget and its properties at each call, so apart from the application's fixed name
// nothing is cached. The combo box and label interfaces also inherit a read-only text interface,
// whose methods all work on the string their plainText() returns.
FilteringAccessible::FilteringAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QAccessible::State FilteringAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.busy = widget()->property(BusyProperty).toBool();
    // A minimised window is not showing, whatever Qt's visibility says.
    if (widget()->isWindow() && widget()->isMinimized())
        state.invisible = state.offscreen = true;
    return state;
}

QString FilteringAccessible::text(QAccessible::Text t) const
{
    // Minimised, Qt would name a window by its icon text, which is empty.
    if (t == QAccessible::Name && widget()->isWindow() && widget()->accessibleName().isEmpty())
        return widget()->windowTitle();
    return QAccessibleWidget::text(t);
}

// Builds the filtered list that childCount, child and indexOfChild share, so that their indexes
// agree. With children A, a decoration and B, the count is 2, child(1) is B and the index of B is
// 1, though Qt's own index for it is 2.
QList<QAccessibleInterface *> FilteringAccessible::shownChildren() const
{
    QList<QAccessibleInterface *> shown;
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = QAccessibleWidget::child(i);
        // A child interface without an object has no property to read and is kept.
        if (child && !(child->object() && child->object()->property(DecorativeProperty).toBool()))
            shown << child;
    }
    return shown;
}

int FilteringAccessible::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface *FilteringAccessible::child(int index) const
{
    // value() gives null for an index outside the list, where operator[] would assert or read out
    // of bounds.
    return shownChildren().value(index);
}

int FilteringAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The cast only matches the list's element type; the pointer is compared, not changed. A
    // decoration, like a stranger, gives -1.
    return int(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
}

ApplicationAccessible::ApplicationAccessible(QString name)
    : m_name(std::move(name))
{
}

QString ApplicationAccessible::text(QAccessible::Text t) const
{
    // No description: Qt's would be the program's path, nothing to read out.
    if (t == QAccessible::Description)
        return {};
    return t == QAccessible::Name ? m_name : QAccessibleApplication::text(t);
}

NamedComboAccessible::NamedComboAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox *NamedComboAccessible::box() const
{
    // The constructor accepts nothing but a QComboBox, so the static cast holds.
    return static_cast<QComboBox *>(widget());
}

QString NamedComboAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // Without a given name the current choice serves as the name, so the box is never nameless
        // while something is chosen.
        return widget()->accessibleName().isEmpty() ? box()->currentText() : widget()->accessibleName();
    case QAccessible::Value:
        return box()->currentText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QString NamedComboAccessible::plainText() const
{
    return box()->currentText();
}

void *NamedComboAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the text interface is a second base at its own address, and a void pointer
    // made from plain `this` would point to the wrong subobject.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State NamedComboAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    // Read from the popup list itself, the same test doAction uses, so the reported state and the
    // effect of the action agree.
    state.expanded = box()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

// Its one child is the list of choices, as with Qt's own boxes.
int NamedComboAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *NamedComboAccessible::child(int index) const
{
    // The list view is the child, not the popup's container, and indexOfChild compares against the
    // same object.
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

int NamedComboAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child->object() == box()->view() ? 0 : -1;
}

QStringList NamedComboAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void NamedComboAccessible::doAction(const QString &actionName)
{
    // Both actions toggle: they open a closed list and close an open one. Other names are ignored.
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
}

QStringList NamedComboAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

AnnouncedLabelAccessible::AnnouncedLabelAccessible(QWidget *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QString AnnouncedLabelAccessible::plainText() const
{
    // Until SetWholeText has been called the property is unset, and both the name and the text are
    // empty.
    return widget()->property(WholeTextProperty).toString();
}

QString AnnouncedLabelAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? plainText() : QAccessibleWidget::text(t);
}

void *AnnouncedLabelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // As for the combo box, the pointer must be that of the text base before it becomes a void
    // pointer.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void PlainTextInterface::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString PlainTextInterface::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: for "Drive C:", offsets 6 and 8 give mid(6, 2), which is "C:".
    return plainText().mid(startOffset, endOffset - startOffset);
}

int PlainTextInterface::characterCount() const
{
    return int(plainText().size());
}

// The text shown may be shortened, so no character has a place of its own.
QRect PlainTextInterface::characterRect(int) const
{
    return {};
}

int PlainTextInterface::offsetAtPoint(const QPoint &) const
{
    return -1;
}

QString PlainTextInterface::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // Reports the whole text as a single run without attributes, whatever offset was asked for.
    return {};
}

} // namespace purgix
