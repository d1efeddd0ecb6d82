// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/focus_frame.h"
#include "ui/toolkit/item_view_accessible.h"

#include "wipe/wipe_file.h"

#include <QByteArray>
#include <QHash>
#include <QListWidget>

namespace purgix {

// ListView1: the files chosen for wiping, one line each, in the order they
// were added. Each entry's key is its full path as bytes, compared exactly;
// a key is on the list at most once. Each entry remembers which file its
// path named when it was added: that file, and no other, is wiped.
class DeleteList : public FocusFramed<QListWidget>, public ItemAction {
    Q_OBJECT
public:
    explicit DeleteList(QWidget *parent = nullptr);

    // Choosing an entry, as a click or Enter does: it leaves the list.
    QString itemActionName() const override;
    void doItemAction(const QModelIndex &index) override;
    bool tellsItemsComingAndGoing() const override { return true; }

    // Appends an entry for `chosen`, whose path is `key`, and scrolls it into
    // view unless `scrollTo` is false (many added at once: each scroll lays
    // the whole list out again); false, adding nothing, when `key` is
    // already there.
    bool add(const QString &text, const QByteArray &key, const ChosenFile &chosen, bool scrollTo = true);
    bool contains(const QByteArray &key) const { return m_chosen.contains(key); }
    void removeKey(const QByteArray &key);
    void clearList();

    // Entry `position`, from 1.
    QString entryText(int position) const { return item(position - 1)->text(); }
    QByteArray entryKey(int position) const;
    const ChosenFile &entryFile(int position) const { return m_chosen.find(entryKey(position)).value(); }
    static QByteArray keyOf(const QListWidgetItem *entry);

Q_SIGNALS:
    // An entry was clicked, or Enter or Delete pressed on it.
    void entryChosen(QListWidgetItem *entry);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QHash<QByteArray, ChosenFile> m_chosen;
};

} // namespace purgix
