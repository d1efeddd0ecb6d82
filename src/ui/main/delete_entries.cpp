// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/delete_entries.h"

#include "platform/confusable_names.h"
#include "platform/display_name.h"
#include "ui/images/image_lists.h"

#include <QIcon>

#include <utility>

namespace purgix {

// Keeps the rows of a list of chosen files together with the records that say which files are on
// it and which paths look alike. Entries come in through append, which has admit turn away files
// already recorded, and leave through remove and keepFirst, which have forget undo those records.
// The entries, the identity sets and the skeleton counts must therefore change together. Additions
// and removals both end in showLookChanges, because one row coming or going can alter how others
// are displayed.
int DeleteEntries::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DeleteEntries::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return DisplayName(QByteArray::fromStdString(at(index.row()).path),
                           looksLikeAnother(index.row()) ? NameLook::TellingApart : NameLook::Plain);
    case Qt::DecorationRole: {
        static const QIcon cabinet(Picture(SmallPicture::FilingCabinet));
        return cabinet;
    }
    default:
        return {};
    }
}

bool DeleteEntries::hasIdentity(const ChosenFile &chosen)
{
    // An inode of 0 counts as no identity, even when the lookup succeeded; such a file is then
    // told apart by its path.
    return chosen.located.succeeded() && chosen.inode != 0;
}

DeleteEntries::Identity DeleteEntries::identityOf(const ChosenFile &chosen)
{
    return {quint64(chosen.device), quint64(chosen.inode), chosen.stamp};
}

bool DeleteEntries::holds(const ChosenFile &chosen) const
{
    return hasIdentity(chosen) ? m_identities.contains(identityOf(chosen))
                               : m_pathsWithoutIdentity.contains(QByteArray::fromStdString(chosen.path));
}

bool DeleteEntries::looksLikeAnother(int row) const
{
    // The count includes the row itself, so only 2 or more means another entry shares its
    // skeleton. The first test spares an all-ASCII list the digest.
    return m_beyondAscii > 0 && m_skeletons.value(SkeletonDigest(QByteArray::fromStdString(at(row).path))) > 1;
}

bool DeleteEntries::admit(const ChosenFile &chosen)
{
    if (holds(chosen))
        return false;
    if (hasIdentity(chosen))
        m_identities.insert(identityOf(chosen));
    else
        m_pathsWithoutIdentity.insert(QByteArray::fromStdString(chosen.path));
    return true;
}

std::size_t DeleteEntries::append(std::vector<ChosenFile> chosen)
{
    // Those already listed, or given twice, drop out before the view hears
    // of any: it is told once, of one run of new rows.
    std::size_t kept = 0;
    for (ChosenFile &file : chosen) {
        if (!admit(file))
            continue;
        // Until something drops out, `kept` is the file's own index, and moving an element onto
        // itself could lose its contents. Given A, A, B, the second A is refused, B moves to slot
        // 1 and the vector shrinks to 2.
        if (&chosen[kept] != &file)
            chosen[kept] = std::move(file);
        ++kept;
    }
    chosen.resize(kept);
    if (kept == 0)
        return 0;
    // The last row is inclusive: 2 files added to 3 entries announce rows 3 to 4.
    beginInsertRows({}, count(), count() + int(kept) - 1);
    if (m_entries.empty())
        m_entries = std::move(chosen);
    else
        m_entries.insert(m_entries.end(), std::make_move_iterator(chosen.begin()),
                         std::make_move_iterator(chosen.end()));
    endInsertRows();
    countSkeletons(m_entries.size() - kept);
    showLookChanges();
    return kept;
}

void DeleteEntries::countSkeletons(std::size_t from)
{
    const bool counted = m_beyondAscii > 0;
    for (std::size_t i = from; i < m_entries.size(); ++i)
        m_beyondAscii += BeyondAscii(m_entries[i].path) ? 1 : 0;
    // A list of ASCII paths alone (most lists, of any length) looks up no
    // skeletons; the first path beyond ASCII counts those of the whole list.
    if (m_beyondAscii == 0)
        return;
    if (!counted)
        from = 0;
    for (std::size_t i = from; i < m_entries.size(); ++i) {
        // Only the step from 1 to 2 changes an older row's look; at 3 the others are already shown
        // as alike.
        if (++m_skeletons[SkeletonDigest(QByteArray::fromStdString(m_entries[i].path))] == 2)
            m_lookChanged = true;
    }
}

// The exchange comes first, so the flag is lowered even when the list is empty and nothing is
// emitted.
void DeleteEntries::showLookChanges()
{
    // An entry that came or went may have made others look like another
    // entry, or no longer: shown again.
    if (!std::exchange(m_lookChanged, false) || m_entries.empty())
        return;
    Q_EMIT dataChanged(index(0), index(count() - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

void DeleteEntries::forget(const ChosenFile &leaving)
{
    // Read before the decrement, so that the last path beyond ASCII still has its own skeleton
    // counted down.
    const bool counted = m_beyondAscii > 0;
    if (BeyondAscii(leaving.path))
        --m_beyondAscii;
    if (counted) {
        const auto skeleton = m_skeletons.find(SkeletonDigest(QByteArray::fromStdString(leaving.path)));
        if (skeleton != m_skeletons.end() && --*skeleton < 2) {
            m_lookChanged = m_lookChanged || *skeleton == 1;
            if (*skeleton == 0)
                m_skeletons.erase(skeleton);
        }
        // Only ASCII names left: none can look like another.
        if (m_beyondAscii == 0)
            m_skeletons = {};
    }
    if (hasIdentity(leaving))
        m_identities.remove(identityOf(leaving));
    else
        m_pathsWithoutIdentity.remove(QByteArray::fromStdString(leaving.path));
}

void DeleteEntries::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    // Must come before the erase: forget reads the entry through a reference into m_entries.
    forget(at(row));
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
    showLookChanges();
}

void DeleteEntries::keepFirst(int rows)
{
    if (rows < 0 || rows >= count())
        return;
    // With 5 entries and `rows` 2, rows 2 to 4 go.
    beginRemoveRows({}, rows, count() - 1);
    for (auto leaving = m_entries.begin() + rows; leaving != m_entries.end(); ++leaving)
        forget(*leaving);
    m_entries.erase(m_entries.begin() + rows, m_entries.end());
    endRemoveRows();
    showLookChanges();
}

// Resets every record at once instead of calling forget for each entry. An identity left behind
// would make append refuse that file later.
void DeleteEntries::clear()
{
    beginResetModel();
    // Given back, not kept for the next list.
    std::vector<ChosenFile>().swap(m_entries);
    m_identities = {};
    m_pathsWithoutIdentity = {};
    m_skeletons = {};
    m_beyondAscii = 0;
    m_lookChanged = false;
    endResetModel();
}

} // namespace purgix
