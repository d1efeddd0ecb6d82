#include "ui/main/delete_list.h"

#include "ui/images/image_lists.h"

#include <QKeyEvent>

namespace purgix {
namespace {
constexpr int KeyRole = Qt::UserRole;
}

DeleteList::DeleteList(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("ListView1"));
    setViewMode(QListView::ListMode);
    setIconSize(QSize(16, 16));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, &DeleteList::entryChosen);
}

bool DeleteList::add(const QString &text, const QByteArray &key, const ChosenFile &chosen)
{
    if (m_chosen.contains(key))
        return false;
    m_chosen.insert(key, chosen);
    auto *entry = new QListWidgetItem(QIcon(ImageList1(6)), text, this);
    entry->setData(KeyRole, key);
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
