// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>

class QAbstractItemModel;
class QAbstractItemView;

namespace purgix {

// A view whose every item has one action: the one Enter does on it.
class ItemAction {
public:
    virtual ~ItemAction() = default;
    // What the action does, in a few words ("Add to the delete list").
    virtual QString itemActionName() const = 0;
    virtual void doItemAction(const QModelIndex &index) = 0;
    // Whether each item coming or going is worth telling: true for a list
    // a person fills item by item, false for one filled afresh by the view.
    virtual bool tellsItemsComingAndGoing() const { return false; }
};

// A list or tree of items told to screen readers the way a person meets it:
// each item's default action is the view's own (where Qt would offer only
// "Toggle", which selects without doing anything), an item is focused
// only while its view has the keyboard, and, where the view asks for it,
// items coming and going are told as the view's children changing.
class ItemViewAccessible : public QAccessibleWidget {
public:
    ItemViewAccessible(QAbstractItemView *view, ItemAction *action);
    ~ItemViewAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QAbstractItemView *view() const;
    bool isTree() const;
    // The rows in the order they are shown; a tree's first child is its
    // (hidden) header, as with Qt's own trees, so that the views' own
    // focus events find the same items.
    QModelIndex indexOfRow(int row) const;
    int rowOf(const QModelIndex &index) const;
    QAccessibleInterface *itemFor(const QModelIndex &index) const;
    void followModel() const;
    void forgetItems() const;
    void tellRows(const QModelIndex &parent, int first, int last, QAccessible::Event change) const;

    ItemAction *m_action;
    // The model's signals reach this interface through it, and end with it
    // (the view may outlive the interface, the model may outlive both).
    std::unique_ptr<QObject> m_connections = std::make_unique<QObject>();
    mutable QPointer<QAbstractItemModel> m_model;
    mutable QHash<QPersistentModelIndex, QAccessible::Id> m_items;
    mutable QAccessible::Id m_header = 0;
};

} // namespace purgix
