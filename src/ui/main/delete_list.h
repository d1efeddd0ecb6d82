// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main/delete_entries.h"
#include "ui/toolkit/focus_frame.h"
#include "ui/toolkit/item_view_accessible.h"

#include <QListView>

namespace purgix {

// ListView1: the files chosen for wiping, one line each, in the order they
// were added, each the file its path named when it was added: that file,
// and no other, is wiped. A file is on the list at most once.
class DeleteList : public FocusFramed<QListView>, public ItemAction {
    Q_OBJECT
public:
    explicit DeleteList(QWidget *parent = nullptr);

    // Choosing an entry, as a click or Enter does: it leaves the list.
    QString itemActionName() const override;
    void doItemAction(const QModelIndex &index) override;
    bool tellsItemsComingAndGoing() const override { return true; }

    // Appends an entry for `chosen` and scrolls it into view; false, adding
    // nothing, when that file is on the list already.
    bool add(ChosenFile chosen);
    // Appends those of `chosen` not on the list yet and scrolls the last
    // into view; returns how many were added.
    std::size_t add(std::vector<ChosenFile> chosen);
    bool holds(const ChosenFile &chosen) const { return m_entries.holds(chosen); }
    void removeEntry(int row) { m_entries.remove(row); }
    void clearList() { m_entries.clear(); }
    // Takes back every entry added after the first `count`.
    void keepFirst(int count) { m_entries.keepFirst(count); }

    int count() const { return m_entries.count(); }
    // Entry `position`, from 1: as shown, its path, and the file it stands for.
    QString entryText(int position) const;
    QByteArray entryKey(int position) const { return QByteArray::fromStdString(entryFile(position).path); }
    const ChosenFile &entryFile(int position) const { return m_entries.at(position - 1); }

Q_SIGNALS:
    // The entry at `row` was clicked, or Enter or Delete pressed on it.
    void entryChosen(int row);
    // The list's menu asked for the earlier versions of its files, found
    // beside them (the paths of those not on the list yet).
    void earlierVersionsChosen(const QByteArrayList &paths);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    DeleteEntries m_entries;
};

} // namespace purgix
