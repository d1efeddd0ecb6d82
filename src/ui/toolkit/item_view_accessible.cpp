// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/item_view_accessible.h"

#include <QAbstractItemView>
#include <QTreeView>

namespace purgix {
namespace {

// Models the views tell of item by item only when a few items change at
// once; a list filled with thousands is told as one change of the view.
constexpr int MostRowsToldOneByOne = 20;

// What every part of a view shares: its view, and no children.
class ViewPartAccessible : public QAccessibleInterface {
public:
    explicit ViewPartAccessible(QAbstractItemView *view)
        : m_view(view)
    {
    }

    // The guarded pointer turns null when the view is destroyed, so a part still registered with
    // Qt then reports itself invalid.
    bool isValid() const override { return m_view; }
    // Parts have no QObject behind them, so Qt cannot look them up by object; they are registered
    // by hand and found again by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<QAbstractItemView> m_view;
};

// One item of the view, made by ItemViewAccessible::itemFor for the first column of its row. A
// screen reader may keep hold of it after the row or the view is gone, so methods that touch
// either check isValid() first.
class ItemAccessible : public ViewPartAccessible, public QAccessibleActionInterface {
public:
    ItemAccessible(QAbstractItemView *view, const QModelIndex &index, ItemAction *action, QAccessible::Role role)
        : ViewPartAccessible(view)
        , m_index(index)
        , m_action(action)
        , m_role(role)
    {
    }

    bool isValid() const override { return m_view && m_index.isValid(); }
    QAccessible::Role role() const override { return m_role; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            // The model may supply separate wording for speech; without it the displayed text
            // serves as the name.
            const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
        }
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = m_view->visualRect(m_index);
        // visualRect answers in viewport coordinates, so the viewport, not the view with its
        // frame, must do the mapping to the screen.
        return QRect(m_view->viewport()->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QRect place = m_view->visualRect(m_index);
        // An item scrolled out of sight lies outside the viewport, and one under a collapsed
        // parent has an empty rectangle; neither intersects it.
        state.invisible = !place.intersects(m_view->viewport()->rect());
        state.offscreen = state.invisible;
        state.focusable = true;
        state.selectable = true;
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        // Focused only while the keyboard is in the view, not whenever the
        // item is the view's current one.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        // Only a tree's items with children can open; a list's items and a tree's leaves carry
        // none of these three flags.
        if (auto *tree = qobject_cast<QTreeView *>(m_view.data()); tree && m_index.model()->hasChildren(m_index)) {
            state.expandable = true;
            state.expanded = tree->isExpanded(m_index);
            state.collapsed = !state.expanded;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // With two base classes, the action part sits at its own address, so the cast must come
        // before the pointer turns into void.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // One action, first and so the default: what Enter does.
    QStringList actionNames() const override { return {pressAction()}; }
    QString localizedActionName(const QString &name) const override
    {
        return name == pressAction() ? m_action->itemActionName() : QString();
    }
    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }
    void doAction(const QString &name) override
    {
        // The request comes from outside the view's own input handling, so a disabled view has to
        // be respected here.
        if (name == pressAction() && isValid() && m_view->isEnabled())
            m_action->doItemAction(m_index);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }

private:
    // Persistent, so it follows its row when others are inserted or removed above it, and becomes
    // invalid when the row itself goes.
    QPersistentModelIndex m_index;
    ItemAction *m_action;
    QAccessible::Role m_role;
};

// A tree's header, hidden here, holds its place as the first child.
class HiddenHeaderAccessible : public ViewPartAccessible {
public:
    using ViewPartAccessible::ViewPartAccessible;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

} // namespace

// The role chosen here from the view's type is what isTree() reads later. The action is kept as a
// plain pointer and never deleted here, so it must outlive this interface and its items. Following
// the model at once lets row changes be told before any item has been asked for.
ItemViewAccessible::ItemViewAccessible(QAbstractItemView *view, ItemAction *action)
    : QAccessibleWidget(view, qobject_cast<QTreeView *>(view) ? QAccessible::Tree : QAccessible::List)
    , m_action(action)
{
    followModel();
}

// The items and the header are registered with Qt's cache of interfaces,
// which deletes them at the latest when the program ends: deleting them
// from here could happen while that cache is itself being taken down.
ItemViewAccessible::~ItemViewAccessible() = default;

QAbstractItemView *ItemViewAccessible::view() const
{
    // The constructor accepts nothing but an item view, which makes the cast valid.
    return static_cast<QAbstractItemView *>(widget());
}

bool ItemViewAccessible::isTree() const
{
    return role() == QAccessible::Tree;
}

// Brings the connections in line with the view's present model, and returns at once when it is
// unchanged. itemFor calls it on each lookup, which is how a model set later is noticed. It is
// const because const queries need it; what it changes is mutable.
void ItemViewAccessible::followModel() const
{
    QAbstractItemModel *model = view()->model();
    if (m_model == model)
        return;
    // The stored items point into the former model, so they go before the new one is taken up.
    forgetItems();
    // Naming the context object cuts the connections made below and leaves the view's own
    // connections to that model alone.
    if (m_model)
        QObject::disconnect(m_model, nullptr, m_connections.get(), nullptr);
    m_model = model;
    if (!model)
        return;
    QObject *context = m_connections.get();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context,
                     [this](const QModelIndex &parent, int first, int last) {
                         tellRows(parent, first, last, QAccessible::ObjectCreated);
                     });
    // Told before the removal, while the rows can still be indexed and their names read; the items
    // are dropped only at rowsRemoved.
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context,
                     [this](const QModelIndex &parent, int first, int last) {
                         tellRows(parent, first, last, QAccessible::ObjectDestroyed);
                     });
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, context, [this] {
        // A reset names no rows, so the top-level ones are told as a range: three rows become 0 to
        // 2.
        const int rows = m_model->rowCount(view()->rootIndex());
        if (rows > 0)
            tellRows(view()->rootIndex(), 0, rows - 1, QAccessible::ObjectDestroyed);
    });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, [this] { forgetItems(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, context, [this] { forgetItems(); });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, [this] { forgetItems(); });
}

// Deletes the items' interfaces through Qt's cache, so pointers handed out earlier by itemFor are
// dead afterwards. Later lookups make new ones. The header does not depend on the model and stays.
void ItemViewAccessible::forgetItems() const
{
    for (QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
    m_items.clear();
}

void ItemViewAccessible::tellRows(const QModelIndex &parent, int first, int last, QAccessible::Event change) const
{
    // Both ends count: rows 5 to 24 are 20 and are told, rows 5 to 25 are 21 and are not.
    if (!m_action->tellsItemsComingAndGoing() || last - first + 1 > MostRowsToldOneByOne || !view()->isVisible())
        return;
    for (int row = first; row <= last; ++row) {
        // This creates and registers an interface for a row that had none, since the event needs
        // one to refer to.
        if (QAccessibleInterface *item = itemFor(m_model->index(row, 0, parent))) {
            QAccessibleEvent event(item, change);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// In a list the row is the model's own. In a tree it counts shown rows from the top across all
// open levels, so row 3 takes three steps down from the first. Running past the end leaves an
// invalid index, which itemFor turns into null.
QModelIndex ItemViewAccessible::indexOfRow(int row) const
{
    QAbstractItemModel *model = view()->model();
    if (!model || row < 0)
        return {};
    if (!isTree())
        return model->index(row, 0, view()->rootIndex());
    auto *tree = static_cast<QTreeView *>(view());
    QModelIndex index = model->index(0, 0, view()->rootIndex());
    for (int i = 0; i < row && index.isValid(); ++i)
        index = tree->indexBelow(index);
    return index;
}

// The reverse of indexOfRow: for a shown tree item it counts the steps up to the top, so the first
// item gives 0. The header is not counted here; indexOfChild adds it.
int ItemViewAccessible::rowOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    if (!isTree())
        return index.row();
    auto *tree = static_cast<QTreeView *>(view());
    int row = 0;
    for (QModelIndex above = tree->indexAbove(index); above.isValid(); above = tree->indexAbove(above))
        ++row;
    return row;
}

int ItemViewAccessible::childCount() const
{
    QAbstractItemModel *model = view()->model();
    if (!model)
        return 0;
    if (!isTree())
        return model->rowCount(view()->rootIndex());
    int rows = 0;
    for (QModelIndex index = indexOfRow(0); index.isValid(); index = static_cast<QTreeView *>(view())->indexBelow(index))
        ++rows;
    // The header counts too: three shown rows give 4, and a tree whose model is empty gives 1.
    return rows + 1;
}

QAccessibleInterface *ItemViewAccessible::itemFor(const QModelIndex &index) const
{
    followModel();
    if (!index.isValid())
        return nullptr;
    // Each column of a row leads to the same item, so a row is never announced as several.
    const QModelIndex first = index.siblingAtColumn(0);
    if (const auto found = m_items.constFind(first); found != m_items.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto *item = new ItemAccessible(view(), first, m_action, isTree() ? QAccessible::TreeItem : QAccessible::ListItem);
    // Registering hands ownership to Qt's cache. Keeping the id instead of the pointer lets later
    // lookups go through that cache.
    m_items.insert(first, QAccessible::registerAccessibleInterface(item));
    return item;
}

QAccessibleInterface *ItemViewAccessible::child(int index) const
{
    if (!isTree())
        return itemFor(indexOfRow(index));
    // The header takes index 0 and is made on first request, an id of 0 meaning not yet. Child 1
    // is therefore row 0.
    if (index == 0) {
        if (!m_header)
            m_header = QAccessible::registerAccessibleInterface(new HiddenHeaderAccessible(view()));
        return QAccessible::accessibleInterface(m_header);
    }
    return itemFor(indexOfRow(index - 1));
}

int ItemViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (isTree() && m_header && QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)) == m_header)
        return 0;
    // Finds only items already handed out by itemFor, by comparing pointers. With the item in row
    // 2, a list answers 2 and a tree 3.
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child) {
            const int row = rowOf(it.key());
            return row < 0 ? -1 : row + (isTree() ? 1 : 0);
        }
    }
    return -1;
}

QAccessibleInterface *ItemViewAccessible::focusChild() const
{
    // Null without the keyboard focus, and also when the view has no current item.
    return view()->hasFocus() ? itemFor(view()->currentIndex()) : nullptr;
}

// Takes screen coordinates. Empty space below the items gives an invalid index and so null.
QAccessibleInterface *ItemViewAccessible::childAt(int x, int y) const
{
    const QPoint inViewport = view()->viewport()->mapFromGlobal(QPoint(x, y));
    return itemFor(view()->indexAt(inViewport));
}

} // namespace purgix
