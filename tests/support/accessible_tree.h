// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader reads of a window, through the same interfaces the
// accessibility bridge reads.

#include <QAccessible>
#include <QList>
#include <QString>

// Every object under `root`, depth first; of a list's items only the first
// few, as enough to see what items are like.
inline QList<QAccessibleInterface *> AccessibleTree(QAccessibleInterface *root, int itemsPerList = 3)
{
    QList<QAccessibleInterface *> found{root};
    const int children = root->childCount();
    const bool list = root->role() == QAccessible::List || root->role() == QAccessible::Tree;
    for (int i = 0; i < children && (!list || i < itemsPerList); ++i) {
        if (QAccessibleInterface *child = root->child(i))
            found << AccessibleTree(child, itemsPerList);
    }
    return found;
}

// Objects of `tree` that a screen reader offers to a person (showing, and
// either taking the focus or showing text) yet reads no name for.
inline QStringList UnnamedObjects(const QList<QAccessibleInterface *> &tree)
{
    static const QList<QAccessible::Role> textRoles{
        QAccessible::StaticText, QAccessible::PushButton, QAccessible::ComboBox, QAccessible::List,
        QAccessible::Tree, QAccessible::ProgressBar, QAccessible::ToolBar, QAccessible::StatusBar,
        QAccessible::ListItem, QAccessible::TreeItem};
    QStringList unnamed;
    for (QAccessibleInterface *object : tree) {
        const QAccessible::State state = object->state();
        if (state.invisible || !(state.focusable || textRoles.contains(object->role())))
            continue;
        if (object->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (object->object() ? object->object()->objectName() : QString()) + QLatin1Char('/')
                           + QString::number(object->role(), 16);
    }
    return unnamed;
}

inline bool TreeHolds(const QList<QAccessibleInterface *> &tree, const QObject *object)
{
    for (QAccessibleInterface *each : tree) {
        if (each->object() == object)
            return true;
    }
    return false;
}
