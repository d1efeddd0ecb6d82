// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/delete_list.h"

#include "platform/desktop_traces.h"
#include "ui/main/path_elision.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/wipe_texts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QPainter>
#include <QStyledItemDelegate>

namespace purgix {
namespace {

// A path that does not fit the list loses part of its directory, and the
// file's name at its end stays in view (the tooltip holds the whole path).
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
    // Every entry is as wide as the list, so that all share one size and a
    // list of a million is laid out without asking each entry its size.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const auto *view = qobject_cast<const QAbstractItemView *>(parent()))
            size.setWidth(view->viewport()->width());
        return size;
    }
};

} // namespace

DeleteList::DeleteList(QWidget *parent)
    : FocusFramed<QListView>(parent)
{
    setObjectName(QStringLiteral("ListView1"));
    setViewMode(QListView::ListMode);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new EntryDelegate(this));
    setUniformItemSizes(true);
    // Laid out again at every size, so that each entry fits the new width.
    setResizeMode(QListView::Adjust);
    setModel(&m_entries);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { Q_EMIT entryChosen(index.row()); });
}

bool DeleteList::add(ChosenFile chosen)
{
    std::vector<ChosenFile> one;
    one.push_back(std::move(chosen));
    return add(std::move(one)) == 1;
}

std::size_t DeleteList::add(std::vector<ChosenFile> chosen)
{
    const std::size_t added = m_entries.append(std::move(chosen));
    if (added > 0)
        scrollToBottom();
    return added;
}

QString DeleteList::entryText(int position) const
{
    return m_entries.index(position - 1).data(Qt::DisplayRole).toString();
}

QString DeleteList::itemActionName() const
{
    return tr("Remove from the delete list");
}

void DeleteList::doItemAction(const QModelIndex &index)
{
    if (index.isValid())
        Q_EMIT entryChosen(index.row());
}

void DeleteList::keyPressEvent(QKeyEvent *event)
{
    const bool choose = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                        || event->key() == Qt::Key_Delete;
    if (choose && currentIndex().isValid()) {
        Q_EMIT entryChosen(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void DeleteList::contextMenuEvent(QContextMenuEvent *event)
{
    // Programs keep earlier versions beside a file (an editor's backup, a
    // swap file): they hold its former contents, and go on the list only
    // when the person asks.
    // A look beside each file, on the window thread: for a list short
    // enough to take a moment (a few lookups a file).
    constexpr int MostLookedBeside = 5000;
    QByteArrayList versions;
    if (count() <= MostLookedBeside) {
        QSet<QByteArray> listed;
        for (int position = 1; position <= count(); ++position)
            listed.insert(entryKey(position));
        for (int position = 1; position <= count(); ++position) {
            for (const QByteArray &version : EarlierVersionsBeside(entryKey(position))) {
                if (!listed.contains(version)) {
                    listed.insert(version);
                    versions << version;
                }
            }
        }
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DeleteListMenu"));
    QAction *put = menu.addAction(
        count() > MostLookedBeside ? tr("The list is too long to look for earlier versions beside its files")
        : versions.isEmpty()       ? tr("No earlier versions of these files lie beside them")
                                   : Plural("purgix::DeleteList", "Put the earlier versions beside these files on the list (%Ln files)", nullptr,
                                            versions.size()));
    put->setEnabled(!versions.isEmpty());
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : viewport()->mapToGlobal(viewport()->rect().center());
    if (ExecHeardMenu(menu, at) == put)
        Q_EMIT earlierVersionsChosen(versions);
}

} // namespace purgix
