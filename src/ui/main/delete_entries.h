// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/wipe_file.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QSet>

#include <vector>

namespace purgix {

// The delete list's entries: each the file chosen, in the order added, and
// nothing else, so that a million fit in little memory. What a row shows
// (its path for people, and its tooltip) is made when a view asks for it.
//
// A file is on the list at most once, however it was reached ("./a",
// "../d/a", a hard link): files are told apart by device, inode and birth
// (a file made anew under a freed inode number is another file). One that
// could not be looked up when chosen has no identity, and is told apart by
// its path. Two entries whose paths look alike are both shown with their
// look-alike characters escaped.
class DeleteEntries : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    bool holds(const ChosenFile &chosen) const;
    // Appends those of `chosen` that are not on the list yet, in order;
    // returns how many were.
    std::size_t append(std::vector<ChosenFile> chosen);
    void remove(int row);
    // Removes every entry after the first `rows`.
    void keepFirst(int rows);
    void clear();

    const ChosenFile &at(int row) const { return m_entries[std::size_t(row)]; }
    int count() const { return int(m_entries.size()); }

private:
    struct Identity {
        quint64 device, inode, stamp;
        bool operator==(const Identity &) const = default;
        friend size_t qHash(const Identity &identity, size_t seed = 0)
        {
            return qHashMulti(seed, identity.device, identity.inode, identity.stamp);
        }
    };
    static bool hasIdentity(const ChosenFile &chosen);
    static Identity identityOf(const ChosenFile &chosen);
    // Records `chosen` as on the list; false when it was already.
    bool admit(const ChosenFile &chosen);
    // Records `leaving` as no longer on the list.
    void forget(const ChosenFile &leaving);

    // Whether the entry at `row` may be taken for another entry: its path's
    // look-alike skeleton is shared.
    bool looksLikeAnother(int row) const;
    // Tells the views when an entry's look changed that way.
    void showLookChanges();
    // Counts the look-alike skeletons of the entries from `from` on, just
    // added (of all entries, once the first path beyond ASCII came).
    void countSkeletons(std::size_t from);

    std::vector<ChosenFile> m_entries;
    // How many entries share each path skeleton (its digest), counted only
    // while some entry's path goes beyond ASCII (m_beyondAscii of them).
    QHash<quint64, int> m_skeletons;
    std::size_t m_beyondAscii = 0;
    bool m_lookChanged = false;
    QSet<Identity> m_identities;
    QSet<QByteArray> m_pathsWithoutIdentity;
};

} // namespace purgix
