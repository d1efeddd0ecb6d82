// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/delete_list.h"

#include "ui/images/image_lists.h"
#include "ui/main/path_elision.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace purgix {
namespace {

constexpr int KeyRole = Qt::UserRole;

// Each entry as wide as its own text, but never wider than the list: a path
// that does not fit loses part of its directory, and the file's name at its
// end stays in view (the tooltip holds the whole path).
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->rect.isValid())
            return;
        // The room the style itself draws the text in, less the margin it
        // keeps inside it: shortened for exactly that, the text is never cut
        // again by the style, which would take the file's name with it.
        const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
        const int textRoom = textRect.width() - 2 * margin;
        if (textRoom > 0)
            option->text = ElideKeepingFileName(option->text, option->fontMetrics, textRoom);
        option->textElideMode = Qt::ElideNone;
    }

public:
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const auto *view = qobject_cast<const QAbstractItemView *>(parent()))
            size.setWidth(qMin(size.width(), view->viewport()->width()));
        return size;
    }
};

} // namespace

DeleteList::DeleteList(QWidget *parent)
    : FocusFramed<QListWidget>(parent)
{
    setObjectName(QStringLiteral("ListView1"));
    setViewMode(QListView::ListMode);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new EntryDelegate(this));
    // Laid out again at every size, so that each entry fits the new width.
    setResizeMode(QListView::Adjust);
    connect(this, &QListWidget::itemClicked, this, &DeleteList::entryChosen);
}

bool DeleteList::add(const QString &text, const QByteArray &key, const ChosenFile &chosen, bool scrollTo)
{
    if (m_chosen.contains(key))
        return false;
    m_chosen.insert(key, chosen);
    static const QIcon cabinet(Picture(SmallPicture::FilingCabinet));
    // Made whole before it joins the list: each change of an entry already
    // in a long list costs the view a look at all of it.
    auto *entry = new QListWidgetItem(cabinet, text);
    entry->setData(KeyRole, key);
    entry->setToolTip(text);
    addItem(entry);
    if (scrollTo)
        scrollToItem(entry);
    return true;
}

void DeleteList::removeKey(const QByteArray &key)
{
    if (!m_chosen.remove(key))
        return;
    for (int row = 0; row < count(); ++row) {
        if (keyOf(item(row)) == key) {
            delete takeItem(row);
            return;
        }
    }
}

void DeleteList::clearList()
{
    m_chosen.clear();
    clear();
}

QByteArray DeleteList::entryKey(int position) const
{
    return keyOf(item(position - 1));
}

QByteArray DeleteList::keyOf(const QListWidgetItem *entry)
{
    return entry->data(KeyRole).toByteArray();
}

QString DeleteList::itemActionName() const
{
    return QStringLiteral("Remove from the delete list");
}

void DeleteList::doItemAction(const QModelIndex &index)
{
    if (QListWidgetItem *entry = itemFromIndex(index))
        Q_EMIT entryChosen(entry);
}

void DeleteList::keyPressEvent(QKeyEvent *event)
{
    const bool choose = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                        || event->key() == Qt::Key_Delete;
    if (choose && currentItem()) {
        Q_EMIT entryChosen(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace purgix
